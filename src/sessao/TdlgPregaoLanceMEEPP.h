#pragma once
#include <QDialog>

#include "sessao/EncerramentoLances.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "ME / EPP": one small business called to cover the first place's offer within five minutes.
// Shows the first place and the small business, takes the new offer ("&Aceitar" stores the
// cover and ends with Accepted) or lets it pass ("&Declinar", Rejected). The countdown and the
// blinking arrows run on timers whose steps are public, so that they can be driven.
// Controls: lblMelhorLance, lblSituacaoPrimeiro, lblFornecedorPrimeiro, lblFantasiaPrimeiro,
// lblRepresentantePrimeiro, lblReducaoRotulo, lblReducao, lblFornecedorME, lblFantasiaME,
// lblRepresentanteME, edtUltimoLance, edtOferta, lblMensagem, lblTempo, lblSetaEsquerda,
// lblSetaDireita, btnAceitar, btnDeclinar.
class TdlgPregaoLanceMEEPP : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSegundos = 5 * 60;

  TdlgPregaoLanceMEEPP(EncerramentoLances& encerramento, const CandidatoMEEPP& candidato,
                       QWidget* parent = nullptr);

  // The call pop-up, then the countdown and the blinking; run once when first shown.
  void inicia();
  // One second of the countdown.
  void passoContagem();
  // One blink of the arrows.
  void passoPisca();
  int restante() const { return m_restante; }
  bool contando() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void aceitar();
  void declinar();
  void mostraReducao();
  bool valorDigitado(double* v) const;
  bool enterAceita(double v) const;

  EncerramentoLances& m_encerramento;
  TmodVESTRA& m_dm;
  CandidatoMEEPP m_candidato;
  int m_decimais;
  int m_restante = kSegundos;
  bool m_iniciado = false;
  QTimer* m_contagem;
  QTimer* m_pisca;
  QLineEdit* edtUltimoLance;
  QLineEdit* edtOferta;
  QLabel* lblMensagem;
  QLabel* lblTempo;
  QLabel* lblSetaEsquerda;
  QLabel* lblSetaDireita;
  QPushButton* btnAceitar;
  QPushButton* btnDeclinar;
};
