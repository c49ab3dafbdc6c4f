/*
 * Tests the schema upgrade that brings an old database up to date. A helper builds the old
 * database from the current schema, leaving out the later tables and optionally narrowing the
 * password columns. The tests then run one of four things: the upgrade's start-up part, its
 * activation part, the program's whole start-up, or the program binary with an upgrade switch.
 * They check the tables, primary keys, fixed rows, progress events, prompts, flags, log lines and
 * password hashes that result. A recording progress sink keeps every window start, step and finish
 * as text, so the order of the upgrade's work can be compared as one list. Where both parts run,
 * startUpPart runs first, and the flags it leaves decide what activationPart still has to make.
 */
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "TestFixture.h"
#include "core/Clock.h"
#include "core/ProgressSink.h"
#include "core/access/Acesso.h"
#include "core/db/IniFile.h"
#include "core/db/PasswordHash.h"
#include "core/db/ProgramDir.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrade.h"
#include "core/db/Settings.h"

namespace {
// What the progress window was asked to show, in order.
class RecordingProgress : public ProgressSink {
 public:
  // Every start, step and finish, as text in call order; detail calls leave nothing, so only
  // window sizes and step texts are compared.
  QStringList events;
  // Only the maximum is kept, so "start 2" means a window of two steps (table and index) and
  // "start 20" a window of twenty.
  void start(int maximum, int, int) override { events << QStringLiteral("start %1").arg(maximum); }
  void step(const QString& text) override { events << text; }
  void detail(const QString&, const QString&) override {}
  void finish() override { events << QStringLiteral("finish"); }
  // The step texts alone, without the window markers, so a test can filter them by wording.
  QStringList steps() const {
    QStringList out;
    for (const QString& e : events)
      if (!e.startsWith(QLatin1String("start ")) && e != QLatin1String("finish")) out << e;
    return out;
  }
};

// Compared exactly against the prompt text, including the carriage return that splits its two
// sentences.
const QString kIdentifierMessage = QStringLiteral(
    "É necessário inserir o IDENTIFICADOR DE PESSOA junto ao TCE/PR!\r"
    "Caso a UF seja diferente de PR deixe este campo em branco!");
const QString kIdentifierLabel = QStringLiteral("Identificador de pessoa (TCE/PR):");
// Shown after the activation work, even when the creations made nothing.
const QString kInstalled = QStringLiteral("O módulo SIM-AM foi instalado para o VESTRA!");

// The seventeen audit-court tables, in the order the activation reports them; the expected
// progress list is built by walking this order.
const QStringList kAuditCourtTables = {"AMM_BEMSERVICO",
                                       "AMM_CERTIFREGULARIDADE",
                                       "AMM_COMISSAO",
                                       "AMM_COMPOSICAOCOMISSAO",
                                       "AMM_CONVENIO",
                                       "AMM_CREDENCIADO",
                                       "AMM_FUNCPROGRAMATICA",
                                       "AMM_LICITACAO",
                                       "AMM_MAPAPRECO",
                                       "AMM_MODALIDADELICITACAO",
                                       "AMM_NATUREZAPROCEDIMENTO",
                                       "AMM_PARECER",
                                       "AMM_PARTICIPACAO",
                                       "AMM_REFERENCIAPRECO",
                                       "AMM_SITUACAOEXERCSEGUINTE",
                                       "AMM_TIPOATRIBUICAO",
                                       "AMM_VENCEDOR"};

// Tables that arrived with later versions: an old database has none of them.
bool isLater(const QString& table) {
  // Static, so the list is built once for all the calls that filter the schema.
  static const QStringList later = {"MODALIDADE", "ATA", "TAG_ATA", "GRUPO", "SUBGRUPO"};
  // Any AMM_ table counts as later, so an old database starts with none of the audit-court tables.
  return later.contains(table) || table.startsWith(QLatin1String("AMM_"));
}

// Looks the name up in the database's own catalogue of relations; a count of exactly one means the
// table exists.
bool hasTable(Database& db, const QString& table) {
  return db.scalar(
               QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"),
               {{QStringLiteral("T"), table}})
             .toInt() == 1;
}

// The name is joined into the SQL text, so only literal table names from the tests are passed
// here.
int rows(Database& db, const QString& table) {
  return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// Columns of the primary key of the table when its constraint is named PK_<table>.
QStringList namedKey(Database& db, const QString& table) {
  // Joins the constraint to its index segments and orders them by position, so the columns come in
  // key order; a key under any other constraint name yields an empty list.
  QSqlQuery q = db.exec(
      QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C\n"
                     "  JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME\n"
                     "  WHERE C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'\n"
                     "    AND C.RDB$CONSTRAINT_NAME = :N\n"
                     "  ORDER BY S.RDB$FIELD_POSITION"),
      {{QStringLiteral("T"), table}, {QStringLiteral("N"), QStringLiteral("PK_") + table}});
  QStringList key;
  while (q.next()) key << q.value(0).toString();
  return key;
}

// The table must have fixed rows in the schema, because the pointer is dereferenced; each row is
// inserted with the same statement and parameters the schema builds for it.
void insertFixedRows(Database& db, const QString& table) {
  const FixedRows& f = *Schema::fixedRowsOf(table);
  for (const QVariantList& row : f.rows) db.exec(Schema::insertSql(f), Schema::rowParams(f, row));
}

// Points the fixture's data module at a new database holding only the base tables, the listed
// later ones and buying body 1; with narrowPasswords, its password columns have the first
// version's 8 characters.
QString useOldDatabase(TestFixture& f, const QStringList& alsoPresent = {},
                       bool narrowPasswords = false) {
  // Numbers each database file, so several old databases made in one test run never share a file
  // name.
  static int serial = 0;
  const QString path = f.bareDatabase(QStringLiteral("OLD%1.FDB").arg(++serial));
  QString error;
  // qFatal stops the whole test run, since no test can go on without the database.
  if (!f.db().open(path, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword(), &error))
    qFatal("cannot open the old database: %s", qPrintable(error));
  for (const TableDef& t : Schema::tables()) {
    // A later table is made only when the caller lists it, which lets each test choose what the
    // upgrade will find missing.
    if (isLater(t.name) && !alsoPresent.contains(t.name)) continue;
    QString sql = Schema::createTableSql(t);
    // Only columns named exactly SENHA or SENHAPREGAO are narrowed; for example "SENHA
    // VARCHAR(100)" becomes "SENHA VARCHAR(8)", and the word boundary leaves columns that merely
    // end in SENHA alone.
    if (narrowPasswords)
      sql.replace(QRegularExpression(QStringLiteral("\\b(SENHA|SENHAPREGAO)\\s+VARCHAR\\(100\\)")),
                  QStringLiteral("\\1 VARCHAR(8)"));
    f.db().exec(sql);
    // The key is added only for tables whose definition asks for one, so namedKey finds those keys
    // as the current schema has them.
    if (t.namedKey) f.db().exec(Schema::primaryKeySql(t));
  }
  // Body 1 starts with identifier '0000001', so later checks can tell whether the identifier box
  // replaced it or left it alone.
  f.db().exec(
      QStringLiteral("INSERT INTO ORGAO (CODIGOORGAO, NOMEORGAO, CODIGOEQUIPEAPOIO, AMM_IDPESSOA)\n"
                     "  VALUES (1, 'PREFEITURA', 1, '0000001')"));
  return path;
}
}  // namespace

