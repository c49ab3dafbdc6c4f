#pragma once
#include <QDate>
#include <QString>
#include <functional>

class Database;
class TmodVESTRA;

// Situations of a pregão (CODIGOSITUACAOPREGAO).
namespace SituacaoPregao {
constexpr int kSemNome = 0;
constexpr int kAndamento = 1;
constexpr int kRecurso = 2;
constexpr int kEncerrado = 3;
constexpr int kCancelado = 4;
}  // namespace SituacaoPregao

// The item situation that the last bid of the item's last session gives. atual is the item's
// situation, lance the situation of the most recent bid of the last round, sessao the situation
// stored in the last session. An item closed as revoked ("RA") or under appeal ("RE") keeps it
// while its last session says the same: closing it writes the item and its session, not the bids.
QString NovaSituacaoItem(const QString& atual, const QString& lance, const QString& sessao);

// Recomputes one item's situation from its last bid and writes it into the item and its last
// session. Returns the situation the item has afterwards.
QString AtualizaSituacaoItem(Database& db, int codigoOrgao, int codigoPregao,
                             const QString& situacaoAtual, int codigoItem);

// Recomputes the pregão's situation from its items and stores it; the judgement date is set to
// today when the pregão becomes closed (not again at every check of a closed pregão, unless
// it is empty). Returns the new situation.
int AtualizaSituacaoPregao(Database& db, int codigoOrgao, int codigoPregao);

// The code a new pregão receives: the largest of the whole table (all bodies) plus 1.
int ProximoCodigoPregao(Database& db);

// True when some item of the pregão has a session: its header can no longer be edited.
bool PregaoTemSessao(Database& db, int codigoOrgao, int codigoPregao);

// "Conferir" on a saved pregão whose stored situation is situacao: refuses a cancelled pregão,
// asks, then recomputes every item (one progress step each) and the pregão.
void ConferePregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int situacao);

// "Cancelar Pregão" on a saved pregão: the refusals and the question, then situation 4.
void CancelaPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int situacao);

// "Alterar para Andamento" on the selected item (codigoItem 0 = none). confirmaAcesso shows the
// access confirmation; false ends the command silently. Returns true when the item was reopened.
bool AlteraItemParaAndamento(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int codigoItem,
                             const std::function<bool()>& confirmaAcesso);

// The list's "Excluir" after the access checks: both questions, then the pregão and everything
// that depends on it in one transaction. True when deleted.
bool ExcluiPregao(TmodVESTRA& dm, int codigoPregao);
