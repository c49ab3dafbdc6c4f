#pragma once
#include <QWidget>
#include <memory>

#include "registers/RegisterList.h"
#include "registers/SelecaoRegistros.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordSetModel;
class TmodVESTRA;

// The browse list of a register, a child window of the main window: field chooser,
// expression, "Em partes", the grid of the result with its counter, and the maintenance
// buttons. Configured entirely by its RegisterList.
class TbrwSelecao : public QWidget {
  Q_OBJECT

 public:
  TbrwSelecao(TmodVESTRA& dm, const RegisterList& list, QWidget* parent = nullptr);
  ~TbrwSelecao() override;

  SelecaoRegistros& selecao() { return *m_selecao; }
  RecordSetModel* model() const { return m_model; }
  QTableView* grid() const { return m_grid; }
  QString counterText() const;

 public slots:
  void btnPesquisarClick();
  void btnIncluirClick() { Manutencao(1); }
  void btnEditarClick() { Manutencao(2); }
  void btnExcluirClick() { Manutencao(3); }
  void btnFecharClick();

 private:
  // 1 = "&Incluir", 2 = "&Editar", 3 = "E&xcluir".
  void Manutencao(int botao);
  void editInDialog(int botao);
  void updateCounter();
  void updateEmPartes();
  QStringList checkedConditions() const;
  QWidget* buildTop();
  QWidget* buildBottom();

  TmodVESTRA& m_dm;
  std::unique_ptr<SelecaoRegistros> m_selecao;
  RecordSetModel* m_model = nullptr;
  QLabel* m_lblTitulo = nullptr;
  QComboBox* m_cbxCampo = nullptr;
  QLineEdit* m_edtExpressao = nullptr;
  QCheckBox* m_chkEmPartes = nullptr;
  QList<QCheckBox*> m_checks;
  QPushButton* m_btnPesquisar = nullptr;
  QList<QPushButton*> m_botoes;  // the bottom buttons, left to right
  QTableView* m_grid = nullptr;
  QLabel* m_lblRegistros = nullptr;
};
