#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "core/report/ReportBand.h"

class ReportSource;
struct ReportLayout;

// What a band's expressions can see while it is laid out: the current row, the page, and the
// aggregates so far.
class ReportContext {
 public:
  int pageNumber() const { return m_page; }
  // 0 while the first layout pass counts the pages.
  int pageCount() const { return m_pageCount; }
  int row() const { return m_row; }
  int rowCount() const { return m_rows; }
  ReportBandKind band() const { return m_band; }
  // The group level of a group header or footer, else -1.
  int groupLevel() const { return m_level; }

  // A field of the current row: a calculated field of the layout or one of the source.
  QVariant value(const QString& field) const;
  // The field as text: with the format given, else with the source's own for that field.
  QString text(const QString& field, const QString& format = {}) const;
  // In a group band, the aggregate over that group; elsewhere over the report so far.
  QVariant aggregate(const QString& name) const;
  QVariant total(const QString& name) const;
  QVariant groupAggregate(const QString& name, int level) const;

  // A value as reports write it (the program's formats; an integer also takes a number
  // pattern, so counts and integer columns can be shown as money).
  static QString format(const QVariant& value, const QString& pattern = {});

 private:
  friend class ReportEngine;
  struct Accumulator {
    double sum = 0;
    int count = 0;
  };
  int indexOf(const QString& name) const;
  QVariant result(int index, const Accumulator& accumulator) const;

  const ReportLayout* m_layout = nullptr;
  ReportSource* m_source = nullptr;
  int m_page = 0;
  int m_pageCount = 0;
  int m_row = -1;
  int m_rows = 0;
  ReportBandKind m_band = ReportBandKind::Detail;
  int m_level = -1;
  QList<Accumulator> m_report;         // per aggregate
  QList<QList<Accumulator>> m_groups;  // per group level, per aggregate
};
