/*
 * Reads the data of the pregão reports as lists of rows, each row a map from an upper-cased column
 * name to its value, always through leLinhas. The winner reports and ganhoPorPeriodo take bids
 * from each item's last session only, through the shared kUltimaSessao subquery. They are ordered
 * so that primeiraDeCadaItem can keep the most recent one, and derived difference fields against
 * the item's final price or reference estimate are then added. classificacao runs one query per
 * item, and historico loads four lists once and merges them by item in memory. The mask and colour
 * helpers format the numbers these rows carry.
 */
#include "pregao/RelatoriosDados.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>

#include "core/db/Database.h"
#include "core/db/TmodVESTRA.h"
#include "pregao/CamposItens.h"
#include "sessao/Propostas.h"

namespace RelatoriosDados {

namespace {
// Parameter names shared by most queries here; the SQL texts spell the same names after the colon.
const QString kO = QStringLiteral("P_CODIGOORGAO");
const QString kP = QStringLiteral("P_CODIGOPREGAO");

double num(const QVariantMap& r, const char* campo) {
  return r.value(QString::fromLatin1(campo)).toDouble();
}

// The last session of the bid's item.
const char* const kUltimaSessao =
    "  AND PREGAOLANCE.CODIGOSESSAO = (\n"
    "    SELECT MAX(PREGAOSESSAO.CODIGOSESSAO) FROM PREGAOSESSAO\n"
    "    WHERE PREGAOSESSAO.CODIGOORGAO = PREGAOLANCE.CODIGOORGAO\n"
    "      AND PREGAOSESSAO.CODIGOPREGAO = PREGAOLANCE.CODIGOPREGAO\n"
    "      AND PREGAOSESSAO.CODIGOITEM = PREGAOLANCE.CODIGOITEM)\n";

// Rows ordered by item, most recent bid first: keeps the first of each item.
Linhas primeiraDeCadaItem(const Linhas& linhas, const QStringList& chave) {
  // Only compares each row with the last row kept, so rows must arrive grouped by the key. Keys
  // 1,1,2,1 keep three rows (1,2,1).
  Linhas out;
  QVariantList anterior;
  for (const QVariantMap& r : linhas) {
    QVariantList k;
    for (const QString& c : chave) k << r.value(c);
    // The isEmpty test always keeps the first row, even when its key matches the empty starting
    // value, as with an empty key list.
    if (!out.isEmpty() && k == anterior) continue;
    out << r;
    anterior = k;
  }
  return out;
}

// Winning bids of one pregão in the given situation, one per item. With fornecedor set, quantity,
// supplier CNPJ and reference price are selected too, for the per-supplier totals. The order by
// item, then round, date and hour descending, puts each item's latest bid of its last session
// first.
Linhas vencedores(Database& db, int orgao, int pregao, const QString& situacao, bool fornecedor) {
  const QString sql =
      QStringLiteral(
          "SELECT\n"
          "  PREGAOLANCE.CODIGOORGAO,\n"
          "  PREGAOLANCE.CODIGOPREGAO,\n"
          "  PREGAOITEM.CODIGOUNIDADE,\n"
          "  PREGAOITEM.NOMEBASICO,\n") +
      (fornecedor ? QStringLiteral("  PREGAOITEM.QUANTIDADE,\n") : QString()) +
      QStringLiteral(
          "  PREGAOLANCE.DATALANCE,\n"
          "  PREGAOLANCE.HORALANCE,\n"
          "  PREGAOLANCE.CODIGOITEM,\n"
          "  PREGAOLANCE.CODIGOSESSAO,\n"
          "  PREGAOLANCE.CODIGORODADA,\n"
          "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
          "  FORNECEDOR.RAZAOSOCIAL,\n") +
      (fornecedor ? QStringLiteral("  FORNECEDOR.CNPJCPF,\n") : QString()) +
      QStringLiteral(
          "  PREGAOLANCE.SITUACAOLANCE,\n"
          "  PREGAOITEM.PRECOFINAL,\n") +
      (fornecedor ? QStringLiteral("  PREGAOITEM.PRECOREFERENCIA,\n") : QString()) +
      QStringLiteral(
          "  PREGAOLANCE.VALORLANCE\n"
          "FROM\n"
          "  PREGAOLANCE\n"
          "  LEFT JOIN PREGAOITEM ON PREGAOITEM.CODIGOORGAO = PREGAOLANCE.CODIGOORGAO\n"
          "                      AND PREGAOITEM.CODIGOPREGAO = PREGAOLANCE.CODIGOPREGAO\n"
          "                      AND PREGAOITEM.CODIGOITEM = PREGAOLANCE.CODIGOITEM\n"
          "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOLANCE.CODIGOFORNECEDOR\n"
          "WHERE\n"
          "  PREGAOLANCE.CODIGOORGAO = :P_CODIGOORGAO\n"
          "  AND PREGAOLANCE.CODIGOPREGAO = :P_CODIGOPREGAO\n"
          "  AND PREGAOLANCE.SITUACAOLANCE = :P_SITUACAOLANCE\n") +
      QString::fromLatin1(kUltimaSessao) +
      QStringLiteral(
          "ORDER BY\n"
          "  PREGAOLANCE.CODIGOITEM,\n"
          "  PREGAOLANCE.CODIGORODADA DESC,\n"
          "  PREGAOLANCE.DATALANCE DESC,\n"
          "  PREGAOLANCE.HORALANCE DESC");
  // Body and pregão are fixed by the WHERE, so the item code alone identifies a group.
  return primeiraDeCadaItem(
      leLinhas(db, sql, {{kO, orgao}, {kP, pregao}, {QStringLiteral("P_SITUACAOLANCE"), situacao}}),
      {QStringLiteral("CODIGOITEM")});
}
}  // namespace

QString mascaraMoeda(const TmodVESTRA& dm) {
  // With DECIMAIS 2 this gives "#,##0.00"; a negative setting counts as 0 and leaves "#,##0." with
  // a bare point.
  return QStringLiteral("#,##0.") + QString(qMax(0, dm.config.DECIMAIS), QLatin1Char('0'));
}

QString mascaraQuantidade(const TmodVESTRA& dm) {
  return QStringLiteral("#,##0.") + QString(qMax(0, dm.config.DECIMAIS_QTD), QLatin1Char('0'));
}

// A positive difference (a gain) is dark green, a negative one red, and zero black.
QColor corGanhoPerda(double diferenca) {
  if (diferenca > 0) return QColor(0, 128, 0);
  if (diferenca < 0) return QColor(Qt::red);
  return QColor(Qt::black);
}

// Only "AD" and "VC" are named; any other code is returned as it is.
QString nomeSituacaoLance(const QString& situacao) {
  if (situacao == QStringLiteral("AD")) return QStringLiteral("Adjudicado");
  if (situacao == QStringLiteral("VC")) return QStringLiteral("Vencedor");
  return situacao;
}

// Names are upper-cased so that lookups by upper-case name work whatever case the driver reports.
// Two selected columns with the same name collapse into one key, and the later column wins; that
// is why some queries alias such columns.
Linhas leLinhas(Database& db, const QString& sql, const QVariantMap& params) {
  QSqlQuery q = db.exec(sql, params);
  Linhas out;
  const QSqlRecord rec = q.record();
  QStringList nomes;
  for (int i = 0; i < rec.count(); ++i) nomes << rec.fieldName(i).toUpper();
  while (q.next()) {
    QVariantMap r;
    for (int i = 0; i < nomes.size(); ++i) r.insert(nomes.at(i), q.value(i));
    out << r;
  }
  return out;
}

// The difference is the final price minus the bid: final 100 and bid 80 give 20 and 20%. A final
// price of 0 or less leaves both at 0, avoiding a division by zero.
Linhas vencedoresPorItem(Database& db, int orgao, int pregao, const QString& situacao) {
  Linhas linhas = vencedores(db, orgao, pregao, situacao, false);
  for (QVariantMap& r : linhas) {
    const double final = num(r, "PRECOFINAL");
    double dif = 0, perc = 0;
    if (final > 0) {
      dif = final - num(r, "VALORLANCE");
      perc = dif * 100 / final;
    }
    r.insert(QStringLiteral("DIFERENCA"), dif);
    r.insert(QStringLiteral("DIFERENCA_PERC"), perc);
    r.insert(QStringLiteral("NOMESITUACAOLANCE"),
             nomeSituacaoLance(r.value(QStringLiteral("SITUACAOLANCE")).toString()));
  }
  return linhas;
}

// Bid and reference are scaled by the item's quantity: quantity 10, reference 5 and bid 4 give
// totals of 40 and 50, a difference of 10 and 20%.
Linhas vencedoresPorFornecedor(Database& db, int orgao, int pregao, const QString& situacao) {
  Linhas linhas = vencedores(db, orgao, pregao, situacao, true);
  for (QVariantMap& r : linhas) {
    const double qtd = num(r, "QUANTIDADE");
    const double ref = num(r, "PRECOREFERENCIA");
    const double lance = num(r, "VALORLANCE");
    r.insert(QStringLiteral("VALORLANCE_TOTAL"), lance * qtd);
    r.insert(QStringLiteral("PRECOREF_TOTAL"), ref * qtd);
    double dif = 0, perc = 0;
    // Only a positive estimate for the whole quantity can be compared with.
    if (qtd * ref > 0) {
      dif = qtd * ref - qtd * lance;
      perc = dif * 100 / (qtd * ref);
    }
    r.insert(QStringLiteral("DIFERENCA"), dif);
    r.insert(QStringLiteral("DIFERENCA_PERC"), perc);
    r.insert(QStringLiteral("NOMESITUACAOLANCE"),
             nomeSituacaoLance(r.value(QStringLiteral("SITUACAOLANCE")).toString()));
  }
  // Suppliers by CNPJ, and by code when two share one; items in order within each.
  std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantMap& a, const QVariantMap& b) {
    // Suppliers without a CNPJ come first. After that CNPJs compare as strings, then supplier
    // codes, then item codes; stable_sort keeps the query order among equal rows.
    const QVariant ca = a.value(QStringLiteral("CNPJCPF")), cb = b.value(QStringLiteral("CNPJCPF"));
    if (ca.isNull() != cb.isNull()) return ca.isNull();
    if (const int c = QString::compare(ca.toString(), cb.toString()); c != 0) return c < 0;
    const int fa = a.value(QStringLiteral("CODIGOFORNECEDOR")).toInt();
    const int fb = b.value(QStringLiteral("CODIGOFORNECEDOR")).toInt();
    if (fa != fb) return fa < fb;
    return a.value(QStringLiteral("CODIGOITEM")).toInt() <
           b.value(QStringLiteral("CODIGOITEM")).toInt();
  });
  return linhas;
}

