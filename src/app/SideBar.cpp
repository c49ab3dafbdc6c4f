/*
 * Builds a scrollable column of collapsible command groups. Each group is a checkable bold header
 * whose toggled signal shows or hides a panel and flips the header's arrow. The panel is named
 * after the group plus a suffix. Items are flat buttons placed in a group's panel, which is found
 * by name among the content widget's direct children, so a group must be added before its items.
 */
#include "app/SideBar.h"

#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kPanelSuffix = QStringLiteral("Itens");
}

SideBar::SideBar(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("sbrPrincipal"));
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(this);
  m_layout = new QVBoxLayout(content);
  m_layout->setContentsMargins(4, 4, 4, 4);
  m_layout->setSpacing(2);
  m_layout->addStretch();
  setWidget(content);
}

QToolButton* SideBar::addGroup(const QString& objectName, const QString& caption, bool expanded) {
  auto* header = new QToolButton(widget());
  header->setObjectName(objectName);
  header->setText(caption);
  header->setCheckable(true);
  header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont bold = header->font();
  bold.setBold(true);
  header->setFont(bold);

  auto* items = new QWidget(widget());
  items->setObjectName(objectName + kPanelSuffix);
  auto* itemsLayout = new QVBoxLayout(items);
  itemsLayout->setContentsMargins(12, 0, 0, 6);
  itemsLayout->setSpacing(0);

  connect(header, &QToolButton::toggled, items, [header, items](bool open) {
    items->setVisible(open);
    header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  });
  // The stretch always stays last, so count()-1 is its index. With one group the layout holds
  // header, panel and stretch, so the next header goes at 2 and its panel at 3.
  const int at = m_layout->count() - 1;  // before the stretch
  m_layout->insertWidget(at, header);
  m_layout->insertWidget(at + 1, items);
  // A new header starts unchecked, so setChecked(false) emits no toggled signal. The next two
  // lines set the panel and the arrow for that case.
  header->setChecked(expanded);
  items->setVisible(expanded);
  header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
  return header;
}

QPushButton* SideBar::addItem(const QString& groupName, const QString& objectName,
                              const QString& caption) {
  QWidget* items = panel(groupName);
  Q_ASSERT_X(items, "SideBar::addItem", qPrintable(groupName));
  // Tab goes from a header through its own commands before the next header.
  QWidget* previous = items->layout()->count() > 0
                          ? items->layout()->itemAt(items->layout()->count() - 1)->widget()
                          : widget()->findChild<QToolButton*>(groupName,
                                                              Qt::FindDirectChildrenOnly);
  auto* button = new QPushButton(caption, items);
  button->setObjectName(objectName);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  // A flat button shows no focus of its own: the one with the keyboard focus is highlighted.
  button->setStyleSheet(
      QStringLiteral("QPushButton { text-align: left; padding: 3px 6px; }"
                     "QPushButton:focus { border: 1px solid palette(highlight);"
                     " background-color: palette(midlight); }"));
  items->layout()->addWidget(button);
  // Chains the header, then each item in order, into the tab sequence.
  if (previous) QWidget::setTabOrder(previous, button);
  return button;
}

QWidget* SideBar::panel(const QString& groupName) const {
  return widget()->findChild<QWidget*>(groupName + kPanelSuffix, Qt::FindDirectChildrenOnly);
}

bool SideBar::isExpanded(const QString& groupName) const {
  const QWidget* items = panel(groupName);
  // isHidden tracks only an explicit hide, so this answers correctly even before the side bar is
  // shown. An unknown group name reads as collapsed.
  return items && !items->isHidden();
}

void SideBar::setExpanded(const QString& groupName, bool expanded) {
  if (auto* header = widget()->findChild<QToolButton*>(groupName, Qt::FindDirectChildrenOnly))
    header->setChecked(expanded);
}

void SideBar::fitWidthToItems() {
  int widest = 0;
  for (const QWidget* w : widget()->findChildren<QWidget*>())
    widest = qMax(widest, w->mapTo(widget(), QPoint(0, 0)).x() + w->sizeHint().width());
  // Adds the scroll bar's hinted width, both frame sides and 8 spare pixels, so a scroll bar that
  // appears later does not cover captions.
  setMinimumWidth(widest + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 8);
}
