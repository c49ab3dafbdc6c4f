/*
 * Turns the program's arguments into a mode and a map of option values, and carries out the modes
 * that need no windows. parse collects the values and the foreign arguments, then picks the mode
 * from --create-database or --upgrade-database, keeping only the first error it meets. run prints
 * that error with the usage, or prints help or version, or hands over to createDatabase or
 * upgradeDatabase, and leaves the desktop start to its caller with -1. checkDesktop parses again
 * after the desktop application has taken its own options. The upgrade reads the database's tables
 * and fixed-row counts before and after its steps, so it can report what it changed.
 */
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
#include "pregao/AtaPregao.h"
#include "core/db/RecordSet.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrade.h"
#include "core/db/Settings.h"
#include "core/db/TmodVESTRA.h"
#include "registers/SearchIndexes.h"

namespace CommandLine {

namespace {
const QString kHome = QStringLiteral("--home");
const QString kCreate = QStringLiteral("--create-database");
const QString kUpgrade = QStringLiteral("--upgrade-database");
const QString kOrgao = QStringLiteral("--orgao");
const QString kSecretaria = QStringLiteral("--secretaria");
const QString kUf = QStringLiteral("--uf");
const QString kUsuario = QStringLiteral("--usuario");
const QString kHelp = QStringLiteral("--help");
const QString kVersion = QStringLiteral("--version");

// The options that take a value, and the modes each belongs to.
const QMap<QString, QList<Mode>>& valueOptions() {
  // A function-local static, built on first use and shared by parse's name lookup and its later
  // mode check; a name missing from this table is treated as foreign, not as one of ours.
  static const QMap<QString, QList<Mode>> options = {
      {kHome, {Mode::Desktop, Mode::CreateDatabase, Mode::UpgradeDatabase}},
      {kCreate, {Mode::CreateDatabase}},
      {kUpgrade, {Mode::UpgradeDatabase}},
      {kOrgao, {Mode::CreateDatabase}},
      {kSecretaria, {Mode::CreateDatabase}},
      {kUf, {Mode::CreateDatabase}},
      {kUsuario, {Mode::CreateDatabase}}};
  return options;
}

// Every refused line is reported the same way on standard error: the reason after the program's
// name, a blank line, then the whole usage.
void refuseLine(const QString& reason) {
  QTextStream err(stderr);
  err << "vestra: " << reason << "\n\n" << usage();
  err.flush();
}
}  // namespace

Arguments parse(const QStringList& arguments) {
  Arguments a;
  bool help = false;
  bool version = false;
  // Keeps only the first reason: later checks still run but cannot overwrite it, so the message
  // names the earliest problem found.
  const auto fail = [&a](const QString& reason) {
    if (a.error.isEmpty()) a.error = reason;
  };
  // Starts at 1 because the first argument is the program's name.
  for (int i = 1; i < arguments.size(); ++i) {
    const QString arg = arguments.at(i);
    // Help and version are only flagged here, wherever they stand, so that they can win over any
    // error found later.
    if (arg == kHelp || arg == QStringLiteral("-h")) {
      help = true;
      continue;
    }
    if (arg == kVersion) {
      version = true;
      continue;
    }
    // Only an argument beginning with -- is split at '='; eq stays -1 for anything else. For
    // example "--orgao=PREFEITURA" gives the name --orgao and the value PREFEITURA, while "--home"
    // keeps the whole argument as its name.
    const int eq = arg.startsWith(QStringLiteral("--")) ? arg.indexOf(QLatin1Char('=')) : -1;
    const QString name = eq > 0 ? arg.left(eq) : arg;
    // Names not in the option table, such as Qt's own options or stray words, are kept verbatim so
    // the caller can accept or refuse them according to the mode.
    if (!valueOptions().contains(name)) {
      a.foreign << arg;
      continue;
    }
    QString value;
    if (eq > 0) {
      value = arg.mid(eq + 1);
    } else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QStringLiteral("--"))) {
      // Advancing i consumes the value so the loop does not read it again; a following argument
      // that starts with -- counts as the next option, which is why such a value must use the =
      // form.
      value = arguments.at(++i);
    } else {
      fail(QStringLiteral("falta o valor da opção %1.").arg(name));
      continue;
    }
    // Catches "--orgao=" with nothing after the sign, or an empty string passed as the next
    // argument.
    if (value.isEmpty()) {
      fail(QStringLiteral("falta o valor da opção %1.").arg(name));
      continue;
    }
    // A repeated option is refused even when both values are the same, and the first value stays
    // in place.
    if (a.values.contains(name)) {
      fail(QStringLiteral("a opção %1 foi informada mais de uma vez.").arg(name));
      continue;
    }
    a.values.insert(name, value);
  }

  const bool create = a.values.contains(kCreate);
  const bool upgrade = a.values.contains(kUpgrade);
  // Clearing the error lets help win over any problem on the line: "--help --orgao" with no value
  // still prints the usage, and run returns 0.
  if (help) {
    a.mode = Mode::Help;
    a.error.clear();
    return a;
  }
  if (version) {
    a.mode = Mode::Version;
    a.error.clear();
    return a;
  }
  // With both commands present the error is recorded and the mode below still becomes
  // CreateDatabase, but run refuses the line before acting on it.
  if (create && upgrade)
    fail(QStringLiteral("informe somente um dos comandos %1 e %2.").arg(kCreate, kUpgrade));
  a.mode = create ? Mode::CreateDatabase : upgrade ? Mode::UpgradeDatabase : Mode::Desktop;
  // Each given option must list the chosen mode in valueOptions. In Desktop mode only the
  // create-only options can fail here, so the message names --create-database: "--uf PR" alone
  // gives "a opção --uf só vale com --create-database.".
  for (auto it = a.values.cbegin(); it != a.values.cend(); ++it)
    if (!valueOptions().value(it.key()).contains(a.mode))
      fail(a.mode == Mode::Desktop
               ? QStringLiteral("a opção %1 só vale com %2.").arg(it.key(), kCreate)
               : QStringLiteral("a opção %1 não vale com %2.")
                     .arg(it.key(), create ? kCreate : kUpgrade));
  // Foreign arguments are refused here only for the commands; in Desktop mode they are left for
  // Qt, and checkDesktop refuses whatever Qt does not take.
  if (a.mode != Mode::Desktop && !a.foreign.isEmpty())
    fail(QStringLiteral("opção desconhecida: %1").arg(a.foreign.first()));
  // --orgao is the only value that must be given; the other create options may be absent and are
  // passed on empty.
  if (a.mode == Mode::CreateDatabase && !a.values.contains(kOrgao))
    fail(QStringLiteral("informe o nome do órgão com %1.").arg(kOrgao));
  return a;
}

