#pragma once
#include <QDialog>

#include "sessao/EncerramentoLances.h"

class QPushButton;
class QTableWidget;

// "ME / EPP": the small businesses within the band of the first place's offer, which will be
// called in this order to cover it. "&Continuar" (Accepted) goes on with the calls,
// "C&ancelar" (Rejected) calls nobody. Controls: lblTexto, grdMEEPP, btnContinuar,
// btnCancelar.
class TdlgPregaoLanceExibeMEEPP : public QDialog {
  Q_OBJECT

 public:
  TdlgPregaoLanceExibeMEEPP(const QList<CandidatoMEEPP>& candidatos, int decimais,
                            QWidget* parent = nullptr);

 private:
  QTableWidget* grdMEEPP;
  QPushButton* btnContinuar;
  QPushButton* btnCancelar;
};
