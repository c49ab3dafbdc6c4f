#pragma once
#include <QDialog>

class QLineEdit;
class TmodVESTRA;

// "Proposta de Fornecedor": the value and terms of the current row of the proposal list.
// "&Aceitar" saves the row; a value of 0 puts the row back to "Sem Proposta" and keeps the
// dialog open with a message. Enter moves to the next field.
// Controls: lblFornecedor, edtFantasia, edtRepresentante, edtVALORPROPOSTA, edtNRQUANTIDADE,
// edtDSFORMAPAGAMENTO, dteDTVALIDADEPROPOSTA, dteDTPRAZOENTREGAEXECUCAO, edtNOMEMARCA,
// btnAceitar, btnFechar.
class TdlgPregaoPropostaFornec : public QDialog {
  Q_OBJECT

 public:
  explicit TdlgPregaoPropostaFornec(TmodVESTRA& dm, QWidget* parent = nullptr);

 public slots:
  void aceitar();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool salva();

  TmodVESTRA& m_dm;
  QLineEdit* edtValor;
};
