#pragma once
#include <QDialog>
#include <memory>

class PainelPesquisaPregao;
class QLabel;
class QPlainTextEdit;
class QTableView;
class RecordSet;
class SelecaoRegistros;
class TmodVESTRA;

// "Pesquisa de Pregão": another screen picks one of the current body's pregões here, seeing its
// items. After "&Confirmar" the caller reads the chosen pregão and its items.
class TdlgPesquisaPregao : public QDialog {
  Q_OBJECT

 public:
  explicit TdlgPesquisaPregao(TmodVESTRA& dm, QWidget* parent = nullptr);
  ~TdlgPesquisaPregao() override;

  SelecaoRegistros& selecao() { return *m_selecao; }
  // The pregão chosen (0 before a search) and its items as read.
  int codigoPregao() const;
  RecordSet& itens() { return *m_itens; }

 public slots:
  void btnPesquisarClick();
  void btnConfirmarClick();

 private:
  void mostraPregao();
  void atualizaContador();

  TmodVESTRA& m_dm;
  std::unique_ptr<SelecaoRegistros> m_selecao;
  std::unique_ptr<RecordSet> m_itens;
  PainelPesquisaPregao* m_pesquisa = nullptr;
  QTableView* m_grdPregao = nullptr;
  QTableView* m_grdItens = nullptr;
  QPlainTextEdit* m_memObjeto = nullptr;
  QLabel* m_lblRegistro = nullptr;
};
