/*
 * Builds each fixture's program directory from a database template made once per process by the
 * program's own setup code, then points the data module at its own copy and, unless told not to,
 * opens it and logs in. ProgramDir::set is process-wide, so home and the INI path follow the most
 * recent fixture.
 */
#include "TestFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "core/db/DatabaseSetup.h"
#include "core/db/IniFile.h"
#include "core/db/ProgramDir.h"
#include "core/db/Settings.h"

namespace {
QString templateDatabase() {
  // Static, so the template is created on the first call and reused by every later fixture until
  // the process ends; an empty path marks it not yet built.
  static QTemporaryDir dir;
  static QString path;
  if (path.isEmpty()) {
    path = dir.path() + QStringLiteral("/TEMPLATE.FDB");
    FirstRunData data;
    data.nomeOrgao = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    data.nomeSecretaria = QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO");
    data.uf = QStringLiteral("PR");
    data.senha = TestFixture::kAdminPassword;
    DatabaseSetup::createNew(path, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword(),
                             data);
  }
  return path;
}
}  // namespace

TestFixture::TestFixture(bool connect) {
  ProgramDir::set(m_dir.path());
  QDir(m_dir.path()).mkpath(QStringLiteral("DADOS"));
  QFile::copy(templateDatabase(), databasePath());
  // The copy is made readable and writable by its owner so the database can be opened and changed.
  QFile::setPermissions(databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  m_dm = std::make_unique<TmodVESTRA>(prompt);
  m_dm->connection.Database = databasePath();
  m_dm->connection.Password = Settings::defaultDatabasePassword();
  if (connect) {
    QString error;
    if (!m_dm->db().open(databasePath(), QStringLiteral("SYSDBA"),
                         Settings::defaultDatabasePassword(), &error))
      qFatal("fixture: cannot open the test database: %s", qPrintable(error));
    // qFatal ends the whole test program, not just the current test.
    if (!m_dm->loginAs(1, 1)) qFatal("fixture: cannot log in as member 1");
  }
}

// The data module is destroyed first, while the directory and database copy it points at still
// exist.
TestFixture::~TestFixture() { m_dm.reset(); }

QString TestFixture::home() const { return ProgramDir::path(); }

QString TestFixture::databasePath() const {
  return m_dir.path() + QStringLiteral("/DADOS/VESTRA.FDB");
}

// The existing INI is loaded first so keys the test wrote earlier survive. Each extra line
// "KEY=VALUE" goes to the configuration section: "DECIMAIS=0" stores key DECIMAIS with value 0.
void TestFixture::writeIni(const QString& extraConfigura) {
  IniFile ini(ProgramDir::iniPath());
  ini.load();
  ConnectionSettings c;
  c.Database = databasePath();
  c.Password = Settings::defaultDatabasePassword();
  c.Base = databasePath();
  Settings::writeConnection(ini, c);
  for (const QString& line : extraConfigura.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const int eq = line.indexOf(QLatin1Char('='));
    ini.setValue(Settings::kConfigura, line.left(eq), line.mid(eq + 1));
  }
  ini.save();
}

QString TestFixture::bareDatabase(const QString& name) {
  const QString path = m_dir.path() + QStringLiteral("/DADOS/") + name;
  // The file is created beside the fixture's own database, in its DADOS folder.
  Database::createDatabaseFile(path, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword());
  return path;
}
