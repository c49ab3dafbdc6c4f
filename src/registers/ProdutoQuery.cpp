/*
 * Builds and runs the product search behind the item screens. sql turns the public choices into a
 * statement over PRODUTO left-joined with CLASSE, plus a map of bound values. executa closes the
 * result record set, binds both parameters, reopens it, then calls posiciona to move to the row
 * matching the typed expression. pesquisa decides whether to run the statement again or only
 * reposition, depending on tipo and on whether the result was ever filled.
 */
#include "registers/ProdutoQuery.h"

#include <QStringList>

#include "core/db/RecordSet.h"
#include "core/db/Schema.h"
#include "core/db/TmodVESTRA.h"
#include "registers/BrowseQuery.h"

namespace {
// The result's fields are every PRODUTO column, typed from the schema, followed by NOMECLASSE as
// 80-character text for the joined class name.
QList<FieldDef> campos() {
  QList<FieldDef> fields;
  for (const ColumnDef& c : Schema::table(QStringLiteral("PRODUTO"))->columns)
    fields << fieldFromSqlType(c.name, c.type);
  fields << fieldFromSqlType(QStringLiteral("NOMECLASSE"), QStringLiteral("VARCHAR(80)"));
  // Read only: nothing of the search result is ever written.
  for (FieldDef& f : fields) {
    // CODIGOPRODUTO is the only key field, which is what posiciona locates by code; every other
    // field, PRODUTO's own columns included, is flagged joined.
    f.inKey = f.name == QStringLiteral("CODIGOPRODUTO");
    f.inWhere = f.inUpdate = false;
    f.joined = !f.inKey;
  }
  return fields;
}
}  // namespace

ProdutoQuery::ProdutoQuery(TmodVESTRA& dm)
    : m_dm(dm),
      m_resultado(std::make_unique<RecordSet>(dm.db(), QStringLiteral("qryPesquisaProduto"),
                                              QStringLiteral("PRODUTO"), QString(), campos())) {}

ProdutoQuery::~ProdutoQuery() = default;

// Example: for codigo '001.002.003', a type gives '001', a group gives '001.002.' (8 characters)
// and a subgroup keeps the whole code. Any level not handled by a case also falls through to the
// whole code.
QString ProdutoQuery::codigoFiltro(const Classe& c) {
  switch (c.nivel) {
    case ClasseTree::Nivel::Tipo:
      return c.codigo.left(3);
    case ClasseTree::Nivel::Grupo:
      return c.codigo.left(8);
    case ClasseTree::Nivel::SubGrupo:
      break;
  }
  return c.codigo;
}

