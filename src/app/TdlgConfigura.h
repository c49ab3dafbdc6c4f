/*
 * Declares the configuration dialog. Four build methods each return one page widget, and
 * loadControls and collectControls move values between the controls and the ConfiguraEdit member.
 * The public slots save, test the connection, pick the model file and recompose the connection
 * text.
 */
#pragma once
#include <QDialog>

#include "core/db/ConfiguraEdit.h"

class QAbstractSpinBox;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class TmodVESTRA;

// The configuration screen: environment, validation, database connection and the cells of
// the proposal workbook, saved into the program INI and PROPOSTA.INI.
class TdlgConfigura : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 3;

  explicit TdlgConfigura(TmodVESTRA& dm, QWidget* parent = nullptr);

 public slots:
  void btnSalvarClick();
  void btnTestarClick();
  void btnModeloClick();
  void recomposeConexao();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildAmbiente();
  QWidget* buildValidacao();
  QWidget* buildBaseDados();
  QWidget* buildPropostaXls();
  QLineEdit* digitBox(const QString& name, int maxDigits);
  void loadControls();
  void collectControls();
  QString addressFromBoxes() const;

  // Held by reference, so the data module must outlive the dialog.
  TmodVESTRA& m_dm;
  ConfiguraEdit m_edit;

  QListWidget* lstCategorias = nullptr;
  QLabel* lblCategoria = nullptr;
  QStackedWidget* stkCategorias = nullptr;

  QSpinBox* spnDecimais = nullptr;
  QLabel* lblExemploValor = nullptr;
  QSpinBox* spnDecimaisQtd = nullptr;
  QLabel* lblExemploQuantidade = nullptr;
  QDoubleSpinBox* spnLimiteProposta = nullptr;
  QSpinBox* spnIntervaloRodada = nullptr;
  QSpinBox* spnLanceMinimo = nullptr;
  QSpinBox* spnLanceMaximo = nullptr;
  QSpinBox* spnLimiteMEEPP = nullptr;

  QCheckBox* chkValidaCNPJCPF = nullptr;
  QCheckBox* chkPrazoExecucao = nullptr;
  QCheckBox* chkLC12306 = nullptr;
  QCheckBox* chkSuplente = nullptr;

  QLabel* lblIPMaquina = nullptr;
  // The four address boxes read by addressFromBoxes; the empty braces start every element as null,
  // like the other widget pointers.
  QLineEdit* edtIP[4] = {};
  QLineEdit* edtBase = nullptr;
  QLineEdit* edtUsuario = nullptr;
  QLineEdit* edtSenha = nullptr;
  QLineEdit* edtPorta = nullptr;
  QLineEdit* edtConexao = nullptr;
  QPushButton* btnTestar = nullptr;

  QLineEdit* edtModelo = nullptr;
  QPushButton* btnModelo = nullptr;
  QTabWidget* pgcProposta = nullptr;
  // Four tables, zero-initialised like edtIP, so an entry not yet built is null.
  QTableWidget* vleCelulas[4] = {};

  QPushButton* btnSalvar = nullptr;
  QPushButton* btnFechar = nullptr;
};
