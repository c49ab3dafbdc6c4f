/*
 * Finds the program's home folder once and builds every program path from it. resolve chooses the
 * folder, and set can override that choice. path lazily resolves it on first use when nothing was
 * set, so every file path returned later shares one cached folder that ends with a slash.
 */
#include "core/db/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Empty until set or the first call to path.
QString& current() {
  static QString dir;
  return dir;
}

QString withSlash(QString dir) {
  // The path is made absolute and cleaned. For example, "data/./x" run from /home/u gives
  // "/home/u/data/x/".
  dir = QDir::cleanPath(QDir(dir).absolutePath());
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}
}  // namespace

QString ProgramDir::resolve(const QString& explicitHome) {
  QString chosen = explicitHome;
  if (chosen.isEmpty()) chosen = qEnvironmentVariable("VESTRA_HOME");
  if (!chosen.isEmpty()) {
    // An explicit home is created when missing, then used.
    QDir().mkpath(chosen);
    return withSlash(chosen);
  }
  const QString exeDir = QCoreApplication::applicationDirPath();
  // An installed program (bin/vestra beside share/vestra) keeps nothing in its own folder,
  // even for a user who could write there.
  const bool installed = QFileInfo(exeDir + QStringLiteral("/../share/vestra")).isDir();
  // A writable executable folder is used only when it is not an installed layout.
  if (!exeDir.isEmpty() && !installed && QFileInfo(exeDir).isWritable()) return withSlash(exeDir);
  const QString fallback = QDir::homePath() + QStringLiteral("/.local/share/vestra");
  QDir().mkpath(fallback);
  return withSlash(fallback);
}

void ProgramDir::set(const QString& dir) { current() = withSlash(dir); }

QString ProgramDir::path() {
  // Without an earlier set, the first call resolves with no explicit home, and that choice sticks.
  if (current().isEmpty()) current() = resolve(QString());
  return current();
}

QString ProgramDir::file(const QString& relative) { return path() + relative; }

QString ProgramDir::iniPath() { return file(QStringLiteral("VESTRA.INI")); }

QString ProgramDir::defaultDatabase() { return file(QStringLiteral("DADOS/VESTRA.FDB")); }
