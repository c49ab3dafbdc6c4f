#pragma once
#include <QComboBox>
#include <QList>
#include <QStringList>

class QStandardItemModel;

// A drop-down whose list shows several titled columns (the look-up boxes of the login
// screens). The box shows the first column; when editable the user may type that value.
// Enter moves to the next control, and leaving the box is signalled.
class ComboTabela : public QComboBox {
  Q_OBJECT

 public:
  ComboTabela(const QStringList& titulos, bool editavel, QWidget* parent = nullptr);
  // Replaces the rows; nothing is chosen afterwards.
  void carrega(const QList<QStringList>& linhas);

 signals:
  void saiu();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QStandardItemModel* m_modelo;
};
