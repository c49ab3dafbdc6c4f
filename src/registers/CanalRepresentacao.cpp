/*
 * Keeps two record sets for one side of the supplier and representative relation: the channels of
 * the current record, joined with the other side's name, CNPJ/CPF, city and state, and the
 * credentialing history from PREGAOFORNECEDOR. Both take the parameter P_<own key>, and
 * chaveParametro turns a null code into -1. Channels are inserted and deleted by free statements
 * through the data module, after which the channel list is reloaded or trimmed locally. manutencao
 * opens the data module's record set of the other side for a dialog the caller supplies, links a
 * record newly saved there and, on the supplier side, keeps suppressChannelQuestion raised while
 * the dialog runs.
 */
#include "registers/CanalRepresentacao.h"

#include <QScopeGuard>

#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "core/db/Schema.h"
#include "core/db/TmodVESTRA.h"
#include "core/Prompt.h"

namespace {

const QString kFornecedor = QStringLiteral("CODIGOFORNECEDOR");
const QString kRepresentante = QStringLiteral("CODIGOREPRESENTANTE");

// A read-only column of a list: the table column's type, no persistence marks.
FieldDef coluna(const QString& table, const QString& column) {
  // The table and the column must exist in Schema; both lookups are dereferenced without a check.
  FieldDef f = fieldFromSqlType(column, Schema::table(table)->column(column)->type);
  f.joined = true;
  // None of these columns takes part in a key, a WHERE or an UPDATE of the record set.
  f.inKey = f.inWhere = f.inUpdate = false;
  return f;
}

QList<FieldDef> colunas(const QList<QPair<QString, QStringList>>& tables) {
  QList<FieldDef> fields;
  // Fields come in the order of the tables and, within each table, of its columns.
  for (const auto& [table, columns] : tables)
    for (const QString& c : columns) fields << coluna(table, c);
  return fields;
}

// Both "Vincular" and the automatic channel after "Incluir" report a refused insert.
const QString kDuplicado =
    QStringLiteral("Não foi possível incluir o registro.\rVerifique duplicidades.");
const QString kCanalDuplicado =
    QStringLiteral("Não foi possível incluir o canal de representação.\rVerifique duplicidades.");

// The two insert texts differ only in column order; both bind the same two names, so the map built
// in insereCanal fits either.
const QString kInsereFornecedorPrimeiro = QStringLiteral(
    "INSERT INTO CANALREPRESENTACAO\n"
    "(CODIGOFORNECEDOR,CODIGOREPRESENTANTE)\n"
    "VALUES (\n"
    ":P_CODIGOFORNECEDOR,\n"
    ":P_CODIGOREPRESENTANTE)");
const QString kInsereRepresentantePrimeiro = QStringLiteral(
    "INSERT INTO CANALREPRESENTACAO\n"
    "(CODIGOREPRESENTANTE, CODIGOFORNECEDOR)\n"
    "VALUES (\n"
    ":P_CODIGOREPRESENTANTE,\n"
    ":P_CODIGOFORNECEDOR)");

// Qt's Firebird driver sends a null parameter compared with a NOT NULL column as 0, which
// would select the placeholder representative; no record has the key -1.
QVariant chaveParametro(const QVariant& codigo) {
  return codigo.isValid() && !codigo.isNull() ? codigo : QVariant(-1);
}

}  // namespace

