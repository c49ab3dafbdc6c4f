#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "TestFixture.h"
#include "core/Clock.h"
#include "core/db/RecordSet.h"
#include "registers/RegistersSetup.h"
#include "registers/TdlgFornecedor.h"
#include "registers/TdlgRepresentante.h"

namespace {
const QDate kHoje(2026, 3, 15);
const QString kPergunta =
    QStringLiteral("Não existe canal de representação, deseja selecionar um fornecedor?");

// The text search as the tests answer it: each call takes the next scripted choice (none left:
// the search was closed) and records what it was asked.
struct FakeSearch {
  QList<PesquisaTextoResultado> choices;
  QStringList captions;
  QStringList tables;
  QList<QStringList> columns;
  QList<QStringList> titles;

  void install(TmodVESTRA& dm) {
    dm.pesquisaTexto = [this](const QString& caption, const QStringList& cols, const QString&,
                              const QString& table, const QStringList& capts) {
      captions << caption;
      tables << table;
      columns << cols;
      titles << capts;
      return choices.isEmpty() ? PesquisaTextoResultado{} : choices.takeFirst();
    };
  }
  void choose(const QString& cnpj, const QString& name, int code) {
    choices << PesquisaTextoResultado{cnpj, name, {cnpj, name, code}};
  }
};

void insertSupplier(Database& db, int code, const QString& name,
                    const QVariant& nrInss = QVariant(), const QVariant& valInss = QVariant()) {
  db.exec(QStringLiteral(
              "INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, CNPJCPF,\n"
              "  ATIVO, MEEPP, NRCERTIFREGULARINSS, DTVALCERTIFREGULARINSS)\n"
              "  VALUES (:C, :N, :N, :D, 'S', 'N', :NI, :VI)"),
          {{QStringLiteral("C"), code},
           {QStringLiteral("N"), name},
           {QStringLiteral("D"), QString::number(code).rightJustified(14, QLatin1Char('7'))},
           {QStringLiteral("NI"), nrInss},
           {QStringLiteral("VI"), valInss}});
}

void insertRepresentative(Database& db, int code, const QString& name, const QString& cpf) {
  db.exec(
      QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, CNPJCPF)\n"
                     "  VALUES (:C, :N, :D)"),
      {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("D"), cpf}});
}

void insertChannel(Database& db, int supplier, int representative) {
  db.exec(QStringLiteral("INSERT INTO CANALREPRESENTACAO (CODIGOFORNECEDOR, CODIGOREPRESENTANTE)\n"
                         "  VALUES (:F, :R)"),
          {{QStringLiteral("F"), supplier}, {QStringLiteral("R"), representative}});
}

int channels(Database& db, int supplier = 0, int representative = 0) {
  return db
      .scalar(QStringLiteral("SELECT COUNT(*) FROM CANALREPRESENTACAO\n"
                             "  WHERE (:F = 0 OR CODIGOFORNECEDOR = :F)\n"
                             "    AND (:R = 0 OR CODIGOREPRESENTANTE = :R)"),
              {{QStringLiteral("F"), supplier}, {QStringLiteral("R"), representative}})
      .toInt();
}

// As the list does it: the record set on one key (a null key selects no row).
RecordSet& openOn(TestFixture& f, const QString& cds, const QVariant& key) {
  RecordSet& rs = f.dm().cds(cds);
  rs.close();
  rs.setParam(cds == QStringLiteral("cdsFornecedor") ? QStringLiteral("P_CODIGOFORNECEDOR")
                                                     : QStringLiteral("P_CODIGOREPRESENTANTE"),
              key);
  rs.open();
  return rs;
}

template <typename T>
T* child(QWidget& w, const QString& name) {
  T* c = w.findChild<T*>(name);
  if (!c) qFatal("no control %s", qPrintable(name));
  return c;
}

void typeInto(QWidget& dlg, const QString& name, const QString& text) {
  auto* e = child<QLineEdit>(dlg, name);
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
  emit e->editingFinished();
}

void click(QWidget& dlg, const QString& name) { child<QAbstractButton>(dlg, name)->click(); }

bool pageShown(QWidget& dlg, const QString& button) {
  return !child<QToolButton>(dlg, button)->isHidden();
}

