#include <signal.h>

#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "TestFixture.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/TerminationWatch.h"
#include "app/VestraApplication.h"
#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "core/db/Settings.h"

// The program never ends abnormally: an exception that escapes a slot is shown and the program
// goes on; SIGTERM, SIGINT and SIGHUP end it cleanly within seconds.
class TestTermination : public QObject {
  Q_OBJECT

 private slots:
  // What a slot throws reaches the user as a message, never Qt's event loop.
  void exceptionsFromSlotsAreShown_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("refusal") << 0 << "Informe o nome.";
    QTest::newRow("database error") << 1 << "violation of PRIMARY or UNIQUE KEY";
    QTest::newRow("library exception") << 2
                                       << "Ocorreu um erro inesperado; a operação não foi "
                                          "concluída.\rvector::_M_range_check";
    QTest::newRow("anything") << 3 << "Ocorreu um erro inesperado; a operação não foi concluída.";
  }

  void exceptionsFromSlotsAreShown() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    auto* app = dynamic_cast<VestraApplication*>(qApp);
    QVERIFY(app);
    QStringList shown;
    app->showError = [&shown](const QString& text) { shown << text; };
    QPushButton button(QStringLiteral("&Salvar"));
    QObject::connect(&button, &QPushButton::clicked, [kind] {
      switch (kind) {
        case 0:
          throw Refusal(QStringLiteral("Informe o nome."));
        case 1:
          throw DatabaseError(QStringLiteral("violation of PRIMARY or UNIQUE KEY"));
        case 2:
          (void)std::vector<int>().at(3);
          break;
        default:
          throw 42;
      }
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.first().startsWith(message), qPrintable(shown.first()));
    // The program goes on: the button still answers.
    QVERIFY(button.isVisible());
  }

  // The real program on its login dialog: each signal ends it at once, normally, and frees
  // its single-instance socket.
  void signalsEndTheProgram_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
  }

  void signalsEndTheProgram() {
    QFETCH(int, number);
    const QString program = qEnvironmentVariable("VESTRA_BIN");
    if (program.isEmpty()) QSKIP("VESTRA_BIN names the program to start");
    TestFixture f(false);
    f.writeIni();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("--home"), f.home()});
    QVERIFY(p.waitForStarted());
    // Up when it answers as the running instance (the login dialog is open by then).
    QTRY_VERIFY_WITH_TIMEOUT(SingleInstance::ask(f.home()) == SingleInstance::Outcome::Raised,
                             60000);
    QTest::qWait(500);
    ::kill(pid_t(p.processId()), number);
    QVERIFY2(p.waitForFinished(10000), "still running 10 s after the signal");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 128 + number);
    QVERIFY(!SingleInstance::ask(f.home()));
    // The database was closed: this process can open it (the embedded engine would refuse a
    // file another process still holds).
    QString error;
    QVERIFY2(f.db().open(f.databasePath(), QStringLiteral("SYSDBA"),
                         Settings::defaultDatabasePassword(), &error),
             qPrintable(error));
  }

  // In the running program: the open edit is cancelled (nothing typed is saved), the dialog
  // closed, the database closed. Last, as it asks the event loops to end.
  void aSignalCancelsEditsAndClosesTheDatabase() {
    TestFixture f;
    TerminationWatch watch;
    int code = 0;
    QObject::connect(&watch, &TerminationWatch::requested, [&](int number) {
      code = 128 + number;
      Startup::endNow(f.dm(), code);
    });
    RecordSet& unidades = f.dm().cds(QStringLiteral("cdsUnidade"));
    unidades.open();
    unidades.append();
    unidades.setValue(QStringLiteral("CODIGOUNIDADE"), QStringLiteral("CX"));
    QDialog dialog;
    dialog.show();
    ::raise(SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(!f.db().isOpen(), 5000);
    QCOMPARE(code, 128 + SIGTERM);
    QVERIFY(!unidades.isEditing());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(Startup::endRequested());
    QVERIFY(f.db().open(f.databasePath(), QStringLiteral("SYSDBA"),
                        Settings::defaultDatabasePassword()));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM UNIDADE")).toInt(), 0);
  }
};

int main(int argc, char* argv[]) {
  VestraApplication app(argc, argv);
  TestTermination test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_termination.moc"