QString ProdutoQuery::sql(QVariantMap* params) const {
  QStringList lines = {
      QStringLiteral("SELECT"),
      QStringLiteral("  PRODUTO.*,"),
      QStringLiteral("  CLASSE.NOMECLASSE"),
      QStringLiteral("FROM"),
      QStringLiteral("  PRODUTO"),
      QStringLiteral("  LEFT JOIN CLASSE ON CLASSE.CODIGOCLASSE = PRODUTO.CODIGOCLASSE"),
      QStringLiteral("WHERE"),
      QStringLiteral("  PRODUTO.CODIGOPRODUTO > 0")};
  // The map is cleared first so a value from an earlier call cannot linger. executa looks up both
  // parameter names in the map, and a name sql did not insert yields an empty QVariant.
  params->clear();
  // On the name, whatever the chosen field.
  if (!expressao.trimmed().isEmpty()) {
    // Typed with the size of the pattern, not of the column: escapes make it longer.
    lines << QStringLiteral("  AND UPPER(PRODUTO.NOMEPRODUTO) LIKE ") +
                 BrowseQuery::boundText(QStringLiteral("P_NOMEPRODUTO")) +
                 BrowseQuery::likeEscape();
    // The pattern is built from the upper-cased expression so that it lines up with UPPER() on the
    // column. The second argument asks for a match anywhere only when procurar is EmQualquerParte.
    params->insert(QStringLiteral("P_NOMEPRODUTO"),
                   BrowseQuery::textParam(BrowseQuery::likePattern(
                       expressao.toUpper(), procurar == Procurar::EmQualquerParte)));
  }
  if (somenteAtivos) lines << QStringLiteral("  AND PRODUTO.ATIVO = 'S'");
  // Both the user's choice and a selected node are needed; while temClasse is false, the classe
  // member is ignored whatever it holds.
  if (filtrarPelaClasse && temClasse) {
    if (classe.nivel == ClasseTree::Nivel::SubGrupo) {
      // A subgroup is compared by exact equality on its whole code.
      lines << QStringLiteral("  AND PRODUTO.CODIGOCLASSE = :P_CODIGOCLASSE");
      params->insert(QStringLiteral("P_CODIGOCLASSE"), codigoFiltro(classe));
    } else {
      // Class codes are made of digits and points: nothing to escape.
      lines << QStringLiteral("  AND PRODUTO.CODIGOCLASSE LIKE :P_CODIGOCLASSE");
      // Example: a group node '001.002.003' binds '001.002.%', which matches every subgroup code
      // under that group.
      params->insert(QStringLiteral("P_CODIGOCLASSE"), codigoFiltro(classe) + QLatin1Char('%'));
    }
  }
  // The order follows the chosen field: by code for CodigoDoProduto, by name otherwise.
  lines << QStringLiteral("ORDER BY")
        << (campo == Campo::CodigoDoProduto ? QStringLiteral("  PRODUTO.CODIGOPRODUTO")
                                            : QStringLiteral("  PRODUTO.NOMEPRODUTO"));
  return lines.join(QLatin1Char('\n'));
}

void ProdutoQuery::executa() {
  QVariantMap params;
  const QString statement = sql(&params);
  RecordSet& rs = *m_resultado;
  // The record set is closed before its statement is replaced. Both parameter names are set on
  // every run, even the ones this statement does not use.
  rs.close();
  rs.setSelectSql(statement);
  for (const QString& p : {QStringLiteral("P_NOMEPRODUTO"), QStringLiteral("P_CODIGOCLASSE")})
    rs.setParam(p, params.value(p));
  rs.open();
  // The result is marked filled so that a later plain pesquisa only repositions instead of running
  // again.
  m_preenchida = true;
  posiciona();
}

// Does nothing on a closed or empty result. By code, only an expression that converts to an int is
// located, so '12a' or blank text leaves the row unchanged. By name, the expression is passed
// untrimmed.
void ProdutoQuery::posiciona() {
  RecordSet& rs = *m_resultado;
  if (!rs.isOpen() || rs.isEmpty()) return;
  if (campo == Campo::CodigoDoProduto) {
    bool ok = false;
    const int code = expressao.trimmed().toInt(&ok);
    if (ok) rs.locate({QStringLiteral("CODIGOPRODUTO")}, {code});
  } else {
    rs.locate({QStringLiteral("NOMEPRODUTO")}, {expressao}, true, true);
  }
}

// Filtering always reruns, because the expression changes which rows qualify. A plain search runs
// the statement once, on its first call, and afterwards only moves within the rows it already has.
void ProdutoQuery::pesquisa() {
  if (tipo == Tipo::FiltrarExpressao) {
    executa();
    return;
  }
  if (!m_preenchida) executa();
  posiciona();
}

// The blank test looks at the trimmed text but the size test at the raw text. So '  ab ' (size 5)
// passes, while 'ab' does not.
bool ProdutoQuery::digitacaoPesquisa() const {
  return !expressao.trimmed().isEmpty() && expressao.size() > 2;
}

// Example: 42 rows gives '00042' and a closed result gives '00000'. Counts above 99999 show all
// their digits, since arg only pads.
QString ProdutoQuery::contador() const {
  const int n = m_resultado->isOpen() ? m_resultado->rowCount() : 0;
  return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}
