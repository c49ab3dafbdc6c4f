/*
 * Checks that statements the engine refuses reach the user as fixed plain-language messages. Each
 * case runs SQL against a freshly seeded fixture database. The `refusal` helper turns the
 * `DatabaseError` into its user message. Three kinds of check are covered: common constraint
 * refusals, an update conflict between two connections, and a too-long text posted through a
 * record set. In the record-set case the message names the field's screen caption instead of its
 * column.
 */
#include <QTest>

#include "../pregao/PregaoSeed.h"
#include "TestFixture.h"
#include "core/DatabaseMessages.h"
#include "core/Refusal.h"
#include "core/db/Database.h"
#include "core/db/RecordSet.h"
#include "core/db/Settings.h"

// The engine's own refusals, provoked on a real database, reach the user in plain words.
namespace {
// The message the user is shown for a statement the engine refuses.
QString refusal(Database& db, const QString& sql) {
  // Any statement the engine accepts yields a marker text, so QCOMPARE reports the SQL as accepted
  // instead of silently passing.
  try {
    db.exec(sql);
  } catch (const DatabaseError& e) {
    return e.userMessage();
  }
  return QStringLiteral("(accepted)");
}
}  // namespace

class TestDatabaseMessages : public QObject {
  Q_OBJECT

 private slots:
  // The expected messages assume the seeded unit UN exists and is referenced by the seeded item.
  void commonRefusals_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::newRow("duplicate key") << "INSERT INTO UNIDADE (CODIGOUNIDADE) VALUES ('UN')"
                                   << DatabaseMessages::kDuplicate;
    QTest::newRow("delete of a referenced row")
        << "DELETE FROM UNIDADE WHERE CODIGOUNIDADE = 'UN'" << DatabaseMessages::kDeleteReferenced;
    QTest::newRow("key of a referenced row changed")
        << "UPDATE UNIDADE SET CODIGOUNIDADE = 'UX' WHERE CODIGOUNIDADE = 'UN'"
        << "Não foi possível alterar o código do registro: outros cadastros dependem dele, "
           "verifique suas dependências!";
    // No unit coded ZZ is seeded, so pointing the item at it breaks the reference.
    QTest::newRow("missing reference")
        << "UPDATE PREGAOITEM SET CODIGOUNIDADE = 'ZZ'"
        << "Não foi possível gravar o registro: um cadastro ligado a ele não existe mais.\r"
           "Pesquise-o novamente.";
    // Sixty characters against a 50-character column, so the text is too long.
    QTest::newRow("text too long")
        << "UPDATE UNIDADE SET NOMEUNIDADE = '" + QString(60, 'X') + "'"
        << "O texto informado é longo demais: o campo aceita no máximo 50 caracteres.";
  }

  void commonRefusals() {
    QFETCH(QString, sql);
    QFETCH(QString, message);
    TestFixture f;
    // Seeding runs in dependency order: basics, then the pregão, then its item.
    PregaoSeed::addBasics(f, 1);
    PregaoSeed::addPregao(f, 1, 1);
    PregaoSeed::addItem(f, 1, 1, 1, "AN");
    QCOMPARE(refusal(f.db(), sql), message);
  }

  // Another workstation changed the row after this one began: the user is told to try again.
  void conflictWithAnotherWorkstation() {
    TestFixture f;
    PregaoSeed::addBasics(f, 1);
    Database other(QStringLiteral("OUTRA_ESTACAO"));
    QString error;
    QVERIFY2(other.open(f.databasePath(), QStringLiteral("SYSDBA"),
                        Settings::defaultDatabasePassword(), &error),
             qPrintable(error));
    // The read opens this connection's transaction and fixes its view of the row before the other
    // connection changes it.
    f.db().begin();
    f.db().scalar("SELECT NOMEUNIDADE FROM UNIDADE WHERE CODIGOUNIDADE = 'UN'");
    other.exec("UPDATE UNIDADE SET NOMEUNIDADE = 'OUTRA' WHERE CODIGOUNIDADE = 'UN'");
    const QString message =
        refusal(f.db(), "UPDATE UNIDADE SET NOMEUNIDADE = 'ESTA' WHERE CODIGOUNIDADE = 'UN'");
    // The rollback and close come before the comparison, because a failing QCOMPARE returns and
    // would leave the transaction open.
    f.db().rollback();
    other.close();
    QCOMPARE(message, DatabaseMessages::kConflict);
  }

  // Through a record set the too-long text is named by the caption of the screen's field.
  void tooLongNamesTheField() {
    TestFixture f;
    RecordSet& rs = f.dm().cds("cdsUnidade");
    // Only NOMEUNIDADE gets a caption. Every other field maps to an empty string.
    rs.captionOf = [](const QString& field) {
      return field == "NOMEUNIDADE" ? QStringLiteral("Descrição") : QString();
    };
    rs.setParam("P_CODIGOUNIDADE", "XX");
    rs.open();
    rs.append();
    rs.setValue("CODIGOUNIDADE", "XX");
    // The unchecked setter lets the over-long value reach post(), so the refusal comes from the
    // post.
    rs.setValueUnchecked("NOMEUNIDADE", QString(60, 'X'));
    QString message;
    // Either exception type may carry the refusal, so both are caught.
    try {
      rs.post();
    } catch (const DatabaseError& e) {
      message = e.userMessage();
    } catch (const Refusal& e) {
      message = e.message();
    }
    QCOMPARE(message, QStringLiteral("O campo 'Descrição' aceita no máximo 50 caracteres."));
    // A refused post leaves the record still being inserted, so the user can correct it.
    QCOMPARE(rs.state(), RecordSet::State::Insert);
    rs.cancel();
    rs.close();
  }
};

QTEST_MAIN(TestDatabaseMessages)
#include "tst_databasemessages.moc"
