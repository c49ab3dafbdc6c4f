#include "app/CommandLine.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QTextStream>
#include <limits>
#include <utility>

#include "app/ConsoleProgress.h"
#include "app/ConsolePrompt.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "core/access/Acesso.h"
#include "core/db/DatabaseSetup.h"
#include "core/db/ProgramDir.h"
#include "core/db/RecordSet.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrade.h"
#include "core/db/Settings.h"
#include "core/db/TmodVESTRA.h"
#include "registers/SearchIndexes.h"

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
// What the database holds, to tell afterwards what the upgrade really made: its statements
// fail silently by design.
struct Contents {
  QSet<QString> tables;
  QMap<QString, int> fixedRowCounts;  // tables with fixed rows that exist
};

Contents contents(TmodVESTRA& dm) {
  Contents c;
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS\n"
                     "  WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
  while (q.next()) c.tables.insert(q.value(0).toString());
  q.finish();
  for (const FixedRows& f : Schema::fixedRows()) {
    if (!c.tables.contains(f.table)) continue;
    c.fixedRowCounts.insert(
        f.table, dm.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + f.table).toInt());
  }
  return c;
}

int upgradeDatabase(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  const QString file = option(args, QStringLiteral("--upgrade-database"));
  if (file.isEmpty() || file.startsWith(QStringLiteral("--"))) {
    err << "uso: vestra --upgrade-database ARQUIVO [--home PASTA]" << Qt::endl;
    return 2;
  }

  ConsolePrompt prompt;
  ConsoleProgress progress;
  TmodVESTRA dm(prompt);
  dm.loadSettings();
  dm.connection.Database = file;
  dm.setProgressSink(&progress);
  QString error;
  if (!dm.db().open(file, dm.connection.User_Name, dm.connection.Password, &error)) {
    err << error << Qt::endl;
    return 1;
  }

  try {
    const Contents before = contents(dm);
    SchemaUpgrade::startUpPart(dm);
    // Nobody is there to type the audit-court identifier.
    const auto ask = std::exchange(SchemaUpgrade::askAuditCourtIdentifier, nullptr);
    SchemaUpgrade::activationPart(dm);
    SchemaUpgrade::askAuditCourtIdentifier = ask;
    Acesso::alargaColunasSenha(dm);
    // Opening each record set once runs its column repair, which adds the columns that
    // arrived later (e.g. ATA.TITULO) and logs them; the new log lines are printed.
    QFile log(ProgramDir::file(QStringLiteral("update") +
                               Clock::today().toString(QStringLiteral("yyyyMMdd")) +
                               QStringLiteral(".log")));
    const qint64 logStart = log.exists() ? log.size() : 0;
    const QSet<QString> present = contents(dm).tables;
    for (RecordSet* rs : dm.recordSets()) {
      if (!present.contains(rs->tableName())) continue;  // reported as missing below
      rs->close();
      rs->open();
      rs->close();
    }
    if (log.open(QIODevice::ReadOnly)) {
      log.seek(logStart);
      for (const QString& line :
           QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out << line.trimmed() << Qt::endl;
    }
    // The search indexes of later versions, whatever the size of the table: the administrator's
    // upgrade is the place for the slow ones the lists leave alone.
    QStringList indexed;
    for (const IndexDef& index : Schema::indexes()) {
      if (indexed.contains(index.table) || !present.contains(index.table)) continue;
      indexed << index.table;
      const int built =
          SearchIndexes::ensure(dm.db(), index.table, std::numeric_limits<int>::max());
      if (built > 0)
        out << "Índices de pesquisa criados em " << index.table << ": " << built << Qt::endl;
    }
    const Contents after = contents(dm);

    QStringList missing;
    for (const TableDef& t : Schema::tables()) {
      if (!after.tables.contains(t.name)) {
        missing << t.name;
        continue;
      }
      if (!before.tables.contains(t.name)) out << "Tabela criada: " << t.name << Qt::endl;
      const int added = after.fixedRowCounts.value(t.name) - before.fixedRowCounts.value(t.name);
      if (added > 0) out << "Linhas inseridas em " << t.name << ": " << added << Qt::endl;
    }
    if (!missing.isEmpty()) {
      err << "Tabelas ausentes após a atualização: " << missing.join(QStringLiteral(", "))
          << Qt::endl;
      return 1;
    }
  } catch (const DatabaseError& e) {
    err << e.message() << Qt::endl;
    return 1;
  } catch (const Refusal& e) {
    err << e.message() << Qt::endl;
    return 1;
  }
  out << "Banco de dados atualizado: " << file << Qt::endl;
  return 0;
}
}  // namespace

int run(const QStringList& arguments) {
  if (arguments.contains(QStringLiteral("--create-database"))) return createDatabase(arguments);
  if (arguments.contains(QStringLiteral("--upgrade-database"))) return upgradeDatabase(arguments);
  return -1;
}

}  // namespace CommandLine
