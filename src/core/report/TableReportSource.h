#pragma once
#include <QList>
#include <QVariantMap>

#include "core/report/ReportSource.h"

// Rows built in memory (computed reports, rows sorted or filtered by the caller).
class TableReportSource : public ReportSource {
 public:
  // Without a field list the fields are the keys of the first row.
  explicit TableReportSource(QList<QVariantMap> rows = {}, QStringList fields = {});

  QStringList fields() const override;
  int rowCount() override { return static_cast<int>(m_rows.size()); }
  QVariant value(int row, const QString& field) override;

 private:
  QList<QVariantMap> m_rows;
  QStringList m_fields;
};