// Totals per pregão over all bodies within the dates. Only items with a positive final price
// count, and only their winning or awarded bid of the last session. The order groups rows by
// pregão and puts each item's latest bid first.
Linhas ganhoPorPeriodo(Database& db, const QDate& inicio, const QDate& fim) {
  const QString sql =
      QStringLiteral(
          "SELECT\n"
          "  PREGAO.CODIGOPREGAO,\n"
          "  PREGAO.CODIGOORGAO,\n"
          "  PREGAO.DATAPREGAO,\n"
          "  PREGAO.HORAPREGAO,\n"
          "  PREGAO.CODIGOEQUIPEAPOIO,\n"
          "  EQUIPEAPOIO.NOMEEQUIPEAPOIO,\n"
          "  PREGAOITEM.CODIGOITEM,\n"
          "  PREGAOITEM.PRECOFINAL,\n"
          "  PREGAOLANCE.VALORLANCE\n"
          "FROM\n"
          "  PREGAO\n"
          "  INNER JOIN PREGAOITEM ON PREGAOITEM.CODIGOORGAO = PREGAO.CODIGOORGAO\n"
          "                       AND PREGAOITEM.CODIGOPREGAO = PREGAO.CODIGOPREGAO\n"
          "  INNER JOIN PREGAOLANCE ON PREGAOLANCE.CODIGOORGAO = PREGAO.CODIGOORGAO\n"
          "                        AND PREGAOLANCE.CODIGOPREGAO = PREGAO.CODIGOPREGAO\n"
          "                        AND PREGAOLANCE.CODIGOITEM = PREGAOITEM.CODIGOITEM\n"
          "  LEFT JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = "
          "PREGAO.CODIGOEQUIPEAPOIO\n"
          "WHERE\n"
          "  PREGAO.DATAPREGAO BETWEEN :P_DTINI AND :P_DTFIM\n"
          "  AND PREGAOITEM.PRECOFINAL > 0\n"
          "  AND PREGAOLANCE.SITUACAOLANCE IN ('VC', 'AD')\n") +
      QString::fromLatin1(kUltimaSessao) +
      QStringLiteral(
          "ORDER BY\n"
          "  PREGAO.DATAPREGAO,\n"
          "  PREGAO.HORAPREGAO,\n"
          "  PREGAO.CODIGOORGAO,\n"
          "  PREGAO.CODIGOPREGAO,\n"
          "  PREGAOITEM.CODIGOITEM,\n"
          "  PREGAOLANCE.CODIGORODADA DESC,\n"
          "  PREGAOLANCE.DATALANCE DESC,\n"
          "  PREGAOLANCE.HORALANCE DESC");
  // One bid per item; the key includes body and pregão because this query spans several of both.
  const Linhas lances = primeiraDeCadaItem(
      leLinhas(db, sql, {{QStringLiteral("P_DTINI"), inicio}, {QStringLiteral("P_DTFIM"), fim}}),
      {QStringLiteral("CODIGOORGAO"), QStringLiteral("CODIGOPREGAO"),
       QStringLiteral("CODIGOITEM")});
  Linhas out;
  for (const QVariantMap& r : lances) {
    // The previous fold only needs checking because the SQL order keeps a pregão's items adjacent.
    const bool mesmo =
        !out.isEmpty() &&
        out.last().value(QStringLiteral("CODIGOORGAO")) == r.value(QStringLiteral("CODIGOORGAO")) &&
        out.last().value(QStringLiteral("CODIGOPREGAO")) == r.value(QStringLiteral("CODIGOPREGAO"));
    if (!mesmo) {
      // The first item row of a pregão supplies its header fields. Item-level values are removed,
      // and both totals start at 0 before this row is added below.
      QVariantMap p = r;
      p.remove(QStringLiteral("CODIGOITEM"));
      p.remove(QStringLiteral("PRECOFINAL"));
      p.remove(QStringLiteral("VALORLANCE"));
      p.insert(QStringLiteral("TOTALLANCE"), 0.0);
      p.insert(QStringLiteral("TOTALESTIMADO"), 0.0);
      out << p;
    }
    // Every row, whether it opened the pregão or not, adds its bid and final price to the current
    // pregão.
    QVariantMap& p = out.last();
    p[QStringLiteral("TOTALLANCE")] =
        p.value(QStringLiteral("TOTALLANCE")).toDouble() + num(r, "VALORLANCE");
    p[QStringLiteral("TOTALESTIMADO")] =
        p.value(QStringLiteral("TOTALESTIMADO")).toDouble() + num(r, "PRECOFINAL");
  }
  for (QVariantMap& p : out) {
    const double estimado = num(p, "TOTALESTIMADO");
    const double dif = estimado - num(p, "TOTALLANCE");
    p.insert(QStringLiteral("TOTALDIFERENCA"), dif);
    // An estimate of 1000 with bids totalling 900 gives 100 and 10%; a total estimate that is not
    // positive gives 0%.
    p.insert(QStringLiteral("PERCDIFERENCA"), estimado > 0 ? dif * 100 / estimado : 0.0);
  }
  return out;
}