QString usage() {
  return QStringLiteral(
      "Uso:\n"
      "  vestra [--home PASTA]\n"
      "  VESTRA_ADMIN_PASSWORD=SENHA vestra --create-database ARQUIVO --orgao NOME\n"
      "         [--secretaria NOME] [--uf UF] [--usuario NOME] [--home PASTA]\n"
      "  vestra --upgrade-database ARQUIVO [--home PASTA]\n"
      "  vestra --help | --version\n"
      "\n"
      "Opções:\n"
      "  --home PASTA                pasta do programa (VESTRA.INI, DADOS, docs, relatorios);\n"
      "                              sem ela: VESTRA_HOME, a pasta do executável quando\n"
      "                              gravável, ou ~/.local/share/vestra\n"
      "  --create-database ARQUIVO   cria um banco de dados novo, com o órgão e o primeiro\n"
      "                              usuário (código 1, pregoeiro); nunca sobre um arquivo\n"
      "                              existente. ARQUIVO pode ser servidor[/porta]:caminho\n"
      "  --orgao NOME                nome do órgão (obrigatório com --create-database)\n"
      "  --secretaria NOME           nome da secretaria do órgão\n"
      "  --uf UF                     sigla do estado do órgão (por exemplo PR)\n"
      "  --usuario NOME              nome do primeiro usuário (padrão ADMINISTRADOR)\n"
      "  --upgrade-database ARQUIVO  atualiza um banco de dados criado por uma versão\n"
      "                              anterior do VESTRA\n"
      "  --help                      mostra esta ajuda\n"
      "  --version                   mostra a versão do programa\n"
      "\n"
      "Um valor que começa com -- é informado na forma --opção=VALOR.\n"
      "\n"
      "Variáveis de ambiente:\n"
      "  VESTRA_ADMIN_PASSWORD  senha do primeiro usuário (--create-database; até 8 caracteres)\n"
      "  VESTRA_DB_PASSWORD     senha do usuário do banco de dados\n"
      "  VESTRA_HOME            pasta do programa\n");
}

