#include "app/HelpKeyHook.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include "core/db/ProgramDir.h"

namespace {
HelpKeyHook::Opener& opener() {
  static HelpKeyHook::Opener open;
  return open;
}

bool isHelpKey(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier;
}

// The pages ship with the program: beside it in the build folder, in share/vestra/help when
// installed (/usr/bin/vestra, /usr/share/vestra/help). A home of its own (--home) may carry
// its own copy.
QString helpFolder() {
  const QString inHome = ProgramDir::file(QStringLiteral("help"));
  if (QFileInfo(inHome).isDir()) return inHome;
  const QString exeDir = QCoreApplication::applicationDirPath();
  const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/../share/vestra/help"));
  if (!QFileInfo(exeDir + QStringLiteral("/help")).isDir() && QFileInfo(installed).isDir())
    return installed;
  return exeDir + QStringLiteral("/help");
}
}  // namespace

void HelpKeyHook::install() {
  static QPointer<HelpKeyHook> hook;
  if (hook) return;
  hook = new HelpKeyHook(qApp);
  qApp->installEventFilter(hook);
}

void HelpKeyHook::setOpener(Opener open) { opener() = std::move(open); }

int HelpKeyHook::contextOf(const QWidget* window) {
  return window ? window->property("helpContext").toInt() : 0;
}

QUrl HelpKeyHook::urlFor(int context) {
  return QUrl::fromLocalFile(
      QDir::cleanPath(helpFolder() + QStringLiteral("/%1.html").arg(context)));
}

bool HelpKeyHook::openFor(const QWidget* window) {
  if (qobject_cast<const QMessageBox*>(window)) return false;
  const QUrl url = urlFor(contextOf(window));
  if (opener())
    opener()(url);
  else
    QDesktopServices::openUrl(url);
  return true;
}

bool HelpKeyHook::eventFilter(QObject* watched, QEvent* event) {
  if (!isHelpKey(event) || !watched->isWidgetType()) return false;
  QWidget* active = QApplication::activeWindow();
  if (!active) return false;
  // Taking the override keeps the F1 shown on the help command from firing a second time.
  event->accept();
  if (event->type() == QEvent::KeyPress) openFor(active);
  return true;
}
