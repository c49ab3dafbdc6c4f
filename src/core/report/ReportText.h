#pragma once
#include <QFont>
#include <QStringList>

// Breaks texts into printed lines. Measured at a fixed high resolution so that the lines found
// here fit on a printer, in a PDF and in the preview alike.
class ReportText {
 public:
  struct Block {
    QStringList lines;
    double lineHeight = 0;  // mm
    bool fits = true;       // every line is known to fit in the width
    double height() const { return lineHeight * static_cast<double>(lines.size()); }
  };
  // Lines end at each line break; with wrap, long lines also break at the width (mm).
  static Block lay(const QString& text, const QFont& font, double width, bool wrap);
};
