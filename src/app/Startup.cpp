#include "app/Startup.h"

#include <QApplication>
#include <QMainWindow>

#include "core/db/TmodVESTRA.h"
#include "core/ui/Prompt.h"

namespace Startup {
int run(QApplication& app) {
  app.setApplicationName(QStringLiteral("VESTRA"));
  QtPrompt prompt;
  TmodVESTRA dm(prompt);
  if (!dm.startUp()) return 0;
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("VESTRA"));
  w.showMaximized();
  return app.exec();
}
}  // namespace Startup
