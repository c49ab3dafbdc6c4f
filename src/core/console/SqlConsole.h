#pragma once
#include <QString>

class TmodVESTRA;

// Runs any SQL text typed by an administrator, behind an access keyword.
namespace SqlConsole {
// Asks for the keyword; false when cancelled or wrong (the wrong one is refused with a message).
// An empty keyword setting never opens the console: the standard keyword applies then.
bool PedePalavraChave(TmodVESTRA& dm);
// True for a statement that manages the engine's users, roles or rights (CREATE/ALTER/DROP
// USER, ROLE or MAPPING, GRANT, REVOKE), also when run through EXECUTE STATEMENT: the embedded
// engine's user list is the machine's own, not the program's.
bool GerenciaAcesso(const QString& sql);
// Runs the whole text as one statement in its own transaction and says how it went. Does
// nothing while another transaction is open; refuses with a message what GerenciaAcesso
// catches. Returns true when it ran and committed.
bool Executa(TmodVESTRA& dm, const QString& sql);
// The keyword prompt, then the console dialog.
void Abre(TmodVESTRA& dm);
}  // namespace SqlConsole
