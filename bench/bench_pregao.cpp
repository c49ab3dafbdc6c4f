// Times a large pregão in the pregão window's data: opening it (record, items, credentialing)
// and "Conferir", each against the same reads and writes done with plain Qt SQL.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>

#include "TestFixture.h"
#include "core/db/RecordSet.h"
#include "pregao/SituacaoPregao.h"

namespace {
// Sizes of the seeded pregão. seed's block takes kSuppliers as %1 and kItems as %2. Each of the 30
// credentialed suppliers bids once in round 1 on each of the 1,000 items, and suppliers 1 to 5 bid
// again in round 2, for 35,000 bids in all.
constexpr int kItems = 1000;
constexpr int kSuppliers = 30;
// Each timed step in best() runs this many times, and only the fastest run counts.
constexpr int kRuns = 5;

// Runs the statement as plain text through the connection's QSqlQuery, without preparing it. Any
// error aborts the bench, so nothing is timed against a half-seeded database.
void run(Database& db, const QString& sql) {
  QSqlQuery q(db.sql());
  if (!q.exec(sql)) qFatal("seed: %s", qPrintable(Database::errorText(q.lastError())));
}

// Every item has one session with two rounds: 30 opening bids and 5 in the second round, the
// last of which is the award, so every check has to rewrite every item.
void seed(Database& db) {
  // The whole seed is one transaction, committed once the block has run.
  db.begin();
  run(db, QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UN')"));
  run(db, QStringLiteral("INSERT INTO CLASSE (CODIGOCLASSE, NOMECLASSE) VALUES ('1', 'C')"));
  run(db, QStringLiteral("INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, "
                         "HORAPREGAO, NUMEROPREGAO, CODIGOEQUIPEAPOIO, OBJETO, CODIGOMODALIDADE) "
                         "VALUES (1, 1, 1, '09:00', '0001/2026', 1, 'OBJETO', 1)"));
  // The 30 products are fixed and do not depend on kSuppliers. Items whose number is a multiple of
  // 10 (100 of the 1,000) are composed and list products 1 to 3. Each item gets one session whose
  // code equals the item's code, which the plain check's session update relies on. In round 1
  // supplier F bids 100 − F. In round 2 suppliers 1 to 5 bid 50 − F, and only supplier 5's bid of
  // 45 is 'AD'.
  run(db, QStringLiteral(
              "EXECUTE BLOCK AS\n"
              "  DECLARE I INTEGER = 1;\n"
              "  DECLARE F INTEGER;\n"
              "BEGIN\n"
              "  WHILE (I <= %1) DO BEGIN\n"
              "    INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, CNPJCPF, "
              "ATIVO, MEEPP)\n"
              "      VALUES (:I, 'FORNECEDOR ' || :I, 'F' || :I, LPAD(:I, 14, '0'), 'S', 'N');\n"
              "    INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, CODIGOFORNECEDOR, "
              "CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO)\n"
              "      VALUES (1, 1, :I, 0, 'S', 'S');\n"
              "    I = I + 1;\n"
              "  END\n"
              "  I = 1;\n"
              "  WHILE (I <= 30) DO BEGIN\n"
              "    INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE, CODIGOUNIDADE, "
              "TIPOPRODUTO, ATIVO) VALUES (:I, 'PRODUTO ' || :I, '1', 'UN', 'M', 'S');\n"
              "    I = I + 1;\n"
              "  END\n"
              "  I = 1;\n"
              "  WHILE (I <= %2) DO BEGIN\n"
              "    INSERT INTO PREGAOITEM (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, QUANTIDADE, "
              "CODIGOUNIDADE, PRECOREFERENCIA, NOMEBASICO, ESPECIFICACAO, SITUACAOITEM, "
              "ITEMCOMPOSTO, TIPOCOTACAO)\n"
              "      VALUES (1, 1, :I, 10, 'UN', 100, 'ITEM ' || :I, 'ESPECIFICACAO DO ITEM ' || "
              ":I, 'AN', IIF(MOD(:I, 10) = 0, 'S', 'N'), 1);\n"
              "    IF (MOD(:I, 10) = 0) THEN BEGIN\n"
              "      F = 1;\n"
              "      WHILE (F <= 3) DO BEGIN\n"
              "        INSERT INTO PREGAOITEMPRODUTO (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGOPRODUTO, QUANTIDADE, VALOR, CODIGOUNIDADE) VALUES (1, 1, :I, :F, 2, 10, "
              "'UN');\n"
              "        F = F + 1;\n"
              "      END\n"
              "    END\n"
              "    INSERT INTO PREGAOSESSAO (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, CODIGOSESSAO, "
              "SITUACAOSESSAO, DATASESSAO) VALUES (1, 1, :I, :I, 'AN', '2026-03-02');\n"
              "    F = 1;\n"
              "    WHILE (F <= %1) DO BEGIN\n"
              "      INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGORODADA, CODIGOFORNECEDOR, CODIGOSESSAO, DATALANCE, HORALANCE, VALORLANCE, "
              "SITUACAOLANCE)\n"
              "        VALUES (1, 1, :I, 1, :F, :I, '2026-03-02', DATEADD(:F SECOND TO TIME "
              "'09:00'), 100 - :F, 'LV');\n"
              "      IF (F <= 5) THEN\n"
              "        INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGORODADA, CODIGOFORNECEDOR, CODIGOSESSAO, DATALANCE, HORALANCE, VALORLANCE, "
              "SITUACAOLANCE)\n"
              "          VALUES (1, 1, :I, 2, :F, :I, '2026-03-02', DATEADD(:F SECOND TO TIME "
              "'10:00'), 50 - :F, IIF(:F = 5, 'AD', 'LV'));\n"
              "      F = F + 1;\n"
              "    END\n"
              "    I = I + 1;\n"
              "  END\n"
              "END")
              .arg(kSuppliers)
              .arg(kItems));
  db.commit();
}

// Puts every item and session back to 'AN', so each timed check starts with all 1,000 items still
// to close. best() calls it outside the timer.
void reset(Database& db) {
  db.exec(QStringLiteral("UPDATE PREGAOITEM SET SITUACAOITEM = 'AN'"));
  db.exec(QStringLiteral("UPDATE PREGAOSESSAO SET SITUACAOSESSAO = 'AN'"));
}

// Fetches every value of every row, so the timing covers reading the results and not only running
// the query. Returns the row count, which is 0 on an empty result.
int readAll(Database& db, const QString& sql, const QVariantMap& params) {
  QSqlQuery q = db.exec(sql, params);
  const int columns = q.record().count();
  int rows = 0;
  while (q.next()) {
    for (int c = 0; c < columns; ++c) (void)q.value(c);
    ++rows;
  }
  return rows;
}

// The window's path: the three record sets it opens.
int openWindowData(TmodVESTRA& dm) {
  // Each set is closed before its parameters are set, so open() runs the query again on every
  // timed run rather than reusing an open set. The total is the sum of the three sets' row counts,
  // which main compares with openPlain's.
  int rows = 0;
  for (const char* name : {"cdsPregao", "cdsPregaoItem", "cdsPregaoFornecedor"}) {
    RecordSet& rs = dm.cds(QLatin1String(name));
    rs.close();
    rs.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    rs.setParam(QStringLiteral("P_CODIGOPREGAO"), 1);
    rs.open();
    rows += rs.rowCount();
  }
  return rows;
}

// Runs each record set's own selectSql with the same two parameters. Both paths therefore execute
// identical SQL, and the ratio measures only the record-set layer.
int openPlain(TmodVESTRA& dm) {
  const QVariantMap p{{QStringLiteral("P_CODIGOORGAO"), 1}, {QStringLiteral("P_CODIGOPREGAO"), 1}};
  int rows = 0;
  for (const char* name : {"cdsPregao", "cdsPregaoItem", "cdsPregaoFornecedor"})
    rows += readAll(dm.db(), dm.cds(QLatin1String(name)).selectSql(), p);
  return rows;
}

// The same reads and writes as the check, with plain statements.
int conferePlain(Database& db) {
  const QVariantMap p{{QStringLiteral("O"), 1}, {QStringLiteral("P"), 1}};
  QList<int> itens;
  {
    // Item codes in order; the update loop later closes each of them.
    QSqlQuery q = db.exec(QStringLiteral("SELECT CODIGOITEM, SITUACAOITEM FROM PREGAOITEM WHERE "
                                         "CODIGOORGAO = :O AND CODIGOPREGAO = :P ORDER BY "
                                         "CODIGOITEM"),
                          p);
    while (q.next()) itens << q.value(0).toInt();
  }
  readAll(db,
          QStringLiteral("SELECT CODIGOITEM, CODIGOSESSAO, SITUACAOSESSAO FROM PREGAOSESSAO "
                         "WHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P"),
          p);
  // Reads only the bids of each item's latest round, found by joining on MAX(CODIGORODADA) per
  // item and session. With the seed that is round 2, 5 bids per item, 5,000 rows.
  readAll(db,
          QStringLiteral("SELECT L.CODIGOITEM, L.CODIGOSESSAO, L.CODIGORODADA, L.DATALANCE, "
                         "L.HORALANCE, L.SITUACAOLANCE FROM PREGAOLANCE L JOIN (SELECT "
                         "CODIGOITEM, CODIGOSESSAO, MAX(CODIGORODADA) AS RODADA FROM PREGAOLANCE "
                         "WHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P GROUP BY CODIGOITEM, "
                         "CODIGOSESSAO) U ON U.CODIGOITEM = L.CODIGOITEM AND U.CODIGOSESSAO = "
                         "L.CODIGOSESSAO AND U.RODADA = L.CODIGORODADA WHERE L.CODIGOORGAO = :O "
                         "AND L.CODIGOPREGAO = :P"),
          p);
  // The updates share one transaction and two statements prepared once and rebound for each item.
  // 1,000 items therefore cost 2,000 executions and one commit.
  db.begin();
  QSqlQuery item(db.sql()), sessao(db.sql());
  item.prepare(
      QStringLiteral("UPDATE PREGAOITEM SET SITUACAOITEM = 'AD' WHERE CODIGOORGAO = 1 "
                     "AND CODIGOPREGAO = 1 AND CODIGOITEM = :I"));
  // The session update binds the item code to both CODIGOITEM and CODIGOSESSAO. This matches only
  // because the seed gives each item a session with the item's own code.
  sessao.prepare(
      QStringLiteral("UPDATE PREGAOSESSAO SET SITUACAOSESSAO = 'AD' WHERE "
                     "CODIGOORGAO = 1 AND CODIGOPREGAO = 1 AND CODIGOITEM = :I AND "
                     "CODIGOSESSAO = :I"));
  for (int i : itens) {
    item.bindValue(QStringLiteral(":I"), i);
    sessao.bindValue(QStringLiteral(":I"), i);
    if (!item.exec() || !sessao.exec()) qFatal("plain update failed");
  }
  db.commit();
  readAll(db,
          QStringLiteral("SELECT SITUACAOITEM FROM PREGAOITEM WHERE CODIGOORGAO = :O AND "
                         "CODIGOPREGAO = :P"),
          p);
  // Closes the pregão record with situation 3 and the current date, as the last write of the
  // check.
  db.exec(
      QStringLiteral("UPDATE PREGAO SET CODIGOSITUACAOPREGAO = 3, DATAJULGAMENTO = "
                     "CURRENT_DATE WHERE CODIGOORGAO = 1 AND CODIGOPREGAO = 1"));
  // Returns the number of items updated, which main requires to equal kItems.
  return itens.size();
}

// prepare runs before each run, outside the timer; only work is timed, and the smallest time over
// kRuns is returned. rows must point to valid storage and ends up holding the last run's result.
double best(const std::function<void()>& prepare, const std::function<int()>& work, int* rows) {
  double ms = 1e12;
  for (int i = 0; i < kRuns; ++i) {
    prepare();
    QElapsedTimer t;
    t.start();
    *rows = work();
    ms = qMin(ms, t.nsecsElapsed() / 1e6);
  }
  return ms;
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TestFixture f;
  QElapsedTimer seeding;
  seeding.start();
  seed(f.db());
  std::printf("seeded %d items, %d credentialed suppliers, %d bids in %.0f ms\n", kItems,
              kSuppliers, f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE")).toInt(),
              seeding.nsecsElapsed() / 1e6);

  int rowsWindow = 0, rowsPlain = 0;
  // One untimed read, so neither path pays for the first, cold read.
  openPlain(f.dm());  // warm the page cache for both
  // The reads change nothing, so no preparation is needed between runs.
  const double openMs = best([] {}, [&] { return openWindowData(f.dm()); }, &rowsWindow);
  const double openPlainMs = best([] {}, [&] { return openPlain(f.dm()); }, &rowsPlain);
  // Equal row counts show that both paths read the same data.
  if (rowsWindow != rowsPlain) qFatal("row counts differ: %d / %d", rowsWindow, rowsPlain);
  std::printf(
      "open pregão (record, items, credentialing): %d rows, window data %.1f ms, plain "
      "Qt SQL %.1f ms, ratio %.2f\n",
      rowsWindow, openMs, openPlainMs, openMs / openPlainMs);

  int itensProgram = 0, itensPlain = 0;
  // reset runs untimed before each run. The confirmation answer is queued inside the timed run, so
  // the check's confirmation gets a yes without waiting.
  const double conferirMs = best([&] { reset(f.db()); },
                                 [&] {
                                   f.prompt.answerConfirm(true);
                                   ConferePregao(f.dm(), 1, 1, 1);
                                   return 0;
                                 },
                                 &itensProgram);
  // The work returns 0, so the program's item count is taken afterwards from the items left as
  // 'AD' by the last run.
  itensProgram = f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOITEM WHERE "
                                            "SITUACAOITEM = 'AD'"))
                     .toInt();
  const double conferirPlainMs =
      best([&] { reset(f.db()); }, [&] { return conferePlain(f.db()); }, &itensPlain);
  // Both paths must have closed all 1,000 items, or their times are not comparable.
  if (itensProgram != kItems || itensPlain != kItems)
    qFatal("the check did not close every item: %d / %d", itensProgram, itensPlain);
  std::printf("Conferir: %d items, program %.1f ms, plain Qt SQL %.1f ms, ratio %.2f\n",
              itensProgram, conferirMs, conferirPlainMs, conferirMs / conferirPlainMs);
  // The last line gives the worse of the two ratios.
  std::printf("ratio: %.2f\n", qMax(openMs / openPlainMs, conferirMs / conferirPlainMs));
  return 0;
}