// Builds one row per item, supplier and upper-cased brand with that group's best bid as
// VALORMINIMO. Each condition is appended after "(1=1)", so it must start with AND. SELECT and
// GROUP BY are both generated from colunas, so a column added there lands in both.
QString sqlRegistroPrecos(const QStringList& condicoes) {
  // The best bid by the item's quotation type: a price goes down, a discount goes up.
  const QString melhor = QStringLiteral(
      "IIF(PREGAOITEM.TIPOCOTACAO > 1, MAX(PREGAOLANCE.VALORLANCE), "
      "MIN(PREGAOLANCE.VALORLANCE))");
  // Negating MAX lets one ascending sort put the best bid first for both kinds: discounts 8 and 5
  // sort as -8 before -5, prices 90 before 100.
  const QString ordem = QStringLiteral(
      "IIF(PREGAOITEM.TIPOCOTACAO > 1, -MAX(PREGAOLANCE.VALORLANCE), "
      "MIN(PREGAOLANCE.VALORLANCE))");
  const QStringList colunas = {QStringLiteral("PREGAO.CODIGOORGAO"),
                               QStringLiteral("PREGAO.CODIGOPREGAO"),
                               QStringLiteral("PREGAO.OBJETO"),
                               QStringLiteral("PREGAO.DATAPREGAO"),
                               QStringLiteral("PREGAO.CODIGOSITUACAOPREGAO"),
                               QStringLiteral("PREGAO.NUMEROPROCESSO"),
                               QStringLiteral("PREGAO.NUMEROPREGAO"),
                               QStringLiteral("PREGAO.CODIGOMODALIDADE"),
                               QStringLiteral("MODALIDADE.NOMEMODALIDADE"),
                               QStringLiteral("PREGAOITEM.CODIGOITEM"),
                               QStringLiteral("PREGAOITEM.CODIGOUNIDADE"),
                               QStringLiteral("PREGAOITEM.QUANTIDADE"),
                               QStringLiteral("PREGAOITEM.NOMEBASICO"),
                               QStringLiteral("PREGAOITEM.TIPOCOTACAO"),
                               QStringLiteral("PREGAOLANCE.CODIGOFORNECEDOR"),
                               QStringLiteral("FORNECEDOR.RAZAOSOCIAL"),
                               QStringLiteral("UPPER(PREGAOPROPOSTA.NOMEMARCA)")};
  QStringList lines{QStringLiteral("SELECT")};
  // Every listed column gets a comma because VALORMINIMO follows; only the UPPER expression is
  // given the alias NOMEMARCA.
  for (const QString& c : colunas)
    lines << QStringLiteral("  ") + c +
                 (c.startsWith(QStringLiteral("UPPER")) ? QStringLiteral(" AS NOMEMARCA,")
                                                        : QStringLiteral(","));
  lines << QStringLiteral("  ") + melhor + QStringLiteral(" AS VALORMINIMO");
  lines << QStringLiteral(
      "FROM\n"
      "  PREGAOITEM\n"
      "  INNER JOIN PREGAO ON PREGAO.CODIGOORGAO = PREGAOITEM.CODIGOORGAO\n"
      "                   AND PREGAO.CODIGOPREGAO = PREGAOITEM.CODIGOPREGAO\n"
      "  LEFT JOIN MODALIDADE ON MODALIDADE.CODIGOMODALIDADE = PREGAO.CODIGOMODALIDADE\n"
      "  INNER JOIN PREGAOLANCE ON PREGAOLANCE.CODIGOPREGAO = PREGAOITEM.CODIGOPREGAO\n"
      "                              AND PREGAOLANCE.CODIGOORGAO = PREGAOITEM.CODIGOORGAO\n"
      "                              AND PREGAOLANCE.CODIGOITEM = PREGAOITEM.CODIGOITEM\n"
      "  INNER JOIN PREGAOPROPOSTA ON PREGAOPROPOSTA.CODIGOPREGAO = PREGAOITEM.CODIGOPREGAO\n"
      "                              AND PREGAOPROPOSTA.CODIGOORGAO = PREGAOITEM.CODIGOORGAO\n"
      "                              AND PREGAOPROPOSTA.CODIGOITEM = PREGAOITEM.CODIGOITEM\n"
      "                              AND PREGAOPROPOSTA.CODIGOFORNECEDOR = "
      "PREGAOLANCE.CODIGOFORNECEDOR\n"
      "  INNER JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOPROPOSTA.CODIGOFORNECEDOR\n"
      "WHERE\n"
      "  (1=1)");
  lines << condicoes;
  lines << QStringLiteral("GROUP BY");
  // The comma is left off the last GROUP BY column, since ORDER BY follows directly.
  for (int i = 0; i < colunas.size(); ++i)
    lines << QStringLiteral("  ") + colunas[i] +
                 (i + 1 < colunas.size() ? QStringLiteral(",") : QString());
  lines << QStringLiteral("ORDER BY") << QStringLiteral("  PREGAO.CODIGOORGAO,")
        << QStringLiteral("  PREGAO.CODIGOPREGAO,") << QStringLiteral("  PREGAOITEM.CODIGOITEM,")
        << QStringLiteral("  ") + ordem;
  return lines.join(QLatin1Char('\n'));
}

