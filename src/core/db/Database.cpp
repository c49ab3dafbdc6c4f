/*
 * Wraps one named QIBASE connection and its transaction flag, and turns driver failures into
 * DatabaseError carrying a message for the user. It calls the Firebird client library directly to
 * create and drop database files. open checks the string first, refusing an empty string or a
 * missing local file, and recognises a local file held by another engine. Statements go through
 * exec, which prepares them and binds named parameters. begin, commit and rollback keep
 * m_inTransaction up to date so that close can roll back whatever is left open.
 */
#include "core/db/Database.h"

#include <ibase.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>

#include "core/DatabaseMessages.h"
#include "core/Refusal.h"
#include "core/db/LockFolder.h"

namespace {
QString statusText(const ISC_STATUS* status) {
  QString text;
  char buffer[1024];
  const ISC_STATUS* p = status;
  // Each call to fb_interpret moves p forward through the status vector and fills buffer with one
  // message, so each message becomes one line.
  while (fb_interpret(buffer, sizeof buffer, &p)) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += QString::fromLocal8Bit(buffer);
  }
  return text;
}

// The engine keeps a database file locked while it has it open; another engine (another copy
// of the program, another user's, or a Firebird server) is then refused with this text.
bool isInUseElsewhere(const QString& engineText) {
  return engineText.contains(QLatin1String("already opened with engine instance"));
}
}  // namespace

QString Database::inUseMessage(const QString& file) {
  return QStringLiteral(
             "O banco de dados %1 já está aberto por outro programa (outra cópia do VESTRA, "
             "de outro usuário, ou o servidor Firebird). Feche o outro programa e tente de novo. "
             "Para que várias pessoas usem o mesmo banco de dados, use o servidor Firebird "
             "(modo servidor).")
      .arg(QDir::toNativeSeparators(file));
}

Database::Database(const QString& connectionName) : m_name(connectionName) {
  LockFolder::prepare();
  // Any earlier connection registered under this name is removed first, so a second Database with
  // the same name replaces it.
  if (QSqlDatabase::contains(m_name)) QSqlDatabase::removeDatabase(m_name);
  m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
}

Database::~Database() {
  close();
  // The handle is released before removeDatabase, so no QSqlDatabase copy still refers to the
  // connection being removed.
  m_db = QSqlDatabase();
  QSqlDatabase::removeDatabase(m_name);
}

int Database::errorCode(const QSqlError& e) {
  bool ok = false;
  const int code = e.nativeErrorCode().toInt(&ok);
  // A code that is missing or not numeric becomes 0.
  return ok ? code : 0;
}

DatabaseError Database::failure(const QSqlError& e, const QString& statement) {
  DatabaseError error(errorText(e), errorCode(e));
  // Only errors with an engine code get a user message from DatabaseMessages.
  if (error.code() != 0)
    error.setUserMessage(DatabaseMessages::describe(error.code(), error.message(), statement));
  return error;
}

QString Database::errorText(const QSqlError& e) {
  QString text = e.databaseText().trimmed();
  if (text.isEmpty()) text = e.text().trimmed();
  return text;
}

bool Database::isLocal(const QString& connectionString) {
  // host:path or host/port:path goes to a server; a drive letter (C:\...) is one character
  // before the colon, so it stays a local path.
  static const QRegularExpression server(QStringLiteral("^[^:/\\\\]{2,}(/[0-9]*)?:.+$"));
  return !server.match(connectionString.trimmed()).hasMatch();
}

bool Database::open(const QString& connectionString, const QString& user, const QString& password,
                    QString* error) {
  close();
  m_inUseElsewhere = false;
  m_connectionString = connectionString;
  // The settings are stored before the checks below, so connectionString() reports the attempted
  // string even when opening fails.
  m_db.setHostName(QString());
  m_db.setDatabaseName(connectionString);
  m_db.setUserName(user);
  m_db.setPassword(password);
  m_db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  if (connectionString.trimmed().isEmpty()) {
    if (error) *error = QStringLiteral("Nenhum banco de dados informado.");
    return false;
  }
  // A missing local file gets a plain message before the driver is asked to open it.
  if (isLocal(connectionString) && !QFileInfo::exists(connectionString)) {
    if (error)
      *error = QStringLiteral("O arquivo %1 não existe.")
                   .arg(QDir::toNativeSeparators(connectionString));
    return false;
  }
  if (!m_db.open()) {
    const QString text = errorText(m_db.lastError());
    // The flag is set only for local files, and refusedInUse() reports it.
    m_inUseElsewhere = isLocal(connectionString) && isInUseElsewhere(text);
    if (error) *error = m_inUseElsewhere ? inUseMessage(connectionString) : text;
    return false;
  }
  return true;
}

