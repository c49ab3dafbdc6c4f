/*
 * Paints laid-out report pages onto any paged Qt device. Item rectangles in millimetres are scaled
 * by the device's logical DPI over 25.4, so at 600 dpi one millimetre is about 23.6 pixels. print
 * sets the whole-paper layout, opens one painter and calls paintPage for each page, starting a new
 * device page between pages. Both writePdf overloads wrap a QPdfWriter around a file or an I/O
 * device and pass it to print.
 */
#include "core/report/ReportRenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {
constexpr double kMmPerInch = 25.4;

// Scales the image to the largest size that fits the box at the same aspect ratio, anchored at the
// box's top left; an empty image size returns the box unchanged. A 200x100 image in a 50x50 box
// draws at 50x25.
QRectF fitted(const QRectF& box, const QSizeF& image) {
  if (image.isEmpty()) return box;
  const QSizeF size = image.scaled(box.size(), Qt::KeepAspectRatio);
  return QRectF(box.topLeft(), size);
}
}  // namespace

void ReportRenderer::paintPage(QPainter& painter, const ReportPage& page) {
  const double sx = painter.device()->logicalDpiX() / kMmPerInch;
  const double sy = painter.device()->logicalDpiY() / kMmPerInch;
  auto toDevice = [sx, sy](const QRectF& r) {
    return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
  };
  for (const ReportItem& item : page.items) {
    // Each item sets what it draws with; only a clip has to be undone after it (a clip costs a
    // PDF much: thousands of texts known to fit go without).
    const bool clip = item.kind == ReportItem::Kind::Text && item.clip;
    if (clip) painter.save();
    const QRectF r = toDevice(item.rect);
    switch (item.kind) {
      case ReportItem::Kind::Text: {
        painter.setFont(item.font);
        painter.setPen(item.color);
        // Texts stay inside their column, with room above and below for the glyphs.
        if (clip) painter.setClipRect(r.adjusted(0, -sy, 0, sy));
        // Lines stack down from the block's top. Centring or bottom alignment shifts that top, so
        // a 14-unit block centred in a 10-unit rect starts 2 units above the rect.
        const double lineHeight = item.lineHeight * sy;
        const double block = lineHeight * static_cast<double>(item.lines.size());
        double top = r.top();
        if (item.alignment & Qt::AlignVCenter)
          top += (r.height() - block) / 2;
        else if (item.alignment & Qt::AlignBottom)
          top += r.height() - block;
        // Each line is drawn in its own single-line rect, centred vertically in its line height,
        // and keeps only the item's horizontal alignment.
        const int flags = static_cast<int>(item.alignment & Qt::AlignHorizontal_Mask) |
                          Qt::AlignVCenter | Qt::TextSingleLine;
        for (int i = 0; i < item.lines.size(); ++i)
          painter.drawText(QRectF(r.left(), top + i * lineHeight, r.width(), lineHeight), flags,
                           item.lines.at(i));
        break;
      }
      case ReportItem::Kind::Line:
        // The pen width in millimetres becomes device pixels but is never under one pixel; flat
        // caps end the line exactly at its end points.
        painter.setPen(QPen(item.color, qMax(item.penWidth * sx, 1.0), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QLineF(r.topLeft(), r.bottomRight()));
        break;
      case ReportItem::Kind::Rect:
        // A rect with no pen width has no outline, and an invalid fill colour leaves it hollow.
        painter.setPen(item.penWidth > 0 ? QPen(item.color, item.penWidth * sx) : QPen(Qt::NoPen));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill, item.fillStyle)
                                             : QBrush(Qt::NoBrush));
        painter.drawRect(r);
        break;
      case ReportItem::Kind::Image:
        // Like the font and the pen, this hint is set without a save, so it stays set for the
        // items painted after it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(fitted(r, item.image.size()), item.image);
        break;
    }
    if (clip) painter.restore();
  }
}

bool ReportRenderer::print(const QList<ReportPage>& pages, const ReportPageSetup& setup,
                           QPagedPaintDevice& device) {
  if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
  device.setPageLayout(setup.pageLayout());
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int i = 0; i < pages.size(); ++i) {
    // A new page is started only between pages, so no blank page follows the last one.
    if (i > 0) device.newPage();
    paintPage(painter, pages.at(i));
  }
  return painter.end();
}

bool ReportRenderer::writePdf(const QList<ReportPage>& pages, const ReportPageSetup& setup,
                              const QString& path, const QString& title) {
  QPdfWriter writer(path);
  writer.setTitle(title);
  // Title and creator go into the PDF's metadata.
  writer.setCreator(QStringLiteral("VESTRA"));
  return print(pages, setup, writer);
}

bool ReportRenderer::writePdf(const QList<ReportPage>& pages, const ReportPageSetup& setup,
                              QIODevice& device, const QString& title) {
  QPdfWriter writer(&device);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("VESTRA"));
  return print(pages, setup, writer);
}
