#pragma once
#include <QMap>
#include <QStringList>

// The program's command line: the options of the desktop start, the administrator's commands
// that run without screens, --help and --version.
namespace CommandLine {

enum class Mode { Desktop, CreateDatabase, UpgradeDatabase, Help, Version };

struct Arguments {
  Mode mode = Mode::Desktop;
  QMap<QString, QString> values;  // option name ("--home") -> its value
  QStringList foreign;            // arguments that are none of ours (Qt's own, or mistakes)
  QString error;                  // why the line was refused; empty when it was not

  QString value(const QString& option) const { return values.value(option); }
};

// Reads the arguments (the program's name first). An option that needs a value takes the next
// argument or the text after "=" ("--orgao=NOME"); a missing value, an argument beginning with
// "--" in its place, an option given twice, the two commands together or an option of another
// mode is refused in error. Arguments that are none of ours go to foreign: the desktop start
// leaves them to Qt; the commands refuse them.
Arguments parse(const QStringList& arguments);

// The usage of every option, in Portuguese.
QString usage();
// "VESTRA <version>".
QString version();

// Runs --help, --version or one of the administrator's commands, or refuses the line with the
// usage; returns the process exit code (0 done, 1 failed, 2 refused line), or -1 for a
// desktop start without error.
int run(const Arguments& arguments);
// After the desktop application has taken its own options: 2 with the usage printed when
// anything is left that is not ours, else 0.
int checkDesktop(const QStringList& applicationArguments);

}  // namespace CommandLine
