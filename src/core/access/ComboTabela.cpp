/*
 * Builds a drop-down whose popup is a read-only, single-row-selection table over a
 * QStandardItemModel with one column per title, while the box itself shows column 0. carrega
 * refills the model, clears the choice and sizes the popup to its columns. Enter moves focus to
 * the next control instead of reaching QComboBox, and saiu is emitted when focus leaves for
 * anything other than the popup.
 */
#include "core/access/ComboTabela.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

ComboTabela::ComboTabela(const QStringList& titulos, bool editavel, QWidget* parent)
    : QComboBox(parent), m_modelo(new QStandardItemModel(0, titulos.size(), this)) {
  m_modelo->setHorizontalHeaderLabels(titulos);
  setEditable(editavel);
  if (editavel) {
    // Typed text is never added to the list as a new row.
    setInsertPolicy(QComboBox::NoInsert);
    // Typing "1" must stay 1, not be completed to 10.
    setCompleter(nullptr);
  }
  auto* vista = new QTableView(this);
  vista->setSelectionBehavior(QAbstractItemView::SelectRows);
  vista->setSelectionMode(QAbstractItemView::SingleSelection);
  vista->verticalHeader()->hide();
  vista->horizontalHeader()->setStretchLastSection(true);
  vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  setView(vista);
  setModel(m_modelo);
  setModelColumn(0);
}

void ComboTabela::carrega(const QList<QStringList>& linhas) {
  // Only the rows are removed; the columns and their titles stay.
  m_modelo->removeRows(0, m_modelo->rowCount());
  for (const QStringList& linha : linhas) {
    QList<QStandardItem*> itens;
    for (const QString& texto : linha) itens << new QStandardItem(texto);
    m_modelo->appendRow(itens);
  }
  // A combo box that gains rows while empty selects row 0 by itself, so the choice is cleared here
  // to leave nothing chosen.
  setCurrentIndex(-1);
  if (isEditable()) clearEditText();
  auto* vista = static_cast<QTableView*>(view());
  vista->resizeColumnsToContents();
  // The popup is made as wide as all its columns plus a 20-pixel margin.
  vista->setMinimumWidth(vista->horizontalHeader()->length() + 20);
}

void ComboTabela::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void ComboTabela::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Opening the list is not leaving the box.
  if (event->reason() != Qt::PopupFocusReason) emit saiu();
}
