/*
 * Tests the register dialog base through TdlgTeste, a two-editor subclass bound to the unit record
 * set. The Salvar, Cancelar and Fechar buttons follow the record state. A save posts and leaves
 * the dialog open, and a refused save is reported through the fixture's prompt while the insert is
 * kept. Cancelling or closing drops what is pending. Each test opens cdsUnidade with openUnits
 * before building the dialog, then drives the editors with QTest or calls the click handlers
 * directly. RegisterHooks holds static callbacks, so cleanup clears them after every test;
 * otherwise a lambda that captured a finished test's locals could run later.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "TestFixture.h"
#include "core/db/RecordSet.h"
#include "core/ui/FieldBinding.h"
#include "registers/RegisterHooks.h"
#include "registers/TdlgCadastro.h"

namespace {
// A small descendant over the units, as a register dialog builds one.
class TdlgTeste : public TdlgCadastro {
 public:
  // Binds each editor to a column of cdsUnidade and only then hands that record set to the base.
  // The tests open it beforehand, and the first test shows that building the dialog clears the
  // data module's changed flag.
  TdlgTeste(TmodVESTRA& dm, QWidget* parent = nullptr) : TdlgCadastro(dm, parent) {
    setObjectName(QStringLiteral("dlgTeste"));
    setCaption(QStringLiteral("Unidade"));
    RecordSet& rs = dm.cds(QStringLiteral("cdsUnidade"));
    auto* layout = new QVBoxLayout(dataPanel());
    codigo = new QLineEdit(dataPanel());
    nome = new QLineEdit(dataPanel());
    layout->addWidget(codigo);
    layout->addWidget(nome);
    FieldBinding::bind(codigo, rs, QStringLiteral("CODIGOUNIDADE"), dm.prompt());
    FieldBinding::bind(nome, rs, QStringLiteral("NOMEUNIDADE"), dm.prompt());
    setRecordSet(rs);
  }
  QLineEdit* codigo;
  QLineEdit* nome;
};

// Reopens cdsUnidade filtered on P_CODIGOUNIDADE. The default null key leaves it empty, ready for
// append; a key such as "KG" loads that row so that typing puts it in Edit.
RecordSet& openUnits(TestFixture& f, const QVariant& key = QVariant()) {
  RecordSet& rs = f.dm().cds(QStringLiteral("cdsUnidade"));
  rs.close();
  rs.setParam(QStringLiteral("P_CODIGOUNIDADE"), key);
  rs.open();
  return rs;
}

// Select-all makes the keystrokes replace the old text. editingFinished is emitted by hand because
// the box keeps the focus, so neither Return nor a focus change would confirm the edit to the
// binding.
void typeInto(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
  emit e->editingFinished();
}

// Counts rows in the table itself, so only what was really posted is seen, not rows still pending
// in the record set.
int units(TestFixture& f) {
  return f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM UNIDADE")).toInt();
}
}  // namespace

class TestCadastro : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    RegisterHooks::showShade = nullptr;
    RegisterHooks::releaseShade = nullptr;
  }

  // changed is set before construction to prove the constructor resets it. Cancelling the append
  // restores the buttons but leaves changed set.
  void buttonsFollowTheRecordStateAndTheChangedFlagStaysSet() {
    TestFixture f;
    f.dm().changed = true;
    RecordSet& rs = openUnits(f);
    TdlgTeste dlg(f.dm());
    QVERIFY(!f.dm().changed);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Unidade"));
    QCOMPARE(dlg.btnSalvar()->toolTip(), QStringLiteral("Salva a edição do registro"));
    QVERIFY(!dlg.btnSalvar()->isEnabled());
    QVERIFY(!dlg.btnCancelar()->isEnabled());
    QVERIFY(dlg.btnFechar()->isEnabled());
    rs.append();
    QVERIFY(dlg.btnSalvar()->isEnabled());
    QVERIFY(dlg.btnCancelar()->isEnabled());
    QVERIFY(!dlg.btnFechar()->isEnabled());
    QVERIFY(f.dm().changed);
    rs.cancel();
    QVERIFY(!dlg.btnSalvar()->isEnabled());
    QVERIFY(dlg.btnFechar()->isEnabled());
    QVERIFY(f.dm().changed);  // stays set once the record was touched
  }

  // Clicking Salvar after typing both fields writes the row, returns the record set to Browse and
  // shows no prompt, while the dialog stays visible.
  void salvarPostsAndTheDialogStaysOpen() {
    TestFixture f;
    RecordSet& rs = openUnits(f);
    TdlgTeste dlg(f.dm());
    dlg.show();
    rs.append();
    typeInto(dlg.codigo, QStringLiteral("CX"));
    typeInto(dlg.nome, QStringLiteral("CAIXA"));
    QTest::mouseClick(dlg.btnSalvar(), Qt::LeftButton);
    QCOMPARE(rs.state(), RecordSet::State::Browse);
    QCOMPARE(
        f.db()
            .scalar(QStringLiteral("SELECT NOMEUNIDADE FROM UNIDADE WHERE CODIGOUNIDADE = 'CX'"))
            .toString(),
        QStringLiteral("CAIXA"));
    QVERIFY(dlg.isVisible());
    QVERIFY(f.prompt.shown().isEmpty());
  }

  // A text typed but not yet confirmed by leaving the box still reaches the record.
  void salvarTakesTheTextStillInTheFocusedEditor() {
    // setText emits no editingFinished, so the binding never confirms these texts. Finding one row
    // after calling btnSalvarClick directly shows that the save first takes what the editors hold.
    TestFixture f;
    RecordSet& rs = openUnits(f);
    TdlgTeste dlg(f.dm());
    rs.append();
    dlg.codigo->setText(QStringLiteral("UN"));
    dlg.nome->setText(QStringLiteral("UNIDADE"));
    dlg.btnSalvarClick();
    QCOMPARE(units(f), 1);
  }

  // The refusal in plain words, the engine's text under the details, the focus on the code.
  void aRefusedSaveIsShownAndTheRecordStaysInInsert_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("details");
    QTest::newRow("required key empty")
        << QString() << "O campo 'CODIGOUNIDADE' deve ser informado." << false;
    QTest::newRow("duplicate key")
        << QStringLiteral("KG") << "Já existe um registro com este código." << true;
  }
  // After either refusal exactly one error prompt appears, and the record set is still in Insert
  // with Salvar enabled. The focus returns to the code box, and the table still holds only the
  // seeded KG row.
  void aRefusedSaveIsShownAndTheRecordStaysInInsert() {
    QFETCH(QString, codigo);
    QFETCH(QString, message);
    QFETCH(bool, details);
    TestFixture f;
    f.db().exec(QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES (:C, :N)"),
                {{QStringLiteral("C"), QStringLiteral("KG")},
                 {QStringLiteral("N"), QStringLiteral("QUILO")}});
    RecordSet& rs = openUnits(f);
    TdlgTeste dlg(f.dm());
    dlg.show();
    rs.append();
    typeInto(dlg.codigo, codigo);
    typeInto(dlg.nome, QStringLiteral("OUTRO"));
    dlg.btnSalvarClick();
    QCOMPARE(rs.state(), RecordSet::State::Insert);
    QCOMPARE(f.prompt.shown().size(), 1);
    QCOMPARE(f.prompt.shown().first().kind, QStringLiteral("error"));
    QCOMPARE(f.prompt.last(), message);
    QCOMPARE(f.prompt.shown().first().details.contains(QStringLiteral("PRIMARY or UNIQUE KEY")),
             details);
    QCOMPARE(dlg.focusWidget(), dlg.codigo);
    QCOMPARE(units(f), 1);
    QVERIFY(dlg.btnSalvar()->isEnabled());
  }

  // Two dialogs work over the same record set. In the first, typing into the loaded KG row puts it
  // in Edit, and Cancelar reverts the name to QUILO but leaves the dialog open. In the second,
  // Cancelar on a fresh append also closes the dialog as Rejected. Neither posts, so one row
  // remains.
  void cancelarStaysInEditButClosesAnInsert() {
    TestFixture f;
    f.db().exec(
        QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('KG', 'QUILO')"));
    RecordSet& rs = openUnits(f, QStringLiteral("KG"));
    {
      TdlgTeste dlg(f.dm());
      dlg.show();
      typeInto(dlg.nome, QStringLiteral("QUILOGRAMA"));
      QCOMPARE(rs.state(), RecordSet::State::Edit);
      QTest::mouseClick(dlg.btnCancelar(), Qt::LeftButton);
      QCOMPARE(rs.state(), RecordSet::State::Browse);
      QCOMPARE(dlg.nome->text(), QStringLiteral("QUILO"));
      QVERIFY(dlg.isVisible());
    }
    {
      TdlgTeste dlg(f.dm());
      dlg.show();
      rs.append();
      QTest::mouseClick(dlg.btnCancelar(), Qt::LeftButton);
      QVERIFY(!dlg.isVisible());
      QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
    QCOMPARE(units(f), 1);
  }

  // Escape both closes the dialog and cancels the append: the record set is back in Browse with no
  // rows, and nothing was written.
  void fecharAndEscapeDropWhatIsPending() {
    TestFixture f;
    RecordSet& rs = openUnits(f);
    TdlgTeste dlg(f.dm());
    dlg.show();
    rs.append();
    typeInto(dlg.codigo, QStringLiteral("PC"));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(rs.state(), RecordSet::State::Browse);
    QCOMPARE(rs.rowCount(), 0);
    QCOMPARE(units(f), 0);
  }

  // The shade is asked for by every dialog and kept while an outer dialog is active again.
  void aNestedDialogClearsTheFlagAndKeepsTheShadeForTheOuterOne() {
    TestFixture f;
    int shown = 0;
    QList<QWidget*> released;
    // Each dialog calls showShade once, giving two shows. Destroying the inner dialog releases
    // with its parent as the window active again, and destroying the outer one releases with
    // nullptr.
    RegisterHooks::showShade = [&] { ++shown; };
    RegisterHooks::releaseShade = [&](QWidget* again) { released << again; };
    RecordSet& rs = openUnits(f);
    {
      TdlgTeste outer(f.dm());
      rs.append();
      QVERIFY(f.dm().changed);
      rs.cancel();
      {
        TdlgTeste inner(f.dm(), &outer);
        // Building the inner dialog clears the changed flag that the outer dialog's append had
        // set.
        QVERIFY(!f.dm().changed);
      }
      QCOMPARE(released, QList<QWidget*>{&outer});
    }
    QCOMPARE(shown, 2);
    QCOMPARE(released.size(), 2);
    QCOMPARE(released.last(), nullptr);
  }
};

QTEST_MAIN(TestCadastro)
#include "tst_browsecadastro.moc"
