#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "ScriptedPrompt.h"
#include "core/db/TmodVESTRA.h"

// A temporary program directory with a fresh embedded database made by the program's own
// schema code, the data module connected to it and logged in as member 1 of body 1, and a
// scripted prompt. The database is built once per test program and copied for each fixture.
class TestFixture {
 public:
  static inline const QString kAdminPassword = QStringLiteral("SENHA1");

  // connect = false leaves the data module unconnected (the database file is still there).
  explicit TestFixture(bool connect = true);
  ~TestFixture();

  QString home() const;
  QString databasePath() const;
  ScriptedPrompt prompt;
  TmodVESTRA& dm() { return *m_dm; }
  Database& db() { return m_dm->db(); }

  // Writes the program INI so that the data module's own start-up finds this database.
  void writeIni(const QString& extraConfigura = QString());

  // Makes an empty database file (no tables) next to the fresh one; for upgrade tests.
  QString bareDatabase(const QString& name);

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<TmodVESTRA> m_dm;
};
