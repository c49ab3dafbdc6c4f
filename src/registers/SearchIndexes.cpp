/*
 * Builds a table's missing schema indexes, but only when the table is small and no transaction is
 * open.
 */
#include "registers/SearchIndexes.h"

#include <limits>

#include "core/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace SearchIndexes {

int ensure(Database& db, const QString& table, int maxRows) {
  const QList<IndexDef> wanted = Schema::indexesOf(table);
  // Returns 0 without touching the database when the schema lists no index for the table or a
  // transaction is already open, because each build commits on its own.
  if (wanted.isEmpty() || db.inTransaction()) return 0;
  int built = 0;
  try {
    QList<IndexDef> missing;
    for (const IndexDef& i : wanted)
      if (db.scalar(
                QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :P_NOME"),
                {{QStringLiteral("P_NOME"), i.name}})
              .toInt() == 0)
        missing << i;
    if (missing.isEmpty()) return 0;
    // Counting stops past the limit, so a big table costs no more than a small one; without a
    // limit there is nothing to count.
    if (maxRows < std::numeric_limits<int>::max()) {
      // Example: with maxRows 50000 the query reads at most 50001 rows. A count of 50001 means the
      // table is too big, so nothing is built.
      const int rows =
          db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST (:P_LIMITE) 1 AS N FROM %1)")
                        .arg(table),
                    {{QStringLiteral("P_LIMITE"), maxRows + 1}})
              .toInt();
      if (rows > maxRows) return 0;
    }
    for (const IndexDef& i : missing) {
      try {
        db.begin();
        db.exec(Schema::indexSql(i));
        db.commit();
        ++built;
      } catch (const DatabaseError&) {
        if (db.inTransaction()) db.rollback();
      }
    }
  } catch (const DatabaseError&) {
  }
  return built;
}

}  // namespace SearchIndexes
