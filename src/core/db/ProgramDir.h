#pragma once
#include <QString>

// The folder the program treats as its home: settings, DADOS, docs, relatorios, hist,
// Proposta and SIMAM live there. Paths returned end with a slash.
class ProgramDir {
 public:
  // --home DIR, else VESTRA_HOME, else the executable's folder when writable and not an
  // installed one (bin/ beside share/vestra), else ~/.local/share/vestra. An explicit choice
  // is created when missing.
  static QString resolve(const QString& explicitHome);
  static void set(const QString& dir);
  static QString path();                         // with trailing slash
  static QString file(const QString& relative);  // path() + relative
  static QString iniPath();                      // the program INI
  static QString defaultDatabase();              // DADOS/VESTRA.FDB under the home
};
