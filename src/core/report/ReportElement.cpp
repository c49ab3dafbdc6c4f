/*
 * Builds report elements. Each factory sets the kind and rectangle through make and fills the
 * fields that kind uses. Each setter changes one field and returns the element, so calls chain.
 * Anything not set here keeps its member initialiser, with an 8-point Arial font.
 */
#include "core/report/ReportElement.h"

namespace {
ReportElement make(ReportElement::Kind kind, const QRectF& rect) {
  ReportElement e;
  e.kind = kind;
  e.rect = rect;
  return e;
}
}  // namespace

QFont ReportElement::defaultFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(8);
  return font;
}

ReportElement ReportElement::label(const QRectF& rect, const QString& text) {
  ReportElement e = make(Kind::Label, rect);
  e.text = text;
  return e;
}

ReportElement ReportElement::dbText(const QRectF& rect, const QString& field,
                                    const QString& format) {
  ReportElement e = make(Kind::DbText, rect);
  e.field = field;
  e.format = format;
  return e;
}

ReportElement ReportElement::computed(const QRectF& rect, TextFunction function) {
  ReportElement e = make(Kind::Computed, rect);
  e.function = std::move(function);
  return e;
}

ReportElement ReportElement::total(const QRectF& rect, const QString& aggregate,
                                   const QString& format) {
  ReportElement e = make(Kind::Total, rect);
  // A total keeps the aggregate's name in field; the engine looks it up among the layout's
  // aggregates by that name.
  e.field = aggregate;
  e.format = format;
  return e;
}

ReportElement ReportElement::line(const QPointF& from, const QPointF& to, const QColor& color,
                                  double width) {
  // The rectangle is not normalized: from and to stay its top-left and bottom-right corners, so a
  // line may run upward or leftward.
  ReportElement e = make(Kind::Line, QRectF(from, to));
  e.color = color;
  e.penWidth = width;
  return e;
}

ReportElement ReportElement::frame(const QRectF& rect, const QColor& color, double width,
                                   const QColor& fill) {
  ReportElement e = make(Kind::Frame, rect);
  e.color = color;
  e.penWidth = width;
  e.fill = fill;
  return e;
}

ReportElement ReportElement::picture(const QRectF& rect, const QImage& image) {
  ReportElement e = make(Kind::Picture, rect);
  e.image = image;
  return e;
}

// Example: AlignRight becomes AlignRight | AlignVCenter, while AlignRight | AlignTop is kept as
// given.
ReportElement& ReportElement::setAlignment(Qt::Alignment a) {
  // A horizontal alignment alone keeps the text centred on its line.
  alignment = (a & Qt::AlignVertical_Mask) ? a : a | Qt::AlignVCenter;
  return *this;
}

ReportElement& ReportElement::setFont(const QString& family, double pointSize, bool bold) {
  // Replaces the whole font, so a size or boldness set earlier is lost; call setFontSize or
  // setBold afterwards to adjust it.
  font = QFont(family);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return *this;
}

ReportElement& ReportElement::setFontSize(double pointSize) {
  font.setPointSizeF(pointSize);
  return *this;
}

ReportElement& ReportElement::setBold(bool bold) {
  font.setBold(bold);
  return *this;
}

ReportElement& ReportElement::setColor(const QColor& c) {
  color = c;
  return *this;
}

ReportElement& ReportElement::setColorRule(std::function<QColor(const ReportContext&)> rule) {
  // When set, the rule's colour is used instead of color each time the engine builds the element.
  colorRule = std::move(rule);
  return *this;
}

ReportElement& ReportElement::setFillRule(std::function<QBrush(const ReportContext&)> rule) {
  // A fill rule overrides both fill and fillStyle; a brush with no style clears the fill colour.
  fillRule = std::move(rule);
  return *this;
}

ReportElement& ReportElement::setFillStyle(Qt::BrushStyle style) {
  fillStyle = style;
  return *this;
}

ReportElement& ReportElement::setWordWrap(bool wrap) {
  wordWrap = wrap;
  return *this;
}

ReportElement& ReportElement::setStretch(bool s) {
  stretch = s;
  return *this;
}

ReportElement& ReportElement::setAnchorBottom(bool anchor) {
  anchorBottom = anchor;
  return *this;
}

ReportElement& ReportElement::setPrintIf(std::function<bool(const ReportContext&)> condition) {
  printIf = std::move(condition);
  return *this;
}
