/*
 * Drives the pregão search dialog from the keyboard, the way another screen uses it. seed() writes
 * two bodies' pregões and items into the fixture's database, and each test builds
 * TdlgPesquisaPregao on the fixture's data module and presses keys. The assertions read the
 * dialog's selection, its item record set, its labels and the prompts the fixture records. init
 * fixes the program clock before each test and cleanup clears it, so code that depends on the date
 * sees the same moment on every run.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "PregaoSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/db/RecordSet.h"
#include "pregao/TdlgPesquisaPregao.h"
#include "registers/SelecaoRegistros.h"

// The pregão search dialog as another screen uses it: search, move through the pregões seeing
// their items, confirm one.
namespace {
// Finds a named control anywhere below w. A missing name stops the whole run through qFatal rather
// than handing a null pointer to the next line.
template <class T>
T* child(QWidget& w, const QString& name) {
  T* c = w.findChild<T*>(name);
  if (!c) qFatal("no control %s", qPrintable(name));
  return c;
}

// Returns at once when w is already the active window, so repeated calls do not show it again. A
// timed-out activation only warns, and the test goes on to fail at its own checks.
void ativa(QWidget& w) {
  if (QApplication::activeWindow() == &w) return;
  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  if (!QTest::qWaitForWindowActive(&w)) qWarning("window not active");
}

// Sends Alt+key to the window handle rather than to a widget, so the press passes through the
// window system where shortcuts are matched. The 130 ms wait gives a button mnemonic time to
// deliver its click.
void alt(QWidget& w, Qt::Key key) {
  ativa(w);
  QTest::keyClick(w.windowHandle(), key, Qt::AltModifier);
  QTest::qWait(130);
}

// Collects NOMEBASICO from each row of the dialog's item record set. isOpen is checked before each
// rowCount, so a closed set gives an empty list.
QStringList itens(TdlgPesquisaPregao& dlg) {
  QStringList out;
  RecordSet& rs = dlg.itens();
  for (int r = 0; rs.isOpen() && r < rs.rowCount(); ++r)
    out << rs.value(r, QStringLiteral("NOMEBASICO")).toString();
  return out;
}

// Body 1: pregão 1 with two items, pregão 2 with one; pregão 3 belongs to body 2.
void seed(TestFixture& f) {
  PregaoSeed::addBasics(f, 1);
  PregaoSeed::addOrgao(f, 2);
  PregaoSeed::addPregao(f, 1, 1);
  PregaoSeed::addPregao(f, 1, 2);
  PregaoSeed::addPregao(f, 2, 3);
  // Only item 1 of pregão 1 gets the extra arguments; the main test reads the 10.5 back as a
  // PRECOREFERENCIA text starting with "10,50".
  PregaoSeed::addItem(f, 1, 1, 1, "AN", 2, 10.5);
  PregaoSeed::addItem(f, 1, 1, 2, "AN");
  PregaoSeed::addItem(f, 1, 2, 1, "AN");
  // The item and object of pregão 2 are renamed so that moving onto that pregão shows values that
  // differ from pregão 1's.
  f.db().exec("UPDATE PREGAOITEM SET NOMEBASICO = 'CANETA AZUL' WHERE CODIGOPREGAO = 2");
  f.db().exec("UPDATE PREGAO SET OBJETO = 'MATERIAL DE ESCRITORIO' WHERE CODIGOPREGAO = 2");
}
}  // namespace

class TestPesquisaPregao : public QObject {
  Q_OBJECT

 private slots:
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(10, 0))); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  void searchMoveAndConfirm() {
    TestFixture f;
    seed(f);
    TdlgPesquisaPregao dlg(f.dm());
    ativa(dlg);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Pesquisa de Pregão"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cbxCampo"));
    QVERIFY(!dlg.findChild<QWidget*>("chkPregoeiro"));
    // Before any search the counter shows zero of zero, each number padded to five digits.
    QCOMPARE(child<QLabel>(dlg, "lblRegistro")->text(), QStringLiteral("Registro 00000 de 00000"));

    // Nothing chosen yet.
    alt(dlg, Qt::Key_C);
    // Confirming with no pregão chosen only prompts, and the dialog stays open with its result
    // still Rejected.
    QCOMPARE(f.prompt.last(), QStringLiteral("Não existe um pregão selecionado!"));
    QCOMPARE(dlg.result(), int(QDialog::Rejected));

    // Field, then Tab to the expression; Enter with an empty text searches nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edtExpressao"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!dlg.selecao().searched());
    alt(dlg, Qt::Key_P);
    RecordSet& pregoes = dlg.selecao().result();
    // Pregão 3 was seeded for body 2, so only two of the three pregões come back.
    QCOMPARE(pregoes.rowCount(), 2);  // pregão 3 is another body's
    QCOMPARE(dlg.codigoPregao(), 1);
    QCOMPARE(itens(dlg), QStringList({"ITEM 1", "ITEM 2"}));
    // The counter follows the items of the current pregão: pregão 1 has two items, giving 1 of 2;
    // after the move to pregão 2, which has one item, it reads 1 of 1.
    QCOMPARE(child<QLabel>(dlg, "lblRegistro")->text(), QStringLiteral("Registro 00001 de 00002"));
    QVERIFY(dlg.itens().text(0, "PRECOREFERENCIA").startsWith(QStringLiteral("10,50")));

    // Down in the pregão list reads the next pregão's items and object.
    auto* grid = child<QTableView>(dlg, "grdPregao");
    // After the search the focus sits on the pregão grid, so Down moves the current pregão.
    QCOMPARE(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(dlg.codigoPregao(), 2);
    QCOMPARE(itens(dlg), QStringList({"CANETA AZUL"}));
    QCOMPARE(child<QPlainTextEdit>(dlg, "memObjeto")->toPlainText(),
             QStringLiteral("MATERIAL DE ESCRITORIO"));
    QCOMPARE(child<QLabel>(dlg, "lblRegistro")->text(), QStringLiteral("Registro 00001 de 00001"));

    // Confirming now, with pregão 2 current, accepts the dialog and keeps its items loaded.
    alt(dlg, Qt::Key_C);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.codigoPregao(), 2);
    QCOMPARE(dlg.itens().rowCount(), 1);
  }

  // The typed code is a value, not a piece of the statement.
  void codeIsBound() {
    TestFixture f;
    seed(f);
    TdlgPesquisaPregao dlg(f.dm());
    ativa(dlg);
    auto* campo = child<QComboBox>(dlg, "cbxCampo");
    // The code field sits one entry above the default field, so a single Up selects it.
    QTest::keyClick(campo, Qt::Key_Up);
    QCOMPARE(campo->currentText(), QStringLiteral("Código do Pregão"));
    auto* expressao = child<QLineEdit>(dlg, "edtExpressao");
    expressao->setFocus();
    // Text that is not a number must raise a prompt and give either no search at all or an empty
    // result.
    QTest::keyClicks(expressao, "1 OR 1=1");
    QTest::keyClick(expressao, Qt::Key_Return);
    QVERIFY(!f.prompt.last().isEmpty());
    QVERIFY(!dlg.selecao().searched() || dlg.selecao().result().isEmpty());
    // selectAll makes the typed "2" replace the old text instead of being appended to it.
    expressao->selectAll();
    QTest::keyClicks(expressao, "2");
    QTest::keyClick(expressao, Qt::Key_Return);
    QCOMPARE(dlg.selecao().result().rowCount(), 1);
    QCOMPARE(dlg.codigoPregao(), 2);
  }
};

QTEST_MAIN(TestPesquisaPregao)
#include "tst_pesquisapregao.moc"