void Database::close() {
  if (m_db.isOpen()) {
    if (m_inTransaction) m_db.rollback();
    m_db.close();
  }
  m_inTransaction = false;
}

bool Database::isOpen() const { return m_db.isOpen(); }

QSqlQuery Database::exec(const QString& statement, const QVariantMap& params) {
  QSqlQuery q(m_db);
  q.setForwardOnly(true);
  if (!q.prepare(statement)) throw failure(q.lastError(), statement);
  for (auto it = params.cbegin(); it != params.cend(); ++it) {
    const QString name =
        it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
    q.bindValue(name, it.value());
  }
  if (!q.exec()) throw failure(q.lastError(), statement);
  return q;
}

QVariant Database::scalar(const QString& statement, const QVariantMap& params) {
  QSqlQuery q = exec(statement, params);
  return q.next() ? q.value(0) : QVariant();
}

void Database::begin() {
  if (!m_db.transaction()) throw failure(m_db.lastError());
  // The flag is set only after the engine has accepted the transaction.
  m_inTransaction = true;
}

void Database::commit() {
  // The flag is cleared before the attempt, so after a failed commit inTransaction() already
  // returns false.
  m_inTransaction = false;
  if (!m_db.commit()) throw failure(m_db.lastError());
}

void Database::rollback() {
  m_inTransaction = false;
  // The driver's result is not checked, and the flag is cleared either way.
  m_db.rollback();
}

void Database::createDatabaseFile(const QString& connectionString, const QString& user,
                                  const QString& password) {
  LockFolder::prepare();
  if (isLocal(connectionString)) {
    if (QFileInfo::exists(connectionString))
      throw DatabaseError(QStringLiteral("O arquivo %1 já existe e não será sobrescrito.")
                              .arg(QDir::toNativeSeparators(connectionString)));
    // Any missing parent folders of a local file are created first.
    QDir().mkpath(QFileInfo(connectionString).absolutePath());
  }
  auto quoted = [](QString s) {
    // Single quotes inside the literals are doubled: O'Brien becomes 'O''Brien'.
    return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
  };
  const QByteArray sql = QStringLiteral(
                             "CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 "
                             "DEFAULT CHARACTER SET UTF8")
                             .arg(quoted(connectionString), quoted(user), quoted(password))
                             .toUtf8();
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = 0;
  isc_tr_handle tr = 0;
  // With null database and transaction handles, the statement creates and attaches the database in
  // dialect 3. The handle it returns is detached right after.
  if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr)) {
    throw DatabaseError(statusText(status));
  }
  isc_detach_database(status, &db);
}

void Database::dropDatabaseFile(const QString& connectionString, const QString& user,
                                const QString& password) {
  const QByteArray name = connectionString.toUtf8();
  const QByteArray userName = user.toUtf8();
  const QByteArray pass = password.toUtf8();
  // Each DPB value carries a one-byte length, so longer user names or passwords cannot be encoded.
  if (userName.size() > 255 || pass.size() > 255)
    throw DatabaseError(QStringLiteral("Usuário ou senha longos demais."));
  QByteArray dpb;
  dpb += char(isc_dpb_version1);
  // This marks the file name given to attach as UTF-8, and the zero byte is the option's empty
  // length.
  dpb += char(isc_dpb_utf8_filename);
  dpb += char(0);
  dpb += char(isc_dpb_user_name);
  dpb += char(userName.size());
  dpb += userName;
  dpb += char(isc_dpb_password);
  dpb += char(pass.size());
  dpb += pass;
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = 0;
  if (isc_attach_database(status, 0, name.constData(), &db, short(dpb.size()), dpb.constData()))
    throw DatabaseError(statusText(status));
  if (isc_drop_database(status, &db)) {
    const QString text = statusText(status);
    // A separate status array keeps the detach from overwriting the text of the drop error.
    ISC_STATUS_ARRAY ignored{};
    isc_detach_database(ignored, &db);
    throw DatabaseError(text);
  }
}
