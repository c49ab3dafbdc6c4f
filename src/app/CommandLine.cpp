#include "app/CommandLine.h"

#include <QTextStream>

#include "core/Refusal.h"
#include "core/db/DatabaseSetup.h"
#include "core/db/Settings.h"

namespace CommandLine {

QString option(const QStringList& arguments, const QString& name) {
  const int i = arguments.indexOf(name);
  return (i >= 0 && i + 1 < arguments.size()) ? arguments.at(i + 1) : QString();
}

namespace {
int createDatabase(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  const QString file = option(args, QStringLiteral("--create-database"));
  FirstRunData data;
  data.nomeOrgao = option(args, QStringLiteral("--orgao"));
  data.nomeSecretaria = option(args, QStringLiteral("--secretaria"));
  data.uf = option(args, QStringLiteral("--uf"));
  const QString usuario = option(args, QStringLiteral("--usuario"));
  if (!usuario.isEmpty()) data.nomeUsuario = usuario;
  data.senha = qEnvironmentVariable("VESTRA_ADMIN_PASSWORD");
  if (file.isEmpty()) {
    err << "uso: vestra --create-database ARQUIVO --orgao NOME [--usuario NOME]\n";
    return 2;
  }
  if (data.senha.isEmpty()) {
    err << "Defina a senha do primeiro usuário na variável VESTRA_ADMIN_PASSWORD.\n";
    return 2;
  }
  try {
    DatabaseSetup::createNew(file, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword(),
                             data);
  } catch (const Refusal& e) {
    err << e.message() << "\n";
    return 1;
  } catch (const DatabaseError& e) {
    err << e.message() << "\n";
    return 1;
  }
  out << "Banco de dados criado: " << file << "\n";
  return 0;
}
}  // namespace

int run(const QStringList& arguments) {
  if (arguments.contains(QStringLiteral("--create-database"))) return createDatabase(arguments);
  return -1;
}

}  // namespace CommandLine
