#include <QDir>
#include <QFile>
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
  RecordSet& rs = dm.cds(QStringLiteral("cdsFornecedor"));
  if (!rs.isOpen()) rs.open();
  const bool check = dm.config.VALIDACNPJCPF;
  dm.config.VALIDACNPJCPF = !cnpj.isEmpty() && check;
  rs.append();
  rs.setValue(QStringLiteral("RAZAOSOCIAL"), name);
  rs.setValue(QStringLiteral("CNPJCPF"), cnpj.isEmpty() ? name.leftJustified(14, QLatin1Char('0')) : cnpj);
  dm.config.VALIDACNPJCPF = check;
  rs.post();
}

void insertPregao(Database& db, int pregao) {
  db.exec(QStringLiteral(
              "INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, HORAPREGAO, NUMEROPREGAO)\n"
              "  VALUES (1, :P, 1, '09:00', :N)"),
          {{QStringLiteral("P"), pregao}, {QStringLiteral("N"), QString::number(pregao)}});
}
}  // namespace

class TestPersistence : public QObject {
  Q_OBJECT

 private slots:
  void keysAreTheLargestPlusOneReadAtSaveTime() {
    TestFixture f;
    newSupplier(f.dm(), QStringLiteral("ALFA"));
    newSupplier(f.dm(), QStringLiteral("BETA"));
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsFornecedor"));
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOFORNECEDOR")), 2);
    // Trade name filled from the company name.
    QCOMPARE(rs.asString(QStringLiteral("NOMEFANTASIA")), QStringLiteral("BETA"));
    f.prompt.answerConfirm(true);
    rs.remove();
    newSupplier(f.dm(), QStringLiteral("GAMA"));
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOFORNECEDOR")), 2);
    // A row written by another workstation meanwhile is counted.
    f.db().exec(QStringLiteral("INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, ATIVO) VALUES (7, 'X', 'X', 'S')"));
    newSupplier(f.dm(), QStringLiteral("DELTA"));
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOFORNECEDOR")), 8);
  }

  void itemNumbersPerPregaoAndSessionNumbersAcrossItems() {
    TestFixture f;
    f.db().exec(QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UNIDADE')"));
    insertPregao(f.db(), 1);
    insertPregao(f.db(), 2);
    RecordSet& items = f.dm().cds(QStringLiteral("cdsPregaoItem"));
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
    QCOMPARE(addItem(1), 1);
    QCOMPARE(addItem(1), 2);
    QCOMPARE(addItem(2), 1);

    RecordSet& sessions = f.dm().cds(QStringLiteral("cdsPregaoSessao"));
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
    QCOMPARE(addSession(2), 2);  // numbered across the items of the pregão

    // Editing an item without quotation type gives it 1.
    f.db().exec(QStringLiteral("UPDATE PREGAOITEM SET TIPOCOTACAO = NULL WHERE CODIGOPREGAO = 2"));
    items.refresh();
    items.edit();
    items.setValue(QStringLiteral("NOMEBASICO"), QStringLiteral("OUTRO"));
    items.post();
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT TIPOCOTACAO FROM PREGAOITEM WHERE CODIGOPREGAO = 2")).toInt(), 1);
  }

  void cnpjCpfCheckDigits_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");
    QTest::newRow("valid CNPJ") << "11222333000181" << "";
    QTest::newRow("alphanumeric CNPJ") << "12ABC34501DE35" << "";
    QTest::newRow("alphanumeric CNPJ wrong digit") << "12ABC34501DE36" << "O CNPJ 12ABC34501DE36\rinformado é inválido.";
    QTest::newRow("valid CPF") << "52998224725" << "";
    QTest::newRow("CPF of 10 digits padded") << "1000000028" << "";
    QTest::newRow("invalid CPF") << "52998224726" << "O CPF 52998224726\rinformado é inválido.";
    QTest::newRow("CPF with letters") << "5299822472A" << "O CPF 5299822472A\rinformado é inválido.";
    QTest::newRow("repeated CNPJ") << "11111111111111" << "O CNPJ 11111111111111\rtem apenas números repetidos.";
    QTest::newRow("repeated CPF") << "00000000000" << "O CPF 00000000000\rtem apenas números repetidos.";
    QTest::newRow("invalid CNPJ") << "11222333000182" << "O CNPJ 11222333000182\rinformado é inválido.";
  }

  void cnpjCpfCheckDigits() {
    QFETCH(QString, value);
    QFETCH(QString, problem);
    QCOMPARE(CnpjCpf::problem(value), problem);
  }

