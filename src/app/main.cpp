#include <QApplication>
#include <QIcon>
#include <QTextStream>

#include "app/CommandLine.h"
#include "app/QtTranslations.h"
#include "app/Startup.h"
#include "app/TerminationWatch.h"
#include "app/VestraApplication.h"
#include "core/db/LockFolder.h"
#include "core/db/ProgramDir.h"

int main(int argc, char* argv[]) {
  // Before anything reaches the database engine.
  LockFolder::prepare();
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const CommandLine::Arguments line = CommandLine::parse(args);
  if (line.mode != CommandLine::Mode::Desktop || !line.error.isEmpty()) {
    // Refused lines, --help, --version and the administrator's commands need no display.
    QCoreApplication app(argc, argv);
    if (line.error.isEmpty() && (line.mode == CommandLine::Mode::CreateDatabase ||
                                 line.mode == CommandLine::Mode::UpgradeDatabase))
      ProgramDir::set(ProgramDir::resolve(line.value(QStringLiteral("--home"))));
    try {
      return CommandLine::run(line);
    } catch (...) {
      QTextStream(stderr) << VestraApplication::messageOf(std::current_exception())
                                 .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                          << "\n";
      return 1;
    }
  }
  // Before any thread exists, so that every thread inherits the block (see TerminationWatch).
  TerminationWatch::blockSignals();
  VestraApplication app(argc, argv);
  // Qt has taken its own options (-platform, -style...); anything left must be ours.
  if (const int refused = CommandLine::checkDesktop(app.arguments())) return refused;
  QtTranslations::install();
  // The menu entry (vestra.desktop) and the windows' icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("vestra"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vestra/vestra.png")));
  ProgramDir::set(ProgramDir::resolve(line.value(QStringLiteral("--home"))));
  return Startup::run(app);
}
