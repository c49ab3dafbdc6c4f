/*
 * Runs the built program as a child process and checks its command-line handling: the help and
 * version output, and that malformed or conflicting argument lines exit with 2 and leave the
 * working folder exactly as it was. vestra() starts the binary named by VESTRA_BIN with a fixed
 * admin password and the offscreen platform, then returns the exit code and both output streams.
 * snapshot() maps every entry under a folder to a SHA-256 of its contents, so comparing a before
 * and an after map reveals any write. initTestCase must find VESTRA_BIN, or every test in the
 * class is skipped.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/db/Database.h"
#include "core/db/Settings.h"

// The program's command line, run as a process: --help, --version, unknown options and
// options without their values are refused before anything is written.
class TestCommandLine : public QObject {
  Q_OBJECT

  struct Run {
    // Starts at -1 so that a run that timed out or crashed, which comes back as a default Run,
    // never matches an expected exit code of 0 or 2.
    int code = -1;
    QString out;
    QString err;
  };

  QString m_program;

  Run vestra(const QStringList& args, const QString& workingDir = QString()) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The admin password is always supplied, so each refusal checked here comes from argument
    // parsing and not from a missing password.
    env.insert(QStringLiteral("VESTRA_ADMIN_PASSWORD"), QStringLiteral("SENHA1"));
    // The offscreen platform lets the program start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
    p.start(m_program, args);
    // After 60 seconds the process is killed and waited for again so it does not outlive the test;
    // the default Run returned then fails every exit-code comparison.
    if (!p.waitForFinished(60000)) {
      p.kill();
      p.waitForFinished();
      return {};
    }
    // A crash also yields a default Run, so its exit code is never mistaken for a real one.
    if (p.exitStatus() != QProcess::NormalExit) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }

  // Every file and folder under dir with the checksum of each file.
  static QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      // Folders get a fixed marker instead of a hash, so adding or removing a folder still changes
      // the map; a file that cannot be opened keeps the marker too.
      QByteArray sum = "folder";
      if (it.fileInfo().isFile()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
          sum = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
      }
      // Keys are relative paths in a sorted QMap, so two snapshots compare equal whatever order
      // the iterator visited the entries in.
      files.insert(QDir(dir).relativeFilePath(path), sum);
    }
    return files;
  }

  // Every option the help text must mention, built once on first call as a function-local static.
  static const QStringList& options() {
    static const QStringList all = {
        "--home",    "--create-database",  "--orgao", "--secretaria", "--uf",
        "--usuario", "--upgrade-database", "--help",  "--version"};
    return all;
  }

 private slots:
  void initTestCase() {
    m_program = qEnvironmentVariable("VESTRA_BIN");
    // QSKIP in initTestCase skips every test function of the class.
    if (m_program.isEmpty()) QSKIP("VESTRA_BIN names the program to run");
  }

  void helpDescribesEveryOption() {
    const Run r = vestra({QStringLiteral("--help")});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("Uso:")));
    // QVERIFY2 prints the name of the missing option when the check fails.
    for (const QString& option : options()) QVERIFY2(r.out.contains(option), qPrintable(option));
    QVERIFY(r.out.contains(QStringLiteral("Opções:")));
    QVERIFY(r.err.isEmpty());
  }

  void versionIsPrinted() {
    const Run r = vestra({QStringLiteral("--version")});
    QCOMPARE(r.code, 0);
    // QStringLiteral needs a literal here, so VESTRA_VERSION is a compile-time string, and the
    // program must print the same version the test was built with.
    QCOMPARE(r.out, QStringLiteral("VESTRA %1\n").arg(QStringLiteral(VESTRA_VERSION)));
  }

  // Refused lines: exit 2, the reason and the usage on the error output, and nothing written
  // in the working folder (which holds a database and a program folder) nor anywhere else.
  void refusedLinesWriteNothing_data() {
    // Each row holds the argument list and a fragment that the error output must contain.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "opção desconhecida: --bogus";
    QTest::newRow("unknown option with a command")
        << QStringList{"--upgrade-database", "BASE.FDB", "--force"}
        << "opção desconhecida: --force";
    QTest::newRow("stray word") << QStringList{"BASE.FDB"} << "opção desconhecida: BASE.FDB";
    // A value that starts with "--" is read as the next option, not as the file name, so
    // --create-database counts as having no value.
    QTest::newRow("create: file is the next option")
        << QStringList{"--create-database", "--orgao", "X"}
        << "falta o valor da opção --create-database";
    QTest::newRow("create: body name missing")
        << QStringList{"--create-database", "NOVA.FDB", "--orgao"}
        << "falta o valor da opção --orgao";
    QTest::newRow("create: user name is the next option")
        << QStringList{"--create-database", "NOVA.FDB", "--usuario", "--orgao", "X"}
        << "falta o valor da opção --usuario";
    QTest::newRow("create: without a body")
        << QStringList{"--create-database", "NOVA.FDB"} << "informe o nome do órgão com --orgao";
    QTest::newRow("home is the next option")
        << QStringList{"--home", "--upgrade-database", "BASE.FDB"}
        << "falta o valor da opção --home";
    QTest::newRow("upgrade: no file")
        << QStringList{"--upgrade-database"} << "falta o valor da opção --upgrade-database";
    QTest::newRow("upgrade: home missing")
        << QStringList{"--upgrade-database", "BASE.FDB", "--home"}
        << "falta o valor da opção --home";
    // "--option=" with nothing after the equals sign counts as a missing value, the same as a bare
    // option.
    QTest::newRow("empty value") << QStringList{"--upgrade-database="}
                                 << "falta o valor da opção --upgrade-database";
    QTest::newRow("both commands") << QStringList{"--create-database",  "NOVA.FDB", "--orgao", "X",
                                                  "--upgrade-database", "BASE.FDB"}
                                   << "informe somente um dos comandos";
    // The same command given twice is refused even when the two file names differ.
    QTest::newRow("twice") << QStringList{"--upgrade-database", "BASE.FDB", "--upgrade-database",
                                          "NOVA.FDB"}
                           << "a opção --upgrade-database foi informada mais de uma vez";
    QTest::newRow("option of a command alone")
        << QStringList{"--orgao", "X"} << "a opção --orgao só vale com --create-database";
    QTest::newRow("option of the other command")
        << QStringList{"--upgrade-database", "BASE.FDB", "--uf", "PR"}
        << "a opção --uf não vale com --upgrade-database";
    QTest::newRow("desktop home missing")
        << QStringList{"--home"} << "falta o valor da opção --home";
  }

  void refusedLinesWriteNothing() {
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("BASE.FDB"));
    // The working folder holds a real database and a program subfolder, so an accidental create or
    // upgrade would show up in the snapshot.
    Database::createDatabaseFile(base, QStringLiteral("SYSDBA"),
                                 Settings::defaultDatabasePassword());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("programa")));
    const auto before = snapshot(dir.path());

    // The program runs inside the temporary folder, so relative names such as BASE.FDB resolve
    // against it.
    const Run r = vestra(args, dir.path());
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("Uso:")));
    // On refusal the usage goes to the error output, and standard output stays empty.
    QVERIFY(r.out.isEmpty());
    // Comparing whole snapshots catches any new, removed or changed file or folder.
    QCOMPARE(snapshot(dir.path()), before);
  }

  // "--opção=VALOR" carries a value that begins with dashes.
  void valueAfterEquals() {
    QTemporaryDir dir;
    // With the "=" form, "--base.fdb" and "--PREFEITURA" are taken as literal values rather than
    // as options; --home points at the temporary folder.
    const Run r =
        vestra({QStringLiteral("--create-database=--base.fdb"),
                QStringLiteral("--orgao=--PREFEITURA"), QStringLiteral("--home"), dir.path()},
               dir.path());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    Database db(QStringLiteral("CHECK"));
    // The relative file name was created in the working folder, and the file opens as a database
    // with the default credentials.
    QVERIFY(db.open(dir.filePath(QStringLiteral("--base.fdb")), QStringLiteral("SYSDBA"),
                    Settings::defaultDatabasePassword()));
    // The body name was stored with its leading dashes intact.
    QCOMPARE(db.scalar(QStringLiteral("SELECT NOMEORGAO FROM ORGAO")).toString(),
             QStringLiteral("--PREFEITURA"));
  }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
