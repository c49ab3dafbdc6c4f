#pragma once
#include <QDialog>
#include <memory>

#include "registers/ClasseTree.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTreeWidget;
class QWidget;
class ProdutoQuery;
class TmodVESTRA;

// Chooses a product for an item of a pregão: a class tree on the left filters the products
// found by name; "&Novo" creates a product on the spot.
class TdlgPesquisaProduto : public QDialog {
  Q_OBJECT

 public:
  explicit TdlgPesquisaProduto(TmodVESTRA& dm, QWidget* parent = nullptr);
  ~TdlgPesquisaProduto() override;

  // The chosen product after "&Confirmar"; 0 and empty otherwise.
  int codigoProduto() const { return m_codigo; }
  const QString& nomeProduto() const { return m_nome; }

  ProdutoQuery& consulta() { return *m_query; }

 public slots:
  void btnConfirmarClick();
  void btnNovoClick();
  void pesquisa();  // the search button, Enter and typing

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void leEscolhas();  // the dialog's choices → the query
  void executa();     // rebuilds and runs the query, then shows the count
  void classeSelecionada();
  void mostraCaminho();
  void mostraDetalhe();

  TmodVESTRA& m_dm;
  std::unique_ptr<ProdutoQuery> m_query;
  ClasseTree m_arvore;
  QTreeWidget* tvClasse;
  QButtonGroup* m_procurar;
  QButtonGroup* m_campo;
  QButtonGroup* m_tipo;
  QLineEdit* edtExpressao;
  QPushButton* btnPesquisar;
  QCheckBox* chkFiltrarClasse;
  QCheckBox* chkSomenteAtivos;
  QWidget* pnlFiltrando;
  QLabel* lblCaminhoClasse;
  QTableView* grdProduto;
  QLabel* lblNomeProduto;
  QLabel* lblNomeClasse;
  QPlainTextEdit* memEspecificacao;
  QLabel* lblContador;
  int m_codigo = 0;
  QString m_nome;
  bool m_posicionado = false;
};
