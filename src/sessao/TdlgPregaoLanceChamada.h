#pragma once
#include <QDialog>

class QPushButton;
struct FornecedorNaRodada;

// "Chamada de Fornecedor": calls the supplier whose turn it is, with its last offer and the
// best offer so far; Enter or "&Fechar" closes it. Controls: lblFornecedor, lblUltimoLance,
// lblMelhorLance, btnFechar.
class TdlgPregaoLanceChamada : public QDialog {
  Q_OBJECT

 public:
  TdlgPregaoLanceChamada(const FornecedorNaRodada& fornecedor, double melhor, int decimais,
                         QWidget* parent = nullptr);

 private:
  QPushButton* btnFechar;
};