CanalRepresentacao::CanalRepresentacao(TmodVESTRA& dm, Lado lado) : m_dm(dm), m_lado(lado) {
  const bool fornecedor = lado == Lado::Fornecedor;
  const QString outraTabela =
      fornecedor ? QStringLiteral("REPRESENTANTE") : QStringLiteral("FORNECEDOR");
  const QString outroNome =
      fornecedor ? QStringLiteral("NOMEREPRESENTANTE") : QStringLiteral("RAZAOSOCIAL");
  const QString k = chave();
  const QString ok = chaveOutro();

  // Example on the supplier side: REPRESENTANTE is joined on CODIGOREPRESENTANTE, the rows are
  // those with CANALREPRESENTACAO.CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR, and they are sorted by
  // NOMEREPRESENTANTE.
  const QString canais = QStringLiteral(
                             "SELECT\n"
                             "  CANALREPRESENTACAO.*,\n"
                             "  %1.%2,\n"
                             "  %1.CNPJCPF,\n"
                             "  %1.CIDADE,\n"
                             "  %1.UF\n"
                             "FROM\n"
                             "  CANALREPRESENTACAO\n"
                             "  LEFT JOIN %1 ON %1.%3 = CANALREPRESENTACAO.%3\n"
                             "WHERE\n"
                             "  CANALREPRESENTACAO.%4 = :P_%4\n"
                             "ORDER BY\n"
                             "  %1.%2")
                             .arg(outraTabela, outroNome, ok, k);
  // The field list declares the two key columns of the channel and the four columns joined from
  // the other table.
  m_canais = std::make_unique<RecordSet>(
      dm.db(), QStringLiteral("cdsCanal"), QStringLiteral("CANALREPRESENTACAO"), canais,
      colunas({{QStringLiteral("CANALREPRESENTACAO"), {kFornecedor, kRepresentante}},
               {outraTabela,
                {outroNome, QStringLiteral("CNPJCPF"), QStringLiteral("CIDADE"),
                 QStringLiteral("UF")}}}));

  // PREGAO is keyed by body and code; joining on both keeps one row per credentialing.
  const QString historico =
      QStringLiteral(
          "SELECT\n"
          "  PREGAOFORNECEDOR.*,\n"
          "  PREGAO.NUMEROPREGAO,\n"
          "  PREGAO.NUMEROPROCESSO,\n"
          "  PREGAO.DATAPREGAO,\n"
          "  PREGAO.HORAPREGAO,\n"
          "  PREGAO.OBJETO,\n"
          "  SITUACAOPREGAO.NOMESITUACAOPREGAO\n"
          "FROM\n"
          "  PREGAOFORNECEDOR\n"
          "  LEFT JOIN PREGAO ON PREGAO.CODIGOPREGAO = PREGAOFORNECEDOR.CODIGOPREGAO\n"
          "    AND PREGAO.CODIGOORGAO = PREGAOFORNECEDOR.CODIGOORGAO\n"
          "  LEFT JOIN SITUACAOPREGAO ON SITUACAOPREGAO.CODIGOSITUACAOPREGAO = "
          "PREGAO.CODIGOSITUACAOPREGAO\n"
          "WHERE\n"
          "  PREGAOFORNECEDOR.%1 = :P_%1\n"
          "ORDER BY\n"
          "  PREGAOFORNECEDOR.CODIGOPREGAO")
          .arg(k);
  // The history is filtered on this side's key column of PREGAOFORNECEDOR, so the representative
  // side lists its own credentialings.
  m_historico = std::make_unique<RecordSet>(
      dm.db(), QStringLiteral("cdsHistorico"), QStringLiteral("PREGAOFORNECEDOR"), historico,
      colunas(
          {{QStringLiteral("PREGAOFORNECEDOR"),
            {QStringLiteral("CODIGOORGAO"), QStringLiteral("CODIGOPREGAO"), kFornecedor,
             kRepresentante}},
           {QStringLiteral("PREGAO"),
            {QStringLiteral("NUMEROPREGAO"), QStringLiteral("NUMEROPROCESSO"),
             QStringLiteral("DATAPREGAO"), QStringLiteral("HORAPREGAO"), QStringLiteral("OBJETO")}},
           {QStringLiteral("SITUACAOPREGAO"), {QStringLiteral("NOMESITUACAOPREGAO")}}}));
}

CanalRepresentacao::~CanalRepresentacao() = default;

