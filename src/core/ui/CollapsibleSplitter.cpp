/*
 * A horizontal splitter whose custom handles draw a dotted grip and turn a click without a drag
 * into toggle. toggle collapses the first pane to zero or restores the width it had. createHandle
 * gives each new handle the current hint, and setHint updates the handles already made.
 */
#include "core/ui/CollapsibleSplitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
class Handle : public QSplitterHandle {
 public:
  Handle(Qt::Orientation o, CollapsibleSplitter* parent) : QSplitterHandle(o, parent) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    m_pressAt = e->position().toPoint();
    QSplitterHandle::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QSplitterHandle::mouseReleaseEvent(e);
    // A press and release less than 3 pixels apart, by Manhattan distance, count as a click; the
    // base class still handles the drag itself.
    if (e->button() == Qt::LeftButton &&
        (e->position().toPoint() - m_pressAt).manhattanLength() < 3)
      static_cast<CollapsibleSplitter*>(splitter())->toggle();
  }
  void paintEvent(QPaintEvent* e) override {
    QSplitterHandle::paintEvent(e);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    const int mid = height() / 2;
    // Seven dots, four pixels apart, centred vertically on the handle.
    for (int y = mid - 12; y <= mid + 12; y += 4) p.drawPoint(width() / 2, y);
  }

 private:
  QPoint m_pressAt;
};
}  // namespace

CollapsibleSplitter::CollapsibleSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
  setHandleWidth(8);
  setChildrenCollapsible(true);
  connect(this, &QSplitter::splitterMoved, this, &CollapsibleSplitter::moved);
}

void CollapsibleSplitter::setHint(const QString& hint) {
  m_hint = hint;
  for (int i = 0; i < count(); ++i) {
    handle(i)->setToolTip(hint);
    handle(i)->setStatusTip(hint);
  }
}

QSplitterHandle* CollapsibleSplitter::createHandle() {
  auto* h = new Handle(orientation(), this);
  h->setToolTip(m_hint);
  h->setStatusTip(m_hint);
  return h;
}

bool CollapsibleSplitter::isCollapsed() const { return !sizes().isEmpty() && sizes().first() == 0; }

void CollapsibleSplitter::toggle() {
  QList<int> s = sizes();
  if (s.size() < 2) return;
  // Only the first two panes take part: the first pane's size moves to the second and back, and
  // their total is kept.
  const int total = s[0] + s[1];
  if (s[0] > 0) {
    m_openWidth = s[0];
    s = {0, total};
  } else {
    // Reopening uses the width saved at the last collapse, or the pane's size hint if toggle never
    // collapsed it; the second pane gets what is left, never below zero. With a total of 500 and a
    // saved width of 180, the sizes become 180 and 320.
    const int open = m_openWidth > 0 ? m_openWidth : widget(0)->sizeHint().width();
    s = {open, qMax(0, total - open)};
  }
  setSizes(s);
  // Emitted here because setSizes does not raise splitterMoved, which comes only from a drag.
  emit moved();
}