QString cell(QWidget& dlg, const QString& grid, int row, int column) {
  auto* g = child<QTableView>(dlg, grid);
  return g->model()->index(row, column).data().toString();
}

int rows(QWidget& dlg, const QString& grid) {
  return child<QTableView>(dlg, grid)->model()->rowCount();
}
}  // namespace

class TestDialogs2 : public QObject {
  Q_OBJECT

 private slots:
  void init() { Clock::setFixed(QDateTime(kHoje, QTime(10, 0))); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  // A new supplier typed into the dialog and saved: the lists' pages appear once it exists.
  void savingANewSupplier() {
    TestFixture f;
    Registers::installSupplierFields(f.dm());
    RecordSet& rs = openOn(f, QStringLiteral("cdsFornecedor"), QVariant());
    TdlgFornecedor dlg(f.dm());
    rs.append();
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Fornecedor"));
    QVERIFY(!pageShown(dlg, QStringLiteral("btnRepresentantes")));
    QVERIFY(!pageShown(dlg, QStringLiteral("btnHistorico")));
    QVERIFY(pageShown(dlg, QStringLiteral("btnDadosCadastrais")));
    QCOMPARE(child<QCheckBox>(dlg, QStringLiteral("chkMEEPP"))->toolTip(),
             QStringLiteral("Indica se é Micro Empresa ou Empresa de Pequeno Porte"));
    QVERIFY(child<QCheckBox>(dlg, QStringLiteral("chkATIVO"))->isChecked());
    QVERIFY(child<QLineEdit>(dlg, QStringLiteral("edtCODIGOFORNECEDOR"))->isReadOnly());

    typeInto(dlg, QStringLiteral("edtRAZAOSOCIAL"), QStringLiteral("ACME LTDA"));
    // Alphanumeric CNPJ: lower case becomes upper case, punctuation is ignored.
    typeInto(dlg, QStringLiteral("edtCNPJCPF"), QStringLiteral("12.abc.345/01de-35"));
    QCOMPARE(child<QLineEdit>(dlg, QStringLiteral("edtCNPJCPF"))->text(),
             QStringLiteral("12ABC34501DE35"));
    typeInto(dlg, QStringLiteral("edtCEP"), QStringLiteral("80.010-0ab00"));
    QCOMPARE(child<QLineEdit>(dlg, QStringLiteral("edtCEP"))->text(), QStringLiteral("80010000"));
    child<QComboBox>(dlg, QStringLiteral("cmbUF"))->setCurrentText(QStringLiteral("PR"));
    child<QCheckBox>(dlg, QStringLiteral("chkMEEPP"))->setChecked(true);
    typeInto(dlg, QStringLiteral("edtNRCERTIFREGULARINSS"), QStringLiteral("INSS-9"));
    auto* validade = child<QDateEdit>(dlg, QStringLiteral("dtpDTVALCERTIFREGULARINSS"));
    validade->setDate(kHoje.addDays(10));
    emit validade->editingFinished();
    click(dlg, QStringLiteral("btnSalvar"));

    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(rs.state(), RecordSet::State::Browse);
    QSqlQuery q = f.db().exec(QStringLiteral(
        "SELECT CODIGOFORNECEDOR, NOMEFANTASIA, CNPJCPF, CEP, UF, MEEPP, DTVALCERTIFREGULARINSS\n"
        "  FROM FORNECEDOR"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), QStringLiteral("ACME LTDA"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("12ABC34501DE35"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("80010000"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("PR"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("S"));
    QCOMPARE(q.value(6).toDate(), kHoje.addDays(10));
    QCOMPARE(child<QLineEdit>(dlg, QStringLiteral("edtCODIGOFORNECEDOR"))->text(),
             QStringLiteral("1"));
    QCOMPARE(dlg.recordBand()->text(), QStringLiteral("ACME LTDA"));
    QCOMPARE(child<QLineEdit>(dlg, QStringLiteral("edtSITUACAO_INSS"))->text(),
             QStringLiteral("Vigente:+10 dias"));
    QVERIFY(pageShown(dlg, QStringLiteral("btnRepresentantes")));
    QVERIFY(pageShown(dlg, QStringLiteral("btnHistorico")));

    // "Novo Fornecedor" saves pending changes, starts a new one and hides the pages again.
    typeInto(dlg, QStringLiteral("edtIE"), QStringLiteral("123"));
    QCOMPARE(rs.state(), RecordSet::State::Edit);
    click(dlg, QStringLiteral("btnNovoFornecedor"));
    QCOMPARE(f.db()
                 .scalar(QStringLiteral("SELECT IE FROM FORNECEDOR WHERE CODIGOFORNECEDOR = 1"))
                 .toString(),
             QStringLiteral("123"));
    QCOMPARE(rs.state(), RecordSet::State::Insert);
    QVERIFY(!pageShown(dlg, QStringLiteral("btnRepresentantes")));
    QCOMPARE(dlg.paginaAtual(), int(TdlgCadastroCanal::pgDados));
    QCOMPARE(rows(dlg, QStringLiteral("grdRepresentantes")), 0);
  }

  void certificateColours_data() {
    QTest::addColumn<QVariant>("numero");
    QTest::addColumn<QVariant>("validade");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QColor>("cor");
    QTest::newRow("expired yesterday")
        << QVariant(QStringLiteral("N1")) << QVariant(kHoje.addDays(-1)) << "Vencido:-1 dias"
        << QColor(0xFF, 0, 0);
    QTest::newRow("valid 10 days") << QVariant(QStringLiteral("N1")) << QVariant(kHoje.addDays(10))
                                   << "Vigente:+10 dias" << QColor(0, 0x80, 0);
    QTest::newRow("no number") << QVariant() << QVariant(kHoje.addDays(10)) << "Informar"
                               << QColor(0x80, 0, 0);
  }
  // The colour follows the status as read, and as the certificate is edited.
  void certificateColours() {
    QFETCH(QVariant, numero);
    QFETCH(QVariant, validade);
    QFETCH(QString, texto);
    QFETCH(QColor, cor);
    TestFixture f;
    Registers::installSupplierFields(f.dm());
    insertSupplier(f.db(), 1, QStringLiteral("ACME"), numero, validade);
    TdlgFornecedor dlg(f.dm());
    RecordSet& rs = openOn(f, QStringLiteral("cdsFornecedor"), 1);
    dlg.show();
    auto* inss = child<QLineEdit>(dlg, QStringLiteral("edtSITUACAO_INSS"));
    auto* fgts = child<QLineEdit>(dlg, QStringLiteral("edtSITUACAO_FGTS"));
    QCOMPARE(inss->text(), texto);
    QCOMPARE(inss->palette().color(QPalette::Text), cor);
    QCOMPARE(fgts->text(), QStringLiteral("Informar"));
    QCOMPARE(fgts->palette().color(QPalette::Text), QColor(0x80, 0, 0));

    // Expiring the certificate while editing turns it red; cancelling brings the colour back.
    typeInto(dlg, QStringLiteral("edtNRCERTIFREGULARINSS"), QStringLiteral("N2"));
    auto* data = child<QDateEdit>(dlg, QStringLiteral("dtpDTVALCERTIFREGULARINSS"));
    data->setDate(kHoje.addDays(-3));
    emit data->editingFinished();
    QCOMPARE(inss->text(), QStringLiteral("Vencido:-3 dias"));
    QCOMPARE(inss->palette().color(QPalette::Text), QColor(0xFF, 0, 0));
    click(dlg, QStringLiteral("btnCancelar"));
    QCOMPARE(rs.state(), RecordSet::State::Browse);
    QCOMPARE(inss->text(), texto);
    QCOMPARE(inss->palette().color(QPalette::Text), cor);
  }

  // "Vincular" on the supplier dialog, the duplicate, the choice without CNPJ/CPF, a closed
  // search, and "Desvincular" answered No and Yes.
  void linkingAndUnlinkingRepresentatives() {
    TestFixture f;
    Registers::installSupplierFields(f.dm());
    FakeSearch search;
    search.install(f.dm());
    insertSupplier(f.db(), 1, QStringLiteral("ACME"));
    insertRepresentative(f.db(), 1, QStringLiteral("JOSE"), QStringLiteral("52998224725"));
    insertRepresentative(f.db(), 2, QStringLiteral("ANA"), QStringLiteral("11144477735"));
    insertRepresentative(f.db(), 3, QStringLiteral("SEM DOC"), QString());
    insertChannel(f.db(), 1, 2);
    TdlgFornecedor dlg(f.dm());
    openOn(f, QStringLiteral("cdsFornecedor"), 1);
    dlg.show();
    dlg.mostraPagina(TdlgCadastroCanal::pgCanais);
    QCOMPARE(rows(dlg, QStringLiteral("grdRepresentantes")), 1);

    search.choose(QStringLiteral("52998224725"), QStringLiteral("JOSE"), 1);
    click(dlg, QStringLiteral("btnVincular"));
    QCOMPARE(search.captions, QStringList{QStringLiteral("Pesquisa de Representante")});
    QCOMPARE(search.tables, QStringList{QStringLiteral("REPRESENTANTE")});
    QCOMPARE(search.columns[0],
             (QStringList{QStringLiteral("CNPJCPF"), QStringLiteral("NOMEREPRESENTANTE"),
                          QStringLiteral("CODIGOREPRESENTANTE")}));
    QCOMPARE(search.titles[0], (QStringList{QStringLiteral("CNPJ / CPF"), QStringLiteral("Nome"),
                                            QStringLiteral("Código")}));
    QCOMPARE(channels(f.db(), 1, 1), 1);
    // Ordered by name and positioned on the one just linked.
    QCOMPARE(rows(dlg, QStringLiteral("grdRepresentantes")), 2);
    QCOMPARE(cell(dlg, QStringLiteral("grdRepresentantes"), 0, 1), QStringLiteral("ANA"));
    QCOMPARE(cell(dlg, QStringLiteral("grdRepresentantes"), 1, 0), QStringLiteral("52998224725"));
    QCOMPARE(child<QTableView>(dlg, QStringLiteral("grdRepresentantes"))->currentIndex().row(), 1);

    search.choose(QStringLiteral("52998224725"), QStringLiteral("JOSE"), 1);
    click(dlg, QStringLiteral("btnVincular"));
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Não foi possível incluir o registro.\rVerifique duplicidades."));
    QCOMPARE(channels(f.db(), 1), 2);
    QCOMPARE(rows(dlg, QStringLiteral("grdRepresentantes")), 2);

    f.prompt.clear();
    search.choose(QString(), QStringLiteral("SEM DOC"), 3);
    click(dlg, QStringLiteral("btnVincular"));
    click(dlg, QStringLiteral("btnVincular"));  // closed without a choice
    QCOMPARE(search.captions.size(), 4);
    QCOMPARE(channels(f.db(), 1), 2);
    QCOMPARE(f.prompt.texts(), QStringList());

    // The selected channel is JOSE's.
    f.prompt.answerConfirm(false);
    click(dlg, QStringLiteral("btnDesvincular"));
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Você realmente deseja excluir o canal de representação selecionado!"));
    QCOMPARE(channels(f.db(), 1), 2);
    f.prompt.answerConfirm(true);
    click(dlg, QStringLiteral("btnDesvincular"));
    QCOMPARE(channels(f.db(), 1, 1), 0);
    QCOMPARE(channels(f.db(), 1, 2), 1);
    QCOMPARE(rows(dlg, QStringLiteral("grdRepresentantes")), 1);
    QCOMPARE(cell(dlg, QStringLiteral("grdRepresentantes"), 0, 1), QStringLiteral("ANA"));
  }

  // The representative's side writes the channel with the chosen supplier.
  void linkingSuppliersFromTheRepresentative() {
    TestFixture f;
    Registers::installSupplierFields(f.dm());
    FakeSearch search;
    search.install(f.dm());
    insertSupplier(f.db(), 5, QStringLiteral("ACME"));
    insertRepresentative(f.db(), 1, QStringLiteral("JOSE"), QStringLiteral("52998224725"));
    TdlgRepresentante dlg(f.dm());
    openOn(f, QStringLiteral("cdsRepresentante"), 1);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Representante"));
    QCOMPARE(dlg.titleBand()->text(), QStringLiteral("Representante"));
    QCOMPARE(dlg.recordBand()->text(), QStringLiteral("JOSE"));
    QVERIFY(pageShown(dlg, QStringLiteral("btnFornecedores")));
    search.choose(QStringLiteral("77777777777775"), QStringLiteral("ACME"), 5);
    click(dlg, QStringLiteral("btnVincular"));
    QCOMPARE(search.captions, QStringList{QStringLiteral("Pesquisa de Fornecedor")});
    QCOMPARE(search.columns[0],
             (QStringList{QStringLiteral("CNPJCPF"), QStringLiteral("RAZAOSOCIAL"),
                          QStringLiteral("CODIGOFORNECEDOR")}));
    QCOMPARE(search.tables, QStringList{QStringLiteral("FORNECEDOR")});
    QCOMPARE(channels(f.db(), 5, 1), 1);
    QCOMPARE(cell(dlg, QStringLiteral("grdFornecedores"), 0, 1), QStringLiteral("ACME"));
  }

  // A representative included from the supplier dialog is linked to it without the channel
  // question, however often it is saved there; one saved from its own dialog is asked.
  void includingARepresentativeFromTheSupplier() {
    TestFixture f;
    Registers::installSupplierFields(f.dm());
    insertSupplier(f.db(), 1, QStringLiteral("ACME"));
    TdlgFornecedor dlg(f.dm());
    openOn(f, QStringLiteral("cdsFornecedor"), 1);
    dlg.show();
    dlg.mostraPagina(TdlgCadastroCanal::pgCanais);

    QString title;
    bool fornecedoresShown = true;
    RecordSet::State stateAtStart = RecordSet::State::Inactive;
    f.dm().ui().setDriver([&](QDialog& d) {
      auto* rep = qobject_cast<TdlgRepresentante*>(&d);
      if (!rep) return int(QDialog::Rejected);
      rep->show();
      title = rep->titleBand()->text();
      fornecedoresShown = pageShown(*rep, QStringLiteral("btnFornecedores"));
      stateAtStart = rep->recordSet()->state();
      typeInto(*rep, QStringLiteral("edtNOMEREPRESENTANTE"), QStringLiteral("JOSE"));
      typeInto(*rep, QStringLiteral("edtCNPJCPF"), QStringLiteral("52998224725"));
      click(*rep, QStringLiteral("btnSalvar"));
      typeInto(*rep, QStringLiteral("edtCIDADE"), QStringLiteral("CURITIBA"));
      click(*rep, QStringLiteral("btnSalvar"));
      click(*rep, QStringLiteral("btnFechar"));
      return int(QDialog::Rejected);
    });
    click(dlg, QStringLiteral("btnIncluir"));

    QCOMPARE(title, QStringLiteral("Representante (Fornecedor: ACME)"));
    QVERIFY(!fornecedoresShown);
    QCOMPARE(stateAtStart, RecordSet::State::Insert);
    QCOMPARE(f.prompt.texts(), QStringList());
    QVERIFY(!f.dm().suppressChannelQuestion);
    const int code = f.db()
                         .scalar(QStringLiteral("SELECT CODIGOREPRESENTANTE FROM REPRESENTANTE\n"
                                                "  WHERE NOMEREPRESENTANTE = 'JOSE'"))
                         .toInt();
    QVERIFY(code > 0);
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                             "SELECT CIDADE FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = :C"),
                         {{QStringLiteral("C"), code}})
                 .toString(),
             QStringLiteral("CURITIBA"));
    QCOMPARE(channels(f.db(), 1, code), 1);
    QCOMPARE(rows(dlg, QStringLiteral("grdRepresentantes")), 1);
    QCOMPARE(cell(dlg, QStringLiteral("grdRepresentantes"), 0, 1), QStringLiteral("JOSE"));

    // Saved from its own dialog, as the representative list opens it: the question comes.
    f.dm().ui().setDriver(nullptr);
    RecordSet& reps = openOn(f, QStringLiteral("cdsRepresentante"), QVariant());
    TdlgRepresentante own(f.dm());
    reps.append();
    own.show();
    QVERIFY(!pageShown(own, QStringLiteral("btnFornecedores")));
    typeInto(own, QStringLiteral("edtNOMEREPRESENTANTE"), QStringLiteral("ANA"));
    typeInto(own, QStringLiteral("edtCNPJCPF"), QStringLiteral("11144477735"));
    f.prompt.answerConfirm(false);
    click(own, QStringLiteral("btnSalvar"));
    QCOMPARE(f.prompt.texts(), QStringList{kPergunta});
    QVERIFY(pageShown(own, QStringLiteral("btnFornecedores")));
  }

  // The automatic channel refused (someone linked the two meanwhile): the message, and the
  // representative stays saved.
  void automaticChannelFailure() {
    TestFixture f;
    Registers::installSupplierFields(f.dm());
    insertSupplier(f.db(), 1, QStringLiteral("ACME"));
    TdlgFornecedor dlg(f.dm());
    openOn(f, QStringLiteral("cdsFornecedor"), 1);
    dlg.show();
    f.dm().ui().setDriver([&](QDialog& d) {
      typeInto(d, QStringLiteral("edtNOMEREPRESENTANTE"), QStringLiteral("JOSE"));
      typeInto(d, QStringLiteral("edtCNPJCPF"), QStringLiteral("52998224725"));
      click(d, QStringLiteral("btnSalvar"));
      insertChannel(f.db(), 1,
                    f.dm()
                        .cds(QStringLiteral("cdsRepresentante"))
                        .asInt(QStringLiteral("CODIGOREPRESENTANTE")));
      click(d, QStringLiteral("btnFechar"));
      return int(QDialog::Rejected);
    });
    click(dlg, QStringLiteral("btnIncluir"));
    QCOMPARE(f.prompt.texts(),
             QStringList{QStringLiteral(
                 "Não foi possível incluir o canal de representação.\rVerifique duplicidades.")});
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE > 0"))
                 .toInt(),
             1);
    QCOMPARE(rows(dlg, QStringLiteral("grdRepresentantes")), 1);
  }

  // "Incluir" closed without saving links nothing; "Alterar" needs a loaded, non-empty list and
  // opens the selected representative without adding a channel.
  void changingRepresentatives() {
    TestFixture f;
    Registers::installSupplierFields(f.dm());
    insertSupplier(f.db(), 1, QStringLiteral("ACME"));
    insertRepresentative(f.db(), 1, QStringLiteral("JOSE"), QStringLiteral("52998224725"));
    insertRepresentative(f.db(), 2, QStringLiteral("ANA"), QStringLiteral("11144477735"));
    TdlgFornecedor dlg(f.dm());
    openOn(f, QStringLiteral("cdsFornecedor"), 1);
    click(dlg, QStringLiteral("btnAlterar"));  // not shown yet: no list loaded
    QCOMPARE(f.prompt.last(), QStringLiteral("Não existem registros para manutenção!"));
    dlg.show();
    click(dlg, QStringLiteral("btnAlterar"));
    QCOMPARE(f.prompt.last(), QStringLiteral("Não existem registros selecionados!"));

    int opened = 0;
    f.dm().ui().setDriver([&](QDialog& d) {
      ++opened;
      click(d, QStringLiteral("btnCancelar"));
      return int(QDialog::Rejected);
    });
    f.prompt.clear();
    click(dlg, QStringLiteral("btnIncluir"));
    QCOMPARE(opened, 1);
    QCOMPARE(channels(f.db()), 0);
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE > 0"))
                 .toInt(),
             2);

    insertChannel(f.db(), 1, 1);
    insertChannel(f.db(), 1, 2);
    dlg.mostraPagina(TdlgCadastroCanal::pgCanais);
    child<QTableView>(dlg, QStringLiteral("grdRepresentantes"))->selectRow(1);  // JOSE
    int code = 0;
    f.dm().ui().setDriver([&](QDialog& d) {
      auto& rep = static_cast<TdlgRepresentante&>(d);
      code = rep.recordSet()->asInt(QStringLiteral("CODIGOREPRESENTANTE"));
      typeInto(d, QStringLiteral("edtNOMEREPRESENTANTE"), QStringLiteral("JOSE SILVA"));
      click(d, QStringLiteral("btnSalvar"));
      click(d, QStringLiteral("btnFechar"));
      return int(QDialog::Rejected);
    });
    click(dlg, QStringLiteral("btnAlterar"));
    QCOMPARE(code, 1);
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(channels(f.db()), 2);
    QCOMPARE(cell(dlg, QStringLiteral("grdRepresentantes"), 1, 1), QStringLiteral("JOSE SILVA"));
  }

