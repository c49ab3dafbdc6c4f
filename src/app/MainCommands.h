#pragma once
#include <QKeySequence>
#include <QList>
#include <QString>

// The main window's commands as data: the window builds its menu bar and side bar from these
// tables, and a screen is hooked to a command by its objectName (TfrmMainVESTRA::setCommand).
namespace MainCommands {

struct Menu {
  QString objectName;
  QString caption;
  QString parent;  // objectName of the enclosing menu; empty = on the menu bar
};

struct Command {
  QString objectName;
  QString caption;
  QString menu;  // objectName of its menu; empty = on the menu bar itself; "-" = side bar only
  QKeySequence shortcut;
  bool builtIn;  // handled by the main window itself; the others wait for setCommand
};

struct SideGroup {
  QString objectName;
  QString caption;
  bool expanded;
};

struct SideItem {
  QString objectName;
  QString group;
  QString caption;
  QString command;  // objectName of the command it runs
  QString popup;    // or the menu it drops down
};

inline const QString kSideBarOnly = QStringLiteral("-");

const QList<Menu>& menus();
const QList<Command>& commands();
const QList<SideGroup>& sideGroups();
const QList<SideItem>& sideItems();

}  // namespace MainCommands
