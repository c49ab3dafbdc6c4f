#pragma once
#include <QString>

class TmodVESTRA;
struct ItemDaProposta;

// What "Cadastrar propostas" opens for an item.
enum class DestinoPropostas { Propostas, Lances };

// The checks of the pregão window's "Cadastrar propostas" that need no screen: the pregão's
// situation, an item to work on, the item's situation (a deserted item may be put back in
// progress: *itemReaberto is then set), the credentialing, and bids already given in the item's
// open session (deleted when the auctioneer agrees, or the bidding is opened instead). A
// refusal is thrown as Refusal with its message. situacaoItem is the item's situation as the
// window lists it; item.item 0 means the pregão has no item.
DestinoPropostas PreparaPropostas(TmodVESTRA& dm, int situacaoPregao, const ItemDaProposta& item,
                                  const QString& situacaoItem, bool* itemReaberto);

// True while the item's proposals were never classified: every proposal with a value is still
// "Sem Proposta" and there is no proposal without one (an item never worked on has none at
// all). The entry into the bidding then runs the proposals first.
bool PropostasIntocadas(TmodVESTRA& dm, const ItemDaProposta& item);
