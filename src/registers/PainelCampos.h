#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class DateBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class Prompt;
class RecordSet;

// Builds the data panel of a register dialog: rows of captioned editors bound to the fields of
// one record set. Each grid column c holds a caption (layout column 2c) and its editor (2c+1).
// Editors are named after their field: edt (text), cmb (list), chk (check box), dte (date),
// mem (memo); their captions lbl + field. Typing into the form of an empty record set starts a
// new record, so what is typed there is never silently dropped.
class PainelCampos {
 public:
  PainelCampos(QWidget* panel, RecordSet& rs, Prompt& prompt);

  QGridLayout* grid() const { return m_grid; }

  QLineEdit* texto(const QString& caption, const QString& field, int row, int col, int span = 1);
  // Shown but not typed into (codes the program gives, names joined from other tables).
  QLineEdit* leitura(const QString& caption, const QString& field, int row, int col, int span = 1);
  QComboBox* lista(const QString& caption, const QString& field, int row, int col,
                   const QStringList& captions, const QVariantList& values, int span = 1);
  // The state list of every "UF" box.
  QComboBox* uf(int row, int col);
  // The address block on four rows from `row`: "Endereço", "Número", "Bairro", "Cidade",
  // "UF", "CEP" (digits only, as stored) and "Complemento".
  void endereco(int row);
  // A fixed lookup showing the number and the text of each entry.
  QComboBox* numerada(const QString& caption, const QString& field, int row, int col,
                      const QList<QPair<int, QString>>& entries, int span = 1);
  QCheckBox* marca(const QString& caption, const QString& field, int row, int col, int span = 1);
  DateBox* data(const QString& caption, const QString& field, int row, int col);
  QPlainTextEdit* memo(const QString& caption, const QString& field, int row, int col,
                       int span = 1);
  // Radio buttons in a captioned box, one per (caption, stored value); the box is named
  // rdg + field and each button rdb + field + its value.
  QButtonGroup* radios(const QString& caption, const QString& field, int row, int col,
                       const QList<QPair<QString, QString>>& options, int span = 1);

  // Keeps a band showing a text made from the current record.
  static void acompanha(QLabel* band, RecordSet& rs, std::function<QString()> text);

 private:
  QLabel* caption(const QString& text, const QString& field, int row, int col, QWidget* buddy);
  void place(QWidget* editor, int row, int col, int span);
  void startsRecordWhenEmpty(QLineEdit* editor);

  QWidget* m_panel;
  QGridLayout* m_grid;
  RecordSet& m_rs;
  Prompt& m_prompt;
};
