#pragma once
#include <functional>

#include "registers/TdlgCadastro.h"

class QButtonGroup;
class QLabel;
class QTabWidget;
class QTableView;

// An item of a pregão (the current row of cdsPregaoItem, new or existing) with its summary of
// values and, for a lot, its product sheet (cdsPregaoItemProduto). Controls: the bound editors
// (edtQUANTIDADE, edtNOMEBASICO, memESPECIFICACAO, memOBSERVACAO, rdgITEMCOMPOSTO,
// rdgTIPOCOTACAO, edtPRECOREFERENCIA, edtPRECOFINAL, edtPRECOMINIMO, edtREDUCAOMINIMA,
// rdgTIPOREDUCAO), btnPesquisarUnidade, btnIncluirUnidade, tabItem, grdProdutos,
// btnNovoProduto, btnIncluirProduto, btnEditarProduto, btnExcluirProduto, lblSemProdutos.
class TdlgPregaoItem : public TdlgCadastro {
  Q_OBJECT

 public:
  explicit TdlgPregaoItem(TmodVESTRA& dm, QWidget* parent = nullptr);
  ~TdlgPregaoItem() override;

 public slots:
  void salvar();
  void btnNovoProdutoClick();
  void btnIncluirProdutoClick();
  void btnEditarProdutoClick();
  void btnExcluirProdutoClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The save of "&Salvar": refuses an item without "Item Composto?"; false when not saved.
  bool gravaItem();
  // Before a product row is written: the item must be saved; refuses otherwise.
  void exigeItemGravado();
  void escolheComposto(int id);
  void trocaAba(int index);
  // Reads the sheet of the current item again and selects the product (0: the first row).
  void leProdutos(int codigoProduto = 0);
  void editaProduto();
  void atualizaValorEstimado();
  void mostraRodape();

  RecordSet& m_item;
  RecordSet& m_produtos;
  std::function<void(RecordSet&)> m_aposGravarProduto;
  QButtonGroup* m_composto;
  QTabWidget* tabItem;
  QTableView* grdProdutos;
  QLabel* lblSemProdutos;
};
