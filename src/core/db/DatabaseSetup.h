#pragma once
#include <QString>

// What a brand-new database is given besides the fixed rows: the buying body (code 1) and
// its first user (code 1, auctioneer).
struct FirstRunData {
  QString nomeOrgao;
  QString nomeSecretaria;
  QString uf;
  QString nomeUsuario = QStringLiteral("ADMINISTRADOR");
  QString senha;  // as typed; stored as a salted hash of its upper-case form
};

namespace DatabaseSetup {
// Creates the file (never over an existing one), every table with its fixed rows, the body
// and the first user. Throws Refusal or DatabaseError; a half-made local file is removed.
void createNew(const QString& connectionString, const QString& user, const QString& password,
               const FirstRunData& data);
// Refuses empty names, a state that is not one of the 27, and an empty or over-long password.
void check(const FirstRunData& data);
}  // namespace DatabaseSetup
