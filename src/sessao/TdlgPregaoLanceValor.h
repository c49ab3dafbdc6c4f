#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
struct LinhaLance;

// "Confirmação de Lance": the bid line about to be stored, for the auctioneer to accept
// ("&Aceitar", Accepted) or drop ("&Cancelar", Rejected). Controls: lblSituacao,
// lblFornecedor, lblFantasia, lblRepresentante, lblValor, btnAceitar, btnCancelar.
class TdlgPregaoLanceValor : public QDialog {
  Q_OBJECT

 public:
  TdlgPregaoLanceValor(const LinhaLance& linha, int decimais, QWidget* parent = nullptr);

 private:
  QPushButton* btnAceitar;
  QPushButton* btnCancelar;
};
