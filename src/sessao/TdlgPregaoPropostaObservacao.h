#pragma once
#include <QDialog>

class QPlainTextEdit;
class TmodVESTRA;

// "Observação de Proposta": the remark of the current row of the proposal list, with the
// supplier and the item shown read-only. "&Salvar" saves it and ends with Accepted.
// Controls: lblFornecedor, edtFantasia, edtRepresentante, edtItem, memOBSERVACAO, btnSalvar,
// btnCancelar.
class TdlgPregaoPropostaObservacao : public QDialog {
  Q_OBJECT

 public:
  TdlgPregaoPropostaObservacao(TmodVESTRA& dm, const QString& item, QWidget* parent = nullptr);

 public slots:
  void salvar();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TmodVESTRA& m_dm;
  QPlainTextEdit* memObservacao;
};
