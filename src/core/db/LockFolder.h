#pragma once
#include <QString>

// The folder where the embedded Firebird engine keeps its lock files and shared memory. The
// engine's standard folder belongs to the machine's Firebird service and an ordinary user
// usually may not write it, so the folder is chosen before the engine first runs and handed
// to it (and to every process started from here) in FIREBIRD_LOCK.
//
// Two engines with different lock folders do not coordinate; the engine still keeps the
// database file itself locked while it has it open, so a second program opening the same
// file is refused (Database::open explains that refusal).
namespace LockFolder {

inline constexpr char kStandard[] = "/tmp/firebird";

struct Places {
  QString fromEnvironment;  // FIREBIRD_LOCK
  QString standard;         // the engine's own folder
  QString runtimeDir;       // XDG_RUNTIME_DIR
  QString cacheDir;         // XDG_CACHE_HOME, else ~/.cache
};

// The places of this process's environment.
Places fromSystem();

// FIREBIRD_LOCK when given; the standard folder when it exists and this user may write it and
// every file in it; otherwise a private folder, runtimeDir/vestra/firebird, else
// cacheDir/vestra/firebird, created with mode 0700. Empty (and the reason in error) when no
// folder can be had.
QString choose(const Places& places, QString* error = nullptr);

// Chooses once per process, before the first connection, and exports the choice in
// FIREBIRD_LOCK. Returns the folder (empty when none could be had: the engine then reports
// its own error on the first connection).
QString prepare();

}  // namespace LockFolder
