#pragma once
#include <QString>

class TmodVESTRA;
struct ItemDaProposta;

// The entry into the bidding of an item, after the proposals (steps that need no screen): the
// "Deserto"/"Fracassado" question for an item without classified proposals, the session to
// bid in (created when the item has none, or anew when an appeal is not resumed), the session's
// situation kept equal to the item's, the clean-up of a reverted award or failure, and the
// resumption of a session in appeal. Returns the session the bidding screen opens, or 0 when
// the bidding does not open (a refusal is thrown as Refusal with its message).
//
// situacaoItem is the item's situation as the pregão window lists it; it may change here.
int PreparaSessaoDeLances(TmodVESTRA& dm, const ItemDaProposta& item, QString* situacaoItem);

struct SessaoDeLances;

// What the bidding screen shows above the bids: the buying body, the pregão and the item.
struct CabecalhoLance {
  QString nomeOrgao;
  QString nomeSecretaria;
  QString numeroPregao;
  QString numeroProcesso;
  QString nomeSituacaoPregao;
  bool itemComposto = false;  // "Lote" instead of "Item"
  QString nomeBasico;
  double quantidade = 0;
  QString unidade;
};

// The pregão's and the item's data the bidding of one session needs, read from the tables.
SessaoDeLances LeSessaoDeLances(TmodVESTRA& dm, int orgao, int pregao, int item, int sessao);
CabecalhoLance LeCabecalhoLance(TmodVESTRA& dm, const SessaoDeLances& sessao);
