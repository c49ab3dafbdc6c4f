#pragma once
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class CollapsibleSplitter;
class SideBar;
class TmodVESTRA;
class WorkArea;

// The main window: menu bar, side bar and work area in which the register lists open as
// child windows. Commands are named by objectName (see MainCommands); those whose screens
// are built elsewhere stay disabled until setCommand hooks them up.
class TfrmMainVESTRA : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfrmMainVESTRA(TmodVESTRA& dm, QWidget* parent = nullptr);

  // Enables the command's menu entry and side-bar item and makes both run the handler.
  void setCommand(const QString& objectName, std::function<void()> handler);
  QAction* command(const QString& objectName) const;
  QMenu* menu(const QString& objectName) const;
  SideBar* sideBar() const { return m_sideBar; }
  CollapsibleSplitter* splitter() const { return m_splitter; }
  WorkArea* workArea() const { return m_area; }

  // Opens a child window at most once: the first call creates it (sized to the picture less
  // 5 pixels, at the top-left corner); later calls bring the open one to the front. The key is
  // forgotten when the child is closed.
  QWidget* showChild(const QString& key, const std::function<QWidget*()>& create);
  QWidget* child(const QString& key) const;

  // The program's version as major.minor.release.build.
  static QString versionText();
  // The status bar's text for the engine in use, from its version ("3.0.11": Firebird 3.0).
  static QString engineText(const QString& version);
  QString panelText(int panel) const;

 public slots:
  // Runs on every activation: caption, TRUV command, and the upgrade steps left for it.
  void FormActivate();
  void logoff();
  void refreshStatusBar();
  // After the splitter moved: the active child takes the new width of the work area.
  void fitActiveChild();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createCommands();
  void createSideBar();
  void createStatusBar();
  void runCommand(const QString& objectName);
  void runPendingUpgrade();
  void showCaption();

  TmodVESTRA& m_dm;
  QHash<QString, QAction*> m_actions;
  QHash<QString, QMenu*> m_menus;
  QHash<QString, std::function<void()>> m_handlers;
  QHash<QString, QPointer<QMdiSubWindow>> m_children;
  QList<QLabel*> m_panels;
  SideBar* m_sideBar = nullptr;
  CollapsibleSplitter* m_splitter = nullptr;
  WorkArea* m_area = nullptr;
  QString m_hint;
  QString m_engine;
  bool m_upgradeRan = false;
};
