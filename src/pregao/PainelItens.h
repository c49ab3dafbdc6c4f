#pragma once
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class RecordSet;
class RecordSetModel;
class TmodVESTRA;

// Item panel of the pregão window: the items of one pregão with their specification and
// observations, the item commands and the "Funções para o Item" menu. Controls: btnNumeroItem
// (the selected number; opens edtPosicionaItem), lblNomeBasico, memEspecificacao, grdItens,
// lblQuantidadeItens, btnFuncoesItem (actAlterarParaAndamento, actExcluirItens),
// memObservacao; the list's context menu holds actRefazerExecucao.
class PainelItens : public QWidget {
  Q_OBJECT

 public:
  PainelItens(TmodVESTRA& dm, QWidget* parent);
  ~PainelItens() override;

  // Reads the pregão's items again and selects the first.
  void recarrega(int codigoOrgao, int codigoPregao);
  void setEditavel(bool editavel);
  // The panel serves the execution group: a double-click asks for the proposals and
  // "Refazer Execução do Item" is offered; otherwise it serves the items group.
  void setExecucaoAtiva(bool ativa);
  int codigoItemSelecionado() const;

 public slots:
  void inserirItem();
  void alterarItem();
  void excluirItem();
  void excluirItens();
  void refazerExecucao();
  // "Importar Item(ns)": the import window on the pregão, then the list read again.
  void importarItens(int codigoOrgao, int codigoPregao);
  // Selects the item with that number, when listed.
  void selecionaItem(int codigoItem);

 signals:
  // "Alterar para Andamento": run by the pregão window.
  void alterarParaAndamentoSolicitado();
  // A double-click on the list while the execution group is open.
  void cadastrarPropostasSolicitado();
  // After any change of the items (insertion, edit, deletion, redo).
  void itensAlterados();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Mode 2 and 3: the list must be open and hold a row.
  void confereSelecao() const;
  // The dialog on the current row of the item list (new or existing).
  void abreDialogo();
  // The selected item's proposals, sessions and product sheet.
  void leDependentes();
  void mostraItem();
  void mostraQuantidade();
  void abrePosicionamento();
  void posiciona();
  void duploClique();

  TmodVESTRA& m_dm;
  RecordSet& m_itens;
  RecordSetModel* m_modelo;
  QString m_sqlPropostas;
  int m_codigoOrgao = 0;
  int m_codigoPregao = 0;
  bool m_editavel = true;
  bool m_execucaoAtiva = false;
  int m_itemLido = -1;

  QToolButton* btnNumeroItem;
  QLineEdit* edtPosicionaItem;
  QLabel* lblNomeBasico;
  QPlainTextEdit* memEspecificacao;
  QTableView* grdItens;
  QLabel* lblQuantidadeItens;
  QToolButton* btnFuncoesItem;
  QAction* actAlterarParaAndamento;
  QAction* actExcluirItens;
  QAction* actRefazerExecucao;
  QPlainTextEdit* memObservacao;
};