QString CanalRepresentacao::chave() const {
  return m_lado == Lado::Fornecedor ? kFornecedor : kRepresentante;
}

QString CanalRepresentacao::chaveOutro() const {
  return m_lado == Lado::Fornecedor ? kRepresentante : kFornecedor;
}

RecordSet& CanalRepresentacao::outro() {
  return m_dm.cds(m_lado == Lado::Fornecedor ? QStringLiteral("cdsRepresentante")
                                             : QStringLiteral("cdsFornecedor"));
}

void CanalRepresentacao::carregaCanais(const QVariant& codigo) {
  m_canais->close();
  // The parameter is set while the set is closed, so the open reads the rows of the new code.
  m_canais->setParam(QStringLiteral("P_") + chave(), chaveParametro(codigo));
  m_canais->open();
}

void CanalRepresentacao::carregaHistorico(const QVariant& codigo) {
  m_historico->close();
  m_historico->setParam(QStringLiteral("P_") + chave(), chaveParametro(codigo));
  m_historico->open();
}

void CanalRepresentacao::insereCanal(const QString& statement, const QVariant& fornecedor,
                                     const QVariant& representante) {
  m_dm.freeQuery(statement, {{QStringLiteral("P_CODIGOFORNECEDOR"), fornecedor},
                             {QStringLiteral("P_CODIGOREPRESENTANTE"), representante}});
}

bool CanalRepresentacao::vincular(const QVariant& codigo) {
  // Without a search function nothing can be chosen, and nothing is linked.
  if (!m_dm.pesquisaTexto) return false;
  const bool fornecedor = m_lado == Lado::Fornecedor;
  const PesquisaTextoResultado escolha =
      fornecedor
          ? m_dm.pesquisaTexto(
                QStringLiteral("Pesquisa de Representante"),
                {QStringLiteral("CNPJCPF"), QStringLiteral("NOMEREPRESENTANTE"), kRepresentante},
                QString(), QStringLiteral("REPRESENTANTE"),
                {QStringLiteral("CNPJ / CPF"), QStringLiteral("Nome"), QStringLiteral("Código")})
          : m_dm.pesquisaTexto(
                QStringLiteral("Pesquisa de Fornecedor"),
                {QStringLiteral("CNPJCPF"), QStringLiteral("RAZAOSOCIAL"), kFornecedor}, QString(),
                QStringLiteral("FORNECEDOR"),
                {QStringLiteral("CNPJ / CPF"), QStringLiteral("Nome"), QStringLiteral("Código")});
  // An empty key means nothing was chosen.
  if (escolha.chave.isEmpty()) return false;
  // The key column is the third one of the search, so this is the chosen record's code; value()
  // gives an empty QVariant when there are fewer values.
  const QVariant escolhido = escolha.valores.value(2);
  // Any database error of the insert is reported as a duplicate, and the list is then not
  // reloaded.
  try {
    if (fornecedor)
      insereCanal(kInsereFornecedorPrimeiro, codigo, escolhido);
    else
      insereCanal(kInsereRepresentantePrimeiro, escolhido, codigo);
  } catch (const DatabaseError&) {
    throw Refusal(kDuplicado);
  }
  // Reloaded before locate, so the new channel is among the rows it searches.
  carregaCanais(codigo);
  m_canais->locate({chaveOutro()}, {escolhido});
  return true;
}

bool CanalRepresentacao::desvincular() {
  // With no list or no current row there is nothing to delete.
  if (!m_canais->isOpen() || m_canais->recNo() < 0) return false;
  if (!m_dm.prompt().confirm(
          QStringLiteral("Você realmente deseja excluir o canal de representação selecionado!")))
    return false;
  // The channel is deleted by both of its keys, taken from the current row.
  m_dm.freeQuery(QStringLiteral("DELETE FROM CANALREPRESENTACAO\n"
                                "WHERE\n"
                                "CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR\n"
                                "AND CODIGOREPRESENTANTE = :P_CODIGOREPRESENTANTE"),
                 {{QStringLiteral("P_CODIGOFORNECEDOR"), m_canais->value(kFornecedor)},
                  {QStringLiteral("P_CODIGOREPRESENTANTE"), m_canais->value(kRepresentante)}});
  // Only the local row is removed; the list is not read again.
  m_canais->removeRowLocal(m_canais->recNo());
  return true;
}

