/*
 * Builds the main window from the MainCommands tables. Menus, actions and side-bar buttons are
 * created once, and each action routes its trigger through runCommand to a handler looked up by
 * objectName. setCommand can therefore attach or replace behaviour later and enable the action,
 * which also enables its side-bar button. showChild keeps one MDI subwindow per key in a map of
 * guarded pointers and puts keyboard focus back after one closes. A four-panel status bar is
 * redrawn from the login, the engine version and the latest status tip, and each activation
 * refreshes the caption and runs the pending schema upgrade at most once per window.
 */
#include "app/TfrmMainVESTRA.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include "app/HelpKeyHook.h"
#include "app/MainCommands.h"
#include "app/SideBar.h"
#include "app/WorkArea.h"
#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/db/SchemaUpgrade.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/CollapsibleSplitter.h"

namespace {
const QString kCaption = QStringLiteral("VESTRA");
// Widths in pixels of the four status panels. The last value is only a minimum, so that panel can
// stretch to the right edge.
constexpr int kPanelWidths[] = {150, 400, 45, 50};
}  // namespace

TfrmMainVESTRA::TfrmMainVESTRA(TmodVESTRA& dm, QWidget* parent)
    : QMainWindow(parent), m_dm(dm), m_hint(kCaption) {
  setObjectName(QStringLiteral("frmMainVESTRA"));
  setWindowTitle(kCaption);
  setProperty("helpContext", 18);
  setAttribute(Qt::WA_AlwaysShowToolTips);
  resize(1024, 700);
  setWindowState(Qt::WindowMaximized);

  m_sideBar = new SideBar(this);
  m_area = new WorkArea(this);
  m_splitter = new CollapsibleSplitter(this);
  m_splitter->setObjectName(QStringLiteral("splPrincipal"));
  m_splitter->addWidget(m_sideBar);
  m_splitter->addWidget(m_area);
  m_splitter->setStretchFactor(0, 0);
  m_splitter->setStretchFactor(1, 1);
  m_splitter->setHint(QStringLiteral("Clique para ter mais espaço na área de trabalho"));
  setCentralWidget(m_splitter);
  connect(m_splitter, &CollapsibleSplitter::moved, this, &TfrmMainVESTRA::fitActiveChild);

  createCommands();
  createSideBar();
  createStatusBar();
  // The code and name panels of the status bar follow every login change.
  connect(&m_dm, &TmodVESTRA::loginChanged, this, &TfrmMainVESTRA::refreshStatusBar);
  HelpKeyHook::install();
}

// --- commands --------------------------------------------------------------------------

void TfrmMainVESTRA::createCommands() {
  // Menus of the bar go there at once; a submenu joins its menu where its first command
  // comes, so the table's order is the order shown.
  QHash<QString, QString> parentOf;
  for (const MainCommands::Menu& m : MainCommands::menus()) {
    auto* created = new QMenu(m.caption, this);
    created->setObjectName(m.objectName);
    m_menus.insert(m.objectName, created);
    // parentOf keeps each menu's parent name for the command loop below.
    parentOf.insert(m.objectName, m.parent);
    if (m.parent.isEmpty()) menuBar()->addMenu(created);
  }

  for (const MainCommands::Command& c : MainCommands::commands()) {
    auto* action = new QAction(c.caption, this);
    action->setObjectName(c.objectName);
    action->setShortcut(c.shortcut);
    // A command not marked builtIn starts disabled, and so does its side-bar button, until
    // setCommand installs a handler.
    action->setEnabled(c.builtIn);
    m_actions.insert(c.objectName, action);
    // Also added to the window itself, so its shortcut works even for a side-bar-only command that
    // sits in no menu.
    addAction(action);
    // The lambda captures the name, not the handler, so a handler replaced later by setCommand is
    // the one that runs.
    connect(action, &QAction::triggered, this, [this, name = c.objectName] { runCommand(name); });
    if (c.menu == MainCommands::kSideBarOnly) continue;
    if (c.menu.isEmpty()) {
      menuBar()->addAction(action);
      continue;
    }
    QMenu* target = m_menus.value(c.menu);
    const QString parent = parentOf.value(c.menu);
    // The submenu's own action has no associated objects until it has been added somewhere, which
    // marks this as the submenu's first command.
    if (!parent.isEmpty() && target->menuAction()->associatedObjects().isEmpty())
      m_menus.value(parent)->addMenu(target);
    target->addAction(action);
  }

  m_handlers.insert(QStringLiteral("actLogoff"), [this] { logoff(); });
  m_handlers.insert(QStringLiteral("actSair"), [this] { close(); });
  m_handlers.insert(QStringLiteral("actAjuda"), [this] {
    QWidget* active = QApplication::activeWindow();
    HelpKeyHook::openFor(active ? active : this);
  });
  m_handlers.insert(QStringLiteral("actConfigura"), [this] {
    if (m_dm.onConfigure) m_dm.onConfigure();
  });
  // Hidden from the start; FormActivate shows it only when the body's name contains TRUV.
  m_actions.value(QStringLiteral("actImportaExportaTRUV"))->setVisible(false);
}