// Restricts the generated query to one pregão, binding the same parameter names the conditions
// use.
Linhas registroPrecos(Database& db, int orgao, int pregao) {
  return leLinhas(
      db,
      sqlRegistroPrecos({QStringLiteral("  AND PREGAOITEM.CODIGOORGAO = :P_CODIGOORGAO"),
                         QStringLiteral("  AND PREGAOITEM.CODIGOPREGAO = :P_CODIGOPREGAO")}),
      {{kO, orgao}, {kP, pregao}});
}

// Ranks each item's suppliers by their best bid, running one query per item because the aggregate
// and sort direction depend on the item's quotation type. Each output row merges the item's fields
// with the supplier's, and the supplier values overwrite same-named item fields.
Linhas classificacao(Database& db, int orgao, int pregao) {
  const Linhas itens = leLinhas(db,
                                QStringLiteral("SELECT * FROM PREGAOITEM\n"
                                               "WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                                               "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                               "ORDER BY CODIGOITEM"),
                                {{kO, orgao}, {kP, pregao}});
  Linhas out;
  for (const QVariantMap& item : itens) {
    const int tipo = item.value(QStringLiteral("TIPOCOTACAO")).toInt();
    // As in sqlRegistroPrecos, a TIPOCOTACAO above 1 is treated as a discount, where a higher bid
    // is better.
    const bool desconto = tipo > 1;
    const QString agregado = desconto ? QStringLiteral("MAX(PREGAOLANCE.VALORLANCE)")
                                      : QStringLiteral("MIN(PREGAOLANCE.VALORLANCE)");
    const QString sql =
        QStringLiteral(
            "SELECT\n"
            "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
            "  FORNECEDOR.RAZAOSOCIAL,\n"
            "  PREGAOLANCE.CODIGOREPRESENTANTE,\n"
            "  REPRESENTANTE.NOMEREPRESENTANTE,\n"
            "  PREGAOITEM.PRECOFINAL,\n  ") +
        agregado +
        QStringLiteral(
            " AS MELHORLANCE\n"
            "FROM\n"
            "  PREGAOLANCE\n"
            "  LEFT JOIN PREGAOITEM ON PREGAOITEM.CODIGOORGAO = PREGAOLANCE.CODIGOORGAO\n"
            "                      AND PREGAOITEM.CODIGOPREGAO = PREGAOLANCE.CODIGOPREGAO\n"
            "                      AND PREGAOITEM.CODIGOITEM = PREGAOLANCE.CODIGOITEM\n"
            "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOLANCE.CODIGOFORNECEDOR\n"
            "  LEFT JOIN REPRESENTANTE ON REPRESENTANTE.CODIGOREPRESENTANTE = "
            "PREGAOLANCE.CODIGOREPRESENTANTE\n"
            "WHERE\n"
            "  PREGAOLANCE.CODIGOORGAO = :P_CODIGOORGAO\n"
            "  AND PREGAOLANCE.CODIGOPREGAO = :P_CODIGOPREGAO\n"
            "  AND PREGAOLANCE.CODIGOITEM = :P_CODIGOITEM\n"
            "GROUP BY\n"
            "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
            "  FORNECEDOR.RAZAOSOCIAL,\n"
            "  PREGAOLANCE.CODIGOREPRESENTANTE,\n"
            "  REPRESENTANTE.NOMEREPRESENTANTE,\n"
            "  PREGAOITEM.PRECOFINAL\n"
            "ORDER BY\n  ") +
        agregado + (desconto ? QStringLiteral(" DESC") : QString());
    const Linhas fornecedores =
        leLinhas(db, sql,
                 {{kO, orgao},
                  {kP, pregao},
                  {QStringLiteral("P_CODIGOITEM"), item.value(QStringLiteral("CODIGOITEM"))}});
    for (const QVariantMap& f : fornecedores) {
      QVariantMap r = item;
      for (auto it = f.cbegin(); it != f.cend(); ++it) r.insert(it.key(), it.value());
      const double final = num(r, "PRECOFINAL");
      const double melhor = num(r, "MELHORLANCE");
      double dif = 0, perc = 0;
      if (final > 0) {
        // Positive means better than the final price in both cases: a price with final 100 and
        // best 90 gives 10 (10%), a discount with final 10 and best 12 gives 2 (20%).
        dif = desconto ? melhor - final : final - melhor;
        perc = dif * 100 / final;
      }
      r.insert(QStringLiteral("DIFERENCA"), dif);
      r.insert(QStringLiteral("DIFERENCA_PERC"), perc);
      out << r;
    }
  }
  return out;
}

