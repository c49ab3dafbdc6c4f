#pragma once
#include <QString>

#include "core/db/DatabaseSetup.h"

class TmodVESTRA;

// First run of an installation: the default database does not exist yet and the user agreed
// to create it.
namespace PrimeiraExecucao {
// Refuses a password not typed the same twice, then what a new database cannot be made of.
void confere(const FirstRunData& data, const QString& confirmacao);
// Creates the database at path with the body and its first user, and points the program INI
// at it. Throws Refusal or DatabaseError; nothing is written to the INI on failure.
void criaBanco(TmodVESTRA& dm, const QString& path, const FirstRunData& data,
               const QString& confirmacao);
}  // namespace PrimeiraExecucao
