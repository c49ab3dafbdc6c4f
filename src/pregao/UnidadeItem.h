#pragma once

class QWidget;
class RecordSet;
class TmodVESTRA;

// The unit buttons of the item and product-row dialogs: the chosen (or newly registered) unit's
// code and name go into the dialog's record, which is put into edit for it.
void PesquisaUnidade(TmodVESTRA& dm, RecordSet& destino);
void IncluiUnidade(TmodVESTRA& dm, QWidget* parent, RecordSet& destino);
