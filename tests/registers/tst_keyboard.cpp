// The seven registers used at the keyboard alone: keys go to the widget that has the focus, the
// buttons are pressed by their accelerators, and what counts is what the database stored.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "RegisterSeed.h"
#include "TestFixture.h"
#include "core/db/RecordSet.h"
#include "registers/RegisterCatalogue.h"
#include "registers/RegisterHooks.h"
#include "registers/RegistersSetup.h"
#include "registers/TbrwSelecao.h"
#include "registers/TdlgCadastro.h"

using namespace RegisterSeed;

namespace {

// One field typed: reached by Tab from where the focus is (an empty name types into the
// field that has the focus), its text replaced by the keys typed.
struct Typed {
  QString field;
  QString keys;
};

}  // namespace

Q_DECLARE_METATYPE(Typed)

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

QString focusedName() { return focused() ? focused()->objectName() : QString(); }

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = focused() ? focused() : QApplication::activeWindow();
  QTest::keyClick(target, key, modifiers);
}

// An accelerator: Alt and the underlined letter. A button pressed this way clicks a moment
// later, as on the screen.
void alt(char letter) {
  press(Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
  QTest::qWait(150);
}

bool activate(QWidget* w) {
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  if (!QTest::qWaitForWindowActive(w)) return false;
  // The window's own focus widget is the one keys go to.
  return QTest::qWaitFor(
      [w] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == w; });
}

// Tab until the named field has the focus; false when Tab never reaches it.
bool tabTo(const QString& name) {
  for (int i = 0; i < 80 && focusedName() != name; ++i) press(Qt::Key_Tab);
  return focusedName() == name;
}

void typeField(const Typed& t) {
  if (!t.field.isEmpty()) QVERIFY2(tabTo(t.field), qPrintable(t.field + " não recebe o foco"));
  press(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focused(), t.keys);
}

struct Register {
  QString list;
  std::function<void(TestFixture&)> seed;
};

const QMap<QString, Register>& registers() {
  static const QMap<QString, Register> r = {
      {QStringLiteral("orgao"), {QStringLiteral("TbrwOrgao"), [](TestFixture&) {}}},
      {QStringLiteral("equipe"),
       {QStringLiteral("TbrwEquipeApoio"),
        [](TestFixture& f) {
          f.db().exec(QStringLiteral(
              "UPDATE EQUIPEAPOIO SET CNPJCPF = '52998224725', ATODESIGNACAO = 'PORTARIA 1', "
              "DATAATODESIGNACAO = '2020-01-02' WHERE CODIGOEQUIPEAPOIO = 1"));
        }}},
      {QStringLiteral("fornecedor"),
       {QStringLiteral("TbrwFornecedor"), [](TestFixture& f) { addSuppliers(f); }}},
      {QStringLiteral("representante"),
       {QStringLiteral("TbrwRepresentante"),
        [](TestFixture& f) {
          addRepresentative(f, 1, QStringLiteral("JOAO"), QStringLiteral("52998224725"));
        }}},
      {QStringLiteral("unidade"),
       {QStringLiteral("TbrwUnidade"),
        [](TestFixture& f) { addUnit(f, QStringLiteral("UN"), QStringLiteral("UNIDADE")); }}},
      {QStringLiteral("classe"),
       {QStringLiteral("TbrwClasse"),
        [](TestFixture& f) {
          addClass(f, QStringLiteral("001.000.000"), QStringLiteral("BENS"));
        }}},
      {QStringLiteral("produto"),
       {QStringLiteral("TbrwProduto"),
        [](TestFixture& f) {
          addClass(f, QStringLiteral("001.000.000"), QStringLiteral("BENS"));
          addUnit(f, QStringLiteral("UN"), QStringLiteral("UNIDADE"));
          addProduct(f, 1, QStringLiteral("CANETA"), QStringLiteral("001.000.000"),
                     QStringLiteral("UN"));
        }}},
  };
  return r;
}

// A list of the program opened in its own window, with the registers' dialogs connected.
struct Scene {
  TestFixture f;
  std::unique_ptr<TbrwSelecao> list;

