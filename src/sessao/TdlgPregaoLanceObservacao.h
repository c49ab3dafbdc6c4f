#pragma once
#include <QDialog>

#include "sessao/MotorLances.h"

class QPlainTextEdit;
class QPushButton;
class TmodVESTRA;

// "Observação de Lance": the remark of the last stored bid of a session, with the pregão, the
// supplier and the item shown read-only. "&Salvar" stores the remark at once and ends with
// Accepted; "&Cancelar" leaves it as it was. Controls: lblPregao, lblProcesso, lblSituacao,
// lblFornecedor, lblFantasia, lblRepresentante, lblItem, memObservacao, btnSalvar,
// btnCancelar.
class TdlgPregaoLanceObservacao : public QDialog {
  Q_OBJECT

 public:
  TdlgPregaoLanceObservacao(TmodVESTRA& dm, const SessaoDeLances& sessao, const LinhaLance& lance,
                            QWidget* parent = nullptr);

  // Opens the dialog on the last stored bid of the engine's session; false when there is none
  // or the user cancelled.
  static bool Executa(TmodVESTRA& dm, const SessaoDeLances& sessao, const MotorLances& motor,
                      QWidget* parent = nullptr);

 private:
  void salvar();

  TmodVESTRA& m_dm;
  SessaoDeLances m_sessao;
  LinhaLance m_lance;
  QPlainTextEdit* memObservacao;
  QPushButton* btnSalvar;
  QPushButton* btnCancelar;
};
