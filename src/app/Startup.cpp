/*
 * Wires the desktop program together. run claims the single instance, then builds the prompt, the
 * data module and the wait screen, and installs the data module's hooks. start then runs the data
 * module's start-up and shows the main window with its commands before the event loop begins. A
 * termination signal goes through endNow, which sets a process-wide flag that start, run and the
 * signal handler all check, so the program stops once and returns 128 plus the signal number. An
 * exception escaping start-up or the event loop is shown and becomes exit code 1.
 */
#include "app/Startup.h"

#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "app/SingleInstance.h"
#include "app/TdlgConfigura.h"
#include "app/TdlgPrimeiraExecucao.h"
#include "app/TerminationWatch.h"
#include "app/TfrmMainVESTRA.h"
#include "app/VestraApplication.h"
#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/access/TdlgLogin.h"
#include "core/access/TdlgPregaoSenha.h"
#include "core/console/SqlConsole.h"
#include "core/db/ProgramDir.h"
#include "pregao/AtaPregao.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/QtPrompt.h"
#include "core/ui/TfrmAguarde.h"
#include "interchange/TdlgImportaExportaExcel.h"
#include "pregao/ComandosRelatorio.h"
#include "pregao/TbrwPregao.h"
#include "pregao/TbrwSRP.h"
#include "pregao/TdlgPregaoGanhoPeriodo.h"
#include "registers/ListReports.h"
#include "registers/RegisterCatalogue.h"
#include "registers/RegisterHooks.h"
#include "registers/RegistersSetup.h"
#include "registers/SearchDialogs.h"
#include "registers/TbrwSelecao.h"

