#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "ScriptedPrompt.h"
#include "core/Refusal.h"
#include "core/db/ConfiguraEdit.h"
#include "core/db/DatabaseSetup.h"
#include "core/db/PasswordHash.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"

// One database shared through a Firebird server on 127.0.0.1 (started by scripts/fbserver.sh,
// which sets VESTRA_TEST_SERVER_PORT, VESTRA_TEST_SERVER_PASSWORD and VESTRA_TEST_SERVER_DIR).
class TestServerMode : public QObject {
  Q_OBJECT

  QString m_port;
  // The SYSDBA password on the test server, used both for creation and for every open.
  QString m_password;
  // Path of the shared database as the server sees it. It is set once in initTestCase and reused
  // by every test.
  QString m_base;
  // Handed to ProgramDir::set, so the settings files written by configureWorkstation land in a
  // throwaway directory.
  QTemporaryDir m_home;
  // Directory for the database file when VESTRA_TEST_SERVER_DIR is empty.
  QTemporaryDir m_data;

  // The settings a workstation gets from the configuration screen.
  void configureWorkstation(const QString& password) {
    // Loads the saved settings first, so keys not set here keep their saved values.
    ConfiguraEdit edit = ConfiguraEdit::load();
    edit.connection.SERVER = QStringLiteral("127.0.0.1");
    edit.connection.Port = m_port;
    edit.connection.Base = m_base;
    edit.connection.User_Name = QStringLiteral("SYSDBA");
    edit.connection.Password = password;
    Configura live;
    edit.save(live);
  }

 private slots:
  void initTestCase() {
    m_port = qEnvironmentVariable("VESTRA_TEST_SERVER_PORT");
    if (m_port.isEmpty())
      QSKIP(
          "VESTRA_TEST_SERVER_PORT não definida: sem servidor Firebird de teste "
          "(scripts/test.sh inicia um).");
    m_password = qEnvironmentVariable("VESTRA_TEST_SERVER_PASSWORD");
    QString dir = qEnvironmentVariable("VESTRA_TEST_SERVER_DIR");
    if (dir.isEmpty()) {
      dir = m_data.path();
      QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
    }
    // Twelve upper-case characters of a fresh UUID make the name unique, so a run does not collide
    // with files an earlier run left on the same server.
    m_base = dir + QStringLiteral("/SERVIDOR_") +
             QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper() + QStringLiteral(".FDB");
    ProgramDir::set(m_home.path());

    FirstRunData data;
    data.nomeOrgao = QStringLiteral("PREFEITURA MUNICIPAL DE REDE");
    data.uf = QStringLiteral("PR");
    data.senha = QStringLiteral("SENHA1");
    // Creates the database through the server. The organ name given here is what
    // dataModuleConnectsThroughTheServer expects back after login.
    DatabaseSetup::createNew(QStringLiteral("127.0.0.1/%1:%2").arg(m_port, m_base),
                             QStringLiteral("SYSDBA"), m_password, data);
  }

  // A creation that fails half-way on the server removes what it made there, so the same
  // command can simply be run again (here the password hash cannot be made: its random
  // source fails after the tables exist).
  void failedCreationLeavesNothingOnTheServer() {
    // The failing database goes in the same server directory as the shared one.
    const QString dir = QFileInfo(m_base).absolutePath();
    const QString base = dir + QStringLiteral("/FALHA_") +
                         QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper() +
                         QStringLiteral(".FDB");
    const QString target = QStringLiteral("127.0.0.1/%1:%2").arg(m_port, base);
    FirstRunData data;
    data.nomeOrgao = QStringLiteral("PREFEITURA");
    data.senha = QStringLiteral("SENHA1");
    // A random source that always fails makes hashing the password fail after the tables already
    // exist, which is the half-way failure under test. The source is reset with an empty function
    // before the retry.
    PasswordHash::setRandomSource([](unsigned char*, int) { return false; });
    QVERIFY_THROWS_EXCEPTION(
        Refusal, DatabaseSetup::createNew(target, QStringLiteral("SYSDBA"), m_password, data));
    PasswordHash::setRandomSource({});
    // The file check works because the server runs on this machine and writes into a directory
    // this process can see.
    QVERIFY(!QFile::exists(base));
    DatabaseSetup::createNew(target, QStringLiteral("SYSDBA"), m_password, data);
    QVERIFY(QFile::exists(base));
    // Drops the retry's database, leaving only the shared one on the server.
    Database::dropDatabaseFile(target, QStringLiteral("SYSDBA"), m_password);
    QVERIFY(!QFile::exists(base));
  }

