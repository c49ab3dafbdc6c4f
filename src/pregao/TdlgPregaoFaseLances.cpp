// The pregão window's "Fase de lances": from the selected item to its bidding screen.
#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "pregao/PainelItens.h"
#include "pregao/TdlgPregao.h"
#include "sessao/EntradaLances.h"
#include "sessao/TdlgPregaoLance.h"

void TdlgPregao::FaseDeLances() {
  RecordSet& itens = dm().cds(QStringLiteral("cdsPregaoItem"));
  const int codigoItem = m_painelItens->codigoItemSelecionado();
  if (!itens.isOpen() || itens.isEmpty() || codigoItem <= 0)
    throw Refusal(QStringLiteral("Você deve antes incluir o(s) item(ns) deste pregão."));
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
