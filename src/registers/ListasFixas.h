#pragma once
#include <QList>
#include <QPair>
#include <QStringList>

// Lists the register dialogs offer as fixed choices rather than tables.
namespace ListasFixas {
// The 27 state codes of every "UF" box.
const QStringList& ufs();
// "Atribuição" and "Natureza do Cargo" of a support-team member: number and text.
const QList<QPair<int, QString>>& atribuicoes();
const QList<QPair<int, QString>>& naturezasCargo();
}  // namespace ListasFixas
