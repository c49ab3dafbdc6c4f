#include "registers/RegisterHooks.h"

#include <QMdiArea>
#include <QPointer>

#include "core/ui/TfrmAnimate.h"
#include "core/ui/TfrmSombra.h"

std::function<void()> RegisterHooks::showShade;
std::function<void(QWidget*)> RegisterHooks::releaseShade;
std::function<void(const QString&)> RegisterHooks::showWait;
std::function<void()> RegisterHooks::closeWait;
std::function<QRect()> RegisterHooks::clientArea;

WaitScope::WaitScope(const QString& message) {
  if (RegisterHooks::showWait) RegisterHooks::showWait(message);
}

WaitScope::~WaitScope() {
  if (RegisterHooks::closeWait) RegisterHooks::closeWait();
}

void RegisterHooks::install(QWidget* mainWindow) {
  QPointer<QWidget> main(mainWindow);
  showShade = [main] { TfrmSombra::showOver(main); };
  releaseShade = [](QWidget* activeAgain) { TfrmSombra::maintenanceDialogDestroyed(activeAgain); };
  showWait = [](const QString& message) { TfrmAnimate::showMessage(message); };
  closeWait = [] { TfrmAnimate::closeWindow(); };
  clientArea = [main]() -> QRect {
    if (!main) return {};
    const auto* area = main->findChild<QMdiArea*>();
    const QWidget* client = area ? area->viewport() : main.data();
    return {client->mapToGlobal(QPoint(0, 0)), client->size()};
  };
}
