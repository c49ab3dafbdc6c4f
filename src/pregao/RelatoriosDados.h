#pragma once
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class Database;
class TmodVESTRA;

// The rows of the pregão reports, read from the database and completed with their computed
// fields, so that a layout, the spreadsheet export and the tests share them.
namespace RelatoriosDados {

using Linhas = QList<QVariantMap>;

// "#,##0." followed by DECIMAIS zeros (money) or DECIMAIS_QTD zeros (quantities).
QString mascaraMoeda(const TmodVESTRA& dm);
QString mascaraQuantidade(const TmodVESTRA& dm);
// Gain in green, loss in red, nothing in black.
QColor corGanhoPerda(double diferenca);
// "Adjudicado" for AD, "Vencedor" for VC.
QString nomeSituacaoLance(const QString& situacao);

// The rows of a query, field names as the engine gives them (upper case).
Linhas leLinhas(Database& db, const QString& sql, const QVariantMap& params = {});

// The winning bid of each item in the chosen situation ("VC" or "AD"): the most recent such
// bid of the item's last session, so an item counts once however many negotiation rounds its
// winner bid in, and bids left in an earlier session (before an appeal) do not count.
// By item: ordered by item; with DIFERENCA and DIFERENCA_PERC against PRECOFINAL and
// NOMESITUACAOLANCE.
Linhas vencedoresPorItem(Database& db, int orgao, int pregao, const QString& situacao);
// By supplier: ordered by CNPJ, supplier code and item; with VALORLANCE_TOTAL,
// PRECOREF_TOTAL, DIFERENCA and DIFERENCA_PERC against the reference price times quantity.
Linhas vencedoresPorFornecedor(Database& db, int orgao, int pregao, const QString& situacao);

// One row per pregão held between the dates that has items with a final price and a winning
// bid: TOTALLANCE (the winning bids), TOTALESTIMADO (the final prices of those items, each
// once), TOTALDIFERENCA and PERCDIFERENCA. Ordered by date and time.
Linhas ganhoPorPeriodo(Database& db, const QDate& inicio, const QDate& fim);

// The price-registration statement over all pregões: one row per item and supplier with a
// written proposal for it, with the pregão's and the item's fields and, as VALORMINIMO, the
// supplier's best bid (the lowest; the highest for discount items), ordered by body, pregão,
// item and best bid first. The conditions are lines "  AND ..." after "WHERE (1=1)"; their
// values are bound by the caller.
QString sqlRegistroPrecos(const QStringList& condicoes);

// The price-registration rows of one pregão: the price-registration report.
Linhas registroPrecos(Database& db, int orgao, int pregao);

// Items that have bids, each with its suppliers by best bid (best first): item fields, the
// supplier's MELHORLANCE, DIFERENCA and DIFERENCA_PERC. Items without bids are absent.
Linhas classificacao(Database& db, int orgao, int pregao);

// Credentialed suppliers by company name.
Linhas credenciados(Database& db, int orgao, int pregao);

// The pregão's history as one list: a row per proposal (TIPO "P") and per bid (TIPO "L") of
// each session of each item, with the item's and session's fields; an item without sessions,
// or a session without proposals and bids, gives one row of TIPO "" so that it still prints.
Linhas historico(Database& db, int orgao, int pregao);

// The pregão's own row with its body (NOMEORGAO, NOMESECRETARIA, CIDADE), its auctioneer
// (NOMEEQUIPEAPOIO, CARGO) and the situation's name.
QVariantMap pregao(Database& db, int orgao, int pregao);

// All pregões with their body, auctioneer and situation, by body and code.
Linhas pregoesRealizados(Database& db);

}  // namespace RelatoriosDados
