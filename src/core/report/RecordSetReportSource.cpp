/*
 * Hands a record set's field names, rows and display formats to the report engine, opening the set
 * only when it is closed.
 */
#include "core/report/RecordSetReportSource.h"

#include "core/db/RecordSet.h"

void RecordSetReportSource::open() {
  if (!m_rs.isOpen()) m_rs.open();
}

QStringList RecordSetReportSource::fields() const {
  QStringList names;
  for (const FieldDef& f : m_rs.fields()) names << f.name;
  return names;
}

int RecordSetReportSource::rowCount() { return m_rs.rowCount(); }

QVariant RecordSetReportSource::value(int row, const QString& field) {
  // An unknown field name gives a null value without asking the record set for it.
  return m_rs.findField(field) ? m_rs.value(row, field) : QVariant();
}

QString RecordSetReportSource::displayFormat(const QString& field) const {
  const FieldDef* f = m_rs.findField(field);
  return f ? f->displayFormat : QString();
}