  // From the representative dialog a new supplier is linked to it; the supplier dialog opened
  // there hides its representatives.
  void includingASupplierFromTheRepresentative() {
    TestFixture f;
    Registers::installSupplierFields(f.dm());
    insertRepresentative(f.db(), 1, QStringLiteral("JOSE"), QStringLiteral("52998224725"));
    TdlgRepresentante dlg(f.dm());
    openOn(f, QStringLiteral("cdsRepresentante"), 1);
    dlg.show();
    bool representantesShown = true;
    f.dm().ui().setDriver([&](QDialog& d) {
      d.show();
      typeInto(d, QStringLiteral("edtRAZAOSOCIAL"), QStringLiteral("ACME"));
      typeInto(d, QStringLiteral("edtCNPJCPF"), QStringLiteral("11222333000181"));
      click(d, QStringLiteral("btnSalvar"));
      representantesShown = pageShown(d, QStringLiteral("btnRepresentantes"));
      click(d, QStringLiteral("btnFechar"));
      return int(QDialog::Rejected);
    });
    click(dlg, QStringLiteral("btnIncluir"));
    QVERIFY(!representantesShown);
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(channels(f.db(), 1, 1), 1);
    QCOMPARE(cell(dlg, QStringLiteral("grdFornecedores"), 0, 1), QStringLiteral("ACME"));
  }

