/*
 * A work area that paints its own background. It fills the viewport with a vertical blue gradient,
 * then either stretches logo.bmp from the program folder over the whole area or, when that picture
 * did not load, draws a faint centred title.
 */
#include "app/WorkArea.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/db/ProgramDir.h"

WorkArea::WorkArea(QWidget* parent) : QMdiArea(parent) {
  setObjectName(QStringLiteral("mdiPrincipal"));
  m_logo.load(ProgramDir::file(QStringLiteral("logo.bmp")));
}

QSize WorkArea::childSize() const {
  const QSize picture = viewport()->size();
  // qMax keeps the size from going negative: a 3x3 viewport gives 0x0 rather than -2x-2.
  return {qMax(0, picture.width() - 5), qMax(0, picture.height() - 5)};
}

void WorkArea::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QRect area = viewport()->rect();
  QLinearGradient fill(area.topLeft(), area.bottomLeft());
  fill.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
  fill.setColorAt(1, QColor(0x0b, 0x1f, 0x33));
  p.fillRect(area, fill);
  if (!m_logo.isNull()) {
    // The picture is scaled to the whole viewport rect, so its aspect ratio follows the window.
    p.drawPixmap(area, m_logo);
    return;
  }
  QFont font = p.font();
  // The title grows with the height: a 600-pixel area gives 60 points, and anything under 120
  // pixels stays at 12.
  font.setPointSize(qMax(12, area.height() / 10));
  font.setBold(true);
  p.setFont(font);
  // An alpha of 60 out of 255 keeps the white text faint over the gradient.
  p.setPen(QColor(255, 255, 255, 60));
  p.drawText(area, Qt::AlignCenter, QStringLiteral("VESTRA"));
}