// The two CNPJ columns are aliased because leLinhas would otherwise merge both into one CNPJCPF
// key.
Linhas credenciados(Database& db, int orgao, int pregao) {
  return leLinhas(
      db,
      QStringLiteral(
          "SELECT PREGAOFORNECEDOR.*, FORNECEDOR.RAZAOSOCIAL,\n"
          "  FORNECEDOR.CNPJCPF AS CNPJCPF_FORNEC,\n"
          "  REPRESENTANTE.NOMEREPRESENTANTE,\n"
          "  REPRESENTANTE.CNPJCPF AS CNPJCPF_REPRES\n"
          "FROM PREGAOFORNECEDOR\n"
          "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
          "PREGAOFORNECEDOR.CODIGOFORNECEDOR\n"
          "  LEFT JOIN REPRESENTANTE\n"
          "    ON REPRESENTANTE.CODIGOREPRESENTANTE = PREGAOFORNECEDOR.CODIGOREPRESENTANTE\n"
          "WHERE PREGAOFORNECEDOR.CODIGOORGAO = :P_CODIGOORGAO\n"
          "  AND PREGAOFORNECEDOR.CODIGOPREGAO = :P_CODIGOPREGAO\n"
          "ORDER BY FORNECEDOR.RAZAOSOCIAL"),
      {{kO, orgao}, {kP, pregao}});
}