// VESTRA_VERSION must expand to a string literal, since QStringLiteral accepts only literals.
QString version() { return QStringLiteral("VESTRA ") + QStringLiteral(VESTRA_VERSION); }

// The list given here is what remains after the application has removed the options it recognises,
// so a foreign argument still present is unknown both to Qt and to this parser.
int checkDesktop(const QStringList& applicationArguments) {
  const Arguments a = parse(applicationArguments);
  if (!a.error.isEmpty()) {
    refuseLine(a.error);
    return 2;
  }
  if (!a.foreign.isEmpty()) {
    refuseLine(QStringLiteral("opção desconhecida: %1").arg(a.foreign.first()));
    return 2;
  }
  return 0;
}

namespace {
// The administrator's password comes from the environment, never from the command line; when it is
// unset or empty nothing is created and 2 is returned, as for a refused line.
int createDatabase(const Arguments& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  const QString file = args.value(kCreate);
  FirstRunData data;
  data.nomeOrgao = args.value(kOrgao);
  data.nomeSecretaria = args.value(kSecretaria);
  data.uf = args.value(kUf);
  const QString usuario = args.value(kUsuario);
  // FirstRunData keeps its own default user name unless --usuario was given, since parse never
  // stores an empty value.
  if (!usuario.isEmpty()) data.nomeUsuario = usuario;
  data.senha = qEnvironmentVariable("VESTRA_ADMIN_PASSWORD");
  if (data.senha.isEmpty()) {
    err << "Defina a senha do primeiro usuário na variável VESTRA_ADMIN_PASSWORD.\n";
    return 2;
  }
  try {
    // The database user is fixed as SYSDBA with the password from
    // Settings::defaultDatabasePassword; a Refusal or a DatabaseError is printed and gives exit
    // code 1.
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
  // The minutes' template of the program directory.
  QString erroModelo;
  // A template that cannot be written is only a warning: the database already exists, so the
  // command still returns 0.
  if (!AtaPregao::InstalaModeloPadrao(&erroModelo))
    err << "Aviso: o modelo de ata (docs/padrao.docx) não foi gravado: " << erroModelo << "\n";
  return 0;
}
// What the database holds, to tell afterwards what the upgrade really made: its statements
// fail silently by design.
struct Contents {
  QSet<QString> tables;
  QMap<QString, int> fixedRowCounts;  // tables with fixed rows that exist
};

// Reads Firebird's catalogue: the system-flag and view filters leave only user tables, and TRIM
// removes the padding of the fixed-width relation name.
Contents contents(TmodVESTRA& dm) {
  Contents c;
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS\n"
                     "  WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
  while (q.next()) c.tables.insert(q.value(0).toString());
  // Releases the catalogue query before the count queries run on the same connection.
  q.finish();
  // Only fixed-row tables that exist are counted, so a missing table has no entry and reads as 0
  // in the comparisons later.
  for (const FixedRows& f : Schema::fixedRows()) {
    if (!c.tables.contains(f.table)) continue;
    c.fixedRowCounts.insert(
        f.table, dm.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + f.table).toInt());
  }
  return c;
}

int upgradeDatabase(const Arguments& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  const QString file = args.value(kUpgrade);

  ConsolePrompt prompt;
  ConsoleProgress progress;
  TmodVESTRA dm(prompt);
  // loadSettings supplies the user name and password used to open the database; the database path
  // is then replaced with the file given on the command line.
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
    // A database of another program (or none of ours) is refused before anything is made in it.
    QStringList foreign;
    // A missing table counts against the database only when the upgrade would not create it;
    // tables the upgrade adds may well be missing from an older database.
    for (const TableDef& t : Schema::tables())
      if (!SchemaUpgrade::createsTable(t.name) && !before.tables.contains(t.name))
        foreign << t.name;
    if (!foreign.isEmpty()) {
      err << "O banco de dados " << file
          << " não é do VESTRA (ou está incompleto): faltam as tabelas "
          << foreign.join(QStringLiteral(", ")) << ".\nNada foi alterado nele." << Qt::endl;
      // Returns before any schema step, so the database is left as it was.
      return 1;
    }
    SchemaUpgrade::startUpPart(dm);
    // Nobody is there to type the audit-court identifier.
    const auto ask = std::exchange(SchemaUpgrade::askAuditCourtIdentifier, nullptr);
    SchemaUpgrade::activationPart(dm);
    SchemaUpgrade::askAuditCourtIdentifier = ask;
    // A negative result means the password columns could not be widened, zero that nothing
    // changed, and a positive one the number of passwords protected.
    const int protegidas = Acesso::protegeSenhasLegadas(dm);
    if (protegidas < 0)
      err << "As colunas de senha não puderam ser alargadas (veja o registro update*.log); "
             "as senhas continuam como estão."
          << Qt::endl;
    if (protegidas > 0) out << "Senhas protegidas: " << protegidas << Qt::endl;
    // Opening each record set once runs its column repair, which adds the columns that
    // arrived later (e.g. ATA.TITULO) and logs them; the new log lines are printed.
    QFile log(ProgramDir::file(QStringLiteral("update") +
                               Clock::today().toString(QStringLiteral("yyyyMMdd")) +
                               QStringLiteral(".log")));
    // Remembers where today's log ends, so only the lines written while the record sets are
    // reopened get printed; a log that does not exist yet starts from 0.
    const qint64 logStart = log.exists() ? log.size() : 0;
    // The tables are read again because the schema steps may have created some since the first
    // read.
    const QSet<QString> present = contents(dm).tables;
    for (RecordSet* rs : dm.recordSets()) {
      if (!present.contains(rs->tableName())) continue;  // reported as missing below
      // Closing first makes the open a fresh one even if the set was already open, and the last
      // close leaves it closed.
      rs->close();
      rs->open();
      rs->close();
    }
    // When the log cannot be opened nothing is printed and the upgrade goes on.
    if (log.open(QIODevice::ReadOnly)) {
      log.seek(logStart);
      for (const QString& line :
           QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out << line.trimmed() << Qt::endl;
    }
    // The search indexes of later versions, whatever the size of the table: the administrator's
    // upgrade is the place for the slow ones the lists leave alone.
    QStringList indexed;
    // indexes() may list several indexes of one table; indexed makes SearchIndexes::ensure run
    // once per table, with the largest int as its limit.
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
      // value gives 0 for a table missing from either map, so a table the upgrade created with 3
      // fixed rows reports 3 - 0 = 3 inserted lines.
      const int added = after.fixedRowCounts.value(t.name) - before.fixedRowCounts.value(t.name);
      if (added > 0) out << "Linhas inseridas em " << t.name << ": " << added << Qt::endl;
    }
    // Tables still missing at the end give exit code 1, though the changes already made stay in
    // the database.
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

int run(const Arguments& arguments) {
  // Any line refused by parse stops here, before any mode runs.
  if (!arguments.error.isEmpty()) {
    refuseLine(arguments.error);
    return 2;
  }
  switch (arguments.mode) {
    case Mode::Help:
      QTextStream(stdout) << usage();
      return 0;
    case Mode::Version:
      QTextStream(stdout) << version() << "\n";
      return 0;
    case Mode::CreateDatabase:
      return createDatabase(arguments);
    case Mode::UpgradeDatabase:
      return upgradeDatabase(arguments);
    case Mode::Desktop:
      break;
  }
  // Reached only in Desktop mode; -1 is none of the exit codes used above, so main can tell it
  // apart.
  return -1;  // the desktop start is main's
}

}  // namespace CommandLine
