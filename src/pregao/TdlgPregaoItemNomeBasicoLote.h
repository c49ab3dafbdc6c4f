#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class TmodVESTRA;

// Asks the basic name, quantity and estimated value of a new lot when its first product is
// added. Controls: edtNomeBasico, edtQuantidade, edtValorEstimado, btnSalvar, btnCancelar.
class TdlgPregaoItemNomeBasicoLote : public QDialog {
  Q_OBJECT

 public:
  TdlgPregaoItemNomeBasicoLote(TmodVESTRA& dm, double quantidade, double valor,
                               QWidget* parent = nullptr);

  QString nomeBasico() const;
  double quantidade() const { return m_quantidade; }
  double valorEstimado() const { return m_valor; }

 public slots:
  void btnSalvarClick();

 private:
  TmodVESTRA& m_dm;
  QLineEdit* edtNomeBasico;
  QLineEdit* edtQuantidade;
  QLineEdit* edtValorEstimado;
  QPushButton* btnSalvar;
  QPushButton* btnCancelar;
  double m_quantidade = 0;
  double m_valor = 0;
};
