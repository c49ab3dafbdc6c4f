/*
 * Keeps at most one translucent black child widget over a window's client area, tracked by a
 * function-local QPointer that turns null when the widget is deleted. showOver creates it over the
 * first window it is given, then refits and raises it on each call; hideShade closes and deletes
 * it. An event filter on the parent refits it on resizes and layout changes. Maintenance dialogs
 * are recognised by a dynamic property or by inheriting TdlgCadastro. The shade is hidden when a
 * destroyed dialog hands activation to a window that is not one of them.
 */
#include "core/ui/TfrmSombra.h"

#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>

namespace {
QPointer<TfrmSombra>& shade() {
  static QPointer<TfrmSombra> instance;
  return instance;
}

const char* const kMaintenanceProperty = "maintenanceDialog";
}  // namespace

// A child of the window rather than a window of its own, so it follows the window on every
// platform (some cannot place top-level windows) and stays beneath the dialogs.
TfrmSombra::TfrmSombra(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("frmSombra"));
  setAttribute(Qt::WA_DeleteOnClose);
  // No system background is drawn beneath it, so the translucent fill in paintEvent lets the
  // window show through.
  setAttribute(Qt::WA_NoSystemBackground);
  window->installEventFilter(this);
  fit();
}

TfrmSombra* TfrmSombra::showOver(QWidget* window) {
  if (!window) return nullptr;
  // A later call with another window reuses the existing shade, which stays on its first parent.
  if (!shade()) shade() = new TfrmSombra(window);
  shade()->fit();
  shade()->show();
  shade()->raise();
  return shade();
}

void TfrmSombra::hideShade() {
  if (shade()) {
    shade()->close();
    delete shade().data();
  }
}

TfrmSombra* TfrmSombra::current() { return shade(); }

void TfrmSombra::markMaintenanceDialog(QWidget* dialog) {
  dialog->setProperty(kMaintenanceProperty, true);
}

bool TfrmSombra::isMaintenanceDialog(const QWidget* window) {
  return window &&
         (window->property(kMaintenanceProperty).toBool() || window->inherits("TdlgCadastro"));
}

void TfrmSombra::maintenanceDialogDestroyed(const QWidget* activeAgain) {
  if (!isMaintenanceDialog(activeAgain)) hideShade();
}

void TfrmSombra::fit() {
  QWidget* window = parentWidget();
  const auto* main = qobject_cast<QMainWindow*>(window);
  // Uses the central widget's geometry, without menus, tool bars or status bar, when there is one;
  // otherwise the whole window.
  setGeometry(main && main->centralWidget() ? main->centralWidget()->geometry() : window->rect());
}

bool TfrmSombra::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
    fit();
  // Returns false so the window still handles its own resize and layout events.
  return false;
}

void TfrmSombra::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), QColor(0, 0, 0, kOpacity));
}
