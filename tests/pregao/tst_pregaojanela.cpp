/*
 * Exercises the pregão list (TbrwPregao) and the pregão window (TdlgPregao) the way a keyboard
 * user does: controls are found by object name, Alt+letter goes through the window system, and
 * dates are typed as bare digits. Each test builds its own TestFixture and seeds pregões with
 * PregaoSeed and the local helpers. It reads results back from the list's selection, the prompts
 * the fixture records, and direct queries. Modal dialogs opened by the code under test are
 * answered by a driver set with ui().setDriver, which can inspect a dialog and choose its result.
 * Window tests open cdsPregao through abrePregao before building TdlgPregao and close it at the
 * end.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "PregaoSeed.h"
#include "TestFixture.h"
#include "app/SideBar.h"
#include "core/Clock.h"
#include "core/db/RecordSet.h"
#include "core/ui/DateBox.h"
#include "pregao/PainelEquipeApoio.h"
#include "pregao/PainelItens.h"
#include "pregao/TbrwPregao.h"
#include "pregao/TdlgPregao.h"

// The pregão list and the pregão window, used at the keyboard.
namespace {
template <class T>
T* child(QWidget& w, const QString& name) {
  T* c = w.findChild<T*>(name);
  // The window's object name is added to the fatal message, so a failure shows which screen lacked
  // the control.
  if (!c) qFatal("no control %s in %s", qPrintable(name), qPrintable(w.objectName()));
  return c;
}

// Alt+letter as the user presses it: to the widget with the focus in the active window.
void alt(QWidget& w, Qt::Key key) {
  // Activates w's top-level window first, so the key goes to that window and its shortcuts; a
  // failed activation only warns.
  QWidget* win = w.window();
  if (QApplication::activeWindow() != win) {
    win->activateWindow();
    QApplication::setActiveWindow(win);
    if (!QTest::qWaitForWindowActive(win)) qWarning("window not active");
  }
  QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == win
                        ? QApplication::focusWidget()
                        : win;
  Q_UNUSED(target);
  // Through the window system, as a real key press arrives: shortcuts are matched there.
  QTest::keyClick(win->windowHandle(), key, Qt::AltModifier);
  // A button's mnemonic clicks it a moment later, as the pressed look is shown.
  QTest::qWait(130);
}

// For a line edit, selectAll first makes the typed text replace the old value, and editingFinished
// is emitted by hand because keyClicks sends neither Return nor a focus change. Other widgets,
// such as a plain text edit, get the text at the cursor and no signal.
void typeInto(QWidget* e, const QString& text) {
  e->setFocus();
  if (auto* l = qobject_cast<QLineEdit*>(e)) l->selectAll();
  QTest::keyClicks(e, text);
  if (auto* l = qobject_cast<QLineEdit*>(e)) emit l->editingFinished();
}

// The program's date box takes the digits of the date as typed.
void typeDate(DateBox* d, const QDate& date) {
  d->setFocus();
  d->selectAll();
  // The date is typed as digits with no separators; for example QDate(2026, 4, 1) becomes the keys
  // 01042026.
  QTest::keyClicks(d, date.toString("ddMMyyyy"));
  emit d->editingFinished();
}

// Inserts an active support-team member with a fixed designation act. The document field is the
// code appended to ten zeros, so each code gets a distinct document. PREGOEIRO defaults to "S".
void addMembro(TestFixture& f, int codigo, const QString& nome, const QString& pregoeiro = "S") {
  f.db().exec(QStringLiteral("INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, "
                             "CNPJCPF, ATIVO, ATODESIGNACAO, DATAATODESIGNACAO, PREGOEIRO) "
                             "VALUES (:C, :N, :D, 'S', '1', '2026-01-01', :P)"),
              {{QStringLiteral("C"), codigo},
               {QStringLiteral("N"), nome},
               {QStringLiteral("D"), QStringLiteral("0000000000%1").arg(codigo)},
               {QStringLiteral("P"), pregoeiro}});
}

void setPregao(TestFixture& f, int codigo, const QString& coluna, const QVariant& valor) {
  // The column name is formatted into the statement and only the value and the code are bound, so
  // coluna must be a PREGAO column name written in the test itself.
  f.db().exec(QStringLiteral("UPDATE PREGAO SET %1 = :V WHERE CODIGOPREGAO = :C").arg(coluna),
              {{QStringLiteral("V"), valor}, {QStringLiteral("C"), codigo}});
}

// The pregão record the window edits, opened on one pregão (0 = none, for a new one).
RecordSet& abrePregao(TestFixture& f, int codigo) {
  // This is the data module's own cdsPregao, opened on body 1; the window built afterwards works
  // on this same record set.
  RecordSet& rs = f.dm().cds("cdsPregao");
  rs.setParam("P_CODIGOORGAO", 1);
  rs.setParam("P_CODIGOPREGAO", codigo);
  rs.open();
  return rs;
}

QStringList codigos(TbrwPregao& brw) {
  QStringList out;
  RecordSet& rs = brw.selecao().result();
  // Codes come in the order of the list's result, which is the order the tests compare against.
  for (int r = 0; r < rs.rowCount(); ++r)
    out << rs.value(r, QStringLiteral("CODIGOPREGAO")).toString();
  return out;
}

// Pregões of body 1: 1 "0012/2005" (auctioneer 1, situation 1), 2 "0513/2006" (auctioneer 2,
// situation 2), 3 "0001/2026" (auctioneer 1, situation 3); pregão 4 belongs to body 2.
void listaBasica(TestFixture& f) {
  addMembro(f, 2, QStringLiteral("OUTRO PREGOEIRO"));
  PregaoSeed::addOrgao(f, 2);
  // Going by the comment above, the last two arguments are the situation and then the auctioneer:
  // pregão 3 is (3, 1), situation 3 under auctioneer 1.
  PregaoSeed::addPregao(f, 1, 1, 1, 1);
  PregaoSeed::addPregao(f, 1, 2, 2, 2);
  PregaoSeed::addPregao(f, 1, 3, 3, 1);
  PregaoSeed::addPregao(f, 2, 4, 1, 1);
  setPregao(f, 1, "NUMEROPREGAO", "0012/2005");
  setPregao(f, 2, "NUMEROPREGAO", "0513/2006");
  setPregao(f, 3, "NUMEROPREGAO", "0001/2026");
  // Only pregão 2 falls in April, which is what the "period" row of the search data expects.
  setPregao(f, 1, "DATAPREGAO", QDate(2026, 3, 10));
  setPregao(f, 2, "DATAPREGAO", QDate(2026, 4, 10));
  setPregao(f, 3, "DATAPREGAO", QDate(2026, 5, 10));
  // Only pregão 1 has an object; the "object anywhere" row searches for lowercase "caneta" and
  // still expects it.
  setPregao(f, 1, "OBJETO", "AQUISICAO DE CANETAS");
}
}  // namespace

class TestPregaoJanela : public QObject {
  Q_OBJECT

 private slots:
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(10, 0))); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  // Each row sets a field, an expression, the "in parts" box, an optional period and "my pregões",
  // and gives the codes expected in list order. With no filter the order is 3, 1, 2, which matches
  // sorting the number strings: "0001/2026" < "0012/2005" < "0513/2006".
  void listSearchesByTheChosenField_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("emPartes");
    QTest::addColumn<QString>("periodo");  // "" or "dd/MM/yyyy-dd/MM/yyyy"
    QTest::addColumn<bool>("meus");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("all of the body") << "Número do Pregão"
                                     << "" << false << "" << false << QStringList{"3", "1", "2"};
    // Only "0513/2006" starts with "05"; the "anywhere" row below also matches "0012/2005", which
    // gives 1 and 2.
    QTest::newRow("number starts with") << "Número do Pregão"
                                        << "05" << false << "" << false << QStringList{"2"};
    QTest::newRow("number anywhere") << "Número do Pregão"
                                     << "05" << true << "" << false << QStringList{"1", "2"};
    QTest::newRow("code") << "Código do Pregão"
                          << "3" << false << "" << false << QStringList{"3"};
    // Pregão 4 exists, but it belongs to body 2, so the code search finds nothing.
    QTest::newRow("other body's code") << "Código do Pregão"
                                       << "4" << false << "" << false << QStringList{};
    QTest::newRow("object anywhere") << "Objeto"
                                     << "caneta" << true << "" << false << QStringList{"1"};
    QTest::newRow("period") << "Número do Pregão"
                            << "" << false << "01/04/2026-30/04/2026" << false << QStringList{"2"};
    // Pregões 3 and 1 are auctioneer 1's, and pregão 2 drops out.
    QTest::newRow("my pregões") << "Número do Pregão"
                                << "" << false << "" << true << QStringList{"3", "1"};
  }

  void listSearchesByTheChosenField() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(bool, emPartes);
    QFETCH(QString, periodo);
    QFETCH(bool, meus);
    QFETCH(QStringList, esperado);
    TestFixture f;
    listaBasica(f);
    TbrwPregao brw(f.dm());
    brw.show();
    auto* campoBox = child<QComboBox>(brw, "cbxCampo");
    QCOMPARE(campoBox->currentText(), QStringLiteral("Número do Pregão"));
    campoBox->setFocus();
    // Moves through the combo with arrow keys, as a keyboard user would, instead of setting the
    // index directly.
    const int alvo = campoBox->findText(campo);
    while (campoBox->currentIndex() < alvo) QTest::keyClick(campoBox, Qt::Key_Down);
    while (campoBox->currentIndex() > alvo) QTest::keyClick(campoBox, Qt::Key_Up);
    // Alt+M ticks "in parts", and the next line confirms the box state matches the row.
    if (emPartes) alt(brw, Qt::Key_M);
    QCOMPARE(child<QCheckBox>(brw, "chkEmPartes")->isChecked(), emPartes);
    if (!periodo.isEmpty()) {
      // Alt+D turns the period on. The start date goes in through typeDate, Tab must land on
      // dteFim, and the end date is typed there as digits: 30/04/2026 becomes 30042026, with no
      // editingFinished sent.
      alt(brw, Qt::Key_D);
      const QStringList datas = periodo.split('-');
      typeDate(child<DateBox>(brw, "dteInicio"), QDate::fromString(datas[0], "dd/MM/yyyy"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dteFim"));
      QTest::keyClicks(QApplication::focusWidget(), QString(datas[1]).remove('/'));
    }
    if (meus) alt(brw, Qt::Key_G);
    typeInto(child<QLineEdit>(brw, "edtExpressao"), texto);
    alt(brw, Qt::Key_P);
    // On failure the message joins every recorded prompt text, so an unexpected refusal shows its
    // wording.
    QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
    // Reading both boxes back confirms that the typed digits became the period in the row.
    if (!periodo.isEmpty())
      QCOMPARE(child<DateBox>(brw, "dteInicio")->date().toString("dd/MM/yyyy") + "-" +
                   child<DateBox>(brw, "dteFim")->date().toString("dd/MM/yyyy"),
               periodo);
    QCOMPARE(codigos(brw), esperado);
  }

  // A period needs both dates: the empty one is named and gets the focus, and nothing is read.
  void periodWithoutADate() {
    TestFixture f;
    listaBasica(f);
    TbrwPregao brw(f.dm());
    brw.show();
    QVERIFY(QTest::qWaitForWindowExposed(&brw));
    alt(brw, Qt::Key_D);
    auto* fim = child<DateBox>(brw, "dteFim");
    fim->setFocus();
    fim->selectAll();
    // The end box is emptied with Delete, so the search below must refuse.
    QTest::keyClick(fim, Qt::Key_Delete);
    alt(brw, Qt::Key_P);
    QCOMPARE(f.prompt.last(), QStringLiteral("Informe a data final do período (dd/mm/aaaa)."));
    QCOMPARE(QApplication::focusWidget(), fim);
    QVERIFY(!brw.selecao().searched());
    // Once the end date is typed, the search gives the same three pregões as the unfiltered list.
    QTest::keyClicks(fim, "31122026");
    alt(brw, Qt::Key_P);
    QCOMPARE(codigos(brw), QStringList({"3", "1", "2"}));
  }

  void listShowsSituationNamesAndObject() {
    TestFixture f;
    listaBasica(f);
    TbrwPregao brw(f.dm());
    brw.show();
    // The search button is clicked directly here; the keyboard path is covered above.
    child<QPushButton>(brw, "btnPesquisar")->click();
    RecordSet& rs = brw.selecao().result();
    // Rows come in the order 3, 1, 2, so row 0 is pregão 3 (situation 3, "Encerrado"), row 1 is
    // pregão 1 (situation 1, "Andamento") and row 2 is pregão 2 (situation 2, "Recurso").
    QCOMPARE(rs.value(0, "SituacaoPregao").toString(), QStringLiteral("Encerrado"));
    QCOMPARE(rs.value(1, "SituacaoPregao").toString(), QStringLiteral("Andamento"));
    QCOMPARE(rs.value(2, "SituacaoPregao").toString(), QStringLiteral("Recurso"));
    // Down moves the record set to row 1, pregão 1, the only pregão with an object, and the object
    // memo follows it.
    QTest::keyClick(brw.grid(), Qt::Key_Down);
    QCOMPARE(rs.recNo(), 1);
    QCOMPARE(child<QPlainTextEdit>(brw, "memObjeto")->toPlainText(),
             QStringLiteral("AQUISICAO DE CANETAS"));
    QCOMPARE(brw.grid()->model()->headerData(7, Qt::Horizontal).toString(),
             QStringLiteral("Situação"));
  }

  void codeSearchRefusesANonNumber() {
    TestFixture f;
    listaBasica(f);
    TbrwPregao brw(f.dm());
    brw.show();
    auto* campoBox = child<QComboBox>(brw, "cbxCampo");
    campoBox->setFocus();
    QTest::keyClick(campoBox, Qt::Key_Up);
    QCOMPARE(campoBox->currentText(), QStringLiteral("Código do Pregão"));
    // The code field turns "in parts" off, since that box is disabled while the code field is
    // chosen.
    QVERIFY(!child<QCheckBox>(brw, "chkEmPartes")->isEnabled());
    typeInto(child<QLineEdit>(brw, "edtExpressao"), "1 OR 1=1");
    QTest::keyClick(child<QLineEdit>(brw, "edtExpressao"), Qt::Key_Return);
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Informe somente números para pesquisar pelo código!"));
    QVERIFY(!brw.selecao().searched());
  }

  void maintenanceRefusals() {
    TestFixture f;
    listaBasica(f);
    // Pregão 3, which comes first in the list, gets a password so the password step below can be
    // tested.
    setPregao(f, 3, "SENHAPREGAO", "segredo");
    TbrwPregao brw(f.dm());
    int abertas = 0;
    // The hook is replaced so no real window opens; abertas counts each time maintenance is
    // allowed through.
    brw.abreJanelaPregao = [&](TmodVESTRA&, QWidget*) { ++abertas; };
    brw.show();
    // With no search run yet, Alt+E refuses.
    alt(brw, Qt::Key_E);
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Não existe pesquisa selecionada para manutenção de registros!"));
    alt(brw, Qt::Key_P);
    // Pregão 2 belongs to another auctioneer; member 1 may maintain it.
    brw.selecao().result().moveTo(2);
    alt(brw, Qt::Key_E);
    QCOMPARE(abertas, 1);
    // Another user may not.
    f.dm().login.codigoEquipeApoio = 5;
    alt(brw, Qt::Key_E);
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Somente o pregoeiro:\rOUTRO PREGOEIRO\rpode fazer manutenção do "
                            "pregão selecionado!"));
    // A password is asked for; cancelling refuses.
    f.dm().login.codigoEquipeApoio = 1;
    // Row 0 is pregão 3, which has the password; the driver rejects the password dialog, so the
    // count stays at 1.
    brw.selecao().result().moveTo(0);
    f.dm().ui().setDriver([](QDialog&) { return int(QDialog::Rejected); });
    alt(brw, Qt::Key_E);
    QCOMPARE(f.prompt.last(), QStringLiteral("A senha para acesso ao Pregão não confere!!!"));
    QCOMPARE(abertas, 1);
    // "Proposta" opens the proposal workbook export of the selected pregão.
    QStringList dialogos;
    // This driver records each dialog's object name together with its file name field, then
    // rejects the dialog.
    f.dm().ui().setDriver([&dialogos](QDialog& d) {
      dialogos << d.objectName() + QLatin1Char('/') +
                      d.findChild<QLineEdit*>(QStringLiteral("edtNomeArquivo"))->text();
      return int(QDialog::Rejected);
    });
    alt(brw, Qt::Key_S);
    // The proposed file name is PROPOSTA_PREGAO_ followed by the current code padded to seven
    // digits; for example, code 3 gives 0000003.
    QCOMPARE(dialogos, QStringList{QStringLiteral("TdlgExportaPropostaExcel/PROPOSTA_PREGAO_") +
                                   brw.selecao().currentKey().toString().rightJustified(7, u'0')});
  }

  void deletingAPregaoRemovesItAndItsRow() {
    TestFixture f;
    listaBasica(f);
    PregaoSeed::addBasics(f);
    PregaoSeed::addItem(f, 1, 1, 1, "AN");
    TbrwPregao brw(f.dm());
    brw.show();
    alt(brw, Qt::Key_P);
    // Row 1 is pregão 1, the pregão that has an item.
    brw.selecao().result().moveTo(1);
    // Two answers are queued because the deletion asks two confirmations; both are answered yes.
    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(true);
    alt(brw, Qt::Key_X);
    // The list drops pregão 1 without a new search, and the database loses both the pregão and its
    // item.
    QCOMPARE(codigos(brw), (QStringList{"3", "2"}));
    QCOMPARE(PregaoSeed::scalar(f, "SELECT COUNT(*) FROM PREGAO WHERE CODIGOPREGAO = 1").toInt(),
             0);
    QCOMPARE(PregaoSeed::scalar(f, "SELECT COUNT(*) FROM PREGAOITEM").toInt(), 0);
  }

  // "&Incluir" opens the window on a new pregão; what is typed there is saved with the code
  // following the largest of all bodies, and the list shows the new row.
  void newPregaoTypedAndSaved() {
    TestFixture f;
    listaBasica(f);
    TbrwPregao brw(f.dm());
    brw.show();
    alt(brw, Qt::Key_P);
    QStringList gruposNaInclusao;
    QString cabecalho, pregoeiro, numero;
    // The driver plays the user inside TdlgPregao. Any other dialog is rejected at once.
    f.dm().ui().setDriver([&](QDialog& d) {
      auto* dlg = qobject_cast<TdlgPregao*>(&d);
      if (!dlg) return int(QDialog::Rejected);
      dlg->show();
      // Records every group button visible on a new pregão; the expected empty list means none is
      // shown before saving.
      for (const char* g : {"grpEquipeApoio", "grpItens", "grpFornecedores", "grpExecucao"})
        if (!child<QToolButton>(*dlg, g)->isHidden()) gruposNaInclusao << g;
      cabecalho = dlg->cabecalho();
      // A past date and a past time of today are refused while the pregão is new.
      auto* data = child<DateBox>(*dlg, "dteDATAPREGAO");
      typeDate(data, QDate(2026, 3, 1));
      auto* hora = child<QLineEdit>(*dlg, "edtHORAPREGAO");
      // Of these steps, only the past date and the second 09:30 (on the clock's own day, before
      // its 10:00) give prompts; the check after the dialog expects exactly those two texts.
      typeInto(hora, "09:30");
      typeDate(data, QDate(2026, 3, 2));
      typeInto(hora, "09:30");
      typeInto(hora, "14:00");
      typeInto(child<QLineEdit>(*dlg, "edtNUMEROPROCESSO"), "123/2026");
      typeInto(child<QLineEdit>(*dlg, "edtNUMEROPREGAO"), "0007/2026");
      typeInto(child<QPlainTextEdit>(*dlg, "memOBJETO"), "MATERIAL DE EXPEDIENTE");
      typeInto(child<QLineEdit>(*dlg, "edtLOCAL"), "SALA 1");
      alt(*dlg, Qt::Key_M);  // any bid equal or better
      // Alt+S saves, after which every group button must be shown; any that stays hidden is
      // recorded with the "após: " prefix.
      alt(*dlg, Qt::Key_S);
      for (const char* g : {"grpEquipeApoio", "grpItens", "grpFornecedores", "grpExecucao"})
        if (child<QToolButton>(*dlg, g)->isHidden())
          gruposNaInclusao << QStringLiteral("após: ") + g;
      // The labels are read after the save, to check that the logged-in member became the
      // auctioneer and that the typed number is shown.
      pregoeiro = child<QLabel>(*dlg, "lblPregoeiro")->text();
      numero = child<QLabel>(*dlg, "lblNumeroPregao")->text();
      alt(*dlg, Qt::Key_F);
      return int(QDialog::Accepted);
    });
    alt(brw, Qt::Key_I);
    QCOMPARE(gruposNaInclusao, QStringList());
    QCOMPARE(cabecalho, QStringLiteral("Cadastro do Pregão"));
    QCOMPARE(pregoeiro, f.dm().login.nomeEquipeApoio);
    QCOMPARE(numero, QStringLiteral("0007/2026"));
    QCOMPARE(f.prompt.texts(), (QStringList{"A data  não pode ser inferior a atual!",
                                            "O horário deve ser superior ao atual!"}));
    // The new code is 5, one past pregão 4 of body 2, which is the largest code across all bodies.
    QSqlQuery q = f.dm().freeQuery(
        "SELECT CODIGOORGAO, CODIGOSITUACAOPREGAO, CODIGOEQUIPEAPOIO, DATAPREGAO, HORAPREGAO, "
        "NUMEROPROCESSO, NUMEROPREGAO, OBJETO, LOCAL, LANCELIVRE, VALORMINIMO, CODIGOMODALIDADE "
        "FROM PREGAO WHERE CODIGOPREGAO = 5");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toInt(), 1);
    QCOMPARE(q.value(3).toDate(), QDate(2026, 3, 2));
    QCOMPARE(q.value(4).toTime(), QTime(14, 0));
    QCOMPARE(q.value(5).toString(), QStringLiteral("123/2026"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("0007/2026"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("MATERIAL DE EXPEDIENTE"));
    QCOMPARE(q.value(8).toString(), QStringLiteral("SALA 1"));
    // "S" is the result of the Alt+M choice for any bid equal or better.
    QCOMPARE(q.value(9).toString(), QStringLiteral("S"));
    QCOMPARE(q.value(10).toDouble(), 0.0);
    QCOMPARE(q.value(11).toInt(), 1);
    // "0007/2026" sorts between "0001/2026" and "0012/2005", which gives 3, 5, 1, 2, and the new
    // row becomes current.
    QCOMPARE(codigos(brw), (QStringList{"3", "5", "1", "2"}));
    QCOMPARE(brw.selecao().result().value(QStringLiteral("CODIGOPREGAO")).toInt(), 5);
  }

  void requiredFieldsAndNovoWhileInserting() {
    TestFixture f;
    // Code 0 opens the record set on no pregão, so Novo starts an insertion; a second Novo while
    // inserting only prompts.
    RecordSet& rs = abrePregao(f, 0);
    TdlgPregao dlg(f.dm());
    dlg.Novo();
    dlg.show();
    dlg.Novo();
    QCOMPARE(f.prompt.last(), QStringLiteral("Já existe uma inclusão em andamento!"));
    // "Conferir" and "Histórico" both refuse with kSalveCadastro until the pregão has been saved.
    child<QPushButton>(dlg, "cmdConferir")->click();
    QCOMPARE(f.prompt.last(), TdlgPregao::kSalveCadastro);
    child<QPushButton>(dlg, "cmdHistorico")->click();
    QCOMPARE(f.prompt.last(), TdlgPregao::kSalveCadastro);
    // Saving with the required fields empty keeps the record in Insert state and writes nothing to
    // PREGAO.
    alt(dlg, Qt::Key_S);
    QVERIFY(rs.state() == RecordSet::State::Insert);
    QCOMPARE(PregaoSeed::scalar(f, "SELECT COUNT(*) FROM PREGAO").toInt(), 0);
    rs.close();
  }

  // Tab goes from the side bar into the open group's page and back: nothing of the page is
  // out of the keyboard's reach.
  void tabReachesTheOpenPage() {
    TestFixture f;
    PregaoSeed::addBasics(f);
    PregaoSeed::addPregao(f, 1, 7, 1, 1);
    PregaoSeed::addItem(f, 1, 7, 1, "AN");
    RecordSet& rs = abrePregao(f, 7);
    {
      TdlgPregao dlg(f.dm());
      dlg.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dlg));
      alt(dlg, Qt::Key_I);
      QStringList visited;
      // Tab is pressed at most 60 times so a focus loop cannot hang the test, and the visited
      // names are printed if the grid is never reached.
      for (int i = 0; i < 60 && !visited.contains("grdItens"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
      }
      QVERIFY2(visited.contains("grdItens"), qPrintable(visited.join(',')));
      // A group opened by its Alt+letter has the focus, its first command next.
      alt(dlg, Qt::Key_X);
      // Alt+X opens the execution group with the focus on the group button itself, and Tab then
      // reaches its first command.
      QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("grpExecucao"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdPropostas"));
    }
    rs.close();
  }

  // "Conferir" reads the items again and leaves the user on the item he was on.
  // "Habilitação" of the window lists that pregão's bids only, its code fixed, and the window
  // shows the situation the award left; that of the list lists every pregão and searches again
  // when it closes.
  void habilitacaoFromTheWindowAndTheList() {
    TestFixture f;
    PregaoSeed::addBasics(f);
    f.dm().config.PRAZOEXECUCAO = false;
    for (int p : {7, 8}) {
      PregaoSeed::addPregao(f, 1, p, 1, 1);
      PregaoSeed::addItem(f, 1, p, 1, "AN");
      PregaoSeed::addSessao(f, 1, p, 1, 1, "AN");
      // p - 6 gives 1 for pregão 7 and 2 for pregão 8, so each pregão's bid gets a different value
      // there.
      PregaoSeed::addLance(f, 1, p, 1, 1, 1, p - 6, 10, "HB");
    }
    QStringList visto;
    // For each dialog, the driver records its name, the pregão field, whether that field is
    // read-only (as 0 or 1) and the number of bid rows. It then presses Alt+D and rejects.
    f.dm().ui().setDriver([&](QDialog& d) {
      d.show();
      QApplication::setActiveWindow(&d);
      auto* pregao = child<QLineEdit>(d, "edtPregao");
      visto << d.objectName() + " " + pregao->text() + " " +
                   QString::number(pregao->isReadOnly()) + " " +
                   QString::number(child<QTableWidget>(d, "grdLances")->rowCount());
      alt(d, Qt::Key_D);
      d.hide();
      return int(QDialog::Rejected);
    });
    RecordSet& rs = abrePregao(f, 7);
    {
      TdlgPregao dlg(f.dm());
      dlg.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dlg));
      child<QPushButton>(dlg, "cmdHabilitacao")->click();
      // After the award opened from the window, the window's own record shows situation 3.
      QCOMPARE(rs.asInt(QStringLiteral("CODIGOSITUACAOPREGAO")), 3);
    }
    rs.close();
    TbrwPregao brw(f.dm());
    brw.show();
    alt(brw, Qt::Key_P);
    const auto situacoes = [&] {
      QStringList out;
      RecordSet& r = brw.selecao().result();
      for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, QStringLiteral("CODIGOPREGAO")).toString() + ":" +
                   r.value(i, QStringLiteral("CODIGOSITUACAOPREGAO")).toString();
      return out;
    };
    // Pregão 8 is still at situation 1 before the list's "Habilitação"; after the dialog closes,
    // the list has searched again and shows 8:3.
    QVERIFY(situacoes().contains("8:1"));
    alt(brw, Qt::Key_H);
    QVERIFY(situacoes().contains("8:3"));
    // From the window, the pregão field holds 7 and is read-only; from the list, it is empty and
    // editable. Each time one bid row is shown.
    QCOMPARE(visto, (QStringList{"dlgPregaoDeclaraVencedor 7 1 1", "dlgPregaoDeclaraVencedor  0 1"}));
    QCOMPARE(PregaoSeed::scalar(f, "SELECT LIST(SITUACAOITEM) FROM PREGAOITEM").toString(),
             QStringLiteral("AD,AD"));
    QCOMPARE(f.prompt.texts(), QStringList());
  }

  void conferirKeepsTheSelectedItem() {
    TestFixture f;
    PregaoSeed::addBasics(f);
    PregaoSeed::addPregao(f, 1, 7, 1, 1);
    // Three items are added; two Downs from the first row select item 3.
    for (int item = 1; item <= 3; ++item) PregaoSeed::addItem(f, 1, 7, item, "AN");
    RecordSet& rs = abrePregao(f, 7);
    {
      TdlgPregao dlg(f.dm());
      dlg.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dlg));
      alt(dlg, Qt::Key_I);
      auto* grid = child<QTableView>(dlg, "grdItens");
      grid->setFocus();
      QTest::keyClick(grid, Qt::Key_Down);
      QTest::keyClick(grid, Qt::Key_Down);
      QCOMPARE(dlg.painelItens()->codigoItemSelecionado(), 3);
      // The queued yes answers the confirmation that "Conferir" asks before it runs.
      f.prompt.answerConfirm(true);
      child<QPushButton>(dlg, "cmdConferir")->click();
      QCOMPARE(f.prompt.last(), QStringLiteral("Fim do processo de conferência de pregão!"));
      QCOMPARE(dlg.painelItens()->codigoItemSelecionado(), 3);
    }
    rs.close();
  }

  // An existing pregão: the header locks once an item has a session, the data panel follows
  // the situation, "Cancelar Pregão" and "Conferir" run and the window shows the result.
  void rulesOfAnExistingPregao() {
    TestFixture f;
    PregaoSeed::addBasics(f);
    PregaoSeed::addPregao(f, 1, 7, 1, 1);
    PregaoSeed::addItem(f, 1, 7, 1, "AN");
    RecordSet& rs = abrePregao(f, 7);
    {
      TdlgPregao dlg(f.dm());
      dlg.show();
      QVERIFY(!child<QLineEdit>(dlg, "edtNUMEROPREGAO")->isReadOnly());
      QVERIFY(child<QWidget>(dlg, "pnlDadosPregao")->isEnabled());
      QCOMPARE(child<QLabel>(dlg, "lblSituacao")->text(), QStringLiteral("Andamento"));
      // SIM-AM: the fixture's body is in Paraná.
      QVERIFY(!child<QToolButton>(dlg, "grpSIMAM")->isHidden());
      alt(dlg, Qt::Key_I);
      QCOMPARE(dlg.grupoAtivo(), 3);
      QCOMPARE(dlg.cabecalho(), QStringLiteral("Cadastro de Itens de Pregão"));
      alt(dlg, Qt::Key_X);
      QCOMPARE(dlg.grupoAtivo(), 5);
      QVERIFY(!dlg.sideBar()->isExpanded("grpItens"));
      alt(dlg, Qt::Key_P);
      // Answering no aborts the cancellation; answering yes then sets situation 4, disables the
      // data panel, the team panel and supplier inclusion, and shows "Cancelado".
      f.prompt.answerConfirm(false);
      child<QPushButton>(dlg, "cmdCancelarPregao")->click();
      QCOMPARE(f.prompt.last(), QStringLiteral("O cancelamento do pregão foi abortado!"));
      f.prompt.answerConfirm(true);
      child<QPushButton>(dlg, "cmdCancelarPregao")->click();
      QCOMPARE(PregaoSeed::scalar(f, "SELECT CODIGOSITUACAOPREGAO FROM PREGAO").toInt(), 4);
      QVERIFY(!child<QWidget>(dlg, "pnlDadosPregao")->isEnabled());
      QVERIFY(!dlg.painelEquipe()->isEnabled());
      QVERIFY(!child<QPushButton>(dlg, "cmdIncluirFornecedor")->isEnabled());
      QCOMPARE(child<QLabel>(dlg, "lblSituacao")->text(), QStringLiteral("Cancelado"));
      child<QPushButton>(dlg, "cmdConferir")->click();
      QCOMPARE(f.prompt.last(),
               QStringLiteral("Este PREGÃO esta CANCELADO e não pode ser conferido!"));
    }
    // The pregão is put back to situation 1 with every item at AD and a session added, and
    // rs.refresh makes the next window read these rows.
    f.db().exec("UPDATE PREGAO SET CODIGOSITUACAOPREGAO = 1");
    f.db().exec("UPDATE PREGAOITEM SET SITUACAOITEM = 'AD'");
    PregaoSeed::addSessao(f, 1, 7, 1, 1, "AD");
    rs.refresh();
    TdlgPregao dlg(f.dm());
    dlg.show();
    // With a session present, the number and the object are locked while the newspaper field stays
    // editable.
    QVERIFY(child<QLineEdit>(dlg, "edtNUMEROPREGAO")->isReadOnly());
    QVERIFY(child<QPlainTextEdit>(dlg, "memOBJETO")->isReadOnly());
    QVERIFY(!child<QLineEdit>(dlg, "edtJORNAL")->isReadOnly());
    f.prompt.clear();
    f.prompt.answerConfirm(true);
    child<QPushButton>(dlg, "cmdConferir")->click();
    QCOMPARE(f.prompt.last(), QStringLiteral("Fim do processo de conferência de pregão!"));
    // Conferir moves the pregão to situation 3, the window shows "Encerrado", and the data panel
    // follows by becoming disabled.
    QCOMPARE(PregaoSeed::scalar(f, "SELECT CODIGOSITUACAOPREGAO FROM PREGAO").toInt(), 3);
    QCOMPARE(child<QLabel>(dlg, "lblSituacao")->text(), QStringLiteral("Encerrado"));
    QVERIFY(!child<QWidget>(dlg, "pnlDadosPregao")->isEnabled());
    rs.close();
  }
};

QTEST_MAIN(TestPregaoJanela)
#include "tst_pregaojanela.moc"
