#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>

#include "core/db/RecordSet.h"

// A grid over a record set: one column per chosen field, display text by the field's format,
// numbers right-aligned, optional per-cell colours and S/N check boxes, sorting by heading.
class RecordSetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Column {
    QString field;
    QString caption;
    int width = 0;          // pixels; 0 = default
    bool checkBox = false;  // S/N shown as a check box
  };

  RecordSetModel(RecordSet& rs, const QList<Column>& columns, QObject* parent = nullptr);

  RecordSet& recordSet() { return *m_rs; }
  const QList<Column>& columns() const { return m_columns; }
  void setColumns(const QList<Column>& columns);

  // Colours per cell: (row, field) → colour; invalid colour = default.
  std::function<QColor(int row, const QString& field)> background;
  std::function<QColor(int row, const QString& field)> foreground;
  std::function<QVariant(int row, const QString& field)> decoration;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  QPointer<RecordSet> m_rs;
  QList<Column> m_columns;
};

class QTableView;
// Puts the model on a grid, sets the column widths and keeps the grid's current row and the
// record set's cursor together.
void bindGrid(QTableView* grid, RecordSetModel* model);
