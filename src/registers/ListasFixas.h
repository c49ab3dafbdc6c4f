#pragma once
#include <QList>
#include <QPair>
#include <QString>

// Lists the register dialogs offer as fixed choices rather than tables.
namespace ListasFixas {
// "Atribuição" and "Natureza do Cargo" of a support-team member: number and text.
const QList<QPair<int, QString>>& atribuicoes();
const QList<QPair<int, QString>>& naturezasCargo();
}  // namespace ListasFixas
