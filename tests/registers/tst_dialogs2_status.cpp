/*
 * Tests the certificate status text and colour helpers and the two calculated status fields on the
 * supplier record set. A fixed "today" drives both the direct helper calls and the clock that the
 * record set reads. Each row that reads, edits and appends suppliers checks that the status
 * follows the number and validity-date columns. It also checks that the status is never written to
 * the FORNECEDOR table and never added to it as a column.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "TestFixture.h"
#include "core/Clock.h"
#include "core/db/RecordSet.h"
#include "registers/CertificadoStatus.h"
#include "registers/RegistersSetup.h"

namespace {
// Reference date for every case: 2026-03-15 is "today" for the expected day counts.
const QDate kHoje(2026, 3, 15);

// Only the certificate columns vary between suppliers; name, trade name and active flag are fixed.
void insertSupplier(Database& db, int code, const QVariant& nrInss, const QVariant& valInss,
                    const QVariant& nrFgts = QVariant(), const QVariant& valFgts = QVariant()) {
  // CNPJCPF is the code padded on the left with '9' to 14 characters, so code 1 gives
  // "99999999999991", and each code gets a distinct value.
  db.exec(
      QStringLiteral(
          "INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, ATIVO, CNPJCPF,\n"
          "  NRCERTIFREGULARINSS, DTVALCERTIFREGULARINSS, NRCERTIFREGULARFGTS,\n"
          "  DTVALCERTIFREGULARFGTS)\n"
          "  VALUES (:C, 'EMPRESA', 'EMPRESA', 'S', :D, :NI, :VI, :NF, :VF)"),
      {{QStringLiteral("C"), code},
       {QStringLiteral("D"), QString::number(code).rightJustified(14, QLatin1Char('9'))},
       {QStringLiteral("NI"), nrInss},
       {QStringLiteral("VI"), valInss},
       {QStringLiteral("NF"), nrFgts},
       {QStringLiteral("VF"), valFgts}});
}
}  // namespace

class TestDialogs2Status : public QObject {
  Q_OBJECT

 private slots:
  // Pins the clock to 10:00 on kHoje before each test, so statuses computed inside the record set
  // match the day counts below.
  void init() { Clock::setFixed(QDateTime(kHoje, QTime(10, 0))); }
  // Clears the pinned time with a null QDateTime so it does not carry past each test.
  void cleanup() { Clock::setFixed(QDateTime()); }

  void situacao_data() {
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QDate>("validade");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("validity yesterday") << "123" << kHoje.addDays(-1) << "Vencido:-1 dias";
    QTest::newRow("validity in 10 days") << "123" << kHoje.addDays(10) << "Vigente:+10 dias";
    QTest::newRow("validity today") << "123" << kHoje << "Vigente:+0 dias";
    // 2025 is not a leap year, so exactly one year before kHoje is -365 days.
    QTest::newRow("a year ago") << "123" << QDate(2025, 3, 15) << "Vencido:-365 dias";
    // A missing or empty number gives "Informar" whatever the date; a number with no date still
    // counts as expired.
    QTest::newRow("no number, valid date") << QString() << kHoje.addDays(10) << "Informar";
    QTest::newRow("no number, no date") << QString() << QDate() << "Informar";
    QTest::newRow("empty number") << "" << kHoje << "Informar";
    QTest::newRow("number without date: day zero") << "123" << QDate() << "Vencido:-46096 dias";
  }
  void situacao() {
    QFETCH(QString, numero);
    QFETCH(QDate, validade);
    QFETCH(QString, esperado);
    QCOMPARE(CertificadoStatus::situacao(numero, validade, kHoje), esperado);
  }

  void cor_data() {
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QColor>("cor");
    // Each status prefix maps to a colour; an empty status gives an invalid QColor.
    QTest::newRow("maroon") << "Informar" << QColor(0x80, 0, 0);
    QTest::newRow("red") << "Vencido:-1 dias" << QColor(0xFF, 0, 0);
    QTest::newRow("green") << "Vigente:+0 dias" << QColor(0, 0x80, 0);
    QTest::newRow("none") << "" << QColor();
  }
  void cor() {
    QFETCH(QString, situacao);
    QFETCH(QColor, cor);
    QCOMPARE(CertificadoStatus::cor(situacao), cor);
  }

  // Calculated on every row read and on every change, never written, never a table column.
  void supplierRecordSetCalculatesAndNeverStores() {
    TestFixture f;
    Registers::installSupplierFields(f.dm());
    Registers::installSupplierFields(f.dm());  // once is enough
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsFornecedor"));
    int count = 0;
    for (const FieldDef& d : rs.fields()) count += d.name.startsWith(QStringLiteral("SITUACAO_"));
    // Calling the installer twice must still leave exactly two SITUACAO_ fields.
    QCOMPARE(count, 2);
    QCOMPARE(rs.field(QStringLiteral("SITUACAO_INSS")).size, 20);

    insertSupplier(f.db(), 1, QStringLiteral("INSS-1"), kHoje.addDays(-1), QStringLiteral("FGTS-1"),
                   QVariant());
    // Supplier 2 has a date but no INSS number, and no FGTS data at all, so both statuses read
    // "Informar".
    insertSupplier(f.db(), 2, QVariant(), kHoje.addDays(5));
    rs.setParam(QStringLiteral("P_CODIGOFORNECEDOR"), 1);
    rs.open();
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_INSS")), QStringLiteral("Vencido:-1 dias"));
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_FGTS")), QStringLiteral("Vencido:-46096 dias"));

    rs.edit();
    rs.setValue(QStringLiteral("DTVALCERTIFREGULARINSS"), kHoje.addDays(30));
    // Status recomputes right away in edit mode, before any post.
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_INSS")), QStringLiteral("Vigente:+30 dias"));
    rs.setValue(QStringLiteral("NRCERTIFREGULARINSS"), QVariant());
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_INSS")), QStringLiteral("Informar"));
    rs.post();
    // Only the edited date is checked in the table; the status text itself is not stored.
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                     "SELECT DTVALCERTIFREGULARINSS FROM FORNECEDOR WHERE CODIGOFORNECEDOR = 1"))
                 .toDate(),
             kHoje.addDays(30));
    rs.close();

    rs.setParam(QStringLiteral("P_CODIGOFORNECEDOR"), 2);
    rs.open();
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_INSS")), QStringLiteral("Informar"));
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_FGTS")), QStringLiteral("Informar"));
    rs.close();

    // A new supplier saved through the record set: the status fields stay out of the insert.
    rs.open();
    // Reopened with parameter 2 still set; the append adds a new row with an unpersisted status.
    rs.append();
    rs.setValue(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("NOVA"));
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("11222333000181"));
    rs.setValue(QStringLiteral("NRCERTIFREGULARFGTS"), QStringLiteral("F"));
    rs.setValue(QStringLiteral("DTVALCERTIFREGULARFGTS"), kHoje);
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_FGTS")), QStringLiteral("Vigente:+0 dias"));
    rs.post();
    // The new supplier gets the code after the two inserted ones.
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOFORNECEDOR")), 3);
    rs.close();

    // The column repair did not take the status fields for missing columns.
    const QSqlRecord columns =
        f.db().exec(QStringLiteral("SELECT FIRST 1 * FROM FORNECEDOR")).record();
    // indexOf returns -1 when the column is absent from the table.
    QCOMPARE(columns.indexOf(QStringLiteral("SITUACAO_INSS")), -1);
    QCOMPARE(columns.indexOf(QStringLiteral("SITUACAO_FGTS")), -1);
  }
};

QTEST_MAIN(TestDialogs2Status)
#include "tst_dialogs2_status.moc"
