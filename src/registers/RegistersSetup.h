#pragma once

class TmodVESTRA;

namespace Registers {
// Gives cdsFornecedor its two certificate status fields, SITUACAO_INSS and SITUACAO_FGTS
// (20 characters, calculated for every row read or changed, never stored). Called once after
// the data module is created, while the record set is still closed; a second call changes
// nothing.
void installSupplierFields(TmodVESTRA& dm);

// Everything the registers give the program: the certificate fields, the two search dialogs,
// the maintenance dialog of each list and the buying-body dialog of the audit-court upgrade.
void install(TmodVESTRA& dm);
}  // namespace Registers
