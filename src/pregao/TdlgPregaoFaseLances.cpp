// The pregão window's "Cadastrar propostas" and "Fase de lances": from the selected item to its
// proposals screen and its bidding screen.
#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "pregao/PainelItens.h"
#include "pregao/TdlgPregao.h"
#include "sessao/EntradaLances.h"
#include "sessao/EntradaPropostas.h"
#include "sessao/Propostas.h"
#include "sessao/TdlgPregaoLance.h"
#include "sessao/TdlgPregaoProposta.h"

void TdlgPregao::CadastrarPropostas() { propostasDoItem(); }

bool TdlgPregao::propostasDoItem() {
  RecordSet& itens = dm().cds(QStringLiteral("cdsPregaoItem"));
  const int codigoItem = m_painelItens->codigoItemSelecionado();
  ItemDaProposta item;
  item.orgao = codigoOrgao();
  item.pregao = codigoPregao();
  item.item = itens.isOpen() && !itens.isEmpty() ? codigoItem : 0;
  bool reaberto = false;
  const QString situacaoItem =
      item.item > 0 ? itens.asString(QStringLiteral("SITUACAOITEM")) : QString();
  const DestinoPropostas destino =
      PreparaPropostas(dm(), situacao(), item, situacaoItem, &reaberto);
  if (reaberto) {
    m_painelItens->recarrega(item.orgao, item.pregao);
    m_painelItens->selecionaItem(codigoItem);
    if (m_painelItens->codigoItemSelecionado() != codigoItem) return false;
  }
  if (destino == DestinoPropostas::Propostas &&
      !TdlgPregaoProposta::Executa(dm(), item.orgao, item.pregao, codigoItem, this))
    return false;
  abreLances(codigoItem);
  return true;
}

void TdlgPregao::FaseDeLances() {
  RecordSet& itens = dm().cds(QStringLiteral("cdsPregaoItem"));
  const int codigoItem = m_painelItens->codigoItemSelecionado();
  if (!itens.isOpen() || itens.isEmpty() || codigoItem <= 0)
    throw Refusal(QStringLiteral("Você deve antes incluir o(s) item(ns) deste pregão."));
  // Proposals never classified: the proposals first, which may open the bidding themselves. A
  // refusal there is shown and the entry goes on.
  ItemDaProposta item;
  item.orgao = codigoOrgao();
  item.pregao = codigoPregao();
  item.item = codigoItem;
  if (PropostasIntocadas(dm(), item)) {
    bool abriuLances = false;
    runGuarded(dm().prompt(), [this, &abriuLances] { abriuLances = propostasDoItem(); });
    if (abriuLances) return;
  }
  abreLances(codigoItem);
}

void TdlgPregao::abreLances(int codigoItem) {
  RecordSet& itens = dm().cds(QStringLiteral("cdsPregaoItem"));
  QString situacao = itens.asString(QStringLiteral("SITUACAOITEM"));
  const SessaoDeLances doItem =
      LeSessaoDeLances(dm(), codigoOrgao(), codigoPregao(), codigoItem, 0);
  const int sessao = PreparaSessaoDeLances(dm(), doItem.item, &situacao);
  if (sessao <= 0) return;
  {
    const SessaoDeLances s =
        LeSessaoDeLances(dm(), codigoOrgao(), codigoPregao(), codigoItem, sessao);
    TdlgPregaoLance lances(dm(), s, this);
    // Opens on the large display: maximised, large letters.
    lances.alternaTelaGrande();
    dm().ui().exec(lances);
  }
  // Whatever happened in the bidding: the items, the item and the situations again.
  runGuarded(dm().prompt(), [this] { Conferir(); });
  runGuarded(dm().prompt(), [this, codigoItem] { m_painelItens->selecionaItem(codigoItem); });
}
