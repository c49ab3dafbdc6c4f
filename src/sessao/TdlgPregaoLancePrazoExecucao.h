#pragma once
#include <QDialog>

#include "sessao/MotorLances.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class TmodVESTRA;

// "Prazo de Execução": the execution term of an award, an integer of at least 1 in "Dias" or
// "Meses", with the item shown read-only. "&Confirmar" (Accepted), "&Fechar" (Rejected).
// Controls: lblPregao, lblItem, lblQuantidade, lblNomeBasico, lblUnidade, lblEspecificacao,
// lblObservacoes, edtPrazo, rbDias, rbMeses, btnConfirmar, btnFechar.
class TdlgPregaoLancePrazoExecucao : public QDialog {
  Q_OBJECT

 public:
  TdlgPregaoLancePrazoExecucao(TmodVESTRA& dm, const SessaoDeLances& sessao,
                               QWidget* parent = nullptr);

  int prazo() const;
  QString unidade() const;

 private:
  QLineEdit* edtPrazo;
  QRadioButton* rbDias;
  QRadioButton* rbMeses;
  QPushButton* btnConfirmar;
  QPushButton* btnFechar;
};
