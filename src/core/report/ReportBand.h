#pragma once
#include <QList>
#include <functional>

#include "core/report/ReportElement.h"

enum class ReportBandKind {
  Title,
  PageHeader,
  ColumnHeader,
  GroupHeader,
  Detail,
  GroupFooter,
  Summary,
  PageFooter
};

// A strip of the page printed as a whole. Its height (mm) grows when one of its texts needs
// more lines than fit.
struct ReportBand {
  double height = 0;
  QList<ReportElement> elements;
  // Skips the band for the current row when false.
  std::function<bool(const ReportContext&)> printIf;
  // Page header and footer only.
  bool onFirstPage = true;
  bool onLastPage = true;

  bool isEmpty() const { return height <= 0 && elements.isEmpty(); }
  ReportBand& add(const ReportElement& element) {
    elements.append(element);
    return *this;
  }
};
