#pragma once
#include <QWidget>

class TmodVESTRA;

// Item panel of the pregão window: the items of one pregão with their specification and
// observations, the item commands and the "Funções para o Item" menu.
class PainelItens : public QWidget {
  Q_OBJECT

 public:
  PainelItens(TmodVESTRA& dm, QWidget* parent);
  ~PainelItens() override;

  // Reads the pregão's items again and selects the first.
  void recarrega(int codigoOrgao, int codigoPregao);
  void setEditavel(bool editavel);
  // "Refazer Execução do Item" is offered only while the execution group is open.
  void setExecucaoAtiva(bool ativa);
  int codigoItemSelecionado() const;

 public slots:
  void inserirItem();
  void alterarItem();
  void excluirItem();

 signals:
  // "Alterar para Andamento": run by the pregão window.
  void alterarParaAndamentoSolicitado();
  // After any change of the items (insertion, edit, deletion, redo).
  void itensAlterados();

 private:
  TmodVESTRA& m_dm;
  int m_codigoOrgao = 0;
  int m_codigoPregao = 0;
  bool m_editavel = true;
  bool m_execucaoAtiva = false;
};