  explicit Scene(const QString& name) {
    Registers::install(f.dm());
    const Register& r = registers()[name];
    r.seed(f);
    list.reset(RegisterCatalogue::createList(r.list, f.dm()));
    list->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  ~Scene() { f.dm().ui().setDriver(nullptr); }

  // Every row, as "&Pesquisar" with an empty expression finds them.
  bool searchAll() {
    if (!activate(list.get())) return false;
    alt('p');
    return list->selecao().result().rowCount() > 0;
  }

  // The next dialog the list opens runs this script, keys only, and is then left as it is.
  void onDialog(std::function<void(TdlgCadastro&)> script) {
    f.dm().ui().setDriver([this, script](QDialog& d) {
      auto* dialog = qobject_cast<TdlgCadastro*>(&d);
      if (dialog && activate(dialog)) script(*dialog);
      if (d.isVisible()) d.reject();
      return d.result();
    });
  }

  QVariant stored(const QString& sql) { return f.db().scalar(sql); }

  // The errors shown; questions (such as the representative's channel) are not errors.
  QStringList errors() const {
    QStringList out;
    for (const auto& shown : f.prompt.shown())
      if (shown.kind == QStringLiteral("error")) out << shown.text;
    return out;
  }
};

}  // namespace

class TestKeyboard : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    RegisterHooks::showShade = nullptr;
    RegisterHooks::releaseShade = nullptr;
  }

  // "&Editar", a change typed, Alt+S (or Enter), Alt+F: the change is stored and shows when
  // the record is opened again.
  void aChangeTypedIsStored_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Typed>("change");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("orgao") << "orgao" << Typed{"edtNOMEORGAO", "CÂMARA"} << false
                           << "SELECT NOMEORGAO FROM ORGAO WHERE CODIGOORGAO = 1"
                           << "CÂMARA";
    QTest::newRow("equipe, Enter") << "equipe" << Typed{"edtCARGO", "ANALISTA"} << true
                                   << "SELECT CARGO FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 1"
                                   << "ANALISTA";
    QTest::newRow("equipe, date as digits")
        << "equipe" << Typed{"dteDATAATODESIGNACAO", "01022024"} << false
        << "SELECT DATAATODESIGNACAO FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 1"
        << "2024-02-01";
    QTest::newRow("fornecedor") << "fornecedor" << Typed{"edtCIDADE", "CASTRO"} << false
                                << "SELECT CIDADE FROM FORNECEDOR WHERE CODIGOFORNECEDOR = 5"
                                << "CASTRO";
    QTest::newRow("fornecedor, date with slashes")
        << "fornecedor" << Typed{"dtpDTVALCERTIFREGULARFGTS", "5/3/2026"} << false
        << "SELECT DTVALCERTIFREGULARFGTS FROM FORNECEDOR WHERE CODIGOFORNECEDOR = 5"
        << "2026-03-05";
    QTest::newRow("representante")
        << "representante" << Typed{"edtNOMEREPRESENTANTE", "JOAO DA SILVA"} << false
        << "SELECT NOMEREPRESENTANTE FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 1"
        << "JOAO DA SILVA";
    QTest::newRow("unidade, Enter")
        << "unidade" << Typed{"edtNOMEUNIDADE", "UNIDADE AVULSA"} << true
        << "SELECT NOMEUNIDADE FROM UNIDADE WHERE CODIGOUNIDADE = 'UN'"
        << "UNIDADE AVULSA";
    QTest::newRow("classe") << "classe" << Typed{"edtNOMECLASSE", "BENS COMUNS"} << false
                            << "SELECT NOMECLASSE FROM CLASSE WHERE CODIGOCLASSE = '001.000.000'"
                            << "BENS COMUNS";
    QTest::newRow("produto") << "produto" << Typed{"memESPECIFICACAO", "TINTA AZUL"} << false
                             << "SELECT ESPECIFICACAO FROM PRODUTO WHERE CODIGOPRODUTO = 1"
                             << "TINTA AZUL";
  }

  void aChangeTypedIsStored() {
    QFETCH(QString, name);
    QFETCH(Typed, change);
    QFETCH(bool, byEnter);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    Scene s(name);
    QVERIFY(s.searchAll());

    bool savedAtOnce = false;
    s.onDialog([&](TdlgCadastro& d) {
      typeField(change);
      // The first key put the record into edit: saving is possible at once.
      savedAtOnce = d.btnSalvar()->isEnabled() && d.btnCancelar()->isEnabled();
      if (byEnter && focused()->inherits("QLineEdit"))
        press(Qt::Key_Return);
      else
        alt('s');
      alt('f');
    });
    alt('e');
    QVERIFY(savedAtOnce);
    QVERIFY2(s.errors().isEmpty(), qPrintable(s.errors().join("; ")));
    const QVariant v = s.stored(sql);
    QCOMPARE(v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString(),
             expected);

    // Opened again, the dialog shows what was stored.
    QString shown;
    s.onDialog([&](TdlgCadastro& d) {
      QWidget* editor = d.findChild<QWidget*>(change.field);
      if (auto* line = qobject_cast<QLineEdit*>(editor))
        shown = line->text();
      else if (editor)
        shown = editor->property("plainText").toString();
      alt('f');
    });
    QVERIFY(activate(s.list.get()));
    alt('e');
    if (!change.keys.contains(QLatin1Char('/')) && !change.field.startsWith(QLatin1String("dt")))
      QCOMPARE(shown, expected);
    else
      QCOMPARE(shown, QDate::fromString(expected, Qt::ISODate).toString("dd/MM/yyyy"));
  }

  // "&Incluir" and type at once: the keys land in the first field, and the new record is
  // saved with the fields that follow, reached by Tab.
  void aNewRecordTypedAtOnceIsStored_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstField");
    QTest::addColumn<QList<Typed>>("fields");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("orgao") << "orgao"
                           << "edtNOMEORGAO"
                           << QList<Typed>{{"", "PREFEITURA"}, {"edtCIDADE", "LAPA"}}
                           << "SELECT NOMEORGAO || '/' || CIDADE FROM ORGAO WHERE CODIGOORGAO = 2"
                           << "PREFEITURA/LAPA";
    QTest::newRow("equipe, date as digits")
        << "equipe"
        << "edtNOMEEQUIPEAPOIO"
        << QList<Typed>{{"", "ANA"},
                        {"edtCNPJCPF", "11144477735"},
                        {"edtATODESIGNACAO", "PORTARIA 1"},
                        {"dteDATAATODESIGNACAO", "15032026"}}
        << "SELECT NOMEEQUIPEAPOIO || '/' || ATODESIGNACAO || '/' || DATAATODESIGNACAO "
           "FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 2"
        << "ANA/PORTARIA 1/2026-03-15";
    QTest::newRow("fornecedor, date as digits")
        << "fornecedor"
        << "edtRAZAOSOCIAL"
        << QList<Typed>{{"", "NOVA LTDA"},
                        {"edtCNPJCPF", "11222333000181"},
                        {"dtpDTVALCERTIFREGULARINSS", "01022024"}}
        << "SELECT RAZAOSOCIAL || '/' || DTVALCERTIFREGULARINSS FROM FORNECEDOR "
           "WHERE CODIGOFORNECEDOR = 8"
        << "NOVA LTDA/2024-02-01";
    QTest::newRow("representante")
        << "representante"
        << "edtNOMEREPRESENTANTE" << QList<Typed>{{"", "MARIA"}, {"edtCNPJCPF", "11144477735"}}
        << "SELECT NOMEREPRESENTANTE FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 2"
        << "MARIA";
    QTest::newRow("unidade") << "unidade"
                             << "edtCODIGOUNIDADE"
                             << QList<Typed>{{"", "CX"}, {"edtNOMEUNIDADE", "CAIXA"}}
                             << "SELECT NOMEUNIDADE FROM UNIDADE WHERE CODIGOUNIDADE = 'CX'"
                             << "CAIXA";
    QTest::newRow("classe") << "classe"
                            << "edtCODIGOCLASSE"
                            << QList<Typed>{{"", "002.000.000"}, {"edtNOMECLASSE", "SERVIÇOS"}}
                            << "SELECT NOMECLASSE FROM CLASSE WHERE CODIGOCLASSE = '002.000.000'"
                            << "SERVIÇOS";
  }

  void aNewRecordTypedAtOnceIsStored() {
    QFETCH(QString, name);
    QFETCH(QString, firstField);
    QFETCH(QList<Typed>, fields);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    Scene s(name);
    QVERIFY(activate(s.list.get()));

    QString firstFocus;
    s.onDialog([&](TdlgCadastro&) {
      firstFocus = focusedName();
      for (const Typed& t : fields) typeField(t);
      alt('s');
      alt('f');
    });
    alt('i');
    QCOMPARE(firstFocus, firstField);
    QVERIFY2(s.errors().isEmpty(), qPrintable(s.errors().join("; ")));
    QCOMPARE(s.stored(sql).toString(), expected);
  }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
