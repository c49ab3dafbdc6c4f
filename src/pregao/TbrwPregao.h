#pragma once
#include <QWidget>
#include <memory>

#include "registers/SelecaoRegistros.h"

class PainelPesquisaPregao;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class RecordSetModel;
class TmodVESTRA;

// The pregão list, a child window of the main window: the current body's pregões found by
// code, number, process number or object, within a period and of the current user; from it
// pregões are created, opened in their window and deleted.
class TbrwPregao : public QWidget {
  Q_OBJECT

 public:
  explicit TbrwPregao(TmodVESTRA& dm, QWidget* parent = nullptr);
  ~TbrwPregao() override;

  SelecaoRegistros& selecao() { return *m_selecao; }
  QTableView* grid() const { return m_grid; }

  // The window a pregão is maintained in; the program's own unless a test puts another.
  std::function<void(TmodVESTRA& dm, QWidget* parent)> abreJanelaPregao;

 public slots:
  void btnPesquisarClick();
  void btnIncluirClick() { Manutencao(1); }
  void btnEditarClick() { Manutencao(2); }
  void btnExcluirClick() { Manutencao(3); }
  void btnFecharClick();
  void btnPropostaClick();
  void btnHabilitacaoClick();

 private:
  // 1 = "&Incluir", 2 = "&Editar", 3 = "E&xcluir".
  void Manutencao(int botao);
  void mostraObjeto();
  void atualizaContador();

  TmodVESTRA& m_dm;
  std::unique_ptr<SelecaoRegistros> m_selecao;
  RecordSetModel* m_model = nullptr;
  PainelPesquisaPregao* m_pesquisa = nullptr;
  QTableView* m_grid = nullptr;
  QPlainTextEdit* m_memObjeto = nullptr;
  QLabel* m_lblRegistros = nullptr;
};
