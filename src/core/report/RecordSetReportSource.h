#pragma once
#include "core/report/ReportSource.h"

class RecordSet;

// A record set of the data module as the rows of a report, with its fields' display formats.
// The record set is not owned; it is opened when it is not open yet.
class RecordSetReportSource : public ReportSource {
 public:
  explicit RecordSetReportSource(RecordSet& recordSet) : m_rs(recordSet) {}

  void open() override;
  QStringList fields() const override;
  int rowCount() override;
  QVariant value(int row, const QString& field) override;
  QString displayFormat(const QString& field) const override;

 private:
  RecordSet& m_rs;
};