class TestUpgrade : public QObject {
  Q_OBJECT

 private slots:
  // Three states of MODALIDADE before start-up: no table at all, the table without rows, and the
  // table with one row of its own.
  void modalidadeAtStartUp_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("rowsAfter");
    // A missing table opens two windows: a two-step creation of the table and its key, then a
    // twenty-step fill.
    QTest::newRow("missing") << "missing"
                             << QStringList{"start 2",
                                            "Criando tabela MODALIDADE...",
                                            "Criando índice da tabela MODALIDADE...",
                                            "finish",
                                            "start 20",
                                            "Inserindo modalidades...",
                                            "finish"}
                             << 20;
    // An empty table skips the creation and gets only the fill.
    QTest::newRow("empty") << "empty"
                           << QStringList{"start 20", "Inserindo modalidades...", "finish"} << 20;
    // A table that already has rows is left as it is: no window opens, and its single row stays
    // the only one.
    QTest::newRow("with rows") << "with rows" << QStringList{} << 1;
  }

  void modalidadeAtStartUp() {
    QFETCH(QString, state);
    QFETCH(QStringList, events);
    QFETCH(int, rowsAfter);
    TestFixture f;
    // ATA and TAG_ATA already exist, so the recorded events hold only MODALIDADE's work.
    QStringList present = {"ATA", "TAG_ATA"};
    if (state != QLatin1String("missing")) present << "MODALIDADE";
    useOldDatabase(f, present);
    // With one row in ATA, the table is not empty, so no ATA fill enters the events.
    f.db().exec(QStringLiteral("INSERT INTO ATA (CODIGOATA) VALUES (1)"));
    if (state == QLatin1String("with rows"))
      f.db().exec(QStringLiteral(
          "INSERT INTO MODALIDADE (CODIGOMODALIDADE, NOMEMODALIDADE, SIGLAMODALIDADE)\n"
          "  VALUES (1, 'PRÓPRIA', 'X')"));
    RecordingProgress progress;
    f.dm().setProgressSink(&progress);

    SchemaUpgrade::startUpPart(f.dm());

    QCOMPARE(progress.events, events);
    QCOMPARE(rows(f.db(), "MODALIDADE"), rowsAfter);
    // The named key is there in all three states, whether the upgrade made the table or the helper
    // did.
    QCOMPARE(namedKey(f.db(), "MODALIDADE"), QStringList{"CODIGOMODALIDADE"});
    // Only a full fill is checked row by row; code 17 must carry its name and abbreviation joined
    // by a slash.
    if (rowsAfter == 20) {
      QCOMPARE(f.db()
                   .scalar("SELECT NOMEMODALIDADE || '/' || SIGLAMODALIDADE FROM MODALIDADE\n"
                           "  WHERE CODIGOMODALIDADE = 17")
                   .toString(),
               QStringLiteral("LICITAÇÃO PÚBLICA NACIONAL/LPN"));
    }
    // Both MODALIDADE flags are cleared once the start-up has dealt with the table.
    QVERIFY(!f.dm().flags.modalidadeMissing && !f.dm().flags.modalidadeEmpty);
    // The start-up part never prompts the user.
    QVERIFY(f.prompt.shown().isEmpty());
  }

  void ataAndTagAtaAtStartUp() {
    TestFixture f;
    useOldDatabase(f, {"MODALIDADE"});
    // MODALIDADE is present and filled, so only ATA's and TAG_ATA's work is recorded.
    insertFixedRows(f.db(), "MODALIDADE");
    RecordingProgress progress;
    f.dm().setProgressSink(&progress);

    SchemaUpgrade::startUpPart(f.dm());

    // ATA is created, keyed and filled in its own windows before TAG_ATA is created; TAG_ATA gets
    // no fill.
    QCOMPARE(progress.events,
             (QStringList{"start 2", "Criando tabela ATA...", "Criando índice da tabela ATA...",
                          "finish", "start 20", "Inserindo Assistente de ATA...", "finish",
                          "start 2", "Criando tabela TAG_ATA...",
                          "Criando índice da tabela TAG_ATA...", "finish"}));
    // The fill window has twenty steps, yet ATA ends with a single row, code 1.
    QCOMPARE(f.db().scalar("SELECT LIST(CODIGOATA) FROM ATA").toString(), QStringLiteral("1"));
    QCOMPARE(namedKey(f.db(), "ATA"), QStringList{"CODIGOATA"});
    // The later column comes through the column repair, not through this creation.
    QCOMPARE(f.db()
                 .scalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS\n"
                         "  WHERE RDB$RELATION_NAME = 'ATA' AND RDB$FIELD_NAME = 'TITULO'")
                 .toInt(),
             0);
    // TAG_ATA is created empty.
    QCOMPARE(rows(f.db(), "TAG_ATA"), 0);
    QCOMPARE(namedKey(f.db(), "TAG_ATA"), QStringList{"CODIGOTAG"});
    // What waits for the main window.
    const UpgradeFlags& flags = f.dm().flags;
    // The later tables are only flagged at start-up, and the next check confirms they are not yet
    // made.
    QVERIFY(flags.ammMissing && flags.grupoMissing && flags.subgrupoMissing);
    QVERIFY(!flags.ataMissing && !flags.ataEmpty && !flags.tagAtaMissing);
    QVERIFY(!hasTable(f.db(), "GRUPO") && !hasTable(f.db(), "AMM_LICITACAO"));
  }

  void activationCreatesAuditCourtAndGroupTables() {
    TestFixture f;
    useOldDatabase(f);
    // Start-up runs before the sink is attached, so its own windows stay out of the events
    // recorded below.
    SchemaUpgrade::startUpPart(f.dm());
    RecordingProgress progress;
    f.dm().setProgressSink(&progress);
    // The text the identifier input box will return when activation asks for it.
    f.prompt.answerInput(QStringLiteral("1234567"));

    SchemaUpgrade::activationPart(f.dm());

    // One progress window of 38 steps for the audit-court tables, in their order, each
    // table's rows right after its key.
    QCOMPARE(progress.events.first(), QStringLiteral("start 38"));
    // Index 39 follows from the count: the start marker at 0, the 38 steps at 1 to 38, then the
    // first finish.
    const int auditEnd = progress.events.indexOf(QStringLiteral("finish"));
    QCOMPARE(auditEnd, 39);
    QStringList expected;
    const QMap<QString, QString> rowTexts = {
        {"AMM_BEMSERVICO", "Inserindo dados de BENS/SERVIÇO (SIM-AM) ..."},
        {"AMM_MODALIDADELICITACAO", "Inserindo MODALIDADES DE LICITAÇÃO (SIM-AM) ..."},
        {"AMM_NATUREZAPROCEDIMENTO", "Inserindo dados de NATUR. DE PROCEDIMENTO (SIM-AM) ..."},
        {"AMM_TIPOATRIBUICAO", "Inserindo dados de TIPOS DE ATRIBUIÇÕES (SIM-AM) ..."}};
    // 17 tables give 34 creation and key steps, and 4 of them add a fill step, for 38 in all,
    // which matches the window size.
    for (const QString& t : kAuditCourtTables) {
      expected << "Criando tabela " + t + "..."
               << "Criando índice da tabela " + t + "...";
      if (rowTexts.contains(t)) expected << rowTexts.value(t);
    }
    QCOMPARE(progress.events.mid(1, 38), expected);
    // After the audit-court window, GRUPO and then SUBGRUPO each get a window of two steps.
    QCOMPARE(progress.events.mid(auditEnd + 1),
             (QStringList{"start 2", "Criando tabela GRUPO...", "Criando índice da tabela GRUPO...",
                          "finish", "start 2", "Criando tabela SUBGRUPO...",
                          "Criando índice da tabela SUBGRUPO...", "finish"}));

    for (const QString& t : kAuditCourtTables) QCOMPARE(namedKey(f.db(), t), Schema::table(t)->key);
    // The eight-column key is spelled out so that a change to both the schema and the creation
    // would still be caught.
    QCOMPARE(namedKey(f.db(), "AMM_CREDENCIADO"),
             (QStringList{"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO",
                          "TPDOCUMENTO", "NRDOCUMENTO", "NRLOTE", "NRITEM"}));
    QCOMPARE(namedKey(f.db(), "SUBGRUPO"), (QStringList{"CODIGOGRUPO", "CODIGOSUBGRUPO"}));
    // Row counts of the four tables the activation fills: 18, 8, 12 and 6.
    QCOMPARE(rows(f.db(), "AMM_BEMSERVICO"), 18);
    QCOMPARE(rows(f.db(), "AMM_MODALIDADELICITACAO"), 8);
    QCOMPARE(rows(f.db(), "AMM_NATUREZAPROCEDIMENTO"), 12);
    QCOMPARE(rows(f.db(), "AMM_TIPOATRIBUICAO"), 6);
    QCOMPARE(f.db()
                 .scalar("SELECT NMNATUREZAPROCEDIMENTO FROM AMM_NATUREZAPROCEDIMENTO\n"
                         "  WHERE CDMODALIDADELICITACAO = 6 AND CDNATUREZAPROCEDIMENTO = 2")
                 .toString(),
             QStringLiteral("Eletrônico"));

    // The prompts come in a fixed order: the information message, then the input box label, then
    // the installation message.
    QCOMPARE(f.prompt.texts(), (QStringList{kIdentifierMessage, kIdentifierLabel, kInstalled}));
    // The typed identifier replaces the '0000001' that the old database held.
    QCOMPARE(f.db().scalar("SELECT AMM_IDPESSOA FROM ORGAO WHERE CODIGOORGAO = 1").toString(),
             QStringLiteral("1234567"));

    // Each step runs once per program run.
    const UpgradeFlags& flags = f.dm().flags;
    QVERIFY(!flags.ammMissing && !flags.grupoMissing && !flags.subgrupoMissing);
    // Activation cleared the flags, so a second call in the same run opens no window and asks
    // nothing.
    progress.events.clear();
    f.prompt.clear();
    SchemaUpgrade::activationPart(f.dm());
    QVERIFY(progress.events.isEmpty());
    QVERIFY(f.prompt.shown().isEmpty());
  }

  void someAuditCourtTablesAlreadyThere() {
    TestFixture f;
    // Three audit-court tables exist beforehand, and only AMM_BEMSERVICO already holds its rows.
    useOldDatabase(f, {"AMM_BEMSERVICO", "AMM_TIPOATRIBUICAO", "AMM_VENCEDOR"});
    insertFixedRows(f.db(), "AMM_BEMSERVICO");
    SchemaUpgrade::startUpPart(f.dm());
    // The flag stays set while AMM_LICITACAO is absent, even with some AMM_ tables present.
    QVERIFY(f.dm().flags.ammMissing);

    SchemaUpgrade::activationPart(f.dm());

    for (const QString& t : kAuditCourtTables) QVERIFY2(hasTable(f.db(), t), qPrintable(t));
    // AMM_BEMSERVICO had its rows beforehand and still has 18, not twice as many.
    QCOMPARE(rows(f.db(), "AMM_BEMSERVICO"), 18);
    // AMM_TIPOATRIBUICAO existed but was empty, and it ends with its six rows.
    QCOMPARE(rows(f.db(), "AMM_TIPOATRIBUICAO"), 6);
    QCOMPARE(namedKey(f.db(), "AMM_LICITACAO"), Schema::table("AMM_LICITACAO")->key);
    // The failed creations say nothing; the installation message still comes last.
    QCOMPARE(f.prompt.texts(), (QStringList{kIdentifierMessage, kIdentifierLabel, kInstalled}));
  }

  // AMM_LICITACAO alone being present makes the start-up treat the audit-court tables as
  // installed.
  void auditCourtTablesLeftAloneWhenLicitacaoExists() {
    TestFixture f;
    useOldDatabase(f, {"AMM_LICITACAO"});
    SchemaUpgrade::startUpPart(f.dm());
    QVERIFY(!f.dm().flags.ammMissing);

    SchemaUpgrade::activationPart(f.dm());

    // The audit-court tables are then never created and no prompt is shown, but the group tables
    // still are.
    QVERIFY(!hasTable(f.db(), "AMM_BEMSERVICO"));
    QVERIFY(hasTable(f.db(), "GRUPO") && hasTable(f.db(), "SUBGRUPO"));
    QVERIFY(f.prompt.shown().isEmpty());
  }

  void statementsSkippedWhileATransactionIsOpen() {
    TestFixture f;
    useOldDatabase(f);
    RecordingProgress progress;
    f.dm().setProgressSink(&progress);
    // An open transaction makes the upgrade skip its table creations.
    f.db().begin();

    SchemaUpgrade::startUpPart(f.dm());
    SchemaUpgrade::activationPart(f.dm());

    // The rollback discards anything run inside the transaction, so the checks below see only what
    // was committed.
    f.db().rollback();
    // No creation step is reported while the transaction is open.
    QVERIFY(progress.steps().filter(QStringLiteral("Criando")).isEmpty());
    for (const QString& t : QStringList{"MODALIDADE", "ATA", "TAG_ATA", "GRUPO", "AMM_LICITACAO"})
      QVERIFY2(!hasTable(f.db(), t), qPrintable(t));
    // The installation message is still shown at the end.
    QCOMPARE(f.prompt.last(), kInstalled);

    // Nothing was made, so the next start tries again.
    SchemaUpgrade::startUpPart(f.dm());
    QCOMPARE(rows(f.db(), "MODALIDADE"), 20);
    QVERIFY(f.dm().flags.ammMissing);
  }

  // Typed text is stored trimmed, an empty answer stored with OK clears the column to NULL, and a
  // cancel keeps the earlier value.
  void identifierInputBox_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("typed") << true << " 7654321 " << QVariant(QStringLiteral("7654321"));
    QTest::newRow("cleared") << true << "" << QVariant();
    QTest::newRow("cancelled") << false << "" << QVariant(QStringLiteral("0000001"));
  }

  void identifierInputBox() {
    QFETCH(bool, ok);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    TestFixture f;
    // A known earlier value lets the test check both the prefill and what a cancel leaves behind.
    f.db().exec(QStringLiteral("UPDATE ORGAO SET AMM_IDPESSOA = '0000001' WHERE CODIGOORGAO = 1"));
    // Remembers what the input box was prefilled with.
    struct PrefillSpy : ScriptedPrompt {
      QString prefilled;
      bool inputText(const QString& caption, const QString& label, QString& value,
                     bool password) override {
        prefilled = value;
        return ScriptedPrompt::inputText(caption, label, value, password);
      }
    } prompt;
    f.dm().setPrompt(prompt);
    if (ok)
      prompt.answerInput(typed);
    else
      prompt.cancelInput();

    SchemaUpgrade::askIdentifierWithInputBox(f.dm());

    // The function shows exactly two prompts: an "inform" message, then the input box.
    QCOMPARE(prompt.shown().size(), 2);
    QCOMPARE(prompt.shown().at(0).kind, QStringLiteral("inform"));
    QCOMPARE(prompt.shown().at(0).text, kIdentifierMessage);
    QCOMPARE(prompt.shown().at(1).text, kIdentifierLabel);
    QCOMPARE(prompt.prefilled, QStringLiteral("0000001"));
    const QVariant value = f.db().scalar("SELECT AMM_IDPESSOA FROM ORGAO WHERE CODIGOORGAO = 1");
    // Null-ness is compared first, since NULL and an empty string would both read as an empty
    // QString.
    QCOMPARE(value.isNull(), stored.isNull());
    if (!stored.isNull()) QCOMPARE(value.toString(), stored.toString());
  }

  // The program's own start-up brings an old database up to date right after the login.
  void startUpUpgradesAnOldDatabase() {
    TestFixture f(false);
    const QString path = useOldDatabase(f);
    // Support team member 1 matches the CODIGOEQUIPEAPOIO the helper gave body 1.
    f.db().exec(QStringLiteral(
        "INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, ATIVO, "
        "ATODESIGNACAO,\n"
        "  DATAATODESIGNACAO) VALUES (1, 'ADMINISTRADOR', '', 'S', '', '2020-01-01')"));
    // The fixture's connection is closed so that startUp opens the file itself, through the
    // settings written to the program's ini file.
    f.db().close();
    IniFile ini(ProgramDir::iniPath());
    ConnectionSettings c;
    c.Database = path;
    c.Password = Settings::defaultDatabasePassword();
    Settings::writeConnection(ini, c);
    ini.save();
    QVERIFY(f.dm().startUp());
    QCOMPARE(f.db().scalar("SELECT COUNT(*) FROM MODALIDADE").toInt(), 20);
    // ATA was missing, so start-up created it and left its single row with code 1.
    QCOMPARE(f.db().scalar("SELECT CODIGOATA FROM ATA").toInt(), 1);
    QVERIFY(hasTable(f.db(), QStringLiteral("TAG_ATA")));
    // The audit-court and group tables wait for the main window.
    QVERIFY(f.dm().flags.ammMissing);
    QVERIFY(f.dm().flags.grupoMissing);
  }

  // An old database keeps its passwords in 8 characters and in clear text. The start-up widens
  // the columns and hashes them all at once (a member's upper-case form, a pregão's exactly);
  // a database user who may not change the schema gets a line in the log instead, and the
  // program goes on with the passwords as they are, still accepted.
  void startUpProtectsOldPasswords_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("mayAlter");
    QTest::newRow("owner") << "SYSDBA" << true;
    // A database user with table rights only, whose start-up cannot alter the schema.
    QTest::newRow("user without schema rights") << "VELHO" << false;
  }

  void startUpProtectsOldPasswords() {
    QFETCH(QString, user);
    QFETCH(bool, mayAlter);
    TestFixture f(false);
    const QString path = useOldDatabase(f, {"MODALIDADE", "ATA", "TAG_ATA"}, true);
    // Member 1 has the clear-text password 'abc12', member 2 an empty one, and pregão 1 has
    // 'Pr3g'.
    f.db().exec(QStringLiteral(
        "INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, ATIVO,\n"
        "  ATODESIGNACAO, DATAATODESIGNACAO, SENHA)\n"
        "  VALUES (1, 'ADMINISTRADOR', '', 'S', '', '2020-01-01', 'abc12')"));
    f.db().exec(QStringLiteral(
        "INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, ATIVO,\n"
        "  ATODESIGNACAO, DATAATODESIGNACAO, SENHA)\n"
        "  VALUES (2, 'SEM SENHA', '', 'S', '', '2020-01-01', '')"));
    f.db().exec(QStringLiteral(
        "INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, HORAPREGAO,\n"
        "  NUMEROPREGAO, SENHAPREGAO) VALUES (1, 1, 1, '09:00', '1/2020', 'Pr3g')"));
    // VELHO is granted rights on every table the old database holds, so its session can read and
    // write the rows but has no rights of an owner.
    for (const TableDef& t : Schema::tables())
      if (hasTable(f.db(), t.name))
        f.db().exec(QStringLiteral("GRANT ALL ON %1 TO VELHO").arg(t.name));
    f.db().close();
    IniFile ini(ProgramDir::iniPath());
    ConnectionSettings c;
    c.Database = path;
    c.User_Name = user;
    c.Password = Settings::defaultDatabasePassword();
    Settings::writeConnection(ini, c);
    ini.save();

    QVERIFY(f.dm().startUp());
    const QString member =
        f.db().scalar("SELECT SENHA FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 1").toString();
    const QString pregao = f.db().scalar("SELECT SENHAPREGAO FROM PREGAO").toString();
    // An empty password stays empty and is not hashed.
    QCOMPARE(f.db().scalar("SELECT SENHA FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 2").toString(),
             QString());
    // The upgrade log is the program directory's "update" file for today's date, in yyyyMMdd form,
    // with a .log ending.
    QFile log(ProgramDir::file(QStringLiteral("update") +
                               Clock::today().toString(QStringLiteral("yyyyMMdd")) +
                               QStringLiteral(".log")));
    // A missing log reads as empty, so the checks below fail on their own text rather than here.
    const QString logged =
        log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    if (mayAlter) {
      QVERIFY(PasswordHash::isHash(member));
      QVERIFY(!PasswordHash::needsRehash(member));
      // A member's password is hashed from its upper-case form, so 'abc12' verifies as 'ABC12'.
      QVERIFY(PasswordHash::verify(QStringLiteral("ABC12"), member));
      QVERIFY(PasswordHash::verify(QStringLiteral("Pr3g"), pregao));
      // A pregão password is hashed exactly as stored, so a change of case fails.
      QVERIFY(!PasswordHash::verify(QStringLiteral("PR3G"), pregao));
      QVERIFY(!logged.contains(QStringLiteral("alargar")));
    } else {
      // Without schema rights the clear text stays as it was, and the log says the column could
      // not be widened.
      QCOMPARE(member, QStringLiteral("abc12"));
      QCOMPARE(pregao, QStringLiteral("Pr3g"));
      QVERIFY2(logged.contains(QStringLiteral("EQUIPEAPOIO: SENHA -> não foi possível alargar")),
               qPrintable(logged));
    }
    // Either way the member logs in with his password, in any case.
    Acesso acesso(f.dm());
    // Code "1" with the upper-case password logs in as member 1 whether or not the password was
    // hashed.
    QCOMPARE(acesso.confere(QStringLiteral("1"), QStringLiteral("ABC12")).codigo, 1);
    QVERIFY(f.prompt.shown().isEmpty());
  }

  // The upgrade command hashes the clear-text passwords too, and says how many.
  void commandLineProtectsOldPasswords() {
    // The program under test comes from the environment; the test is skipped when it is not set.
    const QString program = qEnvironmentVariable("VESTRA_BIN");
    if (program.isEmpty()) QSKIP("VESTRA_BIN is not set");
    TestFixture f;
    const QString path = useOldDatabase(f, {}, true);
    f.db().exec(QStringLiteral(
        "INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, ATIVO,\n"
        "  ATODESIGNACAO, DATAATODESIGNACAO, SENHA)\n"
        "  VALUES (1, 'ADMINISTRADOR', '', 'S', '', '2020-01-01', 'abc12')"));
    f.db().close();
    QTemporaryDir home;
    QProcess p;
    // Runs the upgrade switch on the file, with a temporary home so the program's settings and
    // logs stay out of the real one.
    p.start(program,
            {QStringLiteral("--upgrade-database"), path, QStringLiteral("--home"), home.path()});
    // Fails if the program takes more than two minutes.
    QVERIFY(p.waitForFinished(120000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QVERIFY2(p.exitCode() == 0, qPrintable(out));
    // The one member with a clear-text password gives a count of 1.
    QVERIFY2(out.contains(QStringLiteral("Senhas protegidas: 1")), qPrintable(out));
    QVERIFY(f.db().open(path, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword()));
    QVERIFY(PasswordHash::verify(
        QStringLiteral("ABC12"),
        f.db().scalar("SELECT SENHA FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 1").toString()));
  }

  void commandLine_data() {
    QTest::addColumn<QString>("database");  // old, licitacao, missing
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("printed");
    // An old database: the upgrade prints its creations, fills, column repairs and index work, and
    // ends with the installation message.
    QTest::newRow("old database") << "old" << 0
                                  << QStringList{"Criando tabela MODALIDADE...",
                                                 "Inserindo modalidades...",
                                                 "Tabela criada: MODALIDADE",
                                                 "Linhas inseridas em MODALIDADE: 20",
                                                 "Linhas inseridas em ATA: 1",
                                                 "Tabela criada: AMM_VENCEDOR",
                                                 "Linhas inseridas em AMM_BEMSERVICO: 18",
                                                 "ATA: TITULO -> CAMPO CRIADO!",
                                                 "FORNECEDOR: CODIGOINTERNO -> CAMPO CRIADO!",
                                                 "Índices de pesquisa criados em FORNECEDOR: 2",
                                                 kInstalled};
    // With AMM_LICITACAO present, the audit-court tables are not created, so the final check
    // reports AMM_BEMSERVICO missing and the exit code is 1.
    QTest::newRow("audit court left incomplete")
        << "licitacao" << 1 << QStringList{"Tabelas ausentes após a atualização: AMM_BEMSERVICO"};
    // A file that does not exist fails with its name in the output.
    QTest::newRow("missing file") << "missing" << 1 << QStringList{"NAOEXISTE.FDB"};
    // A database without this program's tables is refused, and the output says nothing was changed
    // in it.
    QTest::newRow("another program's database")
        << "foreign" << 1
        << QStringList{"não é do VESTRA (ou está incompleto): faltam as tabelas ORGAO, EQUIPEAPOIO",
                       "Nada foi alterado nele."};
  }

  void commandLine() {
    QFETCH(QString, database);
    QFETCH(int, exitCode);
    QFETCH(QStringList, printed);
    const QString program = qEnvironmentVariable("VESTRA_BIN");
    if (program.isEmpty()) QSKIP("VESTRA_BIN is not set");
    TestFixture f;
    // The default path names a file that is never made, which covers the missing-file row.
    QString path = f.home() + QStringLiteral("DADOS/NAOEXISTE.FDB");
    if (database == QLatin1String("old")) {
      path = useOldDatabase(f);
      // Dropping a column forces the column repair to add it back, which the output reports.
      f.db().exec("ALTER TABLE FORNECEDOR DROP CODIGOINTERNO");  // a column of a later version
    }
    if (database == QLatin1String("licitacao")) path = useOldDatabase(f, {"AMM_LICITACAO"});
    if (database == QLatin1String("foreign")) {
      path = f.bareDatabase(QStringLiteral("OUTRO.FDB"));
      QVERIFY(f.db().open(path, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword()));
      f.db().exec(QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER, NOME VARCHAR(40))"));
    }
    f.db().close();  // the embedded engine gives the file to one process at a time
    QTemporaryDir home;

    QProcess p;
    p.start(program,
            {QStringLiteral("--upgrade-database"), path, QStringLiteral("--home"), home.path()});
    QVERIFY(p.waitForFinished(120000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());

    // Exit code 1 must come from a normal exit, not from a crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == exitCode, qPrintable(out));
    for (const QString& text : printed) QVERIFY2(out.contains(text), qPrintable(text + "\n" + out));
    // The command line never opens the identifier input box.
    QVERIFY(!out.contains(kIdentifierLabel));
    if (database == QLatin1String("foreign")) {
      // Nothing was made in it: its one table is all it holds, and no success was printed.
      QVERIFY(!out.contains(QStringLiteral("Tabela criada")));
      QVERIFY(!out.contains(QStringLiteral("Criando")));
      // Reopens the file to show it is untouched: CLIENTES is its only user table, and it has no
      // user indices.
      QVERIFY(f.db().open(path, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword()));
      QCOMPARE(
          f.db()
              .scalar(QStringLiteral("SELECT LIST(TRIM(RDB$RELATION_NAME)) FROM RDB$RELATIONS\n"
                                     "  WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
              .toString(),
          QStringLiteral("CLIENTES"));
      QCOMPARE(f.db()
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES\n"
                                          "  WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
                   .toInt(),
               0);
      return;
    }
    // Only the old database gets the full check of the upgraded file.
    if (database != QLatin1String("old")) return;
    QVERIFY(f.db().open(path, QStringLiteral("SYSDBA"), Settings::defaultDatabasePassword()));
    // After the upgrade, every table in the schema exists.
    for (const TableDef& t : Schema::tables())
      QVERIFY2(hasTable(f.db(), t.name), qPrintable(t.name));
    // The column repair of the record sets added the later column and logged it in the home.
    QVERIFY(f.db().exec("SELECT TITULO FROM ATA").isActive());
    // Exactly one update log is written, and it lands in the given home.
    QVERIFY(QDir(home.path()).entryList({QStringLiteral("update*.log")}).size() == 1);
    // Nobody was asked for the identifier.
    QCOMPARE(f.db().scalar("SELECT AMM_IDPESSOA FROM ORGAO WHERE CODIGOORGAO = 1").toString(),
             QStringLiteral("0000001"));
  }
};

// Generates the main function that runs every private slot of TestUpgrade, each data-driven slot
// once per data row.
QTEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
