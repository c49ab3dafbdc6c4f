#pragma once
#include <QString>
#include <functional>

class TmodVESTRA;

// Brings a database made by an earlier version up to date: probes the tables later versions
// introduced and creates the missing ones with their keys and fixed rows. No version number
// is kept; a table whose creation failed is simply probed again at the next start. Statement
// failures are never reported: the upgrade goes on with the next statement.
namespace SchemaUpgrade {
enum class TableState { Missing, Empty, HasRows };

// True for the tables later versions introduced, which the upgrade creates. Every other table
// of the schema was there from the first version: a database without one of them is not this
// program's, and the upgrade leaves it alone.
bool createsTable(const QString& table);

// "SELECT FIRST 1 * FROM T": any error counts as a missing table.
TableState probe(TmodVESTRA& dm, const QString& table);

// Probes and the tables every screen needs (MODALIDADE, ATA, TAG_ATA); runs right after the
// login and sets the flags the activation part reads.
void startUpPart(TmodVESTRA& dm);
// Audit-court tables first, then groups and subgroups; the main window runs it on activation,
// after its own announcement of the audit-court tables. Each step runs once, as its flags say.
void activationPart(TmodVESTRA& dm);
void auditCourtCreation(TmodVESTRA& dm);
void groupCreation(TmodVESTRA& dm);

// Asks for the audit-court identifier of buying body 1 once the audit-court tables exist.
// The registers put the buying-body dialog here; an empty function skips the question (the
// administrator's command line).
extern std::function<void(TmodVESTRA&)> askAuditCourtIdentifier;
// Until then: the information, then an input box prefilled with the body's identifier.
void askIdentifierWithInputBox(TmodVESTRA& dm);
}  // namespace SchemaUpgrade
