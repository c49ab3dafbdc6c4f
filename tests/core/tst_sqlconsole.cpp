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
    f.dm().config.PALAVRACHAVE = QStringLiteral("OUTRA");
    f.prompt.answerInput(QStringLiteral("KWANZIUT"));
    QVERIFY(!SqlConsole::PedePalavraChave(f.dm()));
    f.prompt.clear();
    f.prompt.cancelInput();
    QVERIFY(!SqlConsole::PedePalavraChave(f.dm()));
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("Chave para acesso:")});
  }

  void runsTheTextAsOneStatement_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("units");
    QTest::newRow("one statement") << "INSERT INTO UNIDADE (CODIGOUNIDADE) VALUES ('CX')"
                                   << "O comando SQL foi executado com sucesso!" << 1;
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
    QVERIFY(!f.db().inTransaction());
  }

  void nothingWhileATransactionIsOpen() {
    TestFixture f;
    f.db().begin();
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
    dlg.escolheArquivo = [&](QWidget*) { return file.fileName(); };
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnLocalizar")), Qt::LeftButton);
    QCOMPARE(dlg.texto()->toPlainText(), QStringLiteral("UPDATE ORGAO SET CIDADE = 'X'\n"));
  }
};

QTEST_MAIN(TestSqlConsole)
#include "tst_sqlconsole.moc"
