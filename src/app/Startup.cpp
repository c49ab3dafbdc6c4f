#include "app/Startup.h"

#include <QApplication>

#include "app/SingleInstance.h"
#include "app/TdlgPrimeiraExecucao.h"
#include "app/TfrmMainVESTRA.h"
#include "core/console/SqlConsole.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/Prompt.h"
#include "core/ui/TfrmAguarde.h"

namespace Startup {

namespace {
// The configuration screen (TdlgConfigura), opened from the connection loop and from the
// main window's "C&onfigurações": set dm.onConfigure here.
void installConfiguration(TmodVESTRA&) {}

// The login dialog (TdlgLogin), run at start and by "&Logoff": set dm.onLogin here. Without
// it the data module logs in as member 1.
void installLogin(TmodVESTRA&) {}
}  // namespace

void installHooks(TmodVESTRA& dm) {
  dm.onFirstRun = [&dm](const QString& path) { return TdlgPrimeiraExecucao::executa(dm, path); };
  installConfiguration(dm);
  installLogin(dm);
}

// Each screen is hooked with main.setCommand(objectName, handler); register lists open through
// main.showChild(key, create) so that each exists once.
void installCommands(TfrmMainVESTRA& main, TmodVESTRA& dm) {
  main.setCommand(QStringLiteral("actComandosBD"), [&dm] { SqlConsole::Abre(dm); });
}

std::unique_ptr<TfrmMainVESTRA> start(TmodVESTRA& dm) {
  if (!dm.startUp()) return nullptr;
  auto main = std::make_unique<TfrmMainVESTRA>(dm);
  installCommands(*main, dm);
  main->showMaximized();
  return main;
}

int run(QApplication& app) {
  SingleInstance instance(ProgramDir::path());
  if (instance.claim() == SingleInstance::Outcome::Raised) return 0;
  app.setApplicationName(QStringLiteral("VESTRA"));

  QtPrompt prompt;
  TmodVESTRA dm(prompt);
  TfrmAguarde aguarde;
  dm.setProgressSink(&aguarde);
  installHooks(dm);
  const std::unique_ptr<TfrmMainVESTRA> main = start(dm);
  if (!main) return 0;
  const int code = app.exec();
  dm.setProgressSink(nullptr);
  return code;
}

}  // namespace Startup
