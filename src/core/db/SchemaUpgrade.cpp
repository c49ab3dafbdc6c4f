/*
 * Runs the upgrade in two phases on the data module. startUpPart probes the later tables, records
 * what it found in dm.flags, and at once creates MODALIDADE, ATA and TAG_ATA with their keys and
 * rows. activationPart later reads the remaining flags to create the audit-court tables and then
 * GRUPO and SUBGRUPO. Every DDL or insert goes through runStatement, which gives it its own begin
 * and commit and swallows its errors, so a failing statement loses only itself. The statements are
 * built from Schema's definitions, and progress goes through the data module's progress calls.
 */
#include "core/db/SchemaUpgrade.h"

#include <QSqlQuery>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/db/Schema.h"
#include "core/db/TmodVESTRA.h"

namespace SchemaUpgrade {

bool createsTable(const QString& table) {
  static const QStringList later = {QStringLiteral("MODALIDADE"), QStringLiteral("ATA"),
                                    QStringLiteral("TAG_ATA"), QStringLiteral("GRUPO"),
                                    QStringLiteral("SUBGRUPO")};
  // The five named tables match, and so does any table whose name begins with AMM_, so every
  // audit-court definition in the schema counts without being listed.
  return later.contains(table) || table.startsWith(QStringLiteral("AMM_"));
}

// Defaults to the input-box question; an empty function makes auditCourtCreation skip the
// question, as the check before its call shows.
std::function<void(TmodVESTRA&)> askAuditCourtIdentifier = askIdentifierWithInputBox;

namespace {
const QString kAuditCourtPrefix = QStringLiteral("AMM_");

// Each upgrade statement is committed by itself so that a failure keeps what was done; it is
// left out entirely when someone else's transaction is open, rather than joining it.
bool runStatement(TmodVESTRA& dm, const QString& sql, const QString& stepText = QString(),
                  const QVariantMap& params = {}) {
  Database& db = dm.db();
  // With a transaction already open the statement is neither run nor queued; the caller only gets
  // false, and none of the callers in this file look at the result.
  if (db.inTransaction()) return false;
  bool began = false;
  try {
    db.begin();
    began = true;
    // The step is posted after begin succeeds, so a begin that throws posts no step and the bar
    // ends short of its maximum.
    if (!stepText.isEmpty()) dm.progressStep(stepText);
    db.exec(sql, params);
    db.commit();
    return true;
  } catch (...) {
    // began guards the rollback: when begin itself throws there is no transaction to undo.
    if (began) db.rollback();
    return false;
  }
}

void createTable(TmodVESTRA& dm, const TableDef& t) {
  // The upgrade form leaves out the addedLater columns. The key is a second, separately committed
  // statement, so the table can exist even when its key fails; these are the two progress steps
  // per table.
  runStatement(dm, Schema::createTableSql(t, true),
               QStringLiteral("Criando tabela ") + t.name + QStringLiteral("..."));
  runStatement(dm, Schema::primaryKeySql(t),
               QStringLiteral("Criando índice da tabela ") + t.name + QStringLiteral("..."));
}

// Schema::table is dereferenced without a check, so the name must be one the schema defines.
void createTable(TmodVESTRA& dm, const QString& name) { createTable(dm, *Schema::table(name)); }

// Same precondition for fixedRowsOf. Each row is its own committed insert, so a row that fails,
// for example on a duplicate key, does not stop the rows after it.
void insertFixedRows(TmodVESTRA& dm, const QString& table) {
  const FixedRows& f = *Schema::fixedRowsOf(table);
  const QString sql = Schema::insertSql(f);
  for (const QVariantList& row : f.rows)
    runStatement(dm, sql, QString(), Schema::rowParams(f, row));
}

// A table made by one progress window of two steps: the table and its key.
void createTableWithProgress(TmodVESTRA& dm, const QString& name) {
  dm.progressStart(2);
  createTable(dm, name);
  dm.progressFinish();
}

void insertWithProgress(TmodVESTRA& dm, const QString& table, const QString& stepText) {
  // Only one step is posted in this window of 20, because runStatement posts none for inserts,
  // whose stepText is empty.
  dm.progressStart(20);
  dm.progressStep(stepText);
  insertFixedRows(dm, table);
  dm.progressFinish();
}

// Step texts of the audit-court tables that come with rows.
QString auditCourtRowsText(const QString& table) {
  // Only these four tables get rows; the empty text returned for any other AMM_ table is how
  // auditCourtCreation knows to skip insertion.
  if (table == QLatin1String("AMM_BEMSERVICO"))
    return QStringLiteral("Inserindo dados de BENS/SERVIÇO (SIM-AM) ...");
  if (table == QLatin1String("AMM_MODALIDADELICITACAO"))
    return QStringLiteral("Inserindo MODALIDADES DE LICITAÇÃO (SIM-AM) ...");
  if (table == QLatin1String("AMM_NATUREZAPROCEDIMENTO"))
    return QStringLiteral("Inserindo dados de NATUR. DE PROCEDIMENTO (SIM-AM) ...");
  if (table == QLatin1String("AMM_TIPOATRIBUICAO"))
    return QStringLiteral("Inserindo dados de TIPOS DE ATRIBUIÇÕES (SIM-AM) ...");
  return QString();
}
}  // namespace

TableState probe(TmodVESTRA& dm, const QString& table) {
  try {
    // Any exception from freeQuery, whether from a missing table or another failure such as a lost
    // connection, reads as Missing. next() tells Empty from HasRows by the first row alone.
    QSqlQuery q = dm.freeQuery(QStringLiteral("SELECT FIRST 1 * FROM ") + table);
    return q.next() ? TableState::HasRows : TableState::Empty;
  } catch (...) {
    return TableState::Missing;
  }
}

void startUpPart(TmodVESTRA& dm) {
  UpgradeFlags& flags = dm.flags;
  flags.ammMissing = probe(dm, QStringLiteral("AMM_LICITACAO")) == TableState::Missing;
  flags.grupoMissing = probe(dm, QStringLiteral("GRUPO")) == TableState::Missing;
  flags.subgrupoMissing = probe(dm, QStringLiteral("SUBGRUPO")) == TableState::Missing;
  const TableState modalidade = probe(dm, QStringLiteral("MODALIDADE"));
  flags.modalidadeMissing = modalidade == TableState::Missing;
  // Empty is also true for a missing table, so a table created just below also gets its fixed rows
  // in the following block.
  flags.modalidadeEmpty = modalidade != TableState::HasRows;

  if (flags.modalidadeMissing) {
    createTableWithProgress(dm, QStringLiteral("MODALIDADE"));
    // The flag is cleared whether or not creation worked; a failure is noticed only by the next
    // start's probe.
    flags.modalidadeMissing = false;
  }
  if (flags.modalidadeEmpty) {
    insertWithProgress(dm, QStringLiteral("MODALIDADE"),
                       QStringLiteral("Inserindo modalidades..."));
    flags.modalidadeEmpty = false;
  }

  const TableState ata = probe(dm, QStringLiteral("ATA"));
  flags.ataMissing = ata == TableState::Missing;
  flags.ataEmpty = ata != TableState::HasRows;
  if (flags.ataMissing) {
    createTableWithProgress(dm, QStringLiteral("ATA"));
    flags.ataMissing = false;
  }
  if (flags.ataEmpty) {
    insertWithProgress(dm, QStringLiteral("ATA"), QStringLiteral("Inserindo Assistente de ATA..."));
    flags.ataEmpty = false;
  }

  // Its rows come from the minutes, not from here.
  flags.tagAtaMissing = probe(dm, QStringLiteral("TAG_ATA")) == TableState::Missing;
  if (flags.tagAtaMissing) {
    createTableWithProgress(dm, QStringLiteral("TAG_ATA"));
    flags.tagAtaMissing = false;
  }
}

void activationPart(TmodVESTRA& dm) {
  auditCourtCreation(dm);
  groupCreation(dm);
}

void groupCreation(TmodVESTRA& dm) {
  if (dm.flags.grupoMissing) {
    createTableWithProgress(dm, QStringLiteral("GRUPO"));
    dm.flags.grupoMissing = false;
  }
  if (dm.flags.subgrupoMissing) {
    createTableWithProgress(dm, QStringLiteral("SUBGRUPO"));
    dm.flags.subgrupoMissing = false;
  }
}

void auditCourtCreation(TmodVESTRA& dm) {
  if (!dm.flags.ammMissing) return;
  // Runs once per start whatever happens below; the next start probes again.
  dm.flags.ammMissing = false;
  dm.progressStart(38);  // 17 tables with two steps each, and four insertion steps
  try {
    // The catch around this call closes the progress window before any exception leaves and
    // rethrows it, so the installed message is then not shown.
    runGuarded(dm.prompt(), [&dm] {
      for (const TableDef& t : Schema::tables()) {
        // Tables are taken in Schema::tables() order, filtered by prefix, so that order is the
        // creation order.
        if (!t.name.startsWith(kAuditCourtPrefix)) continue;
        createTable(dm, t);
        const QString rowsText = auditCourtRowsText(t.name);
        if (rowsText.isEmpty()) continue;
        // The single insertion step per table is posted here, because runStatement posts none for
        // the rows.
        dm.progressStep(rowsText);
        insertFixedRows(dm, t.name);
      }
      // The question runs inside the guarded block, so an exception from it also closes the
      // progress window.
      if (askAuditCourtIdentifier) askAuditCourtIdentifier(dm);
    });
  } catch (...) {
    dm.progressFinish();
    throw;
  }
  dm.progressFinish();
  dm.prompt().inform(QStringLiteral("O módulo SIM-AM foi instalado para o VESTRA!"));
}

void askIdentifierWithInputBox(TmodVESTRA& dm) {
  // Only buying body 1 is asked about; the same map later gets the identifier added for the
  // update.
  const QVariantMap body = {{QStringLiteral("P_CODIGOORGAO"), 1}};
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT AMM_IDPESSOA FROM ORGAO WHERE CODIGOORGAO = :P_CODIGOORGAO"), body);
  if (!q.next()) return;  // no body 1: nothing to edit
  QString value = q.value(0).toString();
  // The select's result is released before the UPDATE of the same row runs.
  q.finish();
  dm.prompt().inform(
      QStringLiteral("É necessário inserir o IDENTIFICADOR DE PESSOA junto ao TCE/PR!\r"
                     "Caso a UF seja diferente de PR deixe este campo em branco!"));
  // value goes in with the stored identifier and comes back with the answer; cancelling leaves the
  // column unchanged.
  if (!dm.prompt().inputText(QStringLiteral("VESTRA"),
                             QStringLiteral("Identificador de pessoa (TCE/PR):"), value))
    return;
  value = value.trimmed();
  QVariantMap params = body;
  // A blank answer is stored as NULL, not as an empty string.
  params.insert(QStringLiteral("P_AMM_IDPESSOA"), value.isEmpty() ? QVariant() : QVariant(value));
  dm.freeQuery(QStringLiteral("UPDATE ORGAO SET AMM_IDPESSOA = :P_AMM_IDPESSOA\n"
                              "  WHERE CODIGOORGAO = :P_CODIGOORGAO"),
               params);
}

}  // namespace SchemaUpgrade
