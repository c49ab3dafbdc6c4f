#pragma once
#include <QDialog>

#include "sessao/EncerramentoLances.h"

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Lances: Encerrar Item": closes the item with the winner shown: "Adjudicado" (asking for the
// execution term when the settings require it), "Revogar / Anular", "Fracassado" or
// "Recurso", each offered by the bid the closing decides on. "&Aceitar" stores the choice in
// one transaction and ends with Accepted; without a choice, or when the store fails, it says
// why and stays open. Controls: lblItem, lblVencedor, lblFantasia, lblRepresentante, lblLance,
// rbAdjudicado, rbRevogar, rbFracassado, rbRecurso, memDescricao, btnAceitar, btnCancelar.
class TdlgPregaoLanceEncerrar : public QDialog {
  Q_OBJECT

 public:
  TdlgPregaoLanceEncerrar(EncerramentoLances& encerramento, QWidget* parent = nullptr);

  // The code of the chosen option ("AD", "RA", "FR", "RE"), empty when none.
  QString situacao() const;
  // Chooses an option as a click would (the award list does so); false when it is disabled.
  bool selecionaSituacao(const QString& codigo);
  void aceitar();

 private:
  void mostraDescricao();

  EncerramentoLances& m_encerramento;
  TmodVESTRA& m_dm;
  QButtonGroup* m_opcoes;
  QRadioButton* rbAdjudicado;
  QRadioButton* rbRevogar;
  QRadioButton* rbFracassado;
  QRadioButton* rbRecurso;
  QPlainTextEdit* memDescricao;
  QPushButton* btnAceitar;
  QPushButton* btnCancelar;
};
