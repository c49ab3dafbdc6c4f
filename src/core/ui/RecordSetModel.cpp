/*
 * Presents a RecordSet as a read-only table model whose columns are chosen fields, and bindGrid
 * ties a QTableView to that model. The model holds no data of its own: each data call reads the
 * record set by row and field, and record-set signals become model resets or row updates. bindGrid
 * keeps the grid's current row and the record set's cursor in step both ways, but moves the cursor
 * from the grid only when the record is not being edited.
 */
#include "core/ui/RecordSetModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

RecordSetModel::RecordSetModel(RecordSet& rs, const QList<Column>& columns, QObject* parent)
    : QAbstractTableModel(parent), m_rs(&rs), m_columns(columns) {
  // Reloads, inserts and removals all reset the whole model, so views re-read every row; only
  // rowChanged updates a row in place.
  connect(&rs, &RecordSet::dataReset, this, [this] {
    beginResetModel();
    endResetModel();
  });
  connect(&rs, &RecordSet::rowChanged, this, [this](int row) {
    // A negative row means no row and is ignored. Otherwise every column of that row is repainted.
    if (row >= 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  });
  connect(&rs, &RecordSet::rowInserted, this, [this](int) {
    beginResetModel();
    endResetModel();
  });
  connect(&rs, &RecordSet::rowRemoved, this, [this](int) {
    beginResetModel();
    endResetModel();
  });
}

void RecordSetModel::setColumns(const QList<Column>& columns) {
  beginResetModel();
  m_columns = columns;
  endResetModel();
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !m_rs ? 0 : m_rs->rowCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_columns.size();
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !m_rs) return QVariant();
  const Column& c = m_columns.at(index.column());
  const int row = index.row();
  switch (role) {
    case Qt::DisplayRole:
      // Check-box columns show no text, only their check state.
      return c.checkBox ? QVariant() : QVariant(m_rs->text(row, c.field));
    case Qt::CheckStateRole:
      if (!c.checkBox) return QVariant();
      // Only the exact value S is ticked; any other value, null included, is unticked.
      return m_rs->value(row, c.field).toString() == QStringLiteral("S") ? Qt::Checked
                                                                         : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
      const FieldDef* f = m_rs->findField(c.field);
      if (f && f->isNumeric()) return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
      // The colour callbacks are optional. An unset callback or an invalid colour keeps the view's
      // default.
      if (background) {
        const QColor col = background(row, c.field);
        if (col.isValid()) return col;
      }
      return QVariant();
    case Qt::ForegroundRole:
      if (foreground) {
        const QColor col = foreground(row, c.field);
        if (col.isValid()) return col;
      }
      return QVariant();
    case Qt::DecorationRole:
      return decoration ? decoration(row, c.field) : QVariant();
    case Qt::EditRole:
      // EditRole gives the raw stored value rather than the display text.
      return m_rs->value(row, c.field);
    default:
      return QVariant();
  }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
    return m_columns[section].caption;
  return QAbstractTableModel::headerData(section, o, role);
}

void RecordSetModel::sort(int column, Qt::SortOrder order) {
  if (!m_rs || column < 0 || column >= m_columns.size()) return;
  const FieldDef* f = m_rs->findField(m_columns[column].field);
  // An unknown field is ignored as well; the rows are reordered by RecordSet::sortBy itself.
  if (!f || f->calculated) return;  // computed columns are not sorted
  m_rs->sortBy(f->name, order == Qt::AscendingOrder);
}

void bindGrid(QTableView* grid, RecordSetModel* model) {
  grid->setModel(model);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With whole rows selected every heading would turn bold once a row is current: headings
  // keep one weight.
  grid->horizontalHeader()->setHighlightSections(false);
  grid->verticalHeader()->setHighlightSections(false);
  // A column with width 0 keeps the view's default width.
  for (int i = 0; i < model->columns().size(); ++i)
    if (model->columns()[i].width > 0) grid->setColumnWidth(i, model->columns()[i].width);
  RecordSet* rs = &model->recordSet();
  // follow moves the grid to the cursor's row, keeping the grid's current column, or column 0 when
  // there is none. It calls setCurrentIndex only when the row differs.
  auto follow = [grid, model](int row) {
    if (row < 0 || row >= model->rowCount()) return;
    const QModelIndex idx = model->index(row, qMax(0, grid->currentIndex().column()));
    if (grid->currentIndex().row() != row) grid->setCurrentIndex(idx);
  };
  QObject::connect(rs, &RecordSet::currentChanged, grid, follow);
  // A reset leaves the grid with no current index, so it is put back on the cursor's row.
  QObject::connect(model, &QAbstractItemModel::modelReset, grid,
                   [rs, follow] { follow(rs->recNo()); });
  QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                   [rs](const QModelIndex& current) {
                     // While the record is in edit, a click on another row does not move the
                     // cursor.
                     if (current.isValid() && current.row() != rs->recNo() && !rs->isEditing())
                       rs->moveTo(current.row());
                   });
  // A new selection model comes with every setModel; the connection above is for this one.
}