void TfrmMainVESTRA::createSideBar() {
  for (const MainCommands::SideGroup& g : MainCommands::sideGroups())
    m_sideBar->addGroup(g.objectName, g.caption, g.expanded);
  for (const MainCommands::SideItem& i : MainCommands::sideItems()) {
    QPushButton* button = m_sideBar->addItem(i.group, i.objectName, i.caption);
    // A side item that names a popup menu opens that menu; otherwise it mirrors a command's
    // action.
    if (QMenu* popup = m_menus.value(i.popup)) {
      button->setMenu(popup);
      continue;
    }
    QAction* action = m_actions.value(i.command);
    Q_ASSERT_X(action, "TfrmMainVESTRA", qPrintable(i.command));
    // The button copies the action's enabled state now and follows later changes. A click triggers
    // the action, so the button runs the same handler as the menu entry.
    button->setEnabled(action->isEnabled());
    connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
  }
  m_sideBar->fitWidthToItems();
}

void TfrmMainVESTRA::setCommand(const QString& objectName, std::function<void()> handler) {
  QAction* action = m_actions.value(objectName);
  Q_ASSERT_X(action, "TfrmMainVESTRA::setCommand", qPrintable(objectName));
  // In a release build the assertion is compiled out, and an unknown name is simply ignored.
  if (!action) return;
  // Inserting replaces any earlier handler, including the ones createCommands sets for built-in
  // commands.
  m_handlers.insert(objectName, std::move(handler));
  action->setEnabled(true);
}

QAction* TfrmMainVESTRA::command(const QString& objectName) const {
  return m_actions.value(objectName);
}

QMenu* TfrmMainVESTRA::menu(const QString& objectName) const { return m_menus.value(objectName); }

void TfrmMainVESTRA::runCommand(const QString& objectName) {
  const std::function<void()> handler = m_handlers.value(objectName);
  // A command without a handler does nothing; a handler that exists runs under runGuarded with the
  // data module's prompt.
  if (handler) runGuarded(m_dm.prompt(), handler);
}

// --- child windows ---------------------------------------------------------------------

