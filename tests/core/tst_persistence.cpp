/*
 * Qt Test cases check how record sets read from and write to the database. Each slot builds its
 * own TestFixture, which provides the data module `dm()`, the database `db()`, queued prompt
 * answers and a home folder. Each case drives named record sets through open, append, setValue,
 * post, cancel and remove, then checks the outcome on the record set or with a direct SQL query.
 * Rule breaks surface as a Refusal whose user-facing text is compared word for word; a declined
 * delete surfaces as Abort. Slots that pin the clock with Clock::setFixed clear it again before
 * they return.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include "TestFixture.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "core/db/CnpjCpf.h"
#include "core/db/PasswordHash.h"
#include "core/db/RecordSet.h"

namespace {
// Without a number of its own the supplier gets an unchecked one made from its name.
void newSupplier(TmodVESTRA& dm, const QString& name, const QString& cnpj = QString()) {
  // The helper works on the shared cdsFornecedor set and leaves the new supplier as its current
  // row, so callers read the assigned key straight from the set afterwards.
  RecordSet& rs = dm.cds(QStringLiteral("cdsFornecedor"));
  // Only opens when needed, so repeated calls append to the same open set instead of reopening it.
  if (!rs.isOpen()) rs.open();
  // The setting is saved, switched off while the fields are set when no CNPJ is given, and put
  // back before post. A name-built value such as "ALFA" padded to "ALFA0000000000" would otherwise
  // fail the check-digit test. When a CNPJ is passed, the setting stays as configured.
  const bool check = dm.config.VALIDACNPJCPF;
  dm.config.VALIDACNPJCPF = !cnpj.isEmpty() && check;
  rs.append();
  rs.setValue(QStringLiteral("RAZAOSOCIAL"), name);
  rs.setValue(QStringLiteral("CNPJCPF"),
              cnpj.isEmpty() ? name.leftJustified(14, QLatin1Char('0')) : cnpj);
  dm.config.VALIDACNPJCPF = check;
  rs.post();
}

void insertPregao(Database& db, int pregao) {
  // Adds a pregão for organ 1 with the given code, situation 1 and a 09:00 hour, storing the code
  // again as text in NUMEROPREGAO.
  db.exec(QStringLiteral("INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, "
                         "HORAPREGAO, NUMEROPREGAO)\n"
                         "  VALUES (1, :P, 1, '09:00', :N)"),
          {{QStringLiteral("P"), pregao}, {QStringLiteral("N"), QString::number(pregao)}});
}
}  // namespace

class TestPersistence : public QObject {
  Q_OBJECT

 private slots:
  // Keys come from the largest stored value plus one, read when the row is posted, not from a
  // counter kept in memory.
  void keysAreTheLargestPlusOneReadAtSaveTime() {
    TestFixture f;
    newSupplier(f.dm(), QStringLiteral("ALFA"));
    newSupplier(f.dm(), QStringLiteral("BETA"));
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsFornecedor"));
    // ALFA got 1 and BETA got 2 in an empty table.
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOFORNECEDOR")), 2);
    // Trade name filled from the company name.
    QCOMPARE(rs.asString(QStringLiteral("NOMEFANTASIA")), QStringLiteral("BETA"));
    // Queues a yes for the delete question that remove asks.
    f.prompt.answerConfirm(true);
    rs.remove();
    newSupplier(f.dm(), QStringLiteral("GAMA"));
    // With BETA (2) deleted the largest is 1 again, so GAMA reuses 2.
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOFORNECEDOR")), 2);
    // A row written by another workstation meanwhile is counted.
    f.db().exec(
        QStringLiteral("INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, "
                       "ATIVO) VALUES (7, 'X', 'X', 'S')"));
    newSupplier(f.dm(), QStringLiteral("DELTA"));
    // The row inserted directly with code 7 is now the largest, so DELTA gets 7 + 1 = 8.
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOFORNECEDOR")), 8);
    // An empty trade name counts as none.
    rs.edit();
    // Setting the empty string rather than leaving the field null checks that post treats "" like
    // null when filling the trade name.
    rs.setValue(QStringLiteral("NOMEFANTASIA"), QString(""));
    rs.post();
    QCOMPARE(rs.asString(QStringLiteral("NOMEFANTASIA")), QStringLiteral("DELTA"));

    // A numeric code kept as text counts as a number: after "9" and "10" comes "11".
    for (const char* code : {"9", "10"})
      f.db().exec(
          QStringLiteral(
              "INSERT INTO AMM_COMISSAO (IDPESSOA, CDCOMISSAO, NRATONOMEACAO, NRANOATO, "
              "DTPUBLICACAO,\n"
              "  CDTIPOCOMISSAO, DTINICIOVIGENCIA, DTFINALVIGENCIA)\n"
              "  VALUES ('1', :C, '1', '2026', '2026-01-01', 1, '2026-01-01', '2026-12-31')"),
          {{QStringLiteral("C"), QString::fromLatin1(code)}});
    RecordSet& commissions = f.dm().cds(QStringLiteral("cdsAMM_Comissao"));
    commissions.open();
    commissions.append();
    // One day serves as publication, start and end date so the row passes with the fewest values.
    const QDate day(2026, 1, 1);
    const QVariantMap values{{QStringLiteral("IDPESSOA"), QStringLiteral("1")},
                             {QStringLiteral("NRATONOMEACAO"), QStringLiteral("2")},
                             {QStringLiteral("NRANOATO"), QStringLiteral("2026")},
                             {QStringLiteral("DTPUBLICACAO"), day},
                             {QStringLiteral("CDTIPOCOMISSAO"), 1},
                             {QStringLiteral("DTINICIOVIGENCIA"), day},
                             {QStringLiteral("DTFINALVIGENCIA"), day}};
    // Every field except CDCOMISSAO is set, leaving the key for post to fill.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
      commissions.setValue(it.key(), it.value());
    commissions.post();
    // Compared as text, "9" would sort above "10" and give "10"; the numeric reading gives max 10
    // + 1 = 11.
    QCOMPARE(commissions.asString(QStringLiteral("CDCOMISSAO")), QStringLiteral("11"));
  }

  // Item codes restart for each pregão, while session codes run on across all items of one pregão.
  void itemNumbersPerPregaoAndSessionNumbersAcrossItems() {
    TestFixture f;
    // Gives the items' CODIGOUNIDADE "UN" a unit row to match.
    f.db().exec(QStringLiteral(
        "INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UNIDADE')"));
    insertPregao(f.db(), 1);
    insertPregao(f.db(), 2);
    RecordSet& items = f.dm().cds(QStringLiteral("cdsPregaoItem"));
    // Closes before setting parameters so the next open filters to the chosen pregão. It returns
    // the key that post assigned.
    auto addItem = [&](int pregao) {
      items.close();
      items.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
      items.setParam(QStringLiteral("P_CODIGOPREGAO"), pregao);
      items.open();
      items.append();
      items.setValue(QStringLiteral("CODIGOORGAO"), 1);
      items.setValue(QStringLiteral("CODIGOPREGAO"), pregao);
      items.setValue(QStringLiteral("CODIGOUNIDADE"), QStringLiteral("UN"));
      items.setValue(QStringLiteral("QUANTIDADE"), 1.0);
      items.setValue(QStringLiteral("NOMEBASICO"), QStringLiteral("ITEM"));
      items.setValue(QStringLiteral("ITEMCOMPOSTO"), QStringLiteral("N"));
      items.setValue(QStringLiteral("SITUACAOITEM"), QStringLiteral("AN"));
      items.setValue(QStringLiteral("TIPOCOTACAO"), 1);
      items.post();
      return items.asInt(QStringLiteral("CODIGOITEM"));
    };
    // Pregão 1 gets items 1 and 2, then pregão 2 starts over at 1.
    QCOMPARE(addItem(1), 1);
    QCOMPARE(addItem(1), 2);
    QCOMPARE(addItem(2), 1);

    RecordSet& sessions = f.dm().cds(QStringLiteral("cdsPregaoSessao"));
    // Every session belongs to pregão 1; only the item changes between calls.
    auto addSession = [&](int item) {
      sessions.close();
      sessions.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
      sessions.setParam(QStringLiteral("P_CODIGOPREGAO"), 1);
      sessions.setParam(QStringLiteral("P_CODIGOITEM"), item);
      sessions.open();
      sessions.append();
      sessions.setValue(QStringLiteral("CODIGOORGAO"), 1);
      sessions.setValue(QStringLiteral("CODIGOPREGAO"), 1);
      sessions.setValue(QStringLiteral("CODIGOITEM"), item);
      sessions.setValue(QStringLiteral("SITUACAOSESSAO"), QStringLiteral("AN"));
      sessions.post();
      return sessions.asInt(QStringLiteral("CODIGOSESSAO"));
    };
    QCOMPARE(addSession(1), 1);
    // The second session belongs to item 2 but still gets 2, not 1.
    QCOMPARE(addSession(2), 2);  // numbered across the items of the pregão

    // Editing an item without quotation type gives it 1.
    f.db().exec(QStringLiteral("UPDATE PREGAOITEM SET TIPOCOTACAO = NULL WHERE CODIGOPREGAO = 2"));
    // The NULL was written outside the record set, so refresh re-reads the rows. The set is still
    // filtered to pregão 2 from the last addItem call.
    items.refresh();
    items.edit();
    items.setValue(QStringLiteral("NOMEBASICO"), QStringLiteral("OUTRO"));
    // Only the name was edited; post fills the null quotation type with 1, which the direct query
    // then confirms.
    items.post();
    QCOMPARE(
        f.db()
            .scalar(QStringLiteral("SELECT TIPOCOTACAO FROM PREGAOITEM WHERE CODIGOPREGAO = 2"))
            .toInt(),
        1);
  }

  // Each row pairs a value with the exact text CnpjCpf::problem must return; an empty text means
  // the value is accepted. Fourteen characters are read as a CNPJ, which may hold letters. Eleven
  // or fewer are read as a CPF, so the ten-digit row is padded and passes, while a letter in a CPF
  // is refused. The "\r" in each message splits it over two lines.
  void cnpjCpfCheckDigits_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");
    QTest::newRow("valid CNPJ") << "11222333000181"
                                << "";
    QTest::newRow("alphanumeric CNPJ") << "12ABC34501DE35"
                                       << "";
    QTest::newRow("alphanumeric CNPJ wrong digit")
        << "12ABC34501DE36"
        << "O CNPJ 12ABC34501DE36\rinformado é inválido.";
    QTest::newRow("valid CPF") << "52998224725"
                               << "";
    QTest::newRow("CPF of 10 digits padded") << "1000000028"
                                             << "";
    QTest::newRow("invalid CPF") << "52998224726"
                                 << "O CPF 52998224726\rinformado é inválido.";
    QTest::newRow("CPF with letters") << "5299822472A"
                                      << "O CPF 5299822472A\rinformado é inválido.";
    QTest::newRow("repeated CNPJ") << "11111111111111"
                                   << "O CNPJ 11111111111111\rtem apenas números repetidos.";
    QTest::newRow("repeated CPF") << "00000000000"
                                  << "O CPF 00000000000\rtem apenas números repetidos.";
    QTest::newRow("invalid CNPJ") << "11222333000182"
                                  << "O CNPJ 11222333000182\rinformado é inválido.";
  }

  void cnpjCpfCheckDigits() {
    QFETCH(QString, value);
    QFETCH(QString, problem);
    // The whole message is compared, so the CNPJ or CPF wording and the echoed value must match as
    // well.
    QCOMPARE(CnpjCpf::problem(value), problem);
  }

  // Duplicates are looked up in the table's CNPJCPF column, also for the responsible's CPF
  // and for an empty value, unless the proposal import fills the field.
  void cnpjCpfDuplicates_data() {
    // Names the record set that is opened and appended to.
    QTest::addColumn<QString>("recordSet");
    // The field that setValue writes; for cdsOrgao it is the responsible person's column, not
    // CNPJCPF.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");  // a CNPJCPF already in the table
    QTest::addColumn<QString>("value");
    // Copied into dm().importandoProposta before the value is set.
    QTest::addColumn<bool>("importing");
    // Expected Refusal text, or empty when setValue must succeed.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("supplier CNPJ")
        << "cdsFornecedor"
        << "CNPJCPF"
        << "11222333000181"
        << "11222333000181" << false << "O CNPJ já existe no cadastro de Fornecedor";
    QTest::newRow("responsible's CPF")
        << "cdsOrgao"
        << "CNPJCPFRESPONSAVEL"
        << "52998224725"
        << "52998224725" << false << "O CPF já existe no cadastro de Orgao";
    // A different valid CPF finds no match, so nothing is refused.
    QTest::newRow("another CPF") << "cdsOrgao"
                                 << "CNPJCPFRESPONSAVEL"
                                 << "52998224725"
                                 << "1000000028" << false << "";
    // Both the stored and the typed value are empty, and the refusal uses the CPF wording.
    QTest::newRow("empty value") << "cdsFornecedor"
                                 << "CNPJCPF"
                                 << ""
                                 << "" << false << "O CPF já existe no cadastro de Fornecedor";
    // The same duplicate passes while a proposal import is running.
    QTest::newRow("proposal import") << "cdsFornecedor"
                                     << "CNPJCPF"
                                     << "11222333000181"
                                     << "11222333000181" << true << "";
  }

  void cnpjCpfDuplicates() {
    QFETCH(QString, recordSet);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, value);
    QFETCH(bool, importing);
    QFETCH(QString, refusal);
    TestFixture f;
    // For cdsOrgao the stored value goes into CNPJCPF of every existing ORGAO row. Otherwise one
    // FORNECEDOR row with code 1 is inserted carrying it.
    f.db().exec(
        recordSet == QStringLiteral("cdsOrgao")
            ? QStringLiteral("UPDATE ORGAO SET CNPJCPF = :V")
            : QStringLiteral("INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL,\n"
                             "  NOMEFANTASIA, ATIVO, CNPJCPF) VALUES (1, 'X', 'X', 'S', :V)"),
        {{QStringLiteral("V"), stored}});
    f.dm().importandoProposta = importing;
    RecordSet& rs = f.dm().cds(recordSet);
    rs.open();
    rs.append();
    // Stays empty when setValue does not throw, so an expected empty refusal means the value was
    // accepted.
    QString shown;
    try {
      rs.setValue(field, value);
    } catch (const Refusal& e) {
      shown = e.message();
    }
    QCOMPARE(shown, refusal);
  }

  // The duplicate and check-digit tests run inside setValue on insert, only while VALIDACNPJCPF is
  // on.
  void cnpjCpfFieldCheckFollowsTheSetting() {
    TestFixture f;
    // Passing a CNPJ keeps validation on inside newSupplier, so ALFA is stored with a valid
    // number.
    newSupplier(f.dm(), QStringLiteral("ALFA"), QStringLiteral("11222333000181"));
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsFornecedor"));
    rs.append();
    try {
      rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("11222333000181"));
      QFAIL("a duplicate CNPJ was accepted");
    } catch (const Refusal& e) {
      QCOMPARE(e.message(), QStringLiteral("O CNPJ já existe no cadastro de Fornecedor"));
    }
    // A refused value is not written; the field keeps its null.
    QVERIFY(rs.isNull(QStringLiteral("CNPJCPF")));
    QVERIFY_THROWS_EXCEPTION(
        Refusal, rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("22222222222222")));
    // Drops the appended row so the next step edits the stored ALFA row.
    rs.cancel();
    // Editing an existing record does not look for duplicates.
    rs.edit();
    // ALFA's own CNPJ is accepted in edit mode without throwing.
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("11222333000181"));
    rs.cancel();

    // With the setting off, both a repeated-digit value and a duplicate are accepted on insert.
    f.dm().config.VALIDACNPJCPF = false;
    rs.append();
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("22222222222222"));
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("11222333000181"));
    rs.cancel();
  }

  void auctioneerNeedsAPasswordAndPasswordsAreStoredHashed() {
    TestFixture f;
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsEquipeApoio"));
    rs.open();
    rs.append();
    rs.setValue(QStringLiteral("NOMEEQUIPEAPOIO"), QStringLiteral("MARIA"));
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("52998224725"));
    rs.setValue(QStringLiteral("ATODESIGNACAO"), QStringLiteral("10/2026"));
    rs.setValue(QStringLiteral("DATAATODESIGNACAO"), QDate(2026, 1, 5));
    // Marking the member as auctioneer makes a password required when posting.
    rs.setValue(QStringLiteral("PREGOEIRO"), QStringLiteral("S"));
    try {
      rs.post();
      QFAIL("auctioneer without password saved");
    } catch (const Refusal& e) {
      QCOMPARE(e.message(), QStringLiteral("Informe a senha para o pregoeiro!"));
    }
    // The confirmation must match exactly.
    f.prompt.answerInput(QStringLiteral("abc"));
    try {
      rs.setValue(QStringLiteral("SENHA"), QStringLiteral("ABC"));
      QFAIL("unconfirmed password accepted");
    } catch (const Refusal& e) {
      QCOMPARE(e.message(), QStringLiteral("A senha esta errada ou não foi confirmada!"));
    }
    // Queues the confirmation again for the second attempt, this time matching exactly.
    f.prompt.answerInput(QStringLiteral("abc"));
    rs.setValue(QStringLiteral("SENHA"), QStringLiteral("abc"));
    rs.post();
    // The largest-plus-one rule gives this member code 2.
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOEQUIPEAPOIO")), 2);
    const QString stored =
        f.db()
            .scalar(QStringLiteral("SELECT SENHA FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 2"))
            .toString();
    // The column holds a hash, not the typed text. The upper-case "ABC" verifies against what was
    // typed as "abc".
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(PasswordHash::verify(QStringLiteral("ABC"), stored));
  }

  void pregaoDateNotBeforeTodayOnInsert() {
    TestFixture f;
    // Fixes the clock at 10:00 on a known day so "today" is the same on every run.
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsPregao"));
    rs.open();
    rs.append();
    try {
      // One day before the fixed day is refused on insert; the day itself passes.
      rs.setValue(QStringLiteral("DATAPREGAO"), QDate(2026, 12, 11));
      QFAIL("past date accepted");
    } catch (const Refusal& e) {
      QCOMPARE(e.message(), QStringLiteral("A data  não pode ser inferior a atual!"));
    }
    rs.setValue(QStringLiteral("DATAPREGAO"), QDate(2026, 12, 12));
    rs.cancel();
    // A saved pregão may keep or get a past date.
    insertPregao(f.db(), 1);
    rs.close();
    rs.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    rs.setParam(QStringLiteral("P_CODIGOPREGAO"), 1);
    rs.open();
    rs.edit();
    rs.setValue(QStringLiteral("DATAPREGAO"), QDate(2026, 12, 11));
    rs.cancel();
    // An empty date-time ends the fixed clock so the day does not carry into other tests.
    Clock::setFixed(QDateTime());
  }

  void deleteAsksFirstAndNoAbandonsSilently() {
    TestFixture f;
    newSupplier(f.dm(), QStringLiteral("ALFA"));
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsFornecedor"));
    // Declining the question makes remove throw Abort with no further message. The row count then
    // shows nothing was deleted.
    f.prompt.answerConfirm(false);
    QVERIFY_THROWS_EXCEPTION(Abort, rs.remove());
    QCOMPARE(f.prompt.last(), QStringLiteral("Deseja excluir o registro corrente?"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR")).toInt(), 1);
  }

  // Posting the organ copies its new name into the login data held by the data module.
  void bodyAndUserRefreshTheLoginContext() {
    TestFixture f;
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsOrgao"));
    rs.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    rs.open();
    rs.edit();
    rs.setValue(QStringLiteral("NOMEORGAO"), QStringLiteral("NOVO NOME"));
    rs.post();
    QCOMPARE(f.dm().login.nomeOrgao, QStringLiteral("NOVO NOME"));
    // After that post, GetTableName reports ORGAO.
    QCOMPARE(f.dm().GetTableName(), QStringLiteral("ORGAO"));
  }

  void representativeWithoutChannelOffersASupplier() {
    TestFixture f;
    newSupplier(f.dm(), QStringLiteral("ALFA"), QStringLiteral("11222333000181"));
    // The stub answers only the supplier search whose caption, table, three columns and first
    // column caption match, returning ALFA. Any other search gets a default-constructed result.
    f.dm().pesquisaTexto = [](const QString& caption, const QStringList& cols, const QString&,
                              const QString& table, const QStringList& captions) {
      PesquisaTextoResultado r;
      if (caption == QStringLiteral("Pesquisa de Fornecedor") &&
          table == QStringLiteral("FORNECEDOR") && cols.size() == 3 &&
          captions.first() == QStringLiteral("CNPJ / CPF"))
        r = {QStringLiteral("11222333000181"),
             QStringLiteral("ALFA"),
             {QStringLiteral("11222333000181"), QStringLiteral("ALFA"), 1}};
      return r;
    };
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsRepresentante"));
    rs.open();
    rs.append();
    rs.setValue(QStringLiteral("NOMEREPRESENTANTE"), QStringLiteral("JOÃO"));
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("52998224725"));
    // The yes answers the channel question, after which the stubbed search picks ALFA and a
    // channel row is created for representative 1.
    f.prompt.answerConfirm(true);
    rs.post();
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Não existe canal de representação, deseja selecionar um fornecedor?"));
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM CANALREPRESENTACAO WHERE CODIGOREPRESENTANTE = 1"))
                 .toInt(),
             1);

    // Created from the supplier screen: no question, and the flag is cleared.
    f.prompt.clear();
    // With the flag set, post skips the question, and the check below shows post also clears the
    // flag.
    f.dm().suppressChannelQuestion = true;
    rs.append();
    rs.setValue(QStringLiteral("NOMEREPRESENTANTE"), QStringLiteral("ANA"));
    // A ten-digit CPF is padded and passes the check.
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("1000000028"));
    rs.post();
    QVERIFY(f.prompt.shown().isEmpty());
    QVERIFY(!f.dm().suppressChannelQuestion);

    // A delete asks nothing about the representative that becomes current.
    f.db().exec(QStringLiteral("DELETE FROM CANALREPRESENTACAO"));
    rs.first();
    f.prompt.answerConfirm(true);
    rs.remove();
    // Only the delete question appears, though another representative becomes current.
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("Deseja excluir o registro corrente?")});
  }

  void openingRepairsPlaceholderAndMissingColumns() {
    TestFixture f;
    // Fixes the clock because the names of the log files written below are built from the current
    // day.
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    // Opening the representative set puts back the fixed name of the placeholder row with code 0.
    f.db().exec(QStringLiteral(
        "UPDATE REPRESENTANTE SET NOMEREPRESENTANTE = 'X' WHERE CODIGOREPRESENTANTE = 0"));
    f.db().exec(QStringLiteral("ALTER TABLE FORNECEDOR DROP CODIGOINTERNO"));
    f.dm().cds(QStringLiteral("cdsRepresentante")).open();
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                     "SELECT NOMEREPRESENTANTE FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 0"))
                 .toString(),
             QStringLiteral("<< Sem Representante >>"));
    // After the placeholder row is deleted, reopening creates it again, so exactly one row with
    // code 0 exists.
    f.db().exec(QStringLiteral("DELETE FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 0"));
    f.dm().cds(QStringLiteral("cdsRepresentante")).close();
    f.dm().cds(QStringLiteral("cdsRepresentante")).open();
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 0"))
                 .toInt(),
             1);

    // Opening the supplier set recreates the dropped CODIGOINTERNO column and writes one line to
    // the day's update log.
    f.dm().cds(QStringLiteral("cdsFornecedor")).open();
    QFile log(QDir(f.home()).filePath(QStringLiteral("update20261212.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()).trimmed(),
             QStringLiteral("FORNECEDOR: CODIGOINTERNO -> CAMPO CRIADO!"));
    QVERIFY(f.db().exec(QStringLiteral("SELECT CODIGOINTERNO FROM FORNECEDOR")).isActive());
    // A password column comes back wide enough for the stored hash, not the typed limit.
    f.db().exec(QStringLiteral("ALTER TABLE PREGAO DROP SENHAPREGAO"));
    // The recreated column is read back from the RDB$ system tables; 100 characters leaves room
    // for a stored password hash.
    f.dm().cds(QStringLiteral("cdsPregao")).open();
    QCOMPARE(
        f.db()
            .scalar(QStringLiteral(
                "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF\n"
                "  JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE\n"
                "  WHERE RF.RDB$RELATION_NAME = 'PREGAO' AND RF.RDB$FIELD_NAME = 'SENHAPREGAO'"))
            .toInt(),
        100);
    // A field neither written nor locating rows loses its column, with a line in the delete log.
    FieldDef key = fieldFromSqlType(QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("INTEGER"));
    // A hand-built record set maps FORNECEDOR with a key field and an IE field kept out of both
    // WHERE and UPDATE.
    key.inKey = true;
    FieldDef old = fieldFromSqlType(QStringLiteral("IE"), QStringLiteral("VARCHAR(20)"));
    old.inWhere = old.inUpdate = false;
    RecordSet legacy(f.db(), QStringLiteral("cdsFornecedorAntigo"), QStringLiteral("FORNECEDOR"),
                     QStringLiteral("SELECT * FROM FORNECEDOR"), {key, old});
    // AntesdeAbrir drops that IE column and logs it in the day's delete log, one line ending in a
    // newline.
    f.dm().AntesdeAbrir(legacy);
    QFile dropped(QDir(f.home()).filePath(QStringLiteral("delete20261212.log")));
    QVERIFY(dropped.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(dropped.readAll()),
             QStringLiteral("FORNECEDOR: IE -> CAMPO EXCLUIDO!\n"));
    // Money fields take the decimal setting, quantities theirs.
    f.dm().config.DECIMAIS = 2;
    RecordSet& items = f.dm().cds(QStringLiteral("cdsPregaoItem"));
    items.open();
    QCOMPARE(items.field(QStringLiteral("PRECOREFERENCIA")).displayFormat,
             QStringLiteral("#,##0.00"));
    QCOMPARE(items.field(QStringLiteral("QUANTIDADE")).displayFormat,
             QStringLiteral("#,##0.000000"));
    // The audit-court record sets keep their own.
    RecordSet& prices = f.dm().cds(QStringLiteral("cdsAMM_MapaPreco"));
    prices.open();
    // VLUNITARIO in this audit-court set gets no display format from the decimal setting.
    QVERIFY(prices.field(QStringLiteral("VLUNITARIO")).displayFormat.isEmpty());
    Clock::setFixed(QDateTime());
  }

  // Each row lists, in field order, the names of the joined fields expected in one record set.
  void joinedColumns_data() {
    QTest::addColumn<QString>("recordSet");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("cdsOrgao") << "cdsOrgao" << QStringList{"NOMEEQUIPEAPOIO"};
    QTest::newRow("cdsProduto") << "cdsProduto"
                                << QStringList{"NOMECLASSE", "NOMEUNIDADE", "NOMEGRUPO",
                                               "NOMESUBGRUPO"};
    QTest::newRow("cdsSubGrupo") << "cdsSubGrupo" << QStringList{"NOMEGRUPO"};
    QTest::newRow("cdsPregao") << "cdsPregao"
                               << QStringList{
                                      "NOMEORGAO",     "NOMESECRETARIA", "NOMEEQUIPEAPOIO",
                                      "CNPJCPF",       "SEXO",           "NOMESITUACAOPREGAO",
                                      "NOMEMODALIDADE"};
    QTest::newRow("cdsPregaoItem") << "cdsPregaoItem" << QStringList{"NOMEUNIDADE"};
    QTest::newRow("cdsPregaoItemProduto")
        << "cdsPregaoItemProduto" << QStringList{"NOMEPRODUTO", "NOMEUNIDADE"};
    QTest::newRow("cdsPregaoEquipeApoio")
        << "cdsPregaoEquipeApoio"
        << QStringList{"NOMEEQUIPEAPOIO",   "PREGOEIRO",        "CNPJCPF",        "ATODESIGNACAO",
                       "DATAATODESIGNACAO", "IDTIPOATRIBUICAO", "IDNATUREZACARGO"};
    // The six certificate columns appear in both the supplier and the proposal lists.
    const QStringList certificates{"NRCERTIFREGULARINSS",     "DTCERTIFREGULARINSS",
                                   "DTVALCERTIFREGULARINSS",  "NRCERTIFREGULARFGTS",
                                   "DTEMISCERTIFREGULARFGTS", "DTVALCERTIFREGULARFGTS"};
    QTest::newRow("cdsPregaoFornecedor")
        << "cdsPregaoFornecedor"
        << QStringList{"RAZAOSOCIAL", "NOMEFANTASIA", "CNPJCPF_FORNEC", "MEEPP", "IE", "UF"} +
               certificates + QStringList{"NOMEREPRESENTANTE", "CNPJCPF_REPRES",   "EMAIL_REPRES",
                                          "CELULAR_REPRES",    "TELEFONE1_REPRES", "NOMEORGAO"};
    QTest::newRow("cdsPregaoProposta")
        << "cdsPregaoProposta"
        << QStringList{"RAZAOSOCIAL", "NOMEFANTASIA", "MEEPP", "IE", "UF", "CNPJCPF"} +
               certificates + QStringList{"NOMEREPRESENTANTE"};
    QTest::newRow("cdsPregaoLance")
        << "cdsPregaoLance"
        << QStringList{"NOMEFANTASIA", "RAZAOSOCIAL", "MEEPP", "NOMEREPRESENTANTE"};
  }

  // Each listed column is a read-only field filled by the query, which is really run.
  void joinedColumns() {
    QFETCH(QString, recordSet);
    QFETCH(QStringList, columns);
    TestFixture f;
    RecordSet& rs = f.dm().cds(recordSet);
    QStringList joined;
    for (const FieldDef& fd : rs.fields())
      if (fd.joined) {
        joined << fd.name;
        // Joined fields come from other tables, so none may take part in the key, the WHERE clause
        // or the UPDATE.
        QVERIFY(!fd.inKey && !fd.inWhere && !fd.inUpdate);
      }
    QCOMPARE(joined, columns);
    // Finds each parameter in the select, for example ":P_CODIGOORGAO" gives "P_CODIGOORGAO", and
    // sets it to 1 so the query can run.
    static const QRegularExpression param(QStringLiteral(":(P_[A-Z]+)"));
    for (auto it = param.globalMatch(rs.selectSql()); it.hasNext();)
      rs.setParam(it.next().captured(1), 1);
    // Opening really runs the select, so the joins must be valid against the test database.
    rs.open();
  }

  void listsComeInTheirOrder() {
    TestFixture f;
    insertPregao(f.db(), 1);
    f.db().exec(QStringLiteral(
        "INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UNIDADE')"));
    f.db().exec(
        QStringLiteral("INSERT INTO PREGAOITEM (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                       "CODIGOUNIDADE, SITUACAOITEM)\n"
                       "  VALUES (1, 1, 1, 'UN', 'AN')"));
    newSupplier(f.dm(), QStringLiteral("ALFA"));
    newSupplier(f.dm(), QStringLiteral("BETA"));
    // The empty table gives ALFA, BETA and GAMA codes 1, 2 and 3, which the proposals below use as
    // both supplier and proposal code.
    newSupplier(f.dm(), QStringLiteral("GAMA"));
    // Proposals by situation, then value.
    for (const auto& [supplier, situation, value] :
         {std::tuple{1, 2, 10.0}, {2, 1, 30.0}, {3, 1, 20.0}})
      f.db().exec(
          QStringLiteral(
              "INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGOFORNECEDOR,\n"
              "  CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, HORAPROPOSTA, CODIGOREPRESENTANTE,\n"
              "  SITUACAOPROPOSTA)\n"
              "  VALUES (1, 1, 1, :F, :F, :V, '2026-01-01', '09:00', 0, :S)"),
          {{QStringLiteral("F"), supplier},
           {QStringLiteral("S"), situation},
           {QStringLiteral("V"), value}});
    RecordSet& proposals = f.dm().cds(QStringLiteral("cdsPregaoProposta"));
    for (const QString& p : {QStringLiteral("P_CODIGOORGAO"), QStringLiteral("P_CODIGOPREGAO"),
                             QStringLiteral("P_CODIGOITEM")})
      proposals.setParam(p, 1);
    proposals.open();
    QStringList names;
    for (int r = 0; r < proposals.rowCount(); ++r)
      names << proposals.value(r, QStringLiteral("RAZAOSOCIAL")).toString();
    // Situation 1 comes first, GAMA (20) before BETA (30), then ALFA with situation 2, despite its
    // lowest value of 10.
    QCOMPARE(names,
             (QStringList{QStringLiteral("GAMA"), QStringLiteral("BETA"), QStringLiteral("ALFA")}));

    // The team with its auctioneers first.
    f.db().exec(QStringLiteral(
        "INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, PREGOEIRO, ATIVO, "
        "ATODESIGNACAO,\n"
        "  DATAATODESIGNACAO) VALUES (2, 'AAA', '52998224725', 'N', 'S', '1', '2026-01-01')"));
    for (int member : {2, 1})
      f.db().exec(
          QStringLiteral(
              "INSERT INTO PREGAOEQUIPEAPOIO (CODIGOORGAO, CODIGOPREGAO, CODIGOEQUIPEAPOIO)\n"
              "  VALUES (1, 1, :M)"),
          {{QStringLiteral("M"), member}});
    RecordSet& team = f.dm().cds(QStringLiteral("cdsPregaoEquipeApoio"));
    team.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    team.setParam(QStringLiteral("P_CODIGOPREGAO"), 1);
    team.open();
    QCOMPARE(team.rowCount(), 2);
    QCOMPARE(team.value(0, QStringLiteral("CODIGOEQUIPEAPOIO")).toInt(), 1);
  }

  void everyRecordSetOpens() {
    TestFixture f;
    // Opens each registered record set; a failing select or repair step would stop the test here.
    f.dm().openEveryRecordSet();
    // The data module registers 31 record sets.
    QCOMPARE(f.dm().recordSets().size(), 31);
  }
};

// QTEST_MAIN supplies main, which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPersistence)
#include "tst_persistence.moc"
