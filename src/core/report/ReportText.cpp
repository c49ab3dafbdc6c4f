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

QString chopTrailingBlanks(QString line) {
  while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
  return line;
}
}  // namespace

ReportText::Block ReportText::lay(const QString& text, const QFont& font, double width, bool wrap) {
  Block block;
  block.lineHeight = QFontMetricsF(font, &device()).lineSpacing() * kMmPerInch / kDpi;
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
  for (const QString& paragraph : paragraphs) {
    if (!wrap || paragraph.isEmpty()) {
      block.lines << paragraph;
      continue;
    }
    QTextLayout layout(paragraph, font, &device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width * kDpi / kMmPerInch);
      block.lines << chopTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
  }
  return block;
}
