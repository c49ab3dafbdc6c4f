#pragma once
#include <QDialog>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "core/db/TmodVESTRA.h"
#include "registers/BrowseQuery.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class RecordSet;
class RecordSetModel;

// The search dialog that picks a record of a table: field chooser, expression, "Filtrar",
// "Procurar" from the start or anywhere, the grid, "&Confirmar" and "&Fechar". The same
// dialog serves the integer-key search and, as TdlgPesquisaTexto, the text-key one.
class TdlgPesquisa : public QDialog {
  Q_OBJECT

 public:
  TdlgPesquisa(TmodVESTRA& dm, const QString& caption, const QStringList& columns,
               const QString& where, const QString& table, const QStringList& captions,
               QWidget* parent = nullptr);
  ~TdlgPesquisa() override;

  // On "&Confirmar": the first column as a number and the second as text; else 0 and "".
  PesquisaResultado resultado() const;
  // On "&Confirmar": the first two columns as texts and every column's value; else empty
  // texts and nulls.
  PesquisaTextoResultado resultadoTexto() const;

  RecordSet& rows() { return *m_rows; }
  RecordSetModel* model() const { return m_model; }
  const Statement& lastStatement() const { return m_last; }

 public slots:
  void Pesquisar();  // "Procurar"'s button, Enter and typing from the third character on
  void btnConfirmarClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString chosenColumn() const;
  bool chosenIsNumeric() const;
  bool isNumeric(const QString& column) const;
  void fieldChosen();
  void expressionChanged(const QString& text);
  void run(const Statement& st);
  void positionOnPrefix(const QString& expression);

  TmodVESTRA& m_dm;
  QString m_caption;
  QStringList m_columns;
  QString m_where;
  QString m_table;
  std::unique_ptr<RecordSet> m_rows;
  RecordSetModel* m_model = nullptr;
  std::unique_ptr<BrowseQuery::Filtro> m_filtro;  // the filter of the grid's rows, if any
  Statement m_last;
  QVariantList m_chosen;  // values of the confirmed row
  bool m_confirmed = false;

  QComboBox* m_cbxCampo;
  QLineEdit* m_edtExpressao;
  QCheckBox* m_chkFiltrar;
  QRadioButton* m_rbtInicio;
  QRadioButton* m_rbtQualquerParte;
  QPushButton* m_btnProcurar;
  QTableView* m_grid;
  QPushButton* m_btnConfirmar;
  QPushButton* m_btnFechar;
};
