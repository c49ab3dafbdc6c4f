/*
 * Serves in-memory rows, each a map from field name to value, to a report.
 */
#include "core/report/TableReportSource.h"

TableReportSource::TableReportSource(QList<QVariantMap> rows, QStringList fields)
    : m_rows(std::move(rows)), m_fields(std::move(fields)) {}

QStringList TableReportSource::fields() const {
  // An explicit field list wins; otherwise the first row's keys are used, in QVariantMap's sorted
  // key order.
  if (!m_fields.isEmpty() || m_rows.isEmpty()) return m_fields;
  return m_rows.first().keys();
}

QVariant TableReportSource::value(int row, const QString& field) {
  // Rows out of range, and fields missing from a row's map, give a null QVariant.
  if (row < 0 || row >= m_rows.size()) return QVariant();
  return m_rows.at(row).value(field);
}
