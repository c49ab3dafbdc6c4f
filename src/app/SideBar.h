#pragma once
#include <QScrollArea>

class QPushButton;
class QToolButton;
class QVBoxLayout;

// The main window's side bar: groups of commands, each behind a header that collapses it.
class SideBar : public QScrollArea {
  Q_OBJECT

 public:
  explicit SideBar(QWidget* parent = nullptr);

  // The header button is named after the group; its items live in a panel "<name>Itens".
  QToolButton* addGroup(const QString& objectName, const QString& caption, bool expanded);
  QPushButton* addItem(const QString& groupName, const QString& objectName, const QString& caption);
  bool isExpanded(const QString& groupName) const;
  void setExpanded(const QString& groupName, bool expanded);
  // Wide enough for the longest caption, collapsed groups included.
  void fitWidthToItems();

 private:
  QWidget* panel(const QString& groupName) const;
  QVBoxLayout* m_layout;
};
