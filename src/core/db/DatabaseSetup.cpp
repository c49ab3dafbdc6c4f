#include "core/db/DatabaseSetup.h"

#include <QFile>

#include "core/Clock.h"
#include "core/Refusal.h"
#include "core/db/Database.h"
#include "core/db/ListasFixas.h"
#include "core/db/PasswordHash.h"
#include "core/db/Schema.h"

namespace DatabaseSetup {

void check(const FirstRunData& d) {
  if (d.nomeOrgao.trimmed().isEmpty()) throw Refusal(QStringLiteral("Informe o nome do órgão."));
  if (!d.uf.isEmpty() && !ListasFixas::ufs().contains(d.uf.toUpper()))
    throw Refusal(QStringLiteral("UF inválida: %1").arg(d.uf));
  if (d.nomeUsuario.trimmed().isEmpty())
    throw Refusal(QStringLiteral("Informe o nome do usuário."));
  if (d.senha.isEmpty()) throw Refusal(QStringLiteral("Informe a senha do usuário."));
  if (d.senha.size() > 8) throw Refusal(QStringLiteral("A senha deve ter no máximo 8 caracteres."));
}

void createNew(const QString& connectionString, const QString& user, const QString& password,
               const FirstRunData& d) {
  check(d);
  Database::createDatabaseFile(connectionString, user, password);
  try {
    Database db(QStringLiteral("VESTRA_SETUP"));
    QString error;
    if (!db.open(connectionString, user, password, &error)) throw DatabaseError(error);
    Schema::createAll(db);
    db.exec(QStringLiteral(
                "INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, PREGOEIRO,\n"
                "  ATIVO, ATODESIGNACAO, DATAATODESIGNACAO, SENHA)\n"
                "  VALUES (1, :NOME, '', 'S', 'S', '', :DATA, :SENHA)"),
            {{QStringLiteral("NOME"), d.nomeUsuario.trimmed().toUpper()},
             {QStringLiteral("DATA"), Clock::today()},
             {QStringLiteral("SENHA"), PasswordHash::hash(PasswordHash::memberForm(d.senha))}});
    db.exec(
        QStringLiteral(
            "INSERT INTO ORGAO (CODIGOORGAO, NOMEORGAO, NOMESECRETARIA, UF, CODIGOEQUIPEAPOIO)\n"
            "  VALUES (1, :NOME, :SECRETARIA, :UF, 1)"),
        {{QStringLiteral("NOME"), d.nomeOrgao.trimmed()},
         {QStringLiteral("SECRETARIA"), d.nomeSecretaria.trimmed()},
         {QStringLiteral("UF"), d.uf.trimmed().toUpper()}});
    db.close();
  } catch (...) {
    if (Database::isLocal(connectionString)) QFile::remove(connectionString);
    throw;
  }
}

}  // namespace DatabaseSetup
