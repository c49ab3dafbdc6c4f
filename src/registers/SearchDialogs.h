#pragma once

class TmodVESTRA;

namespace Registers {
// Installs TdlgPesquisa and TdlgPesquisaTexto as the data module's two search operations;
// both are shown through the data module's UI service.
void installSearchDialogs(TmodVESTRA& dm);
}  // namespace Registers
