#include <QApplication>
#include <QIcon>

#include "app/CommandLine.h"
#include "app/QtTranslations.h"
#include "app/Startup.h"
#include "core/db/LockFolder.h"
#include "core/db/ProgramDir.h"

int main(int argc, char* argv[]) {
  // Before anything reaches the database engine.
  LockFolder::prepare();
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const bool batch = args.contains(QStringLiteral("--create-database")) ||
                     args.contains(QStringLiteral("--upgrade-database"));
  if (batch) {
    QCoreApplication app(argc, argv);
    ProgramDir::set(ProgramDir::resolve(CommandLine::option(args, QStringLiteral("--home"))));
    return CommandLine::run(args);
  }
  QApplication app(argc, argv);
  QtTranslations::install();
  // The menu entry (vestra.desktop) and the windows' icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("vestra"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vestra/vestra.png")));
  ProgramDir::set(ProgramDir::resolve(CommandLine::option(args, QStringLiteral("--home"))));
  return Startup::run(app);
}