namespace Startup {

namespace {
// The configuration screen (TdlgConfigura), opened from the connection loop and from the
// main window's "C&onfigurações": set dm.onConfigure here.
void installConfiguration(TmodVESTRA& dm) {
  dm.onConfigure = [&dm] {
    TdlgConfigura dlg(dm);
    dm.ui().exec(dlg);
  };
}

// The login dialog (TdlgLogin), run at start and by "&Logoff": set dm.onLogin here. Without
// it the data module logs in as member 1.
void installLogin(TmodVESTRA& dm) {
  dm.onLogin = [&dm] { return TdlgLogin::Executa(dm); };
  dm.confirmaSenha = [&dm](const QString& caption, QString* typed) {
    return TdlgPregaoSenha::Confirma(dm, caption, typed);
  };
}
}  // namespace

void installHooks(TmodVESTRA& dm) {
  dm.onFirstRun = [&dm](const QString& path) { return TdlgPrimeiraExecucao::executa(dm, path); };
  installConfiguration(dm);
  installLogin(dm);
  Registers::install(dm);
}

// Each screen is hooked with main.setCommand(objectName, handler); register lists open through
// main.showChild(key, create) so that each exists once.
void installCommands(TfrmMainVESTRA& main, TmodVESTRA& dm) {
  main.setCommand(QStringLiteral("actComandosBD"), [&dm] { SqlConsole::Abre(dm); });
  RegisterHooks::install(&main);
  // Each command's object name is paired with a register list key. The key is both the showChild
  // identity and what createList builds.
  const QList<QPair<QString, QString>> lists = {
      {QStringLiteral("actClasse"), QStringLiteral("TbrwClasse")},
      {QStringLiteral("actOrgao"), QStringLiteral("TbrwOrgao")},
      {QStringLiteral("actEquipeApoio"), QStringLiteral("TbrwEquipeApoio")},
      {QStringLiteral("actFornecedor"), QStringLiteral("TbrwFornecedor")},
      {QStringLiteral("actRepresentante"), QStringLiteral("TbrwRepresentante")},
      {QStringLiteral("actUnidade"), QStringLiteral("TbrwUnidade")},
      {QStringLiteral("actProduto"), QStringLiteral("TbrwProduto")}};
  for (const auto& [command, list] : lists)
    main.setCommand(command, [&main, &dm, list] {
      // list is captured by value because the QList it came from is local to installCommands and
      // is gone by the time the command runs.
      main.showChild(list,
                     [&dm, list]() -> QWidget* { return RegisterCatalogue::createList(list, dm); });
    });
  main.setCommand(QStringLiteral("actPregao"), [&main, &dm] {
    main.showChild(QStringLiteral("TbrwPregao"),
                   [&dm]() -> QWidget* { return new TbrwPregao(dm); });
  });
  main.setCommand(QStringLiteral("actSRP"), [&main, &dm] {
    main.showChild(QStringLiteral("TbrwSRP"), [&dm]() -> QWidget* { return new TbrwSRP(dm); });
  });
  // Register reports open straight into their preview.
  const QList<QPair<QString, QString>> reports = {
      {QStringLiteral("actRelClasse"), QStringLiteral("TrelClasse")},
      {QStringLiteral("actRelOrgao"), QStringLiteral("TrelOrgao")},
      {QStringLiteral("actRelEquipeApoio"), QStringLiteral("TrelEquipeApoio")},
      {QStringLiteral("actRelFornecedor"), QStringLiteral("TrelFornecedor")},
      {QStringLiteral("actRelRepresentante"), QStringLiteral("TrelRepresentante")},
      {QStringLiteral("actRelUnidade"), QStringLiteral("TrelUnidade")},
      {QStringLiteral("actRelProduto"), QStringLiteral("TrelProduto")}};
  for (const auto& [command, report] : reports)
    main.setCommand(command, [&main, &dm, report] {
      runGuarded(dm.prompt(), [&] { ListReports::preview(dm, report, &main); });
    });
  main.setCommand(QStringLiteral("actRelPregoesRealizados"),
                  [&main, &dm] { ComandosRelatorio::pregoesRealizados(dm, &main); });
  main.setCommand(QStringLiteral("actRelGanhosPorPregao"),
                  [&main, &dm] { TdlgPregaoGanhoPeriodo::Executa(dm, &main); });
  main.setCommand(QStringLiteral("actImportaExportaTRUV"),
                  [&main, &dm] { TdlgImportaExportaExcel::Executa(dm, &main); });
}

namespace {
// A function-local static, so the flag exists before any signal arrives. It is shared by endNow,
// endRequested, start and run.
bool& ending() {
  static bool flag = false;
  return flag;
}
}  // namespace

void endNow(TmodVESTRA& dm, int exitCode) {
  ending() = true;
  // Open edits are cancelled first, while the connection they belong to is still open.
  for (RecordSet* rs : dm.recordSets())
    if (rs->isEditing()) rs->cancel();
  dm.db().close();
  // Rejecting the visible dialogs closes them with a rejected result, so code waiting on them
  // takes its cancel path.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
  QCoreApplication::exit(exitCode);
}

bool endRequested() { return ending(); }

std::unique_ptr<TfrmMainVESTRA> start(TmodVESTRA& dm) {
  AtaPregao::InstalaModeloEmPastaNova();
  // A false start-up and a signal arriving during start-up both mean no main window; the caller
  // treats null as the end.
  if (!dm.startUp() || ending()) return nullptr;
  auto main = std::make_unique<TfrmMainVESTRA>(dm);
  installCommands(*main, dm);
  main->showMaximized();
  return main;
}

int run(QApplication& app) {
  TerminationWatch watch;
  SingleInstance instance(ProgramDir::path());
  // NoWindow falls through: the other instance shows no window yet, so this one starts too.
  if (instance.claim() == SingleInstance::Outcome::Raised) return 0;
  app.setApplicationName(QStringLiteral("VESTRA"));

  QtPrompt prompt;
  TmodVESTRA dm(prompt);
  // The wait screen receives the data module's progress until run clears the sink just before
  // returning, ahead of both objects being destroyed.
  TfrmAguarde aguarde;
  dm.setProgressSink(&aguarde);
  installHooks(dm);
  int signalCode = 0;
  // A repeated signal is ignored once ending is set. The first signal sets the exit code; for
  // example, SIGTERM (15) gives 143.
  QObject::connect(&watch, &TerminationWatch::requested, &app, [&dm, &signalCode](int number) {
    if (ending()) return;
    signalCode = 128 + number;
    endNow(dm, signalCode);
    // A step that starts a loop of its own after this (a question shown once a dialog closed)
    // is not waited for: the database is already closed.
    QTimer::singleShot(3000, [code = signalCode] { ::_exit(code); });
  });
  // Only when app is a VestraApplication are its errors routed through this prompt.
  if (auto* vestra = dynamic_cast<VestraApplication*>(&app))
    vestra->showError = [&prompt](const QString& text) { prompt.error(text); };

  std::unique_ptr<TfrmMainVESTRA> main;
  int code = 0;
  try {
    main = start(dm);
    // exec is skipped when a signal arrived during start, since exit() does nothing before a loop
    // is running.
    if (main && !ending()) code = app.exec();
  } catch (...) {
    // What the start-up could not handle is shown, and the program closes cleanly.
    const QString text = VestraApplication::messageOf(std::current_exception());
    // Nothing is shown once ending is set, because the dialogs were just rejected and the program
    // is stopping.
    if (!text.isEmpty() && !ending()) prompt.error(text);
    code = 1;
  }
  // The main window is destroyed before the database closes, so its screens go away while the
  // connection still exists.
  main.reset();
  dm.db().close();
  dm.setProgressSink(nullptr);
  // A signal's code takes precedence over the event loop's own return value.
  return ending() ? signalCode : code;
}

}  // namespace Startup