// Builds the item history from four queries grouped by item in memory. An item without sessions
// yields one row with an empty TIPO. Under each session every proposal of the item is listed (TIPO
// "P"), followed by that session's bids (TIPO "L"), and a session with neither yields one row with
// an empty TIPO.
Linhas historico(Database& db, int orgao, int pregao) {
  const QVariantMap chave{{kO, orgao}, {kP, pregao}};
  const Linhas itens = leLinhas(db,
                                QStringLiteral("SELECT * FROM PREGAOITEM\n"
                                               "WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                                               "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                               "ORDER BY CODIGOITEM"),
                                chave);
  const Linhas sessoes = leLinhas(db,
                                  QStringLiteral("SELECT * FROM PREGAOSESSAO\n"
                                                 "WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                                                 "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                                 "ORDER BY CODIGOITEM, CODIGOSESSAO"),
                                  chave);
  const Linhas propostas = leLinhas(
      db,
      QStringLiteral("SELECT PREGAOPROPOSTA.CODIGOITEM, PREGAOPROPOSTA.SITUACAOPROPOSTA,\n"
                     "  PREGAOPROPOSTA.VALORPROPOSTA, PREGAOPROPOSTA.OBSERVACAO,\n"
                     "  PREGAOPROPOSTA.NOMEMARCA, FORNECEDOR.RAZAOSOCIAL\n"
                     "FROM PREGAOPROPOSTA\n"
                     "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                     "PREGAOPROPOSTA.CODIGOFORNECEDOR\n"
                     "WHERE PREGAOPROPOSTA.CODIGOORGAO = :P_CODIGOORGAO\n"
                     "  AND PREGAOPROPOSTA.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                     "ORDER BY PREGAOPROPOSTA.CODIGOITEM, PREGAOPROPOSTA.SITUACAOPROPOSTA,\n"
                     "  PREGAOPROPOSTA.VALORPROPOSTA"),
      chave);
  const Linhas lances = leLinhas(
      db,
      QStringLiteral("SELECT PREGAOLANCE.CODIGOITEM, PREGAOLANCE.CODIGOSESSAO,\n"
                     "  PREGAOLANCE.CODIGORODADA, PREGAOLANCE.VALORLANCE,\n"
                     "  PREGAOLANCE.OBSERVACAO, FORNECEDOR.RAZAOSOCIAL\n"
                     "FROM PREGAOLANCE\n"
                     "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                     "PREGAOLANCE.CODIGOFORNECEDOR\n"
                     "WHERE PREGAOLANCE.CODIGOORGAO = :P_CODIGOORGAO\n"
                     "  AND PREGAOLANCE.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                     "ORDER BY PREGAOLANCE.CODIGOITEM, PREGAOLANCE.CODIGOSESSAO,\n"
                     "  PREGAOLANCE.CODIGORODADA, PREGAOLANCE.DATALANCE, PREGAOLANCE.HORALANCE"),
      chave);

  // Each list by item, in one pass (a pregão may have thousands of items and bids).
  using PorItem = QHash<qlonglong, Linhas>;
  // Grouping keeps the query order within each item, so proposals and bids stay sorted as
  // selected.
  auto porItem = [](const Linhas& linhas) {
    PorItem out;
    for (const QVariantMap& r : linhas)
      out[r.value(QStringLiteral("CODIGOITEM")).toLongLong()] << r;
    return out;
  };
  const PorItem sessoesPorItem = porItem(sessoes);
  const PorItem propostasPorItem = porItem(propostas);
  const PorItem lancesPorItem = porItem(lances);
  Linhas out;
  for (const QVariantMap& item : itens) {
    const qlonglong codigo = item.value(QStringLiteral("CODIGOITEM")).toLongLong();
    // An item missing from a map gets an empty list from value(), which is what the empty checks
    // below rely on.
    const Linhas sessoesItem = sessoesPorItem.value(codigo);
    const Linhas propostasItem = propostasPorItem.value(codigo);
    const Linhas lancesItem = lancesPorItem.value(codigo);
    if (sessoesItem.isEmpty()) {
      QVariantMap r = item;
      r.insert(QStringLiteral("TIPO"), QString());
      out << r;
      continue;
    }
    for (const QVariantMap& s : sessoesItem) {
      QVariantMap base = item;
      base.insert(QStringLiteral("CODIGOSESSAO"), s.value(QStringLiteral("CODIGOSESSAO")));
      base.insert(QStringLiteral("NOMESITUACAOSESSAO"),
                  NomeSituacaoItem(s.value(QStringLiteral("SITUACAOSESSAO")).toString()));
      base.insert(QStringLiteral("HORAINICIO"), s.value(QStringLiteral("HORAINICIO")));
      base.insert(QStringLiteral("HORAFIM"), s.value(QStringLiteral("HORAFIM")));
      int linhas = 0;
      for (const QVariantMap& p : propostasItem) {
        QVariantMap r = base;
        r.insert(QStringLiteral("TIPO"), QStringLiteral("P"));
        r.insert(QStringLiteral("NOMESITUACAOPROPOSTA"),
                 SituacaoProposta::nome(p.value(QStringLiteral("SITUACAOPROPOSTA")).toInt()));
        r.insert(QStringLiteral("RAZAOSOCIAL"), p.value(QStringLiteral("RAZAOSOCIAL")));
        r.insert(QStringLiteral("VALORPROPOSTA"), p.value(QStringLiteral("VALORPROPOSTA")));
        r.insert(QStringLiteral("OBSERVACAO"), p.value(QStringLiteral("OBSERVACAO")));
        r.insert(QStringLiteral("NOMEMARCA"), p.value(QStringLiteral("NOMEMARCA")));
        out << r;
        ++linhas;
      }
      // The bids of the whole item are scanned for each session and kept only when their session
      // code matches.
      for (const QVariantMap& l : lancesItem) {
        if (l.value(QStringLiteral("CODIGOSESSAO")) != s.value(QStringLiteral("CODIGOSESSAO")))
          continue;
        QVariantMap r = base;
        r.insert(QStringLiteral("TIPO"), QStringLiteral("L"));
        r.insert(QStringLiteral("CODIGORODADA"), l.value(QStringLiteral("CODIGORODADA")));
        r.insert(QStringLiteral("RAZAOSOCIAL"), l.value(QStringLiteral("RAZAOSOCIAL")));
        r.insert(QStringLiteral("VALORLANCE"), l.value(QStringLiteral("VALORLANCE")));
        r.insert(QStringLiteral("OBSERVACAO"), l.value(QStringLiteral("OBSERVACAO")));
        out << r;
        ++linhas;
      }
      // The base row is emitted so that a session with no proposals and no bids still shows up in
      // the report.
      if (linhas == 0) {
        base.insert(QStringLiteral("TIPO"), QString());
        out << base;
      }
    }
  }
  return out;
}