QWidget* TfrmMainVESTRA::showChild(const QString& key, const std::function<QWidget*()>& create) {
  QMdiSubWindow* open = m_children.value(key);
  // open is null once the frame is destroyed. A frame with no widget also counts as closed, so
  // either case builds a new child.
  if (open && open->widget()) {
    if (open->isMinimized()) open->showNormal();
    m_area->setActiveSubWindow(open);
    open->raise();
    return open->widget();
  }
  // Where the keyboard was (the side-bar command, usually): it goes back there when the
  // window closes and no other one takes it.
  QPointer<QWidget> origem = QApplication::focusWidget();
  QWidget* widget = create();
  // A null result from create leaves nothing open and nothing recorded.
  if (!widget) return nullptr;
  // The list shows its caption in its own title band: no caption bar around it.
  QMdiSubWindow* sub = m_area->addSubWindow(widget, Qt::SubWindow | Qt::FramelessWindowHint);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  m_children.insert(key, sub);  // a guarded pointer: cleared when the child goes
  // A list that closes itself takes its frame along (queued: the frame may be the one
  // deleting it).
  connect(widget, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
  connect(sub, &QObject::destroyed, this, [this, origem] {
    // A zero timer defers the check until focus has settled after the frame is gone. Focus returns
    // to origem only when no subwindow is active, no visible widget holds focus, and origem still
    // exists, is visible and is enabled.
    QTimer::singleShot(0, this, [this, origem] {
      const QWidget* foco = QApplication::focusWidget();
      if (m_area->activeSubWindow() || (foco && foco->isVisible()) || !origem ||
          !origem->isVisible() || !origem->isEnabled())
        return;
      origem->setFocus(Qt::OtherFocusReason);
    });
  });
  sub->resize(m_area->childSize());
  sub->move(0, 0);
  sub->show();
  m_area->setActiveSubWindow(sub);
  return widget;
}

QWidget* TfrmMainVESTRA::child(const QString& key) const {
  const QMdiSubWindow* sub = m_children.value(key);
  return sub ? sub->widget() : nullptr;
}

void TfrmMainVESTRA::fitActiveChild() {
  QMdiSubWindow* sub = m_area->activeSubWindow();
  // Only a child narrower than the viewport is refitted, so one the user made wider stays as it
  // is; its vertical position is kept.
  if (!sub || sub->width() >= m_area->viewport()->width()) return;
  sub->resize(m_area->childSize());
  sub->move(0, sub->y());
}

// --- status bar ------------------------------------------------------------------------

QString TfrmMainVESTRA::versionText() {
  QStringList parts = QStringLiteral(VESTRA_VERSION).split(QLatin1Char('.'));
  while (parts.size() < 4) parts << QStringLiteral("0");
  return parts.mid(0, 4).join(QLatin1Char('.'));
}

QString TfrmMainVESTRA::engineText(const QString& version) {
  // Major and minor only: "3.0.11" is shown as Firebird 3.0.
  const QStringList parts = version.split(QLatin1Char('.'));
  // A version without a dot is shown whole, and an empty one gives the text without a number.
  const QString shown = parts.size() >= 2 ? parts[0] + QLatin1Char('.') + parts[1] : version;
  return shown.isEmpty() ? QStringLiteral("Utilizando Firebird")
                         : QStringLiteral("Utilizando Firebird ") + shown;
}

void TfrmMainVESTRA::createStatusBar() {
  // The connection stays the same for the whole run: asked once.
  m_engine = engineText(m_dm.db().engineVersion());
  statusBar()->setObjectName(QStringLiteral("stbPrincipal"));
  statusBar()->setSizeGripEnabled(false);
  for (int i = 0; i < 4; ++i) {
    auto* panel = new QLabel(statusBar());
    panel->setObjectName(QStringLiteral("stbPainel%1").arg(i));
    // The last panel reaches the right edge, as a status bar's last panel does.
    const bool last = i == 3;
    if (last)
      panel->setMinimumWidth(kPanelWidths[i]);
    else
      panel->setFixedWidth(kPanelWidths[i]);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // Only the last panel gets stretch 1, so it takes the remaining width.
    statusBar()->addWidget(panel, last ? 1 : 0);
    m_panels << panel;
  }
  refreshStatusBar();
}

QString TfrmMainVESTRA::panelText(int panel) const {
  switch (panel) {
    case 0:
      return QStringLiteral("VESTRA ® ") + versionText();
    case 1:
      // Shows the latest status tip. An empty tip, as sent when the pointer leaves an item, falls
      // back to the engine text.
      return m_hint.isEmpty() ? m_engine : m_hint;
    case 2:
      // Zero-padded to four digits: code 7 shows as 0007, and a longer code is not cut.
      return QStringLiteral("%1").arg(m_dm.login.codigoEquipeApoio, 4, 10, QLatin1Char('0'));
    case 3:
      return m_dm.login.nomeEquipeApoio;
  }
  // Any panel number outside 0 to 3 gives an empty string.
  return QString();
}

void TfrmMainVESTRA::refreshStatusBar() {
  for (int i = 0; i < m_panels.size(); ++i) m_panels[i]->setText(panelText(i));
}

// --- activation, log-off, closing --------------------------------------------------------

bool TfrmMainVESTRA::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      // The hint goes to its own panel instead of covering the status bar.
      m_hint = static_cast<QStatusTipEvent*>(event)->tip();
      refreshStatusBar();
      return true;
    case QEvent::WindowActivate: {
      // The base class handles activation first, so FormActivate runs after Qt's standard
      // activation handling.
      const bool handled = QMainWindow::event(event);
      FormActivate();
      return handled;
    }
    default:
      return QMainWindow::event(event);
  }
}

void TfrmMainVESTRA::showCaption() {
  setWindowTitle(QStringLiteral("VESTRA - ") + m_dm.login.nomeOrgao);
}

void TfrmMainVESTRA::FormActivate() {
  showCaption();
  m_actions.value(QStringLiteral("actImportaExportaTRUV"))
      ->setVisible(m_dm.login.nomeOrgao.contains(QStringLiteral("TRUV")));
  runPendingUpgrade();
}

void TfrmMainVESTRA::runPendingUpgrade() {
  const UpgradeFlags& f = m_dm.flags;
  if (m_upgradeRan || !(f.ammMissing || f.grupoMissing || f.subgrupoMissing)) return;
  // Set before anything is shown: the message box itself deactivates and reactivates us.
  m_upgradeRan = true;
  if (f.ammMissing)
    m_dm.prompt().inform(QStringLiteral(
        "O módulo para exportação do SIM-AM não foi encontrado para esta versão do VESTRA!\r"
        "Será criada a estrutura de arquivos."));
  runGuarded(m_dm.prompt(), [this] { SchemaUpgrade::activationPart(m_dm); });
}

void TfrmMainVESTRA::logoff() {
  // When the data module's onLogin hook is set, it replaces the built-in re-login with the current
  // team and body codes. The caption changes only on success, but the status bar is refreshed
  // either way.
  const bool ok = m_dm.onLogin ? m_dm.onLogin()
                               : m_dm.loginAs(m_dm.login.codigoEquipeApoio, m_dm.login.codigoOrgao);
  if (ok) showCaption();
  refreshStatusBar();
}

void TfrmMainVESTRA::closeEvent(QCloseEvent* event) {
  // Every path to closing, the Sair command included, asks for confirmation, and a refusal keeps
  // the window open.
  if (m_dm.prompt().confirm(QStringLiteral("Fechar o sistema?")))
    event->accept();
  else
    event->ignore();
}
