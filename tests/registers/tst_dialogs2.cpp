/*
 * Tests the supplier and representative registration dialogs and the certificate status helpers
 * they use. Each test builds a Scene, which is a fresh TestFixture database with the supplier
 * status fields installed and the text search replaced by a FakeSearch that returns scripted
 * choices and records what it was asked. Rows are inserted with plain SQL, and a dialog is opened
 * over its record set positioned on one key. The free helpers then drive controls by object name,
 * and the results are checked in the database, the grids and the prompts the fixture records.
 * Dialogs opened from inside another dialog run through the UI driver callback, which stands in
 * for their modal loop and returns its result code.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <type_traits>

#include "TestFixture.h"
#include "core/Clock.h"
#include "core/db/RecordSet.h"
#include "core/ui/DateBox.h"
#include "registers/CertificadoStatus.h"
#include "registers/RegistersSetup.h"
#include "registers/TdlgFornecedor.h"
#include "registers/TdlgRepresentante.h"

namespace {
// The fixed "today" that init gives Clock; every expected day count is relative to it, so
// yesterday reads "Vencido:-1 dias".
const QDate kHoje(2026, 3, 15);
// Text colour expected for "Informar".
const QColor kMarrom(0x80, 0, 0);
// Text colour expected for an expired status.
const QColor kVermelho(0xFF, 0, 0);
// Text colour expected for a current status.
const QColor kVerde(0, 0x80, 0);
// Confirmation expected only when a representative is saved from its own dialog; the path through
// the supplier dialog must not show it.
const QString kPergunta =
    QStringLiteral("Não existe canal de representação, deseja selecionar um fornecedor?");
// Message expected when the automatic channel insert meets a supplier/representative pair that
// already exists.
const QString kCanalRecusado =
    QStringLiteral("Não foi possível incluir o canal de representação.\rVerifique duplicidades.");

// The text search as the tests answer it: each call takes the next scripted choice (none left:
// the search was closed) and records what it was asked.
struct FakeSearch {
  // Consumed front first by takeFirst, so each search call that should pick something needs one
  // queued choose.
  QList<PesquisaTextoResultado> choices;
  // Each of these lists gets one entry per search call, so their size is the number of searches
  // made.
  QStringList captions;
  QStringList tables;
  QList<QStringList> columns;
  QList<QStringList> titles;

  // The row values follow the CNPJ, name, code order that the dialogs pass as columns.
  void choose(const QString& cnpj, const QString& name, int code) {
    choices << PesquisaTextoResultado{cnpj, name, {cnpj, name, code}};
  }
};

// A fresh database with the status fields and the fake search installed.
struct Scene {
  // Owns the database, the data module and the prompt recorder used by every helper below.
  TestFixture f;
  FakeSearch search;

  Scene() {
    // Must run before any dialog opens, so that cdsFornecedor already carries its SITUACAO_
    // fields.
    Registers::installSupplierFields(f.dm());
    // The lambda captures this, so the Scene must outlive every dialog that searches; the third
    // argument is ignored.
    f.dm().pesquisaTexto = [this](const QString& caption, const QStringList& cols, const QString&,
                                  const QString& table, const QStringList& capts) {
      search.captions << caption;
      search.tables << table;
      search.columns << cols;
      search.titles << capts;
      // An empty result stands for a search closed without a choice.
      return search.choices.isEmpty() ? PesquisaTextoResultado{} : search.choices.takeFirst();
    };
  }
  Database& db() { return f.db(); }

  // As a list does it: the record set on one key (-1 selects no row).
  RecordSet& openOn(const QString& cds, const QVariant& key) {
    // The same record set the dialog binds to, so positioning it here positions the dialog.
    RecordSet& rs = f.dm().cds(cds);
    // Closed first so that the new parameter takes effect on open.
    rs.close();
    // Any name other than cdsFornecedor gets the representative key.
    rs.setParam(cds == QStringLiteral("cdsFornecedor") ? QStringLiteral("P_CODIGOFORNECEDOR")
                                                       : QStringLiteral("P_CODIGOREPRESENTANTE"),
                key);
    rs.open();
    return rs;
  }
  // The dialog shown over its record set opened on one key.
  template <typename D>
  std::unique_ptr<D> dialog(const QVariant& key) {
    // The dialog is built before the record set opens and is shown after, the order a list window
    // uses.
    auto d = std::make_unique<D>(f.dm());
    openOn(std::is_same_v<D, TdlgFornecedor> ? QStringLiteral("cdsFornecedor")
                                             : QStringLiteral("cdsRepresentante"),
           key);
    d->show();
    return d;
  }

  // Omitted certificate arguments stay NULL; ATIVO is 'S', MEEPP 'N', and NOMEFANTASIA repeats the
  // name because both bind :N.
  void supplier(int code, const QString& name, const QVariant& nrInss = QVariant(),
                const QVariant& valInss = QVariant(), const QVariant& nrFgts = QVariant()) {
    // CNPJCPF is the code left-padded with '7' to 14 characters, so code 5 gives "77777777777775",
    // which is the choice linkingSuppliersFromTheRepresentative scripts.
    db().exec(QStringLiteral(
                  "INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, CNPJCPF,\n"
                  "  ATIVO, MEEPP, NRCERTIFREGULARINSS, DTVALCERTIFREGULARINSS,\n"
                  "  NRCERTIFREGULARFGTS)\n"
                  "  VALUES (:C, :N, :N, :D, 'S', 'N', :NI, :VI, :NF)"),
              {{QStringLiteral("C"), code},
               {QStringLiteral("N"), name},
               {QStringLiteral("D"), QString::number(code).rightJustified(14, QLatin1Char('7'))},
               {QStringLiteral("NI"), nrInss},
               {QStringLiteral("VI"), valInss},
               {QStringLiteral("NF"), nrFgts}});
  }
  // An empty cpf is allowed, which gives a representative with no document.
  void representative(int code, const QString& name, const QString& cpf) {
    db().exec(
        QStringLiteral(
            "INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, CNPJCPF)\n"
            "  VALUES (:C, :N, :D)"),
        {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("D"), cpf}});
  }
  // Inserts without any check, which automaticChannelRefused needs in order to create the
  // conflicting pair.
  void channel(int supplier, int representative) {
    db().exec(
        QStringLiteral("INSERT INTO CANALREPRESENTACAO (CODIGOFORNECEDOR, CODIGOREPRESENTANTE)\n"
                       "  VALUES (:F, :R)"),
        {{QStringLiteral("F"), supplier}, {QStringLiteral("R"), representative}});
  }
  // Channels in the database, of one supplier and/or representative (0 = any).
  int channels(int supplier = 0, int representative = 0) {
    // A zero argument turns its condition off, so channels(1) counts every channel of supplier 1
    // and channels() counts all of them.
    return db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM CANALREPRESENTACAO\n"
                               "  WHERE (:F = 0 OR CODIGOFORNECEDOR = :F)\n"
                               "    AND (:R = 0 OR CODIGOREPRESENTANTE = :R)"),
                {{QStringLiteral("F"), supplier}, {QStringLiteral("R"), representative}})
        .toInt();
  }
  // Counts only rows with a positive code.
  int representatives() {
    return db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE > 0"))
        .toInt();
  }
};

// Aborts with the missing name instead of returning null, so a renamed control fails loudly.
template <typename T>
T* child(QWidget& w, const QString& name) {
  T* c = w.findChild<T*>(name);
  if (!c) qFatal("no control %s", qPrintable(name));
  return c;
}

// Selecting everything first makes the typed text replace the old value; editingFinished is
// emitted by hand because keyClicks never moves focus away, and the tests expect the record set to
// be updated once this returns.
void typeInto(QWidget& dlg, const QString& name, const QString& text) {
  auto* e = child<QLineEdit>(dlg, name);
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
  emit e->editingFinished();
}

// Typed as digits, the quickest way at the keyboard; an invalid date empties the box.
void setDate(QWidget& dlg, const QString& name, const QDate& date) {
  // The date is typed as its digits, so 25 March 2026 becomes "25032026".
  auto* e = child<DateBox>(dlg, name);
  e->setFocus();
  e->selectAll();
  if (date.isValid())
    QTest::keyClicks(e, date.toString(QStringLiteral("ddMMyyyy")));
  else
    QTest::keyClick(e, Qt::Key_Delete);
  // Same reason as in typeInto: the change must be finished before the caller checks anything.
  emit e->editingFinished();
}

// click() emits clicked synchronously, so the handler has finished when this returns.
void click(QWidget& dlg, const QString& name) { child<QAbstractButton>(dlg, name)->click(); }

// Uses isHidden rather than isVisible, so it reads the button's own flag even when the dialog
// itself is not on screen.
bool pageShown(QWidget& dlg, const QString& button) {
  return !child<QToolButton>(dlg, button)->isHidden();
}

// Reads the display role through data(); an index out of range gives an empty string.
QString cell(QWidget& dlg, const QString& grid, int row, int column) {
  return child<QTableView>(dlg, grid)->model()->index(row, column).data().toString();
}

// Counts model rows, including those scrolled out of view.
int rows(QWidget& dlg, const QString& grid) {
  return child<QTableView>(dlg, grid)->model()->rowCount();
}

QString text(QWidget& dlg, const QString& name) { return child<QLineEdit>(dlg, name)->text(); }

// The Text role of the line edit's palette is where the status colour is expected.
QColor colour(QWidget& dlg, const QString& name) {
  return child<QLineEdit>(dlg, name)->palette().color(QPalette::Text);
}
}  // namespace

// Private slots run in declaration order, with init and cleanup wrapped around each test; every
// test builds its own Scene, so no database state carries over between them.
class TestDialogs2 : public QObject {
  Q_OBJECT

 private slots:
  // Fixes the clock at 10:00 on kHoje so that the day counts in the dialogs are reproducible.
  void init() { Clock::setFixed(QDateTime(kHoje, QTime(10, 0))); }
  // Passes an invalid date-time after each test, the counterpart of init.
  void cleanup() { Clock::setFixed(QDateTime()); }

  // The sign is always shown, so the day itself is "+0" and expiry starts the next day; 15 March
  // 2025 to 15 March 2026 is 365 days, since neither span contains 29 February. A null or empty
  // number gives "Informar" whatever the date is.
  void situacao_data() {
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QDate>("validade");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("validity yesterday") << "123" << kHoje.addDays(-1) << "Vencido:-1 dias";
    QTest::newRow("validity in 10 days") << "123" << kHoje.addDays(10) << "Vigente:+10 dias";
    QTest::newRow("validity today") << "123" << kHoje << "Vigente:+0 dias";
    QTest::newRow("a year ago") << "123" << QDate(2025, 3, 15) << "Vencido:-365 dias";
    QTest::newRow("no number, valid date") << QString() << kHoje.addDays(10) << "Informar";
    QTest::newRow("no number, no date") << QString() << QDate() << "Informar";
    QTest::newRow("empty number") << "" << kHoje << "Informar";
    QTest::newRow("number without date: day zero") << "123" << QDate() << "Vencido:-46096 dias";
  }
  void situacao() {
    QFETCH(QString, numero);
    QFETCH(QDate, validade);
    QFETCH(QString, esperado);
    // The date is passed explicitly here, so these rows do not depend on Clock.
    QCOMPARE(CertificadoStatus::situacao(numero, validade, kHoje), esperado);
  }

  // The colour is chosen from the status text alone: "Informar", "Vencido…" and "Vigente…" each
  // map to one colour, and an empty status gives an invalid QColor.
  void cor_data() {
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QColor>("cor");
    QTest::newRow("maroon") << "Informar" << kMarrom;
    QTest::newRow("red") << "Vencido:-1 dias" << kVermelho;
    QTest::newRow("green") << "Vigente:+0 dias" << kVerde;
    QTest::newRow("none") << "" << QColor();
  }
  void cor() {
    QFETCH(QString, situacao);
    QFETCH(QColor, cor);
    QCOMPARE(CertificadoStatus::cor(situacao), cor);
  }

  // Calculated for every row read and on every change; never written, never a table column.
  void statusFieldsAreCalculatedAndNeverStored() {
    Scene s;
    // The field count of 2 below proves that this second call did not add duplicates.
    Registers::installSupplierFields(s.f.dm());  // a second call adds nothing
    RecordSet& rs = s.f.dm().cds(QStringLiteral("cdsFornecedor"));
    int count = 0;
    for (const FieldDef& d : rs.fields()) count += d.name.startsWith(QStringLiteral("SITUACAO_"));
    QCOMPARE(count, 2);
    QCOMPARE(rs.field(QStringLiteral("SITUACAO_FGTS")).size, 20);

    s.supplier(1, QStringLiteral("ACME"), QStringLiteral("INSS-1"), kHoje.addDays(-1),
               QStringLiteral("FGTS-1"));
    s.openOn(QStringLiteral("cdsFornecedor"), 1);
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_INSS")), QStringLiteral("Vencido:-1 dias"));
    // A FGTS number with no date is expired by the same count as the "day zero" row of situacao.
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_FGTS")), QStringLiteral("Vencido:-46096 dias"));
    rs.edit();
    // The status is recalculated on setValue during the edit, not only when the row is read.
    rs.setValue(QStringLiteral("DTVALCERTIFREGULARINSS"), kHoje.addDays(30));
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_INSS")), QStringLiteral("Vigente:+30 dias"));
    // Clearing the number gives "Informar" even though the date is now valid.
    rs.setValue(QStringLiteral("NRCERTIFREGULARINSS"), QVariant());
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_INSS")), QStringLiteral("Informar"));
    rs.post();

    // A new supplier: the status fields stay out of the insert.
    rs.append();
    rs.setValue(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("NOVA"));
    rs.setValue(QStringLiteral("CNPJCPF"), QStringLiteral("11222333000181"));
    rs.setValue(QStringLiteral("NRCERTIFREGULARFGTS"), QStringLiteral("F"));
    rs.setValue(QStringLiteral("DTVALCERTIFREGULARFGTS"), kHoje);
    QCOMPARE(rs.asString(QStringLiteral("SITUACAO_FGTS")), QStringLiteral("Vigente:+0 dias"));
    rs.post();
    QCOMPARE(rs.asInt(QStringLiteral("CODIGOFORNECEDOR")), 2);
    rs.close();

    // The stored values confirm that the edit before the first post reached the table: the number
    // is NULL and the date is 30 days ahead.
    QSqlQuery q = s.db().exec(
        QStringLiteral("SELECT NRCERTIFREGULARINSS, DTVALCERTIFREGULARINSS FROM FORNECEDOR\n"
                       "  WHERE CODIGOFORNECEDOR = 1"));
    QVERIFY(q.next());
    QVERIFY(q.value(0).isNull());
    QCOMPARE(q.value(1).toDate(), kHoje.addDays(30));
    // The column repair did not take the status fields for missing columns.
    const QSqlRecord columns =
        s.db().exec(QStringLiteral("SELECT FIRST 1 * FROM FORNECEDOR")).record();
    // indexOf returns -1 for a column the table does not have.
    QCOMPARE(columns.indexOf(QStringLiteral("SITUACAO_INSS")), -1);
    QCOMPARE(columns.indexOf(QStringLiteral("SITUACAO_FGTS")), -1);
  }

  // A new supplier typed into the dialog and saved: the lists' pages appear once it exists.
  void savingANewSupplier() {
    Scene s;
    // Key -1 opens the record set with no row, and append then puts it in Insert.
    auto dlg = s.dialog<TdlgFornecedor>(-1);
    RecordSet& rs = *dlg->recordSet();
    rs.append();
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Fornecedor"));
    // The channel and history pages stay hidden while the record does not exist yet.
    QVERIFY(!pageShown(*dlg, QStringLiteral("btnRepresentantes")));
    QVERIFY(!pageShown(*dlg, QStringLiteral("btnHistorico")));
    QVERIFY(pageShown(*dlg, QStringLiteral("btnDadosCadastrais")));
    QCOMPARE(child<QCheckBox>(*dlg, QStringLiteral("chkMEEPP"))->toolTip(),
             QStringLiteral("Indica se é Micro Empresa ou Empresa de Pequeno Porte"));
    // A new supplier starts active, and its code cannot be typed because saving assigns it.
    QVERIFY(child<QCheckBox>(*dlg, QStringLiteral("chkATIVO"))->isChecked());
    QVERIFY(child<QLineEdit>(*dlg, QStringLiteral("edtCODIGOFORNECEDOR"))->isReadOnly());

    typeInto(*dlg, QStringLiteral("edtRAZAOSOCIAL"), QStringLiteral("ACME LTDA"));
    // Alphanumeric CNPJ: lower case becomes upper case, punctuation is ignored.
    typeInto(*dlg, QStringLiteral("edtCNPJCPF"), QStringLiteral("12.abc.345/01de-35"));
    QCOMPARE(text(*dlg, QStringLiteral("edtCNPJCPF")), QStringLiteral("12ABC34501DE35"));
    // Letters are dropped here as well as punctuation: the digits of "80.010-0ab00" give
    // "80010000".
    typeInto(*dlg, QStringLiteral("edtCEP"), QStringLiteral("80.010-0ab00"));
    QCOMPARE(text(*dlg, QStringLiteral("edtCEP")), QStringLiteral("80010000"));
    child<QComboBox>(*dlg, QStringLiteral("cmbUF"))->setCurrentText(QStringLiteral("PR"));
    child<QCheckBox>(*dlg, QStringLiteral("chkMEEPP"))->setChecked(true);
    typeInto(*dlg, QStringLiteral("edtNRCERTIFREGULARINSS"), QStringLiteral("INSS-9"));
    setDate(*dlg, QStringLiteral("dtpDTVALCERTIFREGULARINSS"), kHoje.addDays(10));
    click(*dlg, QStringLiteral("btnSalvar"));

    // An empty prompt list means the save passed without any message or question.
    QCOMPARE(s.f.prompt.texts(), QStringList());
    QCOMPARE(rs.state(), RecordSet::State::Browse);
    QSqlQuery q = s.db().exec(QStringLiteral(
        "SELECT CODIGOFORNECEDOR, NOMEFANTASIA, CNPJCPF, CEP, UF, MEEPP, DTVALCERTIFREGULARINSS\n"
        "  FROM FORNECEDOR"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // NOMEFANTASIA was never typed; the test expects it filled with the RAZAOSOCIAL value.
    QCOMPARE(q.value(1).toString(), QStringLiteral("ACME LTDA"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("12ABC34501DE35"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("80010000"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("PR"));
    // The checked MEEPP box is stored as 'S'.
    QCOMPARE(q.value(5).toString(), QStringLiteral("S"));
    QCOMPARE(q.value(6).toDate(), kHoje.addDays(10));
    QCOMPARE(text(*dlg, QStringLiteral("edtCODIGOFORNECEDOR")), QStringLiteral("1"));
    QCOMPARE(dlg->recordBand()->text(), QStringLiteral("ACME LTDA"));
    QCOMPARE(text(*dlg, QStringLiteral("edtSITUACAO_INSS")), QStringLiteral("Vigente:+10 dias"));
    QVERIFY(pageShown(*dlg, QStringLiteral("btnRepresentantes")));
    QVERIFY(pageShown(*dlg, QStringLiteral("btnHistorico")));

    // "Novo Fornecedor" saves what is pending, starts a new one and hides the pages again.
    typeInto(*dlg, QStringLiteral("edtIE"), QStringLiteral("123"));
    QCOMPARE(rs.state(), RecordSet::State::Edit);
    click(*dlg, QStringLiteral("btnNovoFornecedor"));
    // Only one supplier exists, so this reads its saved IE.
    QCOMPARE(s.db().scalar(QStringLiteral("SELECT IE FROM FORNECEDOR")).toString(),
             QStringLiteral("123"));
    QCOMPARE(rs.state(), RecordSet::State::Insert);
    QVERIFY(!pageShown(*dlg, QStringLiteral("btnRepresentantes")));
    // The dialog returns to the data page, and the representatives grid is empty for the new
    // record.
    QCOMPARE(dlg->paginaAtual(), int(TdlgCadastroCanal::pgDados));
    QCOMPARE(rows(*dlg, QStringLiteral("grdRepresentantes")), 0);
  }

  void certificateColours_data() {
    QTest::addColumn<QVariant>("numero");
    QTest::addColumn<QVariant>("validade");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QColor>("cor");
    QTest::newRow("expired yesterday")
        << QVariant(QStringLiteral("N1")) << QVariant(kHoje.addDays(-1)) << "Vencido:-1 dias"
        << kVermelho;
    QTest::newRow("valid 10 days") << QVariant(QStringLiteral("N1")) << QVariant(kHoje.addDays(10))
                                   << "Vigente:+10 dias" << kVerde;
    // The FGTS certificate is left NULL in every row, so its status stays "Informar" in maroon.
    QTest::newRow("no number") << QVariant() << QVariant(kHoje.addDays(10)) << "Informar"
                               << kMarrom;
  }
  // The colour follows the status as read, and as the certificate is edited.
  void certificateColours() {
    QFETCH(QVariant, numero);
    QFETCH(QVariant, validade);
    QFETCH(QString, situacao);
    QFETCH(QColor, cor);
    Scene s;
    s.supplier(1, QStringLiteral("ACME"), numero, validade);
    auto dlg = s.dialog<TdlgFornecedor>(1);
    QCOMPARE(text(*dlg, QStringLiteral("edtSITUACAO_INSS")), situacao);
    QCOMPARE(colour(*dlg, QStringLiteral("edtSITUACAO_INSS")), cor);
    QCOMPARE(text(*dlg, QStringLiteral("edtSITUACAO_FGTS")), QStringLiteral("Informar"));
    QCOMPARE(colour(*dlg, QStringLiteral("edtSITUACAO_FGTS")), kMarrom);

    // Expired while editing turns it red; cancelling brings the colour back.
    typeInto(*dlg, QStringLiteral("edtNRCERTIFREGULARINSS"), QStringLiteral("N2"));
    // Three days back gives "Vencido:-3 days" in the expected text below, shown in red.
    setDate(*dlg, QStringLiteral("dtpDTVALCERTIFREGULARINSS"), kHoje.addDays(-3));
    QCOMPARE(text(*dlg, QStringLiteral("edtSITUACAO_INSS")), QStringLiteral("Vencido:-3 dias"));
    QCOMPARE(colour(*dlg, QStringLiteral("edtSITUACAO_INSS")), kVermelho);
    // Cancelling discards the edit, and the status and colour come from the stored values again.
    click(*dlg, QStringLiteral("btnCancelar"));
    QCOMPARE(dlg->recordSet()->state(), RecordSet::State::Browse);
    QCOMPARE(text(*dlg, QStringLiteral("edtSITUACAO_INSS")), situacao);
    QCOMPARE(colour(*dlg, QStringLiteral("edtSITUACAO_INSS")), cor);
  }

  // "Vincular" on the supplier dialog, the duplicate, the choice without CNPJ/CPF, a closed
  // search, and "Desvincular" answered No and Yes.
  void linkingAndUnlinkingRepresentatives() {
    Scene s;
    s.supplier(1, QStringLiteral("ACME"));
    s.representative(1, QStringLiteral("JOSE"), QStringLiteral("52998224725"));
    s.representative(2, QStringLiteral("ANA"), QStringLiteral("11144477735"));
    s.representative(3, QStringLiteral("SEM DOC"), QString());
    s.channel(1, 2);
    auto dlg = s.dialog<TdlgFornecedor>(1);
    // The grid is filled only on the channels page.
    dlg->mostraPagina(TdlgCadastroCanal::pgCanais);
    QCOMPARE(rows(*dlg, QStringLiteral("grdRepresentantes")), 1);
    // Every column in view, the last one (UF) too: no sideways scrolling.
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    auto* grid = child<QTableView>(*dlg, QStringLiteral("grdRepresentantes"));
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    // Column 3 is UF; its right edge must fit inside the viewport.
    QVERIFY(grid->columnViewportPosition(3) + grid->columnWidth(3) <= grid->viewport()->width());

    // Picks representative 1, who has no channel with supplier 1 yet.
    s.search.choose(QStringLiteral("52998224725"), QStringLiteral("JOSE"), 1);
    click(*dlg, QStringLiteral("btnVincular"));
    QCOMPARE(s.search.captions, QStringList{QStringLiteral("Pesquisa de Representante")});
    QCOMPARE(s.search.tables, QStringList{QStringLiteral("REPRESENTANTE")});
    QCOMPARE(s.search.columns[0],
             (QStringList{QStringLiteral("CNPJCPF"), QStringLiteral("NOMEREPRESENTANTE"),
                          QStringLiteral("CODIGOREPRESENTANTE")}));
    QCOMPARE(s.search.titles[0], (QStringList{QStringLiteral("CNPJ / CPF"), QStringLiteral("Nome"),
                                              QStringLiteral("Código")}));
    // The channel is written to the database as soon as the search returns.
    QCOMPARE(s.channels(1, 1), 1);
    // Ordered by name and positioned on the one just linked.
    QCOMPARE(rows(*dlg, QStringLiteral("grdRepresentantes")), 2);
    // Sorted by name, the row already linked comes first and the new one second, which is also the
    // current row.
    QCOMPARE(cell(*dlg, QStringLiteral("grdRepresentantes"), 0, 1), QStringLiteral("ANA"));
    QCOMPARE(cell(*dlg, QStringLiteral("grdRepresentantes"), 1, 0), QStringLiteral("52998224725"));
    QCOMPARE(child<QTableView>(*dlg, QStringLiteral("grdRepresentantes"))->currentIndex().row(), 1);

    // The same pair again is refused with a message, and neither the table nor the grid changes.
    s.search.choose(QStringLiteral("52998224725"), QStringLiteral("JOSE"), 1);
    click(*dlg, QStringLiteral("btnVincular"));
    QCOMPARE(s.f.prompt.texts(),
             QStringList{
                 QStringLiteral("Não foi possível incluir o registro.\rVerifique duplicidades.")});
    QCOMPARE(s.channels(1), 2);
    QCOMPARE(rows(*dlg, QStringLiteral("grdRepresentantes")), 2);

    s.f.prompt.clear();
    // A choice with an empty CNPJ/CPF is ignored without a message; the second click finds no
    // choices left and counts as a closed search, making four searches in all.
    s.search.choose(QString(), QStringLiteral("SEM DOC"), 3);
    click(*dlg, QStringLiteral("btnVincular"));
    click(*dlg, QStringLiteral("btnVincular"));  // closed without a choice
    QCOMPARE(s.search.captions.size(), 4);
    QCOMPARE(s.channels(1), 2);
    QCOMPARE(s.f.prompt.texts(), QStringList());

    // The selected channel is JOSE's.
    s.f.prompt.answerConfirm(false);
    click(*dlg, QStringLiteral("btnDesvincular"));
    QCOMPARE(s.f.prompt.texts(),
             QStringList{QStringLiteral(
                 "Você realmente deseja excluir o canal de representação selecionado!")});
    QCOMPARE(s.channels(1), 2);
    s.f.prompt.answerConfirm(true);
    // Yes deletes only the selected pair, and the grid keeps the other channel.
    click(*dlg, QStringLiteral("btnDesvincular"));
    QCOMPARE(s.channels(1, 1), 0);
    QCOMPARE(s.channels(1, 2), 1);
    QCOMPARE(rows(*dlg, QStringLiteral("grdRepresentantes")), 1);
    QCOMPARE(cell(*dlg, QStringLiteral("grdRepresentantes"), 0, 1), QStringLiteral("ANA"));
  }

  // The representative's side searches the suppliers and writes the channel with the one chosen.
  void linkingSuppliersFromTheRepresentative() {
    Scene s;
    s.supplier(5, QStringLiteral("ACME"));
    s.representative(1, QStringLiteral("JOSE"), QStringLiteral("52998224725"));
    auto dlg = s.dialog<TdlgRepresentante>(1);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Representante"));
    QCOMPARE(dlg->titleBand()->text(), QStringLiteral("Representante"));
    QCOMPARE(dlg->recordBand()->text(), QStringLiteral("JOSE"));
    QVERIFY(pageShown(*dlg, QStringLiteral("btnFornecedores")));
    // The CNPJ matches the padded value supplier() wrote for code 5.
    s.search.choose(QStringLiteral("77777777777775"), QStringLiteral("ACME"), 5);
    click(*dlg, QStringLiteral("btnVincular"));
    QCOMPARE(s.search.captions, QStringList{QStringLiteral("Pesquisa de Fornecedor")});
    QCOMPARE(s.search.columns[0],
             (QStringList{QStringLiteral("CNPJCPF"), QStringLiteral("RAZAOSOCIAL"),
                          QStringLiteral("CODIGOFORNECEDOR")}));
    QCOMPARE(s.search.tables, QStringList{QStringLiteral("FORNECEDOR")});
    QCOMPARE(s.channels(5, 1), 1);
    // The new channel appears in the representative's supplier grid.
    QCOMPARE(cell(*dlg, QStringLiteral("grdFornecedores"), 0, 1), QStringLiteral("ACME"));
  }

  // A representative included from the supplier dialog is linked to it without the channel
  // question, however often it is saved there; one saved from its own dialog is asked.
  void includingARepresentativeFromTheSupplier() {
    Scene s;
    s.supplier(1, QStringLiteral("ACME"));
    auto dlg = s.dialog<TdlgFornecedor>(1);
    dlg->mostraPagina(TdlgCadastroCanal::pgCanais);

    QString title;
    bool fornecedoresShown = true;
    RecordSet::State stateAtStart = RecordSet::State::Inactive;
    // The driver runs in place of the child dialog's modal loop and returns its result, so all of
    // this happens before the click on btnIncluir returns; values are captured here because the
    // dialog is gone afterwards.
    s.f.dm().ui().setDriver([&](QDialog& d) {
      auto& rep = dynamic_cast<TdlgRepresentante&>(d);
      rep.show();
      title = rep.titleBand()->text();
      fornecedoresShown = pageShown(rep, QStringLiteral("btnFornecedores"));
      stateAtStart = rep.recordSet()->state();
      typeInto(rep, QStringLiteral("edtNOMEREPRESENTANTE"), QStringLiteral("JOSE"));
      typeInto(rep, QStringLiteral("edtCNPJCPF"), QStringLiteral("52998224725"));
      // Two saves: the test expects one channel in the end and no prompt, so the second save
      // neither asks nor links again.
      click(rep, QStringLiteral("btnSalvar"));
      typeInto(rep, QStringLiteral("edtCIDADE"), QStringLiteral("CURITIBA"));
      click(rep, QStringLiteral("btnSalvar"));
      click(rep, QStringLiteral("btnFechar"));
      return int(QDialog::Rejected);
    });
    click(*dlg, QStringLiteral("btnIncluir"));

    // The title names the supplier the representative is being included for.
    QCOMPARE(title, QStringLiteral("Representante (Fornecedor: ACME)"));
    QVERIFY(!fornecedoresShown);
    QCOMPARE(stateAtStart, RecordSet::State::Insert);
    QCOMPARE(s.f.prompt.texts(), QStringList());
    // The flag is expected off again once the included dialog has finished.
    QVERIFY(!s.f.dm().suppressChannelQuestion);
    QSqlQuery q = s.db().exec(QStringLiteral(
        "SELECT CODIGOREPRESENTANTE, CIDADE FROM REPRESENTANTE WHERE NOMEREPRESENTANTE = 'JOSE'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("CURITIBA"));
    // Uses the code the database assigned, read back by name.
    QCOMPARE(s.channels(1, q.value(0).toInt()), 1);
    QCOMPARE(rows(*dlg, QStringLiteral("grdRepresentantes")), 1);
    QCOMPARE(cell(*dlg, QStringLiteral("grdRepresentantes"), 0, 1), QStringLiteral("JOSE"));

    // Saved from its own dialog, as the representative list opens it: the question comes.
    s.f.dm().ui().setDriver(nullptr);
    auto own = s.dialog<TdlgRepresentante>(-1);
    own->recordSet()->append();
    QVERIFY(!pageShown(*own, QStringLiteral("btnFornecedores")));
    QVERIFY(!pageShown(*own, QStringLiteral("btnHistorico")));
    typeInto(*own, QStringLiteral("edtNOMEREPRESENTANTE"), QStringLiteral("ANA"));
    typeInto(*own, QStringLiteral("edtCNPJCPF"), QStringLiteral("11144477735"));
    // The question is answered No; the test expects the supplier page to be shown after the save
    // anyway.
    s.f.prompt.answerConfirm(false);
    click(*own, QStringLiteral("btnSalvar"));
    QCOMPARE(s.f.prompt.texts(), QStringList{kPergunta});
    QVERIFY(pageShown(*own, QStringLiteral("btnFornecedores")));
  }

  // The automatic channel refused (someone linked the two meanwhile): the message, and the
  // representative stays saved.
  void automaticChannelRefused() {
    Scene s;
    s.supplier(1, QStringLiteral("ACME"));
    auto dlg = s.dialog<TdlgFornecedor>(1);
    s.f.dm().ui().setDriver([&](QDialog& d) {
      typeInto(d, QStringLiteral("edtNOMEREPRESENTANTE"), QStringLiteral("JOSE"));
      typeInto(d, QStringLiteral("edtCNPJCPF"), QStringLiteral("52998224725"));
      click(d, QStringLiteral("btnSalvar"));
      // The pair is inserted after the save and before the close, so the dialog's automatic link
      // finds it already taken.
      s.channel(1, s.f.dm()
                       .cds(QStringLiteral("cdsRepresentante"))
                       .asInt(QStringLiteral("CODIGOREPRESENTANTE")));
      click(d, QStringLiteral("btnFechar"));
      return int(QDialog::Rejected);
    });
    click(*dlg, QStringLiteral("btnIncluir"));
    QCOMPARE(s.f.prompt.texts(), QStringList{kCanalRecusado});
    // The representative survives the refusal, and the grid shows the channel inserted by hand.
    QCOMPARE(s.representatives(), 1);
    QCOMPARE(rows(*dlg, QStringLiteral("grdRepresentantes")), 1);
  }

  // "Incluir" cancelled links nothing; "Alterar" needs a loaded, non-empty list and opens the
  // selected representative without adding a channel.
  void changingRepresentatives() {
    Scene s;
    s.supplier(1, QStringLiteral("ACME"));
    s.representative(1, QStringLiteral("JOSE"), QStringLiteral("52998224725"));
    s.representative(2, QStringLiteral("ANA"), QStringLiteral("11144477735"));
    // Built on the stack and not shown, so btnAlterar is first tried with no list loaded.
    TdlgFornecedor dlg(s.f.dm());
    s.openOn(QStringLiteral("cdsFornecedor"), 1);
    click(dlg, QStringLiteral("btnAlterar"));  // not shown yet: no list loaded
    QCOMPARE(s.f.prompt.last(), QStringLiteral("Não existem registros para manutenção!"));
    dlg.show();
    // Once shown, the list exists but nothing is selected.
    click(dlg, QStringLiteral("btnAlterar"));
    QCOMPARE(s.f.prompt.last(), QStringLiteral("Não existem registros selecionados!"));

    int opened = 0;
    s.f.dm().ui().setDriver([&](QDialog& d) {
      ++opened;
      click(d, QStringLiteral("btnCancelar"));
      return int(QDialog::Rejected);
    });
    s.f.prompt.clear();
    // The driver cancels the included dialog: no channel is written, and only the two
    // representatives remain.
    click(dlg, QStringLiteral("btnIncluir"));
    QCOMPARE(opened, 1);
    // Neither the placeholder representative nor anyone else was linked.
    QCOMPARE(s.channels(), 0);
    QCOMPARE(s.representatives(), 2);

    s.channel(1, 1);
    s.channel(1, 2);
    dlg.mostraPagina(TdlgCadastroCanal::pgCanais);
    // Sorted by name, representative 1 is the second row.
    child<QTableView>(dlg, QStringLiteral("grdRepresentantes"))->selectRow(1);  // JOSE
    int code = 0;
    s.f.dm().ui().setDriver([&](QDialog& d) {
      code = dynamic_cast<TdlgRepresentante&>(d).recordSet()->asInt(
          QStringLiteral("CODIGOREPRESENTANTE"));
      typeInto(d, QStringLiteral("edtNOMEREPRESENTANTE"), QStringLiteral("JOSE SILVA"));
      click(d, QStringLiteral("btnSalvar"));
      click(d, QStringLiteral("btnFechar"));
      return int(QDialog::Rejected);
    });
    // Alterar opens the selected representative; the rename shows in the same grid row, and the
    // channel count stays 2.
    click(dlg, QStringLiteral("btnAlterar"));
    QCOMPARE(code, 1);
    QCOMPARE(s.f.prompt.texts(), QStringList());
    QCOMPARE(s.channels(), 2);
    QCOMPARE(cell(dlg, QStringLiteral("grdRepresentantes"), 1, 1), QStringLiteral("JOSE SILVA"));
  }

  // From the representative dialog a new supplier is linked to it; the supplier dialog opened
  // there hides its representatives.
  void includingASupplierFromTheRepresentative() {
    Scene s;
    s.representative(1, QStringLiteral("JOSE"), QStringLiteral("52998224725"));
    auto dlg = s.dialog<TdlgRepresentante>(1);
    bool representantesShown = true;
    s.f.dm().ui().setDriver([&](QDialog& d) {
      d.show();
      typeInto(d, QStringLiteral("edtRAZAOSOCIAL"), QStringLiteral("ACME"));
      typeInto(d, QStringLiteral("edtCNPJCPF"), QStringLiteral("11222333000181"));
      click(d, QStringLiteral("btnSalvar"));
      // Read after the save and before the close, when the new supplier exists.
      representantesShown = pageShown(d, QStringLiteral("btnRepresentantes"));
      click(d, QStringLiteral("btnFechar"));
      return int(QDialog::Rejected);
    });
    click(*dlg, QStringLiteral("btnIncluir"));
    QVERIFY(!representantesShown);
    QCOMPARE(s.f.prompt.texts(), QStringList());
    QCOMPARE(s.channels(1, 1), 1);
    QCOMPARE(cell(*dlg, QStringLiteral("grdFornecedores"), 0, 1), QStringLiteral("ACME"));
  }

  // The pregões a supplier or representative was credentialed in, with their situation.
  void history() {
    Scene s;
    s.supplier(1, QStringLiteral("ACME"));
    s.representative(1, QStringLiteral("JOSE"), QStringLiteral("52998224725"));
    // The situation code is expected to show as "Andamento" in the grid.
    s.db().exec(QStringLiteral(
        "INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, DATAPREGAO,\n"
        "  HORAPREGAO, NUMEROPREGAO, NUMEROPROCESSO, OBJETO)\n"
        "  VALUES (1, 4, 1, '2026-02-10', '09:30', '12/2026', 'P-7', 'MATERIAL DE LIMPEZA')"));
    s.db().exec(QStringLiteral(
        "INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, CODIGOFORNECEDOR,\n"
        "  CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO) VALUES (1, 4, 1, 1, 'S', 'S')"));
    auto dlg = s.dialog<TdlgFornecedor>(1);
    dlg->mostraPagina(TdlgCadastroCanal::pgHistorico);
    QCOMPARE(dlg->paginaAtual(), int(TdlgCadastroCanal::pgHistorico));
    QCOMPARE(rows(*dlg, QStringLiteral("grdHistorico")), 1);
    QStringList row;
    // The date is expected as dd/MM/yyyy and the time with seconds added.
    for (int c = 0; c < 6; ++c) row << cell(*dlg, QStringLiteral("grdHistorico"), 0, c);
    QCOMPARE(row, (QStringList{QStringLiteral("10/02/2026"), QStringLiteral("09:30:00"),
                               QStringLiteral("Andamento"), QStringLiteral("12/2026"),
                               QStringLiteral("P-7"), QStringLiteral("MATERIAL DE LIMPEZA")}));
    // Clicking btnPregoes gives no message, and the dialog stays on the history page.
    click(*dlg, QStringLiteral("btnPregoes"));
    QCOMPARE(s.f.prompt.texts(), QStringList());
    QCOMPARE(dlg->paginaAtual(), int(TdlgCadastroCanal::pgHistorico));

    // The representative's history finds the same pregão through CODIGOREPRESENTANTE.
    auto rep = s.dialog<TdlgRepresentante>(1);
    rep->mostraPagina(TdlgCadastroCanal::pgHistorico);
    QCOMPARE(rows(*rep, QStringLiteral("grdHistorico")), 1);
  }
};

// Generates main for the test object; the moc include is required because a Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestDialogs2)
#include "tst_dialogs2.moc"
