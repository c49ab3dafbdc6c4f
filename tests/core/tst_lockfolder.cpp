#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "TestFixture.h"
#include "core/db/Database.h"
#include "core/db/LockFolder.h"
#include "core/db/Settings.h"

// The embedded engine's lock folder, and what happens when a second program opens a database
// file that one already has open, with the same or with another lock folder.
class TestLockFolder : public QObject {
  Q_OBJECT

  static QFileDevice::Permissions ownerOnly() {
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
           QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
  }

  // True while some process holds the engine's lock on the file.
  static bool heldByAnEngine(const QString& file) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
  }

  static QProcessEnvironment withLock(const QString& lockFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!lockFolder.isEmpty()) env.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
    return env;
  }

  // Firebird's own check of every page and record; prints nothing for a sound file.
  static QString gfixFindings(const QString& file) {
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"),
                                        QStringLiteral("-user"), QStringLiteral("SYSDBA"), file});
    if (!gfix.waitForFinished(120000)) return QStringLiteral("gfix did not finish");
    const QString out = QString::fromLocal8Bit(gfix.readAll()).trimmed();
    if (gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0)
      return QStringLiteral("gfix exit %1: %2").arg(gfix.exitCode()).arg(out);
    return out;
  }

 private slots:
  void initTestCase() {
    // What the program does first; the child processes inherit the choice.
    QVERIFY(!LockFolder::prepare().isEmpty());
    QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), LockFolder::prepare());
  }

  void choosesTheFolder_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("standard");  // "ok", "missing", "foreign file"
    QTest::addColumn<bool>("runtime");
    QTest::addColumn<QString>("expected");  // relative to the temporary folder

    QTest::newRow("FIREBIRD_LOCK wins") << "given"
                                        << "ok" << true << "given";
    QTest::newRow("standard folder writable") << ""
                                              << "ok" << true << "standard";
    QTest::newRow("standard missing: runtime folder") << ""
                                                      << "missing" << true << "run/vestra/firebird";
    QTest::newRow("no runtime folder: cache folder")
        << ""
        << "missing" << false << "cache/vestra/firebird";
    QTest::newRow("standard holds another user's file")
        << ""
        << "foreign file" << true << "run/vestra/firebird";
  }

  void choosesTheFolder() {
    QFETCH(QString, environment);
    QFETCH(QString, standard);
    QFETCH(bool, runtime);
    QFETCH(QString, expected);
    if (standard == QStringLiteral("foreign file") && ::geteuid() == 0)
      QSKIP("root may write every file; run as an ordinary user");

    QTemporaryDir tmp;
    const QString base = tmp.path() + QLatin1Char('/');
    LockFolder::Places places;
    places.fromEnvironment = environment.isEmpty() ? QString() : base + environment;
    places.standard = base + QStringLiteral("standard");
    if (standard != QStringLiteral("missing")) QVERIFY(QDir().mkpath(places.standard));
    if (standard == QStringLiteral("foreign file")) {
      // A lock file left by someone else, which this user may only read.
      QFile left(places.standard + QStringLiteral("/fb_init"));
      QVERIFY(left.open(QIODevice::WriteOnly));
      left.close();
      QVERIFY(left.setPermissions(QFileDevice::ReadOwner));
    }
    if (runtime) {
      places.runtimeDir = base + QStringLiteral("run");
      QVERIFY(QDir().mkpath(places.runtimeDir));
    }
    places.cacheDir = base + QStringLiteral("cache");  // missing: made on demand

    QString error;
    QCOMPARE(LockFolder::choose(places, &error), base + expected);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (expected.endsWith(QStringLiteral("vestra/firebird"))) {
      QCOMPARE(QFileInfo(base + expected).permissions(), ownerOnly());
      QCOMPARE(QFileInfo(base + expected + QStringLiteral("/..")).permissions(), ownerOnly());
    }
    if (!environment.isEmpty()) QVERIFY(!QFileInfo::exists(base + expected));
  }

  // A private folder found open to others (an older run, a copied home) is closed again.
  void privateFolderIsMadeOwnerOnly() {
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/cache/vestra/firebird");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, ownerOnly() | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther));
    LockFolder::Places places;
    places.standard = tmp.path() + QStringLiteral("/missing");
    places.cacheDir = tmp.path() + QStringLiteral("/cache");
    QCOMPARE(LockFolder::choose(places), folder);
    QCOMPARE(QFileInfo(folder).permissions(), ownerOnly());
  }

  // While this process has the file open, another program (here "vestra --upgrade-database")
  // is refused with a plain message, whether it uses this lock folder or another one. This
  // process goes on working, and the file stays sound.
  void secondProgramIsRefused_data() {
    QTest::addColumn<bool>("otherFolder");
    QTest::newRow("same lock folder") << false;
    QTest::newRow("another lock folder") << true;
  }

  void secondProgramIsRefused() {
    QFETCH(bool, otherFolder);
    if (qEnvironmentVariableIsEmpty("VESTRA_BIN")) QSKIP("VESTRA_BIN is not set");
    QTemporaryDir tmp;
    const QString file = tmp.path() + QStringLiteral("/VESTRA.FDB");
    Database::createDatabaseFile(file, QStringLiteral("SYSDBA"),
                                 Settings::defaultDatabasePassword());
    {
      Database db(QStringLiteral("FIRST"));
      QString error;
      QVERIFY2(db.open(file, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword(), &error),
               qPrintable(error));
      db.exec(QStringLiteral("CREATE TABLE T (N INTEGER)"));
      db.exec(QStringLiteral("INSERT INTO T VALUES (1)"));

      QProcess second;
      second.setProcessEnvironment(
          withLock(otherFolder ? tmp.path() + QStringLiteral("/lock") : QString()));
      second.start(qEnvironmentVariable("VESTRA_BIN"),
                   {QStringLiteral("--upgrade-database"), file, QStringLiteral("--home"),
                    tmp.path() + QStringLiteral("/home")});
      QVERIFY(second.waitForFinished(120000));
      QCOMPARE(second.exitCode(), 1);
      QCOMPARE(QString::fromLocal8Bit(second.readAllStandardError()).trimmed(),
               Database::inUseMessage(file));

      db.exec(QStringLiteral("INSERT INTO T VALUES (2)"));
      QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(N) FROM T")).toInt(), 3);
    }
    QCOMPARE(gfixFindings(file), QString());
  }

  // The program's start with its database open in another program ends with the same message
  // instead of offering to configure a connection that is not the trouble.
  void startUpExplainsTheFileInUse() {
    TestFixture f(false);
    f.writeIni();
    QTemporaryDir lock;
    QProcess holder;
    holder.setProcessEnvironment(withLock(lock.path()));
    holder.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    QVERIFY(holder.waitForStarted());
    holder.write(QStringLiteral("CONNECT '%1' USER SYSDBA;\n").arg(f.databasePath()).toLocal8Bit());
    QTRY_VERIFY_WITH_TIMEOUT(heldByAnEngine(f.databasePath()), 30000);

    QVERIFY(!f.dm().startUp());
    QCOMPARE(f.prompt.shown().size(), 1);
    QCOMPARE(f.prompt.shown().first().kind, QStringLiteral("error"));
    QCOMPARE(f.prompt.last(), Database::inUseMessage(f.databasePath()));

    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(30000));
    QVERIFY(!heldByAnEngine(f.databasePath()));
    Database again(QStringLiteral("AGAIN"));  // the file opens again once the other is gone
    QString error;
    QVERIFY2(again.open(f.databasePath(), QStringLiteral("SYSDBA"),
                        Settings::defaultDatabasePassword(), &error),
             qPrintable(error));
  }
};

QTEST_MAIN(TestLockFolder)
#include "tst_lockfolder.moc"
