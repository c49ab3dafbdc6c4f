#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include "TestFixture.h"
#include "app/SingleInstance.h"

class TestSingleInstance : public QObject {
  Q_OBJECT

 private slots:
  // Two real starts on one program directory: the second brings the first forward and ends;
  // after the first is killed, its leftover socket does not keep a new start from running.
  void secondStartEndsAndStaleSocketIsTakenOver() {
    const QString program = qEnvironmentVariable("VESTRA_BIN");
    if (program.isEmpty()) QSKIP("VESTRA_BIN names the program to start");
    TestFixture f(false);
    f.writeIni();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {QStringLiteral("--home"), f.home()});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(SingleInstance::ask(f.home()) == SingleInstance::Outcome::Raised,
                             60000);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {QStringLiteral("--home"), f.home()});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(!SingleInstance::ask(f.home()));
    SingleInstance next(f.home());
    QCOMPARE(next.claim(), SingleInstance::Outcome::Primary);
    QLocalSocket probe;
    probe.connectToServer(SingleInstance::serverName(f.home()));
    QVERIFY(probe.waitForConnected(5000));
  }

  // Another installation (another program directory) is not this instance.
  void namesDifferPerProgramDirectory() {
    QVERIFY(SingleInstance::serverName("/opt/vestra") != SingleInstance::serverName("/srv/vestra"));
    QCOMPARE(SingleInstance::serverName("/opt/vestra/"), SingleInstance::serverName("/opt/vestra"));
  }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