  void dataModuleConnectsThroughTheServer() {
    configureWorkstation(m_password);
    ScriptedPrompt prompt;
    TmodVESTRA dm(prompt);
    QString error;
    QVERIFY2(dm.connectDatabase(&error), qPrintable(error));
    // The data module builds the string from the saved SERVER, Port and Base in the
    // "address/port:path" form.
    QCOMPARE(dm.db().connectionString(), QStringLiteral("127.0.0.1/%1:%2").arg(m_port, m_base));
    // isLocal must be false here because the string carries a host and port.
    QVERIFY(!Database::isLocal(dm.db().connectionString()));
    QSqlQuery orgao = dm.freeQuery(
        QStringLiteral("SELECT NOMEORGAO FROM ORGAO WHERE CODIGOORGAO = :P_CODIGOORGAO"),
        {{QStringLiteral("P_CODIGOORGAO"), 1}});
    QVERIFY(orgao.next());
    // Login fills dm.login from the ORGAO row written at creation.
    QVERIFY(dm.loginAs(1, 1));
    QCOMPARE(dm.login.nomeOrgao, QStringLiteral("PREFEITURA MUNICIPAL DE REDE"));
    // The server, not this process, holds the file.
    QCOMPARE(dm.db()
                 .scalar(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS\n"
                                        "  WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
                 .toString()
                 .trimmed(),
             QStringLiteral("TCPv4"));

    // A second workstation sees what the first one wrote.
    dm.freeQuery(QStringLiteral("UPDATE ORGAO SET NOMESECRETARIA = :P_NOMESECRETARIA\n"
                                "  WHERE CODIGOORGAO = 1"),
                 {{QStringLiteral("P_NOMESECRETARIA"), QStringLiteral("COMPRAS")}});
    // A separate Database object with its own connection name stands in for another workstation
    // opening the same string.
    Database other(QStringLiteral("OUTRA_ESTACAO"));
    QVERIFY2(other.open(dm.db().connectionString(), QStringLiteral("SYSDBA"), m_password, &error),
             qPrintable(error));
    QCOMPARE(other.scalar(QStringLiteral("SELECT NOMESECRETARIA FROM ORGAO WHERE CODIGOORGAO = 1"))
                 .toString(),
             QStringLiteral("COMPRAS"));
  }

  void trialConnectionReachesTheServer() {
    configureWorkstation(m_password);
    ConfiguraEdit edit = ConfiguraEdit::load();
    QString message;
    QVERIFY2(ConfiguraEdit::testConnection(edit.conexao(), QStringLiteral("SYSDBA"), m_password,
                                           &message),
             qPrintable(message));
    QCOMPARE(message, QStringLiteral("A conexão foi aceita com sucesso!"));
  }

  void wrongPasswordIsRefusedByTheServer() {
    // Saves a wrong password so that only the server's check can refuse it.
    configureWorkstation(QStringLiteral("errada"));
    ScriptedPrompt prompt;
    TmodVESTRA dm(prompt);
    QString error;
    QVERIFY(!dm.connectDatabase(&error));
    QVERIFY(!dm.db().isOpen());
    // The server's own error text reaches the caller, and that text mentions the password.
    QVERIFY2(error.contains(QStringLiteral("password"), Qt::CaseInsensitive), qPrintable(error));
  }

  void unknownDatabaseOnTheServerIsRefused() {
    Database db;
    QString error;
    // Appending ".NAO" names a file that does not exist on the server, so the open must fail with
    // a message.
    QVERIFY(!db.open(QStringLiteral("127.0.0.1/%1:%2.NAO").arg(m_port, m_base),
                     QStringLiteral("SYSDBA"), m_password, &error));
    QVERIFY(!error.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestServerMode)
#include "tst_servermode.moc"
