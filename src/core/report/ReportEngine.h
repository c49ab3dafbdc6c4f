#pragma once
#include <QList>

#include "core/report/ReportContext.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportPage.h"

class ReportSource;

// Lays a banded layout out over its rows into pages of placed items.
//
// Page 1 starts with the title; every page then gets the page header and the column header,
// and ends with the page footer at its bottom. Rows print the detail band, with the group
// headers and footers around them as the group keys change, and the summary follows the last
// row. A band that does not fit goes to the next page, and a group header takes the first row
// of its group along.
class ReportEngine {
 public:
  // Opens the source first. The layout runs again once the page count is known, so
  // expressions may be called more than once and should not change anything.
  static QList<ReportPage> run(const ReportLayout& layout, ReportSource& source);

 private:
  struct Built {
    double height = 0;
    QList<ReportItem> items;  // y from the band's top
  };

  ReportEngine(const ReportLayout& layout, ReportSource& source, int pageCount);
  QList<ReportPage> layOut();

  Built build(const ReportBand& band, ReportBandKind kind, int level = -1);
  void place(const Built& built, double top);
  void output(const ReportBand& band, ReportBandKind kind, int level = -1);
  bool printable(const ReportBand& band, ReportBandKind kind, int level);
  void startPage();
  void endPage(bool last);
  void newPage();
  QVariant groupKey(int level) const;
  void accumulate();

  const ReportLayout& m_layout;
  ReportSource& m_source;
  ReportContext m_ctx;
  QList<ReportPage> m_pages;
  double m_y = 0;
  double m_bottom = 0;
  bool m_bodyOnPage = false;
};