QVariantMap pregao(Database& db, int orgao, int pregao) {
  const Linhas r =
      leLinhas(db,
               QStringLiteral("SELECT PREGAO.*, ORGAO.NOMEORGAO, ORGAO.NOMESECRETARIA, ORGAO.CIDADE,\n"
                              "  EQUIPEAPOIO.NOMEEQUIPEAPOIO, EQUIPEAPOIO.CARGO,\n"
                              "  SITUACAOPREGAO.NOMESITUACAOPREGAO\n"
                              "FROM PREGAO\n"
                              "  LEFT JOIN ORGAO ON ORGAO.CODIGOORGAO = PREGAO.CODIGOORGAO\n"
                              "  LEFT JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = "
                              "PREGAO.CODIGOEQUIPEAPOIO\n"
                              "  LEFT JOIN SITUACAOPREGAO ON SITUACAOPREGAO.CODIGOSITUACAOPREGAO = "
                              "PREGAO.CODIGOSITUACAOPREGAO\n"
                              "WHERE PREGAO.CODIGOORGAO = :P_CODIGOORGAO\n"
                              "  AND PREGAO.CODIGOPREGAO = :P_CODIGOPREGAO"),
               {{kO, orgao}, {kP, pregao}});
  // An unknown pregão gives an empty map; otherwise the first row is returned.
  return r.isEmpty() ? QVariantMap() : r.first();
}

