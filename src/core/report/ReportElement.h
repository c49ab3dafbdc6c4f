#pragma once
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

class ReportContext;

// One thing a band draws, placed in millimetres from the band's top-left corner (the left
// margin). Built with the factories and adjusted with the setters, which chain:
//   ReportElement::dbText({0, 0, 30, 4.5}, "VALOR", "#,##0.00").setAlignment(Qt::AlignRight)
class ReportElement {
 public:
  enum class Kind { Label, DbText, Computed, Total, Line, Frame, Picture };
  using TextFunction = std::function<QString(const ReportContext&)>;

  static ReportElement label(const QRectF& rect, const QString& text);
  // A field of the current row (or a calculated field), written with a display pattern.
  static ReportElement dbText(const QRectF& rect, const QString& field, const QString& format = {});
  static ReportElement computed(const QRectF& rect, TextFunction function);
  // An aggregate of the layout: of the group whose band prints it, else of the report so far.
  static ReportElement total(const QRectF& rect, const QString& aggregate,
                             const QString& format = {});
  static ReportElement line(const QPointF& from, const QPointF& to, const QColor& color = Qt::black,
                            double width = 0.2);
  static ReportElement frame(const QRectF& rect, const QColor& color = Qt::black,
                             double width = 0.2, const QColor& fill = QColor());
  // Drawn inside the rectangle keeping its proportions.
  static ReportElement picture(const QRectF& rect, const QImage& image);

  ReportElement& setAlignment(Qt::Alignment alignment);
  ReportElement& setFont(const QString& family, double pointSize, bool bold = false);
  ReportElement& setFontSize(double pointSize);
  ReportElement& setBold(bool bold = true);
  ReportElement& setColor(const QColor& color);
  // A colour chosen per row (gains in green, losses in red).
  ReportElement& setColorRule(std::function<QColor(const ReportContext&)> rule);
  // A frame's filling chosen per row: colour and pattern (a hatched mark, a solid one).
  ReportElement& setFillRule(std::function<QBrush(const ReportContext&)> rule);
  ReportElement& setFillStyle(Qt::BrushStyle style);
  // Long text breaks into lines; the band grows to hold them.
  ReportElement& setWordWrap(bool wrap = true);
  // Grows with the band (frames and column rules around stretching texts).
  ReportElement& setStretch(bool stretch = true);
  // Keeps its distance to the band's bottom when the band grows (a rule under a row).
  ReportElement& setAnchorBottom(bool anchor = true);
  ReportElement& setPrintIf(std::function<bool(const ReportContext&)> condition);

  Kind kind = Kind::Label;
  QRectF rect;  // a line runs from the top-left to the bottom-right corner
  QString text;
  QString field;  // field of DbText, aggregate of Total
  QString format;
  TextFunction function;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QFont font = defaultFont();
  QColor color = Qt::black;
  std::function<QColor(const ReportContext&)> colorRule;
  QColor fill;
  Qt::BrushStyle fillStyle = Qt::SolidPattern;
  std::function<QBrush(const ReportContext&)> fillRule;
  double penWidth = 0.2;  // mm
  QImage image;
  bool wordWrap = false;
  bool stretch = false;
  bool anchorBottom = false;
  std::function<bool(const ReportContext&)> printIf;

  static QFont defaultFont();
};
