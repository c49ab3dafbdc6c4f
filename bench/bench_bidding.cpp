// Times one bid of a long session (30 suppliers, 100 rounds): the engine's path (checks, store,
// rebuild of the rounds) against the same statements run with plain Qt SQL. The session then
// goes on to its end: in every item of the pregão the suppliers decline until one is left, who
// is placed first and qualified; one run of the qualification list awards them all.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

#include "TestFixture.h"
#include "core/Clock.h"
#include "core/db/TmodVESTRA.h"
#include "sessao/DeclaraVencedor.h"
#include "sessao/EncerramentoLances.h"
#include "sessao/EntradaLances.h"
#include "sessao/MotorLances.h"

namespace {
// Bound to %1 in both seed blocks; supplier F is represented by representative F + 100.
constexpr int kSuppliers = 30;
constexpr int kRounds = 100;
// Each path is timed this many times, and only its fastest run is kept.
constexpr int kRuns = 15;
// The second seed block starts its loop at item 2, so items 2 to kItems get round 0 and no later
// rounds.
constexpr int kItems = 5;  // item 1 with the long session; the others with the proposals only

// Runs one statement on the raw connection and ends the process on any error.
void run(Database& db, const QString& sql) {
  QSqlQuery q(db.sql());
  if (!q.exec(sql)) qFatal("seed: %s", qPrintable(Database::errorText(q.lastError())));
}

// Round 0 and 100 full rounds, each supplier half a unit below the previous best.
void seed(Database& db) {
  db.begin();
  run(db, QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UN')"));
  run(db, QStringLiteral("INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, "
                         "HORAPREGAO, NUMEROPREGAO, CODIGOEQUIPEAPOIO, OBJETO, CODIGOMODALIDADE) "
                         "VALUES (1, 1, 1, '09:00', '0001/2026', 1, 'OBJETO', 1)"));
  run(db, QStringLiteral("INSERT INTO PREGAOITEM (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                         "QUANTIDADE, CODIGOUNIDADE, NOMEBASICO, SITUACAOITEM, ITEMCOMPOSTO, "
                         "TIPOCOTACAO) VALUES (1, 1, 1, 1, 'UN', 'ITEM', 'AN', 'N', 1)"));
  run(db, QStringLiteral("INSERT INTO PREGAOSESSAO (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                         "CODIGOSESSAO, SITUACAOSESSAO, DATASESSAO) VALUES (1, 1, 1, 1, 'AN', "
                         "'2026-03-10')"));
  // Round 0 has each supplier bidding its proposal, 100000 + F. Each later round walks the
  // suppliers from kSuppliers down to 1, taking 0.5 off a running value each time. In round 1,
  // supplier 30 bids 99999.5 and supplier 1 bids 99985. The last bid of round 100 (supplier 1) is
  // 100000 - 3000 × 0.5 = 98500. DATALANCE moves on one day per round.
  run(db, QStringLiteral(
              "EXECUTE BLOCK AS\n"
              "  DECLARE F INTEGER = 1;\n"
              "  DECLARE R INTEGER;\n"
              "  DECLARE V DOUBLE PRECISION = 100000;\n"
              "BEGIN\n"
              "  WHILE (F <= %1) DO BEGIN\n"
              "    INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, ATIVO, "
              "MEEPP) VALUES (:F, 'FORNECEDOR ' || :F, 'F' || :F, 'S', 'N');\n"
              "    INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, CNPJCPF) "
              "VALUES (:F + 100, 'REP ' || :F, :F);\n"
              "    INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, HORAPROPOSTA, "
              "CODIGOREPRESENTANTE, SITUACAOPROPOSTA) VALUES (1, 1, 1, :F, :F, 100000 + :F, "
              "'2026-03-10', '09:00', :F + 100, 1);\n"
              "    INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, CODIGORODADA, "
              "CODIGOFORNECEDOR, CODIGOSESSAO, DATALANCE, HORALANCE, VALORLANCE, "
              "CODIGOREPRESENTANTE, SITUACAOLANCE, CHAMOUEMPATEFICTO) VALUES (1, 1, 1, 0, :F, 1, "
              "'2026-03-10', DATEADD(:F SECOND TO TIME '09:00'), 100000 + :F, :F + 100, 'LV', "
              "'N');\n"
              "    F = F + 1;\n"
              "  END\n"
              "  R = 1;\n"
              "  WHILE (R <= %2) DO BEGIN\n"
              "    F = %1;\n"
              "    WHILE (F >= 1) DO BEGIN\n"
              "      V = V - 0.5;\n"
              "      INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGORODADA, CODIGOFORNECEDOR, CODIGOSESSAO, DATALANCE, HORALANCE, VALORLANCE, "
              "CODIGOREPRESENTANTE, SITUACAOLANCE, CHAMOUEMPATEFICTO) VALUES (1, 1, 1, :R, :F, 1, "
              "DATEADD(:R DAY TO DATE '2026-03-10'), DATEADD(:F SECOND TO TIME '10:00'), :V, :F + "
              "100, 'LV', 'N');\n"
              "      F = F - 1;\n"
              "    END\n"
              "    R = R + 1;\n"
              "  END\n"
              "END")
              .arg(kSuppliers)
              .arg(kRounds));
  // %2 here is kItems, filled by the second arg. Each of these items gets proposals and round 0
  // bids of 1000 + F from every supplier, in a session numbered 1 like item 1.
  run(db, QStringLiteral(
              "EXECUTE BLOCK AS\n"
              "  DECLARE I INTEGER = 2;\n"
              "  DECLARE F INTEGER;\n"
              "BEGIN\n"
              "  WHILE (I <= %2) DO BEGIN\n"
              "    INSERT INTO PREGAOITEM (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, QUANTIDADE, "
              "CODIGOUNIDADE, NOMEBASICO, SITUACAOITEM, ITEMCOMPOSTO, TIPOCOTACAO) VALUES (1, 1, "
              ":I, 1, 'UN', 'ITEM ' || :I, 'AN', 'N', 1);\n"
              "    INSERT INTO PREGAOSESSAO (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, CODIGOSESSAO, "
              "SITUACAOSESSAO, DATASESSAO) VALUES (1, 1, :I, 1, 'AN', '2026-03-10');\n"
              "    F = 1;\n"
              "    WHILE (F <= %1) DO BEGIN\n"
              "      INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, HORAPROPOSTA, "
              "CODIGOREPRESENTANTE, SITUACAOPROPOSTA) VALUES (1, 1, :I, :F, :F, 1000 + :F, "
              "'2026-03-10', '09:00', :F + 100, 1);\n"
              "      INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, CODIGORODADA, "
              "CODIGOFORNECEDOR, CODIGOSESSAO, DATALANCE, HORALANCE, VALORLANCE, "
              "CODIGOREPRESENTANTE, SITUACAOLANCE, CHAMOUEMPATEFICTO) VALUES (1, 1, :I, 0, :F, 1, "
              "'2026-03-10', DATEADD(:F SECOND TO TIME '09:00'), 1000 + :F, :F + 100, 'LV', "
              "'N');\n"
              "      F = F + 1;\n"
              "    END\n"
              "    I = I + 1;\n"
              "  END\n"
              "END")
              .arg(kSuppliers)
              .arg(kItems));
  db.commit();
}

// Reads every column of every row so that fetching and value conversion count in the time; returns
// the number of rows.
int readAll(QSqlQuery& q) {
  const int columns = q.record().count();
  int rows = 0;
  while (q.next()) {
    for (int c = 0; c < columns; ++c) (void)q.value(c);
    ++rows;
  }
  return rows;
}

// The statements of one bid, plain: the store, then what the rebuild reads.
void plainBid(Database& db, double valor, int fornecedor, int rodada) {
  // These binding values, all 1, match the organ, pregão, item and session set on the engine in
  // main.
  const QVariantMap s{{QStringLiteral("O"), 1},
                      {QStringLiteral("P"), 1},
                      {QStringLiteral("I"), 1},
                      {QStringLiteral("S"), 1}};
  {
    // The read before the store: the supplier and round of every bid of the session.
    QSqlQuery q = db.exec(QStringLiteral("SELECT CODIGOFORNECEDOR, CODIGORODADA FROM PREGAOLANCE "
                                         "WHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P AND "
                                         "CODIGOITEM = :I AND CODIGOSESSAO = :S"),
                          s);
    readAll(q);
  }
  // The insert gets its own transaction, committed before the reads that follow.
  db.begin();
  QVariantMap i = s;
  i.insert(QStringLiteral("F"), fornecedor);
  i.insert(QStringLiteral("R"), rodada);
  i.insert(QStringLiteral("V"), valor);
  db.exec(QStringLiteral("INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                         "CODIGOFORNECEDOR, CODIGOSESSAO, CODIGORODADA, DATALANCE, HORALANCE, "
                         "VALORLANCE, OBSERVACAO, CODIGOREPRESENTANTE, CHAMOUEMPATEFICTO, "
                         "SITUACAOLANCE) VALUES (:O, :P, :I, :F, :S, :R, CURRENT_DATE, "
                         "CURRENT_TIME, :V, NULL, :F + 100, 'N', 'LV')"),
          i);
  db.commit();
  // The reads of the rebuild, each run with the same bindings and read in full. The round 101 in
  // one of them is kRounds + 1.
  for (const char* sql :
       {"SELECT PREGAOLANCE.*, FORNECEDOR.RAZAOSOCIAL, FORNECEDOR.NOMEFANTASIA, FORNECEDOR.MEEPP, "
        "REPRESENTANTE.NOMEREPRESENTANTE FROM PREGAOLANCE LEFT JOIN FORNECEDOR ON "
        "FORNECEDOR.CODIGOFORNECEDOR = PREGAOLANCE.CODIGOFORNECEDOR LEFT JOIN REPRESENTANTE ON "
        "REPRESENTANTE.CODIGOREPRESENTANTE = PREGAOLANCE.CODIGOREPRESENTANTE WHERE "
        "PREGAOLANCE.CODIGOORGAO = :O AND PREGAOLANCE.CODIGOPREGAO = :P AND PREGAOLANCE.CODIGOITEM "
        "= :I AND PREGAOLANCE.CODIGOSESSAO = :S ORDER BY PREGAOLANCE.CODIGORODADA, "
        "PREGAOLANCE.DATALANCE, PREGAOLANCE.HORALANCE",
        "SELECT SITUACAOSESSAO FROM PREGAOSESSAO WHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P "
        "AND CODIGOITEM = :I AND CODIGOSESSAO = :S",
        "SELECT CODIGOFORNECEDOR FROM PREGAOLANCE WHERE SITUACAOLANCE IN ('IN', 'PI') AND "
        "CODIGOORGAO = :O AND CODIGOPREGAO = :P AND CODIGOITEM = :I AND CODIGOSESSAO = :S",
        "SELECT MIN(VALORLANCE) FROM PREGAOLANCE WHERE SITUACAOLANCE IN ('LV', 'VC', 'AH', 'HB', "
        "'SR') AND CODIGOORGAO = :O AND CODIGOPREGAO = :P AND CODIGOITEM = :I AND CODIGOSESSAO = "
        ":S",
        "SELECT PREGAOPROPOSTA.CODIGOFORNECEDOR, PREGAOPROPOSTA.CODIGOREPRESENTANTE, "
        "FORNECEDOR.RAZAOSOCIAL, FORNECEDOR.NOMEFANTASIA, REPRESENTANTE.NOMEREPRESENTANTE, "
        "FORNECEDOR.MEEPP, PREGAOPROPOSTA.VALORPROPOSTA FROM PREGAOPROPOSTA LEFT JOIN FORNECEDOR "
        "ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOPROPOSTA.CODIGOFORNECEDOR LEFT JOIN REPRESENTANTE "
        "ON REPRESENTANTE.CODIGOREPRESENTANTE = PREGAOPROPOSTA.CODIGOREPRESENTANTE WHERE "
        "PREGAOPROPOSTA.CODIGOORGAO = :O AND PREGAOPROPOSTA.CODIGOPREGAO = :P AND "
        "PREGAOPROPOSTA.CODIGOITEM = :I AND PREGAOPROPOSTA.SITUACAOPROPOSTA <= 3 AND "
        "PREGAOPROPOSTA.VALORPROPOSTA > 0 ORDER BY PREGAOPROPOSTA.SITUACAOPROPOSTA, "
        "PREGAOPROPOSTA.VALORPROPOSTA",
        "SELECT DISTINCT CODIGOFORNECEDOR, MAX(CODIGORODADA) FROM PREGAOLANCE WHERE CODIGOORGAO = "
        ":O AND CODIGOPREGAO = :P AND CODIGOITEM = :I AND CODIGOSESSAO = :S GROUP BY "
        "CODIGOFORNECEDOR",
        "SELECT CODIGOFORNECEDOR FROM PREGAOLANCE WHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P "
        "AND CODIGOITEM = :I AND CODIGOSESSAO = :S AND CODIGORODADA = 101",
        "SELECT MAX(CODIGORODADA) FROM PREGAOLANCE WHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P "
        "AND CODIGOITEM = :I AND CODIGOSESSAO = :S"}) {
    QSqlQuery q = db.exec(QLatin1String(sql), s);
    readAll(q);
  }
}

// Matches on supplier and round only, across every item and session.
void undo(Database& db, int fornecedor, int rodada) {
  db.exec(
      QStringLiteral("DELETE FROM PREGAOLANCE WHERE CODIGOFORNECEDOR = :F AND CODIGORODADA = :R"),
      {{QStringLiteral("F"), fornecedor}, {QStringLiteral("R"), rodada}});
}
}  // namespace

int main(int argc, char** argv) {
  // The award closes each item through the closing dialog, never shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TestFixture f;
  seed(f.db());
  SessaoDeLances s;
  s.item.orgao = 1;
  s.item.pregao = 1;
  s.item.item = 1;
  s.item.tipoCotacao = 1;
  s.sessao = 1;
  // Each timed bid lowers the best by 0.5, more than this value.
  s.reducaoMinima = 0.01;
  MotorLances m(f.dm(), s);
  // Builds the rounds from the seeded bids before the round, the turn and the best bid are read.
  m.MontaRodadas();
  const int bids = f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE")).toInt();
  std::printf("session: %d suppliers, %d rounds, %d bids; round %d, turn of supplier %d\n",
              kSuppliers, kRounds, bids, m.rodada(), m.atual()->fornecedor);

  // Starts far above any measurement, so the first qMin takes the first run's time.
  double engineMs = 1e12, plainMs = 1e12;
  for (int i = 0; i < kRuns; ++i) {
    const int fornecedor = m.atual()->fornecedor;
    const int rodada = m.rodada();
    const double valor = m.melhor() - 0.5;
    QElapsedTimer t;
    t.start();
    // The timed engine path: the checks, the store and the rebuild inside lance.
    if (!m.lance(valor, true)) qFatal("the engine refused the bid");
    engineMs = qMin(engineMs, t.nsecsElapsed() / 1e6);
    // Deletes the stored bid and rebuilds the rounds, so the next run starts from the seeded
    // session.
    undo(f.db(), fornecedor, rodada);
    m.MontaRodadas();

    t.restart();
    // The same supplier, round and value go through the plain statements.
    plainBid(f.db(), valor, fornecedor, rodada);
    plainMs = qMin(plainMs, t.nsecsElapsed() / 1e6);
    // Removes the plain path's row too, so both paths meet the same table on every run.
    undo(f.db(), fornecedor, rodada);
  }
  std::printf("one bid: engine %.1f ms, plain Qt SQL %.1f ms\n", engineMs, plainMs);

  // The end of every item: all but one decline; the closing button places the last one first
  // and then qualifies it.
  double primeiroMs = 0, habilitaMs = 0;
  for (int item = 1; item <= kItems; ++item) {
    // Each item gets its own engine, built from the session that LeSessaoDeLances reads for organ
    // 1, pregão 1, session 1.
    MotorLances mi(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, item, 1));
    mi.MontaRodadas();
    // With 30 suppliers in each item this takes 29 declines; any refusal ends the process.
    while (mi.fornecedores().size() > 1)
      if (!mi.declina()) qFatal("the engine refused a decline");
    EncerramentoLances e(mi);
    QElapsedTimer t;
    t.start();
    // The first encerra must leave the closing in the Habilitar role, and the second one in
    // Vencedor. Each step is timed and summed over the items, and the sums are divided by kItems
    // when printed.
    e.encerra();
    primeiroMs += t.nsecsElapsed() / 1e6;
    if (e.papel() != EncerramentoLances::Papel::Habilitar) qFatal("no negotiation in item %d", item);
    t.restart();
    e.encerra();
    habilitaMs += t.nsecsElapsed() / 1e6;
    if (e.papel() != EncerramentoLances::Papel::Vencedor) qFatal("not qualified in item %d", item);
  }
  std::printf("closing, mean of %d items: \"1º Colocado\" %.1f ms, \"Habilitar\" %.1f ms\n",
              kItems, primeiroMs / kItems, habilitaMs / kItems);

  // Set before the list is read.
  f.dm().config.PRAZOEXECUCAO = false;
  DeclaraVencedor lista(f.dm());
  lista.le();
  const int linhas = int(lista.linhas().size());
  QElapsedTimer t;
  t.start();
  // Only the award is timed. The count that follows shows how many items ended with SITUACAOITEM
  // 'AD'.
  lista.adjudicaHabilitados();
  std::printf("award list: %d rows, %.1f ms\n", linhas, t.nsecsElapsed() / 1e6);
  const int awarded =
      f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOITEM WHERE SITUACAOITEM = 'AD'"))
          .toInt();
  std::printf("awarded: %d items\n", awarded);
  // The best engine bid time over the best plain time.
  std::printf("ratio: %.2f\n", engineMs / plainMs);
  return 0;
}
