#include "app/Startup.h"

#include <QApplication>

#include "app/SingleInstance.h"
#include "app/TdlgConfigura.h"
#include "app/TdlgPrimeiraExecucao.h"
#include "app/TfrmMainVESTRA.h"
#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/access/TdlgLogin.h"
#include "core/access/TdlgPregaoSenha.h"
#include "core/console/SqlConsole.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/QtPrompt.h"
#include "core/ui/TfrmAguarde.h"
#include "pregao/TbrwPregao.h"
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
      main.showChild(list,
                     [&dm, list]() -> QWidget* { return RegisterCatalogue::createList(list, dm); });
    });
  main.setCommand(QStringLiteral("actPregao"), [&main, &dm] {
    main.showChild(QStringLiteral("TbrwPregao"),
                   [&dm]() -> QWidget* { return new TbrwPregao(dm); });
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
