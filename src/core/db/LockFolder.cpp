/*
 * Chooses the folder where the engine keeps its lock files and makes it usable by this user. The
 * places are read once from the environment by fromSystem, then tried in order by choose. Private
 * folders are created with mode 0700, and prepare caches the result and exports it in
 * FIREBIRD_LOCK.
 */
#include "core/db/LockFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace LockFolder {
namespace {

// access() checks against the process's real user and group, and fails for missing paths as well.
bool writable(const QString& path, int mode) {
  return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

// The engine opens its files in the folder for reading and writing (fb_init, fb_lock_*,
// fb_event_*, ...), so a folder left with files of another user is of no use either.
bool usable(const QString& folder) {
  const QFileInfo info(folder);
  // Execute permission is needed to open files inside the folder, besides reading and writing it.
  if (!info.isDir() || !writable(folder, R_OK | W_OK | X_OK)) return false;
  // Hidden and system entries are checked too: the engine's files may be any of them.
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& f : files)
    if (!writable(f.absoluteFilePath(), R_OK | W_OK)) return false;
  return true;
}

// Creates every missing folder of the path with mode 0700; the last one is made 0700 even
// when it was there already.
bool makePrivate(const QString& path, QString* error) {
  const QString clean = QDir::cleanPath(path);
  // The folder is built from the root one part at a time. A relative path is treated as if it
  // started at "/".
  const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString current;
  for (const QString& part : parts) {
    current += QLatin1Char('/') + part;
    if (QFileInfo(current).isDir()) continue;
    // A failed mkdir is accepted when the folder exists anyway, for example when another process
    // created it at the same moment.
    if (::mkdir(QFile::encodeName(current).constData(), 0700) != 0 && !QFileInfo(current).isDir()) {
      if (error)
        *error = QStringLiteral("Não foi possível criar a pasta %1: %2")
                     .arg(current, QString::fromLocal8Bit(strerror(errno)));
      return false;
    }
  }
  struct stat st {};
  const QByteArray name = QFile::encodeName(clean);
  // Only a folder this user owns is tightened, and only when group or other permission bits are
  // set. A folder owned by someone else is left alone.
  if (::stat(name.constData(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0077))
    ::chmod(name.constData(), 0700);
  if (!usable(clean)) {
    if (error) *error = QStringLiteral("Sem permissão de escrita na pasta %1.").arg(clean);
    return false;
  }
  return true;
}

}  // namespace

Places fromSystem() {
  Places p;
  p.fromEnvironment = qEnvironmentVariable("FIREBIRD_LOCK");
  p.standard = QString::fromLatin1(kStandard);
  p.runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  p.cacheDir = qEnvironmentVariable("XDG_CACHE_HOME");
  if (p.cacheDir.isEmpty()) p.cacheDir = QDir::homePath() + QStringLiteral("/.cache");
  return p;
}

QString choose(const Places& places, QString* error) {
  // A folder given in FIREBIRD_LOCK is returned without any check.
  if (!places.fromEnvironment.isEmpty()) return places.fromEnvironment;
  if (!places.standard.isEmpty() && usable(places.standard)) return places.standard;
  const QString sub = QStringLiteral("/vestra/firebird");
  QString firstError;
  // The runtime folder must be absolute and writable before a subfolder is made in it. Otherwise
  // the cache folder is tried.
  if (!places.runtimeDir.isEmpty() && QFileInfo(places.runtimeDir).isAbsolute() &&
      usable(places.runtimeDir)) {
    if (makePrivate(places.runtimeDir + sub, &firstError)) return places.runtimeDir + sub;
  }
  if (!places.cacheDir.isEmpty() && QFileInfo(places.cacheDir).isAbsolute()) {
    QString cacheError;
    if (makePrivate(places.cacheDir + sub, &cacheError)) return places.cacheDir + sub;
    // When both fail, the runtime folder's error is the one reported.
    if (firstError.isEmpty()) firstError = cacheError;
  }
  if (error)
    *error = firstError.isEmpty()
                 ? QStringLiteral("Nenhuma pasta disponível para os arquivos de trava do Firebird.")
                 : firstError;
  return QString();
}

QString prepare() {
  // A static initializer runs the choice once per process, even when several threads call it
  // first.
  static const QString chosen = [] {
    const QString folder = choose(fromSystem());
    // Exporting the choice makes the engine, and every child process, use the same folder.
    if (!folder.isEmpty()) qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    return folder;
  }();
  return chosen;
}

}  // namespace LockFolder
