/*
 * Reads a query's whole result into memory on first use, then answers row counts and values by row
 * and case-insensitive field name. The query is either given prepared, run only if not yet active
 * and dropped after reading, or built from a statement and parameters through Database::exec.
 * rowCount and value call open first, and the result is read only once.
 */
#include "core/report/QueryReportSource.h"

#include <QSqlError>
#include <QSqlRecord>

#include "core/Refusal.h"
#include "core/db/Database.h"

QueryReportSource::QueryReportSource(QSqlQuery query) : m_query(std::move(query)) {}

QueryReportSource::QueryReportSource(Database& db, QString statement, QVariantMap params)
    : m_db(&db), m_statement(std::move(statement)), m_params(std::move(params)) {}

void QueryReportSource::open() {
  if (m_open) return;
  if (m_db) {
    QSqlQuery q = m_db->exec(m_statement, m_params);
    read(q);
  } else {
    // A failed exec throws DatabaseError carrying the driver's message.
    if (!m_query->isActive() && !m_query->exec()) throw DatabaseError(m_query->lastError().text());
    read(*m_query);
    m_query.reset();
  }
  m_open = true;
}

void QueryReportSource::read(QSqlQuery& query) {
  const QSqlRecord record = query.record();
  for (int i = 0; i < record.count(); ++i) {
    m_fields << record.fieldName(i);
    // A repeated name (joined tables) keeps its first column.
    const QString key = record.fieldName(i).toUpper();
    if (!m_index.contains(key)) m_index.insert(key, i);
  }
  while (query.next()) {
    QVariantList row;
    row.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) row << query.value(i);
    m_rows << row;
  }
}

int QueryReportSource::rowCount() {
  open();
  return static_cast<int>(m_rows.size());
}

QVariant QueryReportSource::value(int row, const QString& field) {
  open();
  const int column = m_index.value(field.toUpper(), -1);
  // An unknown field or a row outside 0 to rowCount()-1 yields an invalid QVariant.
  if (row < 0 || row >= m_rows.size() || column < 0) return QVariant();
  return m_rows.at(row).at(column);
}
