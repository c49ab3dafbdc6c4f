/*
 * Tests the SQL console: the keyword asked before it opens, the refusal of statements that manage
 * the engine's users, roles and rights, and how TdlgExecutaSQL runs the typed text. TestFixture
 * supplies the data module, the database and a scripted prompt. Each test queues answers with
 * answerInput or cancelInput before the call that asks, then reads what was shown through last(),
 * texts() or shown(). The dialog tests press buttons found by object name, so btnExecutar and
 * btnLocalizar must keep those names.
 */
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

#include "TestFixture.h"
#include "core/console/SqlConsole.h"
#include "core/console/TdlgExecutaSQL.h"

class TestSqlConsole : public QObject {
  Q_OBJECT

 private slots:
  void keyword_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // Only the exact keyword, letter case and blanks included, is accepted, and any other answer
    // shows the error below.
    QTest::newRow("exact") << "KWANZIUT" << true;
    QTest::newRow("lower case") << "kwanziut" << false;
    QTest::newRow("with a blank") << "KWANZIUT " << false;
  }

  void keyword() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    TestFixture f;
    f.prompt.answerInput(typed);
    QCOMPARE(SqlConsole::PedePalavraChave(f.dm()), accepted);
    if (!accepted) QCOMPARE(f.prompt.last(), QStringLiteral("A palavra chave esta incorreta!"));
  }

  void keywordIsASettingAndCancelIsSilent() {
    TestFixture f;
    // The keyword comes from the settings, so once PALAVRACHAVE changes, the standard keyword is
    // refused.
    f.dm().config.PALAVRACHAVE = QStringLiteral("OUTRA");
    f.prompt.answerInput(QStringLiteral("KWANZIUT"));
    QVERIFY(!SqlConsole::PedePalavraChave(f.dm()));
    f.prompt.clear();
    // Cancelling returns false silently: the only text shown is the question itself, with no error
    // message after it.
    f.prompt.cancelInput();
    QVERIFY(!SqlConsole::PedePalavraChave(f.dm()));
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("Chave para acesso:")});
  }

  // An empty keyword setting does not open the console with an empty answer.
  void emptyKeywordSettingKeepsTheStandardOne() {
    TestFixture f;
    // For both an empty and a blank setting, the matching empty or blank answer is refused and the
    // standard keyword opens the console.
    for (const QString& setting : {QString(), QStringLiteral("  ")}) {
      f.dm().config.PALAVRACHAVE = setting;
      f.prompt.answerInput(setting);
      QVERIFY(!SqlConsole::PedePalavraChave(f.dm()));
      f.prompt.answerInput(QStringLiteral("KWANZIUT"));
      QVERIFY(SqlConsole::PedePalavraChave(f.dm()));
    }
  }

  // Statements that manage the engine's users, roles and rights are refused before they run;
  // the same words as data, in a comment or in a name are no such statement.
  void accessStatementsAreRefused_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("refused");
    QTest::newRow("create user") << "CREATE USER INTRUSO PASSWORD 'x'" << true;
    QTest::newRow("create or alter user") << "create or alter user SYSDBA password 'nova'" << true;
    QTest::newRow("alter user, new lines") << "ALTER\n  USER SYSDBA\n PASSWORD 'y'" << true;
    // A leading block comment does not hide the statement that follows it.
    QTest::newRow("drop user") << "/* limpeza */ DROP USER FULANO" << true;
    QTest::newRow("alter current user") << "ALTER CURRENT USER SET PASSWORD 'z'" << true;
    QTest::newRow("create role") << "CREATE ROLE GERENTE" << true;
    QTest::newRow("alter role mapping") << "ALTER ROLE RDB$ADMIN SET AUTO ADMIN MAPPING" << true;
    QTest::newRow("create mapping")
        << "CREATE MAPPING M USING ANY PLUGIN FROM ANY USER TO USER SYSDBA" << true;
    QTest::newRow("grant") << "GRANT ALL ON UNIDADE TO PUBLIC" << true;
    QTest::newRow("revoke") << "revoke all on UNIDADE from PUBLIC" << true;
    // A statement inside an EXECUTE STATEMENT string is still found, while the same words as
    // ordinary string data in the next row are not.
    QTest::newRow("through execute statement")
        << "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'CREATE USER X PASSWORD ''y'''; END" << true;
    QTest::newRow("words as data")
        << "INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('GR', 'GRANT; CREATE USER')"
        << false;
    QTest::newRow("words in a comment")
        << "-- GRANT ALL\nINSERT INTO UNIDADE (CODIGOUNIDADE) VALUES ('CX')" << false;
  }

  void accessStatementsAreRefused() {
    QFETCH(QString, sql);
    QFETCH(bool, refused);
    QCOMPARE(SqlConsole::GerenciaAcesso(sql), refused);
    // Only refused rows go on to the dialog, which proves the refusal comes before anything
    // reaches the database.
    if (!refused) return;
    TestFixture f;
    const QString roles = QStringLiteral("SELECT COUNT(*) FROM RDB$ROLES");
    const int rolesBefore = f.db().scalar(roles).toInt();
    TdlgExecutaSQL dlg(f.dm());
    dlg.texto()->setPlainText(sql);
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnExecutar")), Qt::LeftButton);
    QVERIFY2(f.prompt.last().startsWith(QStringLiteral(
                 "Este console não executa comandos de usuários, papéis ou permissões")),
             qPrintable(f.prompt.last()));
    // An unchanged role count and no open transaction show that nothing ran.
    QCOMPARE(f.db().scalar(roles).toInt(), rolesBefore);
    QVERIFY(!f.db().inTransaction());
  }

  void runsTheTextAsOneStatement_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("units");
    QTest::newRow("one statement") << "INSERT INTO UNIDADE (CODIGOUNIDADE) VALUES ('CX')"
                                   << "O comando SQL foi executado com sucesso!" << 1;
    // The whole text is sent as one statement, so two statements joined by a semicolon fail and
    // neither row is inserted. An empty text fails with the same message.
    QTest::newRow("two statements")
        << "INSERT INTO UNIDADE (CODIGOUNIDADE) VALUES ('CX');\nINSERT INTO UNIDADE "
           "(CODIGOUNIDADE) VALUES ('PC');"
        << "Não foi possível realizar o comando para o banco de dados!" << 0;
    QTest::newRow("empty") << ""
                           << "Não foi possível realizar o comando para o banco de dados!" << 0;
  }

  void runsTheTextAsOneStatement() {
    QFETCH(QString, sql);
    QFETCH(QString, message);
    QFETCH(int, units);
    TestFixture f;
    TdlgExecutaSQL dlg(f.dm());
    dlg.texto()->setPlainText(sql);
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnExecutar")), Qt::LeftButton);
    QCOMPARE(f.prompt.last(), message);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM UNIDADE")).toInt(), units);
    // Whether the run succeeds or fails, no transaction is left open.
    QVERIFY(!f.db().inTransaction());
  }

  void nothingWhileATransactionIsOpen() {
    TestFixture f;
    f.db().begin();
    // While a transaction is already open, Executa returns false without running anything or
    // showing a message. The test then rolls back its own transaction.
    QVERIFY(!SqlConsole::Executa(f.dm(), QStringLiteral("DELETE FROM UNIDADE")));
    QVERIFY(f.prompt.shown().isEmpty());
    f.db().rollback();
  }

  void localizarLoadsAFile() {
    TestFixture f;
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/XXXXXX.sql"));
    QVERIFY(file.open());
    file.write("UPDATE ORGAO SET CIDADE = 'X'\n");
    file.close();
    TdlgExecutaSQL dlg(f.dm());
    // escolheArquivo stands in for the file dialog, so the test chooses the path itself.
    dlg.escolheArquivo = [&](QWidget*) { return file.fileName(); };
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnLocalizar")), Qt::LeftButton);
    // The file's text, trailing newline included, becomes the editor's text.
    QCOMPARE(dlg.texto()->toPlainText(), QStringLiteral("UPDATE ORGAO SET CIDADE = 'X'\n"));
  }
};

QTEST_MAIN(TestSqlConsole)
#include "tst_sqlconsole.moc"
