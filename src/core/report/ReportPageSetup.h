#pragma once
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

// Paper, orientation and margins (mm) of a report.
struct ReportPageSetup {
  QPageSize::PageSizeId pageSize = QPageSize::A4;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QMarginsF margins{10, 10, 10, 10};

  QSizeF paperSize() const {
    const QSizeF size = QPageSize(pageSize).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
  }
  double contentWidth() const { return paperSize().width() - margins.left() - margins.right(); }
  // For devices: the whole paper, since items carry their own positions.
  QPageLayout pageLayout() const {
    return QPageLayout(QPageSize(pageSize), orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
  }
};
