/*
 * Runs the program with --create-database as a child process and then inspects the database file
 * it produced. vestra() removes any inherited VESTRA_ADMIN_PASSWORD and sets it only for a
 * non-null password, so passing a null QString tests the case with no password. A successful run
 * is checked through Database: the count of user tables against Schema::tables(), the stored body
 * name, and the first support-team row with its uppercased name and hashed password. A refused run
 * must exit nonzero, give a reason on the error output and leave no file behind. A second run over
 * an existing file must leave that file byte for byte the same.
 */
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "core/db/Database.h"
#include "core/db/PasswordHash.h"
#include "core/db/Schema.h"
#include "core/db/Settings.h"

// The administrator's "vestra --create-database" run as a process.
class TestCreateDatabase : public QObject {
  Q_OBJECT

  struct Run {
    int code;
    QString out;
    QString err;
  };

  Run vestra(const QStringList& args, const QString& password) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing the variable first keeps a password from the test's own environment from leaking
    // into the no-password case.
    env.remove(QStringLiteral("VESTRA_ADMIN_PASSWORD"));
    if (!password.isNull()) env.insert(QStringLiteral("VESTRA_ADMIN_PASSWORD"), password);
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("VESTRA_BIN"), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("VESTRA_BIN")) QSKIP("VESTRA_BIN is not set");
  }

  void createsACompleteDatabaseOnce() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("NOVO.FDB"));
    const QStringList args = {QStringLiteral("--create-database"),
                              file,
                              QStringLiteral("--orgao"),
                              QStringLiteral("CÂMARA MUNICIPAL"),
                              QStringLiteral("--usuario"),
                              QStringLiteral("maria"),
                              QStringLiteral("--home"),
                              dir.path()};
    const Run first = vestra(args, QStringLiteral("Segr3do"));
    QCOMPARE(first.code, 0);
    // A successful run prints exactly one line.
    QCOMPARE(first.out.count(QLatin1Char('\n')), 1);

    {
      Database db(QStringLiteral("CHECK"));
      QVERIFY(db.open(file, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword()));
      // Counts only user tables: system relations carry a nonzero RDB$SYSTEM_FLAG, and COALESCE
      // counts a null flag as 0. The result must equal the number of tables in the schema.
      QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS\n"
                                        "  WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
                   .toInt(),
               int(Schema::tables().size()));
      QCOMPARE(
          db.scalar(QStringLiteral("SELECT NOMEORGAO FROM ORGAO WHERE CODIGOORGAO = 1")).toString(),
          QStringLiteral("CÂMARA MUNICIPAL"));
      QSqlQuery q = db.exec(QStringLiteral(
          "SELECT NOMEEQUIPEAPOIO, PREGOEIRO, SENHA FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 1"));
      QVERIFY(q.next());
      // The user name, given in lowercase, is stored in uppercase.
      QCOMPARE(q.value(0).toString(), QStringLiteral("MARIA"));
      QCOMPARE(q.value(1).toString(), QStringLiteral("S"));
      // Verification succeeds for the uppercase form of the given password, so the password was
      // uppercased before it was hashed.
      QVERIFY(PasswordHash::verify(QStringLiteral("SEGR3DO"), q.value(2).toString()));
    }

    // An existing file is never overwritten.
    const QByteArray before = [&] {
      // The file's bytes are kept so the second run can be shown to have changed nothing.
      QFile f(file);
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }();
    // Same arguments with another password: the run must fail because the file already exists.
    const Run again = vestra(args, QStringLiteral("outra"));
    QVERIFY(again.code != 0);
    QVERIFY(!again.err.isEmpty());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The existing file must still match the saved bytes exactly.
    QVERIFY(f.readAll() == before);
  }

  void refusesWithoutPasswordOrBody_data() {
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("password");
    // A null QString makes vestra() leave the password variable unset.
    QTest::newRow("no password") << QStringList{"--orgao", "X"} << QString();
    // Without --orgao the run is refused even though a password is given.
    QTest::newRow("no body") << QStringList{} << "abc";
    // A nine-character password is refused as too long.
    QTest::newRow("password too long") << QStringList{"--orgao", "X"} << "123456789";
  }

  // A name longer than its column is refused before anything is created, with the width.
  void refusesNamesLongerThanTheirColumns_data() {
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("message");
    // 101 copies of a single character, one more than the 100-character maximum that the messages
    // quote.
    const QString longName(101, QChar(0x00C3));
    QTest::newRow("body") << QStringList{"--orgao", longName}
                          << "O nome do órgão tem 101 caracteres; o máximo é 100.";
    QTest::newRow("department") << QStringList{"--orgao", "X", "--secretaria", longName}
                                << "O nome da secretaria tem 101 caracteres; o máximo é 100.";
    QTest::newRow("user") << QStringList{"--orgao", "X", "--usuario", longName}
                          << "O nome do usuário tem 101 caracteres; o máximo é 100.";
  }

  void refusesNamesLongerThanTheirColumns() {
    QFETCH(QStringList, extra);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("NOVO.FDB"));
    const Run r = vestra(QStringList{QStringLiteral("--create-database"), file} + extra,
                         QStringLiteral("abc"));
    // Name-length refusals exit with 1, while argument errors exit with 2 in the command-line
    // tests.
    QCOMPARE(r.code, 1);
    QCOMPARE(r.err.trimmed(), message);
    // The refusal comes before the database file is created.
    QVERIFY(!QFile::exists(file));
    // Exactly the width is accepted.
    extra.replaceInStrings(QString(101, QChar(0x00C3)), QString(100, QChar(0x00C3)));
    // The refused run left no file, so the same path can be used again; the other arguments in
    // extra are unchanged.
    const Run ok = vestra(QStringList{QStringLiteral("--create-database"), file} + extra,
                          QStringLiteral("abc"));
    QVERIFY2(ok.code == 0, qPrintable(ok.err));
  }

  void refusesWithoutPasswordOrBody() {
    QFETCH(QStringList, extra);
    QFETCH(QString, password);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("NOVO.FDB"));
    const Run r = vestra(QStringList{QStringLiteral("--create-database"), file} + extra, password);
    QVERIFY(r.code != 0);
    QVERIFY(!r.err.trimmed().isEmpty());
    // Every refusal in this table must happen before the file exists.
    QVERIFY(!QFile::exists(file));
  }
};

QTEST_MAIN(TestCreateDatabase)
#include "tst_createdatabase.moc"
