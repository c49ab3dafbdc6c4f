#pragma once
#include <QStringList>
#include <QVariant>

// Rows a report is laid out over. Kept small so that any table-like data (a query, a record
// set, rows built in memory) can feed a report through a few lines of adapter.
class ReportSource {
 public:
  virtual ~ReportSource() = default;

  // Runs or reads the data when that has not happened yet; a report calls it before laying out.
  virtual void open() {}
  virtual QStringList fields() const = 0;
  virtual int rowCount() = 0;
  // Null when the row or the field does not exist.
  virtual QVariant value(int row, const QString& field) = 0;
  // The display pattern a field carries with it (money and quantity masks), used when the
  // report gives none.
  virtual QString displayFormat(const QString& field) const {
    Q_UNUSED(field);
    return QString();
  }
};
