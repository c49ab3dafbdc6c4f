#include <QApplication>

#include "app/CommandLine.h"
#include "app/Localizacao.h"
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
  // Qt's own texts in Portuguese, pt-BR formats and the windows' icon.
  Localizacao::install(app);
  // The menu entry (vestra.desktop).
  QGuiApplication::setDesktopFileName(QStringLiteral("vestra"));
  ProgramDir::set(ProgramDir::resolve(CommandLine::option(args, QStringLiteral("--home"))));
  return Startup::run(app);
}
