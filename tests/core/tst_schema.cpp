/*
 * Checks the database that TestFixture builds for a new installation against Schema::tables(),
 * using a live Firebird connection. The first test reads the user tables and their columns from
 * the system catalogue and compares names, column order and not-null flags with each definition.
 * The second checks rows seeded at creation. The third checks that a foreign-key reference blocks
 * a delete with DatabaseError. Each test makes its own fixture, so no state carries between them.
 */
#include <QSqlQuery>
#include <QTest>

#include "TestFixture.h"
#include "core/Refusal.h"
#include "core/db/Schema.h"

// The database built for a new installation matches the one table definition.
class TestSchema : public QObject {
  Q_OBJECT

 private slots:
  void everyTableAndColumnMatchesTheDefinition() {
    TestFixture f;
    // A system flag of 0 or null keeps only user relations, and a null view BLR drops views. TRIM
    // removes the padding Firebird stores after the names.
    QSqlQuery tables = f.db().exec(
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS\n"
                       "  WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
    QStringList inDatabase;
    while (tables.next()) inDatabase << tables.value(0).toString();
    // The count is checked separately because the loop below would miss a table in the database
    // that the definition lacks.
    QCOMPARE(inDatabase.size(), 40);
    for (const TableDef& t : Schema::tables()) {
      QVERIFY2(inDatabase.contains(t.name), qPrintable(t.name));
      QSqlQuery cols = f.db().exec(
          QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), COALESCE(RF.RDB$NULL_FLAG, 0)\n"
                         "  FROM RDB$RELATION_FIELDS RF WHERE RF.RDB$RELATION_NAME = :T\n"
                         "  ORDER BY RF.RDB$FIELD_POSITION"),
          {{QStringLiteral("T"), t.name}});
      int i = 0;
      while (cols.next()) {
        // Checks the index before columns[i] is read, so a table with more columns than its
        // definition fails here.
        QVERIFY2(i < t.columns.size(), qPrintable(t.name));
        QCOMPARE(cols.value(0).toString(), t.columns[i].name);
        QCOMPARE(cols.value(1).toInt() == 1, t.columns[i].notNull);
        ++i;
      }
      // Catches the opposite case: the definition has columns the database lacks.
      QCOMPARE(i, t.columns.size());
    }
  }

  void fixedRowsArePresent() {
    TestFixture f;
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM MODALIDADE")).toInt(), 20);
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                     "SELECT NOMEREPRESENTANTE FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 0"))
                 .toString(),
             QStringLiteral("<< Sem Representante >>"));
    QCOMPARE(
        f.db()
            .scalar(QStringLiteral(
                "SELECT NOMESITUACAOPREGAO FROM SITUACAOPREGAO WHERE CODIGOSITUACAOPREGAO = 4"))
            .toString(),
        QStringLiteral("Cancelado"));
  }

  void deletingAReferencedRowIsRefused() {
    TestFixture f;
    f.db().exec(
        QStringLiteral("INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, "
                       "ATIVO) VALUES (1, 'A', 'A', 'S')"));
    f.db().exec(QStringLiteral(
        "INSERT INTO CANALREPRESENTACAO (CODIGOFORNECEDOR, CODIGOREPRESENTANTE) VALUES (1, 0)"));
    // The CANALREPRESENTACAO row points at supplier 1 and the seeded representative 0, so deleting
    // the supplier must throw. After the child row is removed, the same delete succeeds.
    QVERIFY_THROWS_EXCEPTION(
        DatabaseError,
        f.db().exec(QStringLiteral("DELETE FROM FORNECEDOR WHERE CODIGOFORNECEDOR = 1")));
    f.db().exec(QStringLiteral("DELETE FROM CANALREPRESENTACAO"));
    f.db().exec(QStringLiteral("DELETE FROM FORNECEDOR WHERE CODIGOFORNECEDOR = 1"));
  }
};

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
