#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>

#include "core/report/ReportBand.h"

// Something placed on a page, in millimetres from the paper's top-left corner.
struct ReportItem {
  enum class Kind { Text, Line, Rect, Image };
  Kind kind = Kind::Text;
  ReportBandKind band = ReportBandKind::Detail;
  int row = -1;  // the data row current when it was placed
  QRectF rect;   // a line runs from the top-left to the bottom-right corner
  QString text;
  QStringList lines;  // the text as broken for printing
  double lineHeight = 0;
  bool clip = true;  // the text may run out of its rect: printed clipped to it
  QFont font;
  QColor color = Qt::black;
  QColor fill;
  Qt::BrushStyle fillStyle = Qt::SolidPattern;
  double penWidth = 0;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QImage image;
};

struct ReportPage {
  int number = 0;
  QSizeF size;  // mm
  QList<ReportItem> items;

  QStringList texts() const {
    QStringList out;
    for (const ReportItem& item : items)
      if (item.kind == ReportItem::Kind::Text) out << item.text;
    return out;
  }
  QList<ReportItem> itemsOf(ReportBandKind band) const {
    QList<ReportItem> out;
    for (const ReportItem& item : items)
      if (item.band == band) out << item;
    return out;
  }
  // The first text item with exactly this text, or null.
  const ReportItem* findText(const QString& text) const {
    for (const ReportItem& item : items)
      if (item.kind == ReportItem::Kind::Text && item.text == text) return &item;
    return nullptr;
  }
};
