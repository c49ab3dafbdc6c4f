/*
 * Creates and fills a new database on first run. check validates the form against the schema's
 * column widths and the fixed lists. createNew then makes the file, builds every table, and
 * inserts the first EQUIPEAPOIO member and the ORGAO row. If any step after the file exists fails,
 * it removes the database again.
 */
#include "core/db/DatabaseSetup.h"

#include <QFile>

#include "core/Clock.h"
#include "core/Refusal.h"
#include "core/db/Database.h"
#include "core/db/ListasFixas.h"
#include "core/db/PasswordHash.h"
#include "core/db/Schema.h"

namespace DatabaseSetup {

namespace {
// Characters the column holds: n of VARCHAR(n) or CHAR(n).
int width(const QString& table, const QString& column) {
  const QString type = Schema::table(table)->column(column)->type;
  const int open = type.indexOf(QLatin1Char('('));
  // Example: "VARCHAR(60)" gives 60. A type with no parentheses gives 0, which fits treats as no
  // limit.
  return open < 0 ? 0 : type.mid(open + 1, type.indexOf(QLatin1Char(')')) - open - 1).toInt();
}

void fits(const QString& text, const QString& table, const QString& column, const QString& what) {
  const int max = width(table, column);
  // Characters are counted as code points after trimming, so a character outside the basic plane
  // counts once.
  const qsizetype size = text.trimmed().toUcs4().size();
  if (max > 0 && size > max)
    throw Refusal(
        QStringLiteral("O %1 tem %2 caracteres; o máximo é %3.").arg(what).arg(size).arg(max));
}
}  // namespace

void check(const FirstRunData& d) {
  if (d.nomeOrgao.trimmed().isEmpty()) throw Refusal(QStringLiteral("Informe o nome do órgão."));
  fits(d.nomeOrgao, QStringLiteral("ORGAO"), QStringLiteral("NOMEORGAO"),
       QStringLiteral("nome do órgão"));
  fits(d.nomeSecretaria, QStringLiteral("ORGAO"), QStringLiteral("NOMESECRETARIA"),
       QStringLiteral("nome da secretaria"));
  // The width of the user name is checked before whether it is empty.
  fits(d.nomeUsuario, QStringLiteral("EQUIPEAPOIO"), QStringLiteral("NOMEEQUIPEAPOIO"),
       QStringLiteral("nome do usuário"));
  // An empty UF is accepted; any other value is upper-cased and looked up in the fixed list.
  if (!d.uf.isEmpty() && !ListasFixas::ufs().contains(d.uf.toUpper()))
    throw Refusal(QStringLiteral("UF inválida: %1").arg(d.uf));
  if (d.nomeUsuario.trimmed().isEmpty())
    throw Refusal(QStringLiteral("Informe o nome do usuário."));
  if (d.senha.isEmpty()) throw Refusal(QStringLiteral("Informe a senha do usuário."));
  // The limit counts the UTF-16 units of the untrimmed password.
  if (d.senha.size() > 8) throw Refusal(QStringLiteral("A senha deve ter no máximo 8 caracteres."));
}

void createNew(const QString& connectionString, const QString& user, const QString& password,
               const FirstRunData& d) {
  // Validation runs before the file exists, so refused data leaves nothing behind.
  check(d);
  // This call sits outside the try, so a refusal here, such as a file that already exists, never
  // reaches the removal below.
  Database::createDatabaseFile(connectionString, user, password);
  try {
    // The connection is closed by the time the clean-up below runs.
    Database db(QStringLiteral("VESTRA_SETUP"));
    QString error;
    if (!db.open(connectionString, user, password, &error)) throw DatabaseError(error);
    Schema::createAll(db);
    // The first member gets code 1, an upper-cased name and the hashed password, and the ORGAO row
    // below points to it through CODIGOEQUIPEAPOIO 1.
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
    // What was made here goes away, so that the same command can simply be run again; on a
    // server the file belongs to the server's user, and only the engine can remove it.
    if (Database::isLocal(connectionString)) {
      // The result of the removal is not checked.
      QFile::remove(connectionString);
    } else {
      try {
        Database::dropDatabaseFile(connectionString, user, password);
      } catch (const DatabaseError& e) {
        // A failed drop replaces the original error with one naming the database and the drop's
        // message. In every other case the original exception is rethrown.
        throw DatabaseError(QStringLiteral("O banco de dados %1 ficou incompleto no servidor e "
                                           "não pôde ser removido: %2")
                                .arg(connectionString, e.message()));
      }
    }
    throw;
  }
}

}  // namespace DatabaseSetup
