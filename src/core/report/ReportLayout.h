#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "core/report/ReportBand.h"
#include "core/report/ReportPageSetup.h"

// A level of grouping: a header when the key changes, a footer when it is about to change.
struct ReportGroup {
  QString field;
  std::function<QVariant(const ReportContext&)> key;  // instead of the field, when computed
  ReportBand header;
  ReportBand footer;
  bool newPage = false;  // each group after the first starts a page
};

// A count or sum kept for the whole report and for each open group. A value function that
// returns null leaves the row out (sums taken only over some rows).
struct ReportAggregate {
  enum class Kind { Count, Sum };
  QString name;
  Kind kind = Kind::Sum;
  QString field;  // empty with no function: Count counts every row
  std::function<QVariant(const ReportContext&)> value;
};

// The bands of a report. Groups are listed outermost first.
struct ReportLayout {
  ReportPageSetup page;
  ReportBand title;
  ReportBand pageHeader;
  ReportBand columnHeader;
  QList<ReportGroup> groups;
  ReportBand detail;
  ReportBand summary;
  ReportBand pageFooter;
  QList<ReportAggregate> aggregates;
  // Fields computed from the current row, read like the source's own.
  QHash<QString, std::function<QVariant(const ReportContext&)>> calculated;
};
