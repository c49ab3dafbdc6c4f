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
