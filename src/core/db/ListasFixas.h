#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Lists the program offers as fixed choices rather than tables.
namespace ListasFixas {
// The 27 state codes in alphabetical order: every "UF" box and the first-run check.
const QStringList& ufs();
// "Atribuição" and "Natureza do Cargo" of a support-team member: number and text. The
// attributions are the audit court's codes, the rows of AMM_TIPOATRIBUICAO.
const QList<QPair<int, QString>>& atribuicoes();
const QList<QPair<int, QString>>& naturezasCargo();
// The text of a number in one of these lists; empty for a number that is not there.
QString texto(const QList<QPair<int, QString>>& lista, int numero);
}  // namespace ListasFixas