// Every pregão of every body, with no filter, ordered by body and then pregão code.
Linhas pregoesRealizados(Database& db) {
  return leLinhas(
      db, QStringLiteral("SELECT\n"
                         "  PREGAO.*,\n"
                         "  ORGAO.NOMEORGAO,\n"
                         "  ORGAO.NOMESECRETARIA,\n"
                         "  EQUIPEAPOIO.NOMEEQUIPEAPOIO,\n"
                         "  EQUIPEAPOIO.CNPJCPF,\n"
                         "  SITUACAOPREGAO.NOMESITUACAOPREGAO\n"
                         "FROM\n"
                         "  PREGAO\n"
                         "  LEFT JOIN ORGAO ON ORGAO.CODIGOORGAO = PREGAO.CODIGOORGAO\n"
                         "  LEFT JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = "
                         "PREGAO.CODIGOEQUIPEAPOIO\n"
                         "  LEFT JOIN SITUACAOPREGAO ON SITUACAOPREGAO.CODIGOSITUACAOPREGAO = "
                         "PREGAO.CODIGOSITUACAOPREGAO\n"
                         "ORDER BY\n"
                         "  PREGAO.CODIGOORGAO,\n"
                         "  PREGAO.CODIGOPREGAO,\n"
                         "  PREGAO.CODIGOSITUACAOPREGAO"));
}

}  // namespace RelatoriosDados
