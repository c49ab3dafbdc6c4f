#pragma once
#include <QDate>
#include <QString>
#include <QTime>

// Names and pictures of the bid situations (PREGAOLANCE.SITUACAOLANCE) and the small
// calculations the bidding screen shows.
namespace SituacaoLance {
// The name reports and dialogs show ("LV" "Lance Válido", ..., "AD" "Adjudicado"); empty for
// any other code.
QString nome(const QString& codigo);
// The name in the bidding grid: as nome(), but empty for "LV", for round headings, "AD" and
// "FR".
QString nomeNaGrade(const QString& codigo);
// Status picture: 0 still bidding or won, 1 appeal, 2 declined, 3 out; -1 none.
int imagem(const QString& codigo);
}  // namespace SituacaoLance

// "dd/mm/yyyy hh:nn:ss" of a bid; empty when the date or the time is missing.
QString HorarioLance(const QDate& data, const QTime& hora);

// How much the typed value v improves on the best value b: -1 when worse, 0 when equal,
// otherwise the improvement in percent of b (0 when b is 0).
double DiferencaPercentual(int tipoCotacao, double v, double b);
