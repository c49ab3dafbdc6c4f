/*
 * Implements the data module that holds the settings, the open database and the logged-in user,
 * plus the single pointer through which the rest of the program reaches it. startUp sets the
 * Brazilian Portuguese locale and loads the INI, and may hand a missing default database to the
 * first-run hook. It then loops on connecting, offering configuration, before it logs in, runs the
 * start-up part of the schema upgrade and protects legacy passwords. Progress calls go to a sink
 * only when one is attached, and freeQuery runs any statement on the module's database.
 */
#include "core/db/TmodVESTRA.h"

#include <QFileInfo>
#include <QLocale>

#include "core/ProgressSink.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/access/Acesso.h"
#include "core/db/IniFile.h"
#include "core/db/LogFile.h"
#include "core/db/ProgramDir.h"
#include "core/db/SchemaUpgrade.h"

namespace {
TmodVESTRA*& current() {
  // A function-local static, so the pointer is initialised before its first use; it holds the most
  // recently constructed module.
  static TmodVESTRA* module = nullptr;
  return module;
}
}  // namespace

TmodVESTRA::TmodVESTRA(Prompt& prompt, QObject* parent) : QObject(parent), m_prompt(&prompt) {
  setObjectName(QStringLiteral("modVESTRA"));
  // A later module replaces this one as the instance; the destructor clears the pointer only while
  // it still points here.
  current() = this;
  createRecordSets();
}

TmodVESTRA::~TmodVESTRA() {
  if (current() == this) current() = nullptr;
}

TmodVESTRA& TmodVESTRA::instance() {
  // Only a debug build checks this; callers that may run before construction must test exists()
  // first.
  Q_ASSERT(current());
  return *current();
}

bool TmodVESTRA::exists() { return current() != nullptr; }

void TmodVESTRA::loadSettings() {
  IniFile ini(ProgramDir::iniPath());
  ini.load();
  config = Settings::readConfigura(ini);
  connection = Settings::readConnection(ini);
}

QString TmodVESTRA::effectiveDatabase() const {
  // Database wins when filled. Base is used only when no server is set, and a server without a
  // Database gives an empty name.
  if (!connection.Database.trimmed().isEmpty()) return connection.Database.trimmed();
  if (connection.SERVER.trimmed().isEmpty()) return connection.Base;
  return QString();
}

bool TmodVESTRA::connectDatabase(QString* error) {
  IniFile ini(ProgramDir::iniPath());
  ini.load();
  // The connection section is reread on each attempt, so changes made through the configuration
  // hook take effect on the retry.
  connection = Settings::readConnection(ini);
  return m_db.open(effectiveDatabase(), connection.User_Name, connection.Password, error);
}

bool TmodVESTRA::startUp() {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  loadSettings();

  const QString target = effectiveDatabase();
  // The first-run hook runs only when one is set, and only for a nonexistent local target that is,
  // by absolute path, the program's default database.
  if (Database::isLocal(target) && !target.isEmpty() && !QFileInfo::exists(target) &&
      QFileInfo(target).absoluteFilePath() ==
          QFileInfo(ProgramDir::defaultDatabase()).absoluteFilePath() &&
      onFirstRun) {
    onFirstRun(target);
  }

  QString error;
  while (!connectDatabase(&error)) {
    // Another program has the file open: configuring would not help.
    if (m_db.refusedInUse()) {
      prompt().error(error);
      return false;
    }
    if (!prompt().confirm(
            QStringLiteral("O arquivo de banco de dados não foi encontrado.\rDeseja configurar?")))
      return false;
    // Without a configure hook the loop reloads the same settings and asks again until the user
    // declines.
    if (onConfigure) onConfigure();
    loadSettings();
  }

  // Without a login hook the module logs in as support-team member 1 into the configured body.
  const bool loggedIn = onLogin ? onLogin() : loginAs(1, config.ORGAO);
  if (!loggedIn) return false;
  suppressChannelQuestion = false;
  SchemaUpgrade::startUpPart(*this);
  // Old databases hold passwords in 8 characters and in clear text: the columns are widened
  // and the passwords hashed where the database user may. Where he may not, the passwords
  // keep working as they are and the log says why.
  try {
    Acesso::protegeSenhasLegadas(*this);
  } catch (const std::runtime_error& e) {
    LogFile::append(
        QStringLiteral("update"),
        QStringLiteral("Senhas não protegidas: %1").arg(QString::fromStdString(e.what())));
  }
  return true;
}

bool TmodVESTRA::loginAs(int codigoEquipeApoio, int codigoOrgao) {
  QSqlQuery member = freeQuery(QStringLiteral("SELECT NOMEEQUIPEAPOIO, SEXO FROM EQUIPEAPOIO WHERE "
                                              "CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO"),
                               {{QStringLiteral("P_CODIGOEQUIPEAPOIO"), codigoEquipeApoio}});
  if (!member.next()) return false;
  QSqlQuery body =
      freeQuery(QStringLiteral("SELECT CODIGOORGAO, NOMEORGAO, NOMESECRETARIA FROM ORGAO\n"
                               "  WHERE CODIGOORGAO = :P_CODIGOORGAO"),
                {{QStringLiteral("P_CODIGOORGAO"), codigoOrgao}});
  if (!body.next()) {
    // An unknown body code falls back to the lowest-coded body, so a stale ORGAO setting still
    // logs in; with no bodies at all the login fails.
    body = freeQuery(
        QStringLiteral("SELECT FIRST 1 CODIGOORGAO, NOMEORGAO, NOMESECRETARIA FROM ORGAO\n"
                       "  ORDER BY CODIGOORGAO"));
    if (!body.next()) return false;
  }
  // login is filled only after both lookups succeed, so a failed login keeps the previous one and
  // emits nothing.
  login.codigoEquipeApoio = codigoEquipeApoio;
  login.nomeEquipeApoio = member.value(0).toString();
  login.sexo = member.value(1).toString();
  login.codigoOrgao = body.value(0).toInt();
  login.nomeOrgao = body.value(1).toString();
  login.nomeSecretaria = body.value(2).toString();
  emit loginChanged();
  return true;
}

void TmodVESTRA::progressStart(int maximum, int step, int position) {
  // With no sink attached every progress call does nothing.
  if (m_progress) m_progress->start(maximum, step, position);
}

void TmodVESTRA::progressStep(const QString& text) {
  if (m_progress) m_progress->step(text);
}

void TmodVESTRA::progressDetail(const QString& line1, const QString& line2) {
  if (m_progress) m_progress->detail(line1, line2);
}

void TmodVESTRA::progressFinish() {
  if (m_progress) m_progress->finish();
}

QSqlQuery TmodVESTRA::freeQuery(const QString& statement, const QVariantMap& params) {
  // probe relies on an exception from here to detect a missing table.
  return m_db.exec(statement, params);
}
