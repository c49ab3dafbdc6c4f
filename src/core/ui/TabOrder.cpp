/*
 * Builds a tab order that follows how a form is laid out. Widgets are collected depth first: each
 * layout's items in reading order, grid cells by row and then column, reversed box layouts
 * flipped, and then any children placed outside a layout. A seen set keeps each widget once and
 * stops the walk at child windows. followLayout chains the list with setTabOrder, and
 * firstEditable picks the first input in it that is enabled and visible.
 */
#include "core/ui/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QStackedLayout>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace {

// A widget that hands its focus to a proxy is left out of the list.
bool takesTab(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

// Declared ahead because addLayout and addWidget call each other.
void addWidget(QWidget* w, QList<QWidget*>& out, QSet<QWidget*>& seen);

// The items of a layout in the order the eye reads them.
QList<QLayoutItem*> readingOrder(QLayout* layout) {
  QList<QLayoutItem*> items;
  for (int i = 0; i < layout->count(); ++i) items << layout->itemAt(i);
  // A grid's items are re-sorted by (row, column), so an item added at (1,0) before one at (0,1)
  // comes after it. stable_sort keeps items in the same cell in the order they were added.
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    QList<QPair<QPair<int, int>, QLayoutItem*>> placed;
    for (int i = 0; i < grid->count(); ++i) {
      int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
      grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
      placed.append({{row, column}, grid->itemAt(i)});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (const auto& p : placed) items << p.second;
  } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
    // Right-to-left and bottom-to-top boxes are reversed so that their items read from the start.
    if (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)
      std::reverse(items.begin(), items.end());
  }
  return items;
}

void addLayout(QLayout* layout, QList<QWidget*>& out, QSet<QWidget*>& seen) {
  for (QLayoutItem* item : readingOrder(layout)) {
    if (QWidget* w = item->widget())
      addWidget(w, out, seen);
    else if (QLayout* inner = item->layout())
      addLayout(inner, out, seen);
  }
}

void addWidget(QWidget* w, QList<QWidget*>& out, QSet<QWidget*>& seen) {
  // Windows such as child dialogs have their own tab chain and are skipped. A widget already
  // reached through a layout is not added again when its parent's children are scanned.
  if (seen.contains(w) || w->isWindow()) return;
  seen.insert(w);
  if (takesTab(w)) out << w;
  if (w->layout()) addLayout(w->layout(), out, seen);
  // Children placed by hand, outside any layout, follow in the order they were made.
  for (QObject* o : w->children())
    if (auto* child = qobject_cast<QWidget*>(o)) addWidget(child, out, seen);
}

}  // namespace

namespace TabOrder {

QList<QWidget*> inLayoutOrder(QWidget* root) {
  QList<QWidget*> out;
  QSet<QWidget*> seen;
  // The root is marked as seen so that it never lists itself.
  seen.insert(root);
  if (root->layout()) addLayout(root->layout(), out, seen);
  for (QObject* o : root->children())
    if (auto* child = qobject_cast<QWidget*>(o)) addWidget(child, out, seen);
  return out;
}

void followLayout(QWidget* root) {
  const QList<QWidget*> order = inLayoutOrder(root);
  // Each widget is linked to the next one; with fewer than two widgets nothing changes.
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool isEditable(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QTextEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return !e->isReadOnly();
  // Any other widget, plain buttons included, never counts as editable.
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w) ||
         qobject_cast<const QRadioButton*>(w);
}

QWidget* firstEditable(QWidget* root) {
  for (QWidget* w : inLayoutOrder(root))
    if (isEditable(w) && w->isEnabled() && w->isVisibleTo(root->window())) return w;
  return nullptr;
}

}  // namespace TabOrder
