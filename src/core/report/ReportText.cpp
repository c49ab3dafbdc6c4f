#include "core/report/ReportText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace {
constexpr double kDpi = 1200;
constexpr double kMmPerInch = 25.4;

const QImage& device() {
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = qRound(kDpi / kMmPerInch * 1000);
    i.setDotsPerMeterX(dotsPerMeter);
    i.setDotsPerMeterY(dotsPerMeter);
    return i;
  }();
  return image;
}

// What the layout needs of a font, worked out once per font: a report sets a handful of fonts
// on tens of thousands of texts.
struct Medidas {
  double lineSpacing;  // device pixels
  double maxWidth;     // the widest character's advance
};
const Medidas& medidas(const QFont& font) {
  static QList<QPair<QFont, Medidas>> cache;
  for (const auto& [f, m] : cache)
    if (f == font) return m;
  const QFontMetricsF metrics(font, &device());
  cache.append({font, {metrics.lineSpacing(), metrics.maxWidth()}});
  return cache.last().second;
}

QString chopTrailingBlanks(QString line) {
  while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
  return line;
}
}  // namespace

ReportText::Block ReportText::lay(const QString& text, const QFont& font, double width, bool wrap) {
  Block block;
  const Medidas& m = medidas(font);
  block.lineHeight = m.lineSpacing * kMmPerInch / kDpi;
  const double widthPx = width * kDpi / kMmPerInch;
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
  for (const QString& paragraph : paragraphs) {
    // A paragraph fits for sure when it would even if each of its characters were the font's
    // widest: then it is one line, and nothing needs to be measured.
    const bool fitsForSure = m.maxWidth > 0 && m.maxWidth * paragraph.size() <= widthPx;
    if (!wrap || paragraph.isEmpty()) {
      block.lines << paragraph;
      block.fits = block.fits && (paragraph.isEmpty() || fitsForSure);
      continue;
    }
    if (fitsForSure) {
      block.lines << chopTrailingBlanks(paragraph);
      continue;
    }
    QTextLayout layout(paragraph, font, &device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(widthPx);
      block.fits = block.fits && line.naturalTextWidth() <= widthPx;
      block.lines << chopTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
  }
  return block;
}