  // The pregões the supplier was credentialed in, with their situation.
  void history() {
    TestFixture f;
    Registers::installSupplierFields(f.dm());
    insertSupplier(f.db(), 1, QStringLiteral("ACME"));
    insertRepresentative(f.db(), 1, QStringLiteral("JOSE"), QStringLiteral("52998224725"));
    f.db().exec(QStringLiteral(
        "INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, DATAPREGAO, "
        "HORAPREGAO,\n"
        "  NUMEROPREGAO, NUMEROPROCESSO, OBJETO)\n"
        "  VALUES (1, 4, 1, '2026-02-10', '09:30', '12/2026', 'P-7', 'MATERIAL DE LIMPEZA')"));
    f.db().exec(
        QStringLiteral("INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, CODIGOFORNECEDOR, "
                       "CODIGOREPRESENTANTE,\n"
                       "  CREDENCIADO, REPRESENTADO) VALUES (1, 4, 1, 1, 'S', 'S')"));
    TdlgFornecedor dlg(f.dm());
    openOn(f, QStringLiteral("cdsFornecedor"), 1);
    dlg.show();
    dlg.mostraPagina(TdlgCadastroCanal::pgHistorico);
    QCOMPARE(dlg.paginaAtual(), int(TdlgCadastroCanal::pgHistorico));
    QCOMPARE(rows(dlg, QStringLiteral("grdHistorico")), 1);
    QStringList row;
    for (int c = 0; c < 6; ++c) row << cell(dlg, QStringLiteral("grdHistorico"), 0, c);
    QCOMPARE(row, (QStringList{QStringLiteral("10/02/2026"), QStringLiteral("09:30:00"),
                               QStringLiteral("Andamento"), QStringLiteral("12/2026"),
                               QStringLiteral("P-7"), QStringLiteral("MATERIAL DE LIMPEZA")}));
    click(dlg, QStringLiteral("btnPregoes"));
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(dlg.paginaAtual(), int(TdlgCadastroCanal::pgHistorico));

    // The representative's history follows its own code.
    TdlgRepresentante rep(f.dm());
    openOn(f, QStringLiteral("cdsRepresentante"), 1);
    rep.show();
    rep.mostraPagina(TdlgCadastroCanal::pgHistorico);
    QCOMPARE(rows(rep, QStringLiteral("grdHistorico")), 1);
  }
};

QTEST_MAIN(TestDialogs2)
#include "tst_dialogs2.moc"
