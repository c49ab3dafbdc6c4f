#pragma once
#include <QString>

class TmodVESTRA;

// The name of an item situation ("AN" → "Andamento"); an unknown code gives an empty text.
QString NomeSituacaoItem(const QString& codigo);

// Gives the item and product-sheet record sets their calculated columns (situation name, kind of
// quotation, totals) and the item's quotation-type freeze. Runs once; later calls do nothing.
void InstalaCamposItens(TmodVESTRA& dm);