bool CanalRepresentacao::listado(const QVariant& codigoOutro) const {
  for (int r = 0; r < m_canais->rowCount(); ++r)
    if (m_canais->value(r, chaveOutro()).toInt() == codigoOutro.toInt()) return true;
  return false;
}

void CanalRepresentacao::vinculaNovo(const QVariant& codigo) {
  RecordSet& rs = outro();
  // Only a saved current row with a key is linked: a set still in edit or a null key leaves
  // nothing to do.
  if (!rs.isOpen() || rs.recNo() < 0 || rs.isEditing() || rs.isNull(chaveOutro())) return;
  const QVariant novo = rs.value(chaveOutro());
  // A record already in the list is not inserted again.
  if (listado(novo)) return;
  try {
    // insereCanal binds by name, so the statement's column order does not matter; on the
    // representative side the new record is the supplier.
    if (m_lado == Lado::Fornecedor)
      insereCanal(kInsereFornecedorPrimeiro, codigo, novo);
    else
      insereCanal(kInsereFornecedorPrimeiro, novo, codigo);
  } catch (const DatabaseError&) {
    // The error is shown rather than thrown, so manutencao still reloads the list.
    m_dm.prompt().error(kCanalDuplicado);
  }
}

void CanalRepresentacao::manutencao(const QVariant& codigo, bool incluir,
                                    const std::function<void(RecordSet&)>& show) {
  // "Alterar" needs an open list with a selected channel; "Incluir" needs neither.
  if (!incluir && !m_canais->isOpen())
    throw Refusal(QStringLiteral("Não existem registros para manutenção!"));
  if (!incluir && m_canais->recNo() < 0)
    throw Refusal(QStringLiteral("Não existem registros selecionados!"));

  RecordSet& rs = outro();
  rs.close();
  // With no selected channel the parameter becomes -1 and the other side opens with no row; with
  // one selected it opens on that channel's record.
  rs.setParam(QStringLiteral("P_") + chaveOutro(),
              chaveParametro(m_canais->recNo() >= 0 ? m_canais->value(chaveOutro()) : QVariant()));
  rs.open();

  // The marker of the supplier being served: every save of the representative while the
  // dialog is open goes without the channel question, the supplier screen links it itself.
  QMetaObject::Connection rearma;
  const bool marcador = m_lado == Lado::Fornecedor;
  if (marcador) {
    m_dm.suppressChannelQuestion = true;
    TmodVESTRA* dm = &m_dm;
    // The flag is raised again on each entry into Edit or Insert during the dialog, whatever
    // cleared it in between.
    rearma = QObject::connect(&rs, &RecordSet::stateChanged, [dm](RecordSet::State s) {
      if (s == RecordSet::State::Edit || s == RecordSet::State::Insert)
        dm->suppressChannelQuestion = true;
    });
  }
  // Runs on every exit, also when show, vinculaNovo or carregaCanais throws: it cancels a pending
  // edit, drops the connection and lowers the flag.
  auto fim = qScopeGuard([&] {
    if (rs.isEditing()) rs.cancel();
    if (marcador) {
      QObject::disconnect(rearma);
      m_dm.suppressChannelQuestion = false;
    }
  });

  show(rs);
  // An unsaved record is dropped before vinculaNovo, so only a saved one can be linked.
  if (rs.isEditing()) rs.cancel();
  if (incluir) vinculaNovo(codigo);
  carregaCanais(codigo);
}