  void cnpjCpfFieldCheckFollowsTheSetting() {
    TestFixture f;
    newSupplier(f.dm(), QStringLiteral("ALFA"), QStringLiteral("11222333000181"));
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsFornecedor"));
    rs.append();
    try {
      rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("11222333000181"));
      QFAIL("a duplicate CNPJ was accepted");
    } catch (const Refusal& e) {
      QCOMPARE(e.message(), QStringLiteral("O CNPJ já existe no cadastro de Fornecedor"));
    }
    QVERIFY(rs.isNull(QStringLiteral("CNPJCPF")));
    QVERIFY_THROWS_EXCEPTION(Refusal, rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("22222222222222")));
    rs.cancel();
    // Editing an existing record does not look for duplicates.
    rs.edit();
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("11222333000181"));
    rs.cancel();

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
    f.prompt.answerInput(QStringLiteral("abc"));
    rs.setValue(QStringLiteral("SENHA"), QStringLiteral("abc"));
    rs.post();
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOEQUIPEAPOIO")), 2);
    const QString stored = f.db().scalar(QStringLiteral("SELECT SENHA FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 2")).toString();
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(PasswordHash::verify(QStringLiteral("ABC"), stored));
  }

  void pregaoDateNotBeforeTodayOnInsert() {
    TestFixture f;
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsPregao"));
    rs.open();
    rs.append();
    try {
      rs.setValue(QStringLiteral("DATAPREGAO"), QDate(2026, 12, 11));
      QFAIL("past date accepted");
    } catch (const Refusal& e) {
      QCOMPARE(e.message(), QStringLiteral("A data  não pode ser inferior a atual!"));
    }
    rs.setValue(QStringLiteral("DATAPREGAO"), QDate(2026, 12, 12));
    rs.cancel();
    Clock::setFixed(QDateTime());
  }

  void deleteAsksFirstAndNoAbandonsSilently() {
    TestFixture f;
    newSupplier(f.dm(), QStringLiteral("ALFA"));
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsFornecedor"));
    f.prompt.answerConfirm(false);
    QVERIFY_THROWS_EXCEPTION(Abort, rs.remove());
    QCOMPARE(f.prompt.last(), QStringLiteral("Deseja excluir o registro corrente?"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR")).toInt(), 1);
  }

  void bodyAndUserRefreshTheLoginContext() {
    TestFixture f;
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsOrgao"));
    rs.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    rs.open();
    rs.edit();
    rs.setValue(QStringLiteral("NOMEORGAO"), QStringLiteral("NOVO NOME"));
    rs.post();
    QCOMPARE(f.dm().login.nomeOrgao, QStringLiteral("NOVO NOME"));
    QCOMPARE(f.dm().GetTableName(), QStringLiteral("ORGAO"));
  }

  void representativeWithoutChannelOffersASupplier() {
    TestFixture f;
    newSupplier(f.dm(), QStringLiteral("ALFA"), QStringLiteral("11222333000181"));
    f.dm().pesquisaTexto = [](const QString& caption, const QStringList& cols, const QString&,
                              const QString& table, const QStringList& captions) {
      PesquisaTextoResultado r;
      if (caption == QStringLiteral("Pesquisa de Fornecedor") && table == QStringLiteral("FORNECEDOR") &&
          cols.size() == 3 && captions.first() == QStringLiteral("CNPJ / CPF"))
        r = {QStringLiteral("11222333000181"), QStringLiteral("ALFA"),
             {QStringLiteral("11222333000181"), QStringLiteral("ALFA"), 1}};
      return r;
    };
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsRepresentante"));
    rs.open();
    rs.append();
    rs.setValue(QStringLiteral("NOMEREPRESENTANTE"), QStringLiteral("JOÃO"));
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("52998224725"));
    f.prompt.answerConfirm(true);
    rs.post();
    QCOMPARE(f.prompt.last(), QStringLiteral("Não existe canal de representação, deseja selecionar um fornecedor?"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM CANALREPRESENTACAO WHERE CODIGOREPRESENTANTE = 1")).toInt(), 1);

    // Created from the supplier screen: no question, and the flag is cleared.
    f.prompt.clear();
    f.dm().suppressChannelQuestion = true;
    rs.append();
    rs.setValue(QStringLiteral("NOMEREPRESENTANTE"), QStringLiteral("ANA"));
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("1000000028"));
    rs.post();
    QVERIFY(f.prompt.shown().isEmpty());
    QVERIFY(!f.dm().suppressChannelQuestion);
  }

  void openingRepairsPlaceholderAndMissingColumns() {
    TestFixture f;
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    f.db().exec(QStringLiteral("UPDATE REPRESENTANTE SET NOMEREPRESENTANTE = 'X' WHERE CODIGOREPRESENTANTE = 0"));
    f.db().exec(QStringLiteral("ALTER TABLE FORNECEDOR DROP CODIGOINTERNO"));
    f.dm().cds(QStringLiteral("cdsRepresentante")).open();
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT NOMEREPRESENTANTE FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 0")).toString(),
             QStringLiteral("<< Sem Representante >>"));
    f.db().exec(QStringLiteral("DELETE FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 0"));
    f.dm().cds(QStringLiteral("cdsRepresentante")).close();
    f.dm().cds(QStringLiteral("cdsRepresentante")).open();
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 0")).toInt(), 1);

    f.dm().cds(QStringLiteral("cdsFornecedor")).open();
    QFile log(QDir(f.home()).filePath(QStringLiteral("update20261212.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()).trimmed(), QStringLiteral("FORNECEDOR: CODIGOINTERNO -> CAMPO CRIADO!"));
    QVERIFY(f.db().exec(QStringLiteral("SELECT CODIGOINTERNO FROM FORNECEDOR")).isActive());
    // Money fields take the decimal setting, quantities theirs.
    f.dm().config.DECIMAIS = 2;
    RecordSet& items = f.dm().cds(QStringLiteral("cdsPregaoItem"));
    items.open();
    QCOMPARE(items.field(QStringLiteral("PRECOREFERENCIA")).displayFormat, QStringLiteral("#,##0.00"));
    QCOMPARE(items.field(QStringLiteral("QUANTIDADE")).displayFormat, QStringLiteral("#,##0.000000"));
    Clock::setFixed(QDateTime());
  }

  void everyRecordSetOpens() {
    TestFixture f;
    f.dm().openEveryRecordSet();
    QCOMPARE(f.dm().recordSets().size(), 31);
  }
};

QTEST_MAIN(TestPersistence)
#include "tst_persistence.moc"
