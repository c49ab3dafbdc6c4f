#pragma once
#include <QDialog>

#include "sessao/DeclaraVencedor.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Declaração de Fornecedores Habilitados": the bids waiting for qualification of the items in
// progress, filtered by pregão and supplier; the auctioneer ticks the qualified ones, saves the
// marks and awards them. Controls: edtPregao, edtCodigoFornecedor, edtNomeFornecedor,
// btnPesquisaFornecedor, btnFiltrar, grdLances (the last column, "Habilitar", is the mark),
// btnHabilitarTodos, btnSalvar, btnAdjudicar, btnFechar, pbProgresso.
class TdlgPregaoDeclaraVencedor : public QDialog {
  Q_OBJECT

 public:
  // With a pregão (not 0) the pregão box is filled in, read-only, and the list filtered.
  explicit TdlgPregaoDeclaraVencedor(TmodVESTRA& dm, int codigoPregao = 0,
                                     QWidget* parent = nullptr);

  DeclaraVencedor& declaracao() { return m_declaracao; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void filtrar();
  void pesquisaFornecedor();
  void mostraLista();
  void atualizaBotoes();
  // Runs an action with the hourglass cursor; refusals and database errors are shown.
  void executa(const std::function<void()>& acao);

  TmodVESTRA& m_dm;
  DeclaraVencedor m_declaracao;
  bool m_mostrando = false;
  QLineEdit* edtPregao;
  QLineEdit* edtCodigoFornecedor;
  QLineEdit* edtNomeFornecedor;
  QPushButton* btnPesquisaFornecedor;
  QPushButton* btnFiltrar;
  QTableWidget* grdLances;
  QPushButton* btnHabilitarTodos;
  QPushButton* btnSalvar;
  QPushButton* btnAdjudicar;
  QPushButton* btnFechar;
  QProgressBar* pbProgresso;
};
