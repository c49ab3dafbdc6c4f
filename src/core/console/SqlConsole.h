#pragma once
#include <QString>

class TmodVESTRA;

// Runs any SQL text typed by an administrator, behind an access keyword.
namespace SqlConsole {
// Asks for the keyword; false when cancelled or wrong (the wrong one is refused with a message).
bool PedePalavraChave(TmodVESTRA& dm);
// Runs the whole text as one statement in its own transaction and says how it went. Does
// nothing while another transaction is open. Returns true when it ran and committed.
bool Executa(TmodVESTRA& dm, const QString& sql);
// The keyword prompt, then the console dialog.
void Abre(TmodVESTRA& dm);
}  // namespace SqlConsole
