#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include "core/Refusal.h"

// The program's one connection to Firebird. A plain path is opened by the embedded engine;
// address[/port]:path goes to a Firebird server. Both go through Qt's QIBASE driver.
class Database {
 public:
  static inline const QString kConnectionName = QStringLiteral("FB_VESTRAConnection");

  explicit Database(const QString& connectionName = kConnectionName);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens the connection (dialect 3, UTF8). On failure returns false with the driver's text,
  // or inUseMessage() when another engine has the local file open.
  bool open(const QString& connectionString, const QString& user, const QString& password,
            QString* error = nullptr);
  void close();
  bool isOpen() const;
  // The last open() was refused because another program has the local file open.
  bool refusedInUse() const { return m_inUseElsewhere; }
  static QString inUseMessage(const QString& file);
  QSqlDatabase& sql() { return m_db; }
  const QString& connectionString() const { return m_connectionString; }

  // Runs one statement with bound parameters (":NAME" → value). Outside an explicit
  // transaction it commits on its own. Throws DatabaseError with the engine's message.
  QSqlQuery exec(const QString& statement, const QVariantMap& params = {});
  // First column of the first row, or an invalid QVariant when there is no row.
  QVariant scalar(const QString& statement, const QVariantMap& params = {});

  bool inTransaction() const { return m_inTransaction; }
  void begin();
  void commit();
  void rollback();

  // Creates an empty database file (UTF8, dialect 3). Never overwrites: an existing local file
  // is refused. Throws DatabaseError with the engine's message.
  static void createDatabaseFile(const QString& connectionString, const QString& user,
                                 const QString& password);
  // Removes a database this program has just created and failed to complete, wherever it is
  // (on a server too): attaches and drops it. Throws DatabaseError with the engine's message.
  static void dropDatabaseFile(const QString& connectionString, const QString& user,
                               const QString& password);
  // True when the string names a file for the embedded engine (no server address).
  static bool isLocal(const QString& connectionString);
  // The engine's own text of an error, or Qt's when the engine gave none.
  static QString errorText(const QSqlError& error);
  // The engine's error code (SQLCODE) of an error, 0 when it gave none.
  static int errorCode(const QSqlError& error);
  // The error to throw for a failed statement, with its message for the user.
  static DatabaseError failure(const QSqlError& error, const QString& statement = QString());

 private:
  QString m_name;
  QSqlDatabase m_db;
  QString m_connectionString;
  bool m_inTransaction = false;
  bool m_inUseElsewhere = false;
};
