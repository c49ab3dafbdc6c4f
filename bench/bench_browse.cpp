// Times the supplier list's searches over 200,000 suppliers: the list's own path (statement
// builder, record set, grid model) against the same statement fetched with plain Qt SQL.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>

#include "TestFixture.h"
#include "core/db/RecordSet.h"
#include "core/ui/RecordSetModel.h"
#include "registers/BrowseQuery.h"
#include "registers/RegisterCatalogue.h"
#include "registers/SelecaoRegistros.h"

namespace {
// Rows created by the seed block; the three searches run over all of them.
constexpr int kSuppliers = 200000;
constexpr int kRuns = 7;
// The list path reads the display text of this many rows at most, while plainPath reads every row
// it gets.
constexpr int kVisibleRows = 30;

// Builds the argument list of DECODE as index, quoted word pairs: "0, 'MARTINS', 1, 'ALFA', ...".
// Only the first n entries are used.
QString words(const char* const* list, int n) {
  QStringList parts;
  for (int i = 0; i < n; ++i)
    parts << QStringLiteral("%1, '%2'").arg(i).arg(QString::fromLatin1(list[i]));
  return parts.join(QStringLiteral(", "));
}

// One server-side loop: the fastest way to fill the table.
void seed(Database& db) {
  static const char* const first[] = {"MARTINS", "ALFA",  "BETA",   "CENTRAL", "DELTA",
                                      "SANTOS",  "OMEGA", "PRIMO",  "NORTE",   "SUL",
                                      "LESTE",   "OESTE", "RAPIDO", "GLOBAL",  "UNIAO",
                                      "ESTRELA", "SOL",   "LUA",    "MAR",     "TERRA"};
  static const char* const second[] = {"ROCHA",       "COMERCIO",   "SERVICOS",    "DISTRIBUIDORA",
                                       "ALIMENTOS",   "PAPELARIA",  "INFORMATICA", "MATERIAIS",
                                       "CONSTRUCOES", "TRANSPORTES"};
  const QString sql =
      QStringLiteral(
          "EXECUTE BLOCK AS\n"
          "  DECLARE I INTEGER = 1;\n"
          "  DECLARE N VARCHAR(100);\n"
          "BEGIN\n"
          "  WHILE (I <= %1) DO\n"
          "  BEGIN\n"
          "    N = DECODE(MOD(I, 20), %2) || ' ' || DECODE(MOD(I / 20, 10), %3) || ' LTDA ' || I;\n"
          "    INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, CNPJCPF, "
          "CIDADE, UF,\n"
          "      TELEFONE1, ATIVO, MEEPP) VALUES (:I, :N, :N, LPAD(:I, 14, '0'), 'CURITIBA', "
          "'PR',\n"
          "      '41' || LPAD(:I, 8, '0'), 'S', 'N');\n"
          "    I = I + 1;\n"
          "  END\n"
          "END")
          .arg(kSuppliers)
          .arg(words(first, 20), words(second, 10));
  db.begin();
  QSqlQuery q(db.sql());
  if (!q.exec(sql)) qFatal("seed: %s", qPrintable(Database::errorText(q.lastError())));
  db.commit();
}

// The list's path: build the statement, open the record set, read the visible rows.
int listPath(SelecaoRegistros& selecao, RecordSetModel& model, int entry, const QString& expr,
             bool emPartes) {
  // The search refills selecao.result(), the record set that model was built on in main, so model
  // reports the new rows.
  selecao.search(entry, expr, emPartes);
  const int rows = model.rowCount();
  qsizetype chars = 0;
  for (int r = 0; r < qMin(rows, kVisibleRows); ++r)
    for (int c = 0; c < model.columnCount(); ++c)
      chars += model.data(model.index(r, c), Qt::DisplayRole).toString().size();
  // The value returned is the row count, which main checks against plainPath's count.
  return rows + int(chars % 2) * 0;
}

// The same statement fetched with plain Qt SQL, every column read.
int plainPath(Database& db, const Statement& st) {
  QSqlQuery q(db.sql());
  // Forward-only, so rows are read once without being cached for going back.
  q.setForwardOnly(true);
  q.prepare(st.sql);
  for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
    q.bindValue(QLatin1Char(':') + it.key(), it.value());
  if (!q.exec()) qFatal("plain: %s", qPrintable(Database::errorText(q.lastError())));
  const int columns = q.record().count();
  int rows = 0;
  while (q.next()) {
    for (int c = 0; c < columns; ++c) (void)q.value(c);
    ++rows;
  }
  return rows;
}

// Runs the callable once, stores the row count it returns in *rows and returns the elapsed
// milliseconds.
double timed(const std::function<int()>& run, int* rows) {
  QElapsedTimer t;
  t.start();
  *rows = run();
  return t.nsecsElapsed() / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TestFixture f;
  QElapsedTimer seeding;
  seeding.start();
  seed(f.db());
  std::printf("seeded %d suppliers in %.0f ms\n", kSuppliers, seeding.nsecsElapsed() / 1e6);

  const RegisterList list = RegisterCatalogue::list(QStringLiteral("TbrwFornecedor"));
  SelecaoRegistros selecao(f.dm(), list);
  QList<RecordSetModel::Column> columns;
  for (const GridColumn& c : list.grid)
    columns << RecordSetModel::Column{c.field, c.caption, c.width};
  // The grid columns come from the catalogue entry "TbrwFornecedor", the same list the search
  // uses.
  RecordSetModel model(selecao.result(), columns);

  struct Case {
    const char* label;
    int entry;
    QString expression;
    bool emPartes;
  };
  const QList<Case> cases = {
      {"prefix 'MARTINS RO'", 1, QStringLiteral("MARTINS RO"), false},
      {"prefix 'MARTINS'", 1, QStringLiteral("MARTINS"), false},
      {"em partes 'INFORMATICA LTDA 17'", 1, QStringLiteral("INFORMATICA LTDA 17"), true}};
  double worst = 0;
  for (const Case& c : cases) {
    int listRows = 0, plainRows = 0;
    // The statement is built once, outside the timing. The plain path reuses it, while the list
    // path builds it again inside each timed search.
    const Statement st = BrowseQuery::search(list, c.entry, c.expression, c.emPartes);
    // Warm the cache once for both.
    plainPath(f.db(), st);
    // Alternated, so that both meet the same load of the machine; the best run of each counts.
    double listMs = 1e12, plainMs = 1e12;
    for (int i = 0; i < kRuns; ++i) {
      listMs = qMin(
          listMs, timed([&] { return listPath(selecao, model, c.entry, c.expression, c.emPartes); },
                        &listRows));
      plainMs = qMin(plainMs, timed([&] { return plainPath(f.db(), st); }, &plainRows));
    }
    // Both paths must see the same number of rows, or the comparison does not hold and the run
    // ends.
    if (listRows != plainRows) qFatal("row counts differ: %d / %d", listRows, plainRows);
    const double ratio = listMs / plainMs;
    worst = qMax(worst, ratio);
    std::printf("%s: %d rows, list %.1f ms, plain Qt SQL %.1f ms, ratio %.2f\n", c.label, listRows,
                listMs, plainMs, ratio);
  }
  // The largest list over plain ratio among the cases.
  std::printf("ratio: %.2f\n", worst);
  return 0;
}
