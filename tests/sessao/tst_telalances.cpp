/*
 * Drives the bidding screen (TdlgPregaoLance) from the keyboard against a fixture database seeded
 * with one pregão, one item, one session and the suppliers' proposals, and checks labels, buttons,
 * grids and the rows written to PREGAOLANCE. Helpers in the anonymous namespace seed proposals,
 * type and send values, step the name animation and list stored bids in a fixed order. Each test
 * pins the clock through avanca, so bid times and their ordering are predictable. A
 * LancesSeed::Roteiro records the dialogs the screen raises, and tests read or preset its
 * chamados, confirmacoes and respostas.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "LancesSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "pregao/TdlgPregao.h"
#include "sessao/AvisoRodada.h"
#include "sessao/EntradaLances.h"
#include "sessao/SituacaoLance.h"
#include "sessao/TdlgPregaoLance.h"
#include "sessao/TdlgPregaoLanceChamada.h"
#include "sessao/TdlgPregaoLanceObservacao.h"
#include "sessao/TdlgPregaoLanceValor.h"

using namespace PregaoSeed;
using namespace Teclado;

// The bidding screen used at the keyboard on a database with fixture proposals and bids.
namespace {
// Looks up a child widget by its objectName through filho, so every test reaches controls by name.
template <class T>
T* child(QWidget& w, const QString& name) {
  return filho<T>(w, name);
}
// Reads the text of the QLabel that has the given objectName.
QString texto(QWidget& w, const QString& label) { return child<QLabel>(w, label)->text(); }

// Suppliers 1..n with proposals at the given values (each with a representative), one pregão,
// item 1 in progress with session 1.
void propostas(TestFixture& f, const QList<double>& valores, int tipo = 1) {
  // Creates one supplier per value, so supplier i gets valores[i - 1].
  addBasics(f, int(valores.size()));
  addPregao(f, 1, 1);
  addItem(f, 1, 1, 1, QStringLiteral("AN"));
  // Sets tipo on every PREGAOITEM row, which here is only item 1; the tests below use 1 for price
  // and 2 for discount.
  f.db().exec(QStringLiteral("UPDATE PREGAOITEM SET TIPOCOTACAO = :T"), {{"T", tipo}});
  for (int i = 1; i <= valores.size(); ++i) {
    // Representative 10 + i belongs to supplier i and reuses its code as CNPJCPF, so supplier 2
    // gets REP 2 with code 12, which lancesGravados later prints as rep12.
    f.db().exec(QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, "
                               "NOMEREPRESENTANTE, CNPJCPF) VALUES (:R, :N, :R)"),
                {{"R", 10 + i}, {"N", QStringLiteral("REP %1").arg(i)}});
    // The proposal code equals the supplier code, and every proposal shares one date and time.
    // PREGAOLANCE stays empty here; the tests show the screen writing these values as round 0 rows
    // only with the first accepted bid.
    f.db().exec(QStringLiteral("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                               "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, "
                               "HORAPROPOSTA, CODIGOREPRESENTANTE, SITUACAOPROPOSTA) VALUES (1, 1, "
                               "1, :F, :F, :V, '2026-03-10', '09:00', :R, 1)"),
                {{"F", i}, {"V", valores.at(i - 1)}, {"R", 10 + i}});
  }
}

// Tests that open the screen directly need this session. The pregão-window tests leave it out, and
// their PREGAOSESSAO counts show whether the window created one.
void comSessao(TestFixture& f) { addSessao(f, 1, 1, 1, 1, QStringLiteral("AN")); }

using Dialogos = LancesSeed::Roteiro;

using LancesSeed::abre;

// Runs the supplier-name animation to its end without waiting on timers. The cap of 100 steps
// stops the loop even if animacaoAtiva never turns false.
void terminaAnimacao(TdlgPregaoLance& t) {
  for (int i = 0; i < 100 && t.animacaoAtiva(); ++i) t.passoAnimacao();
}

// Types a value into the value field and sends it with Enter or with the bid button (Alt+R).
void lanca(TdlgPregaoLance& t, const QString& valor, bool enter) {
  auto* e = child<QLineEdit>(t, "edtValor");
  // redigita is given the window rather than the field, so the field must hold focus for the typed
  // text to land in it.
  e->setFocus();
  redigita(t, valor);
  if (enter)
    QTest::keyClick(e, Qt::Key_Return);
  else
    alt(t, 'r');
}

// Lists every stored bid as "s<session> r<round> f<supplier> rep<representative> <value>
// <situation> <CHAMOUEMPATEFICTO>", ordered by round, then date and time. Tests must give each bid
// its own clock time to fix the order within a round. QString::arg prints a double in its shortest
// form, so 99.0 shows as 99.
QStringList lancesGravados(TestFixture& f) {
  QStringList out;
  QSqlQuery q = f.dm().freeQuery(
      "SELECT CODIGOSESSAO, CODIGORODADA, CODIGOFORNECEDOR, CODIGOREPRESENTANTE, VALORLANCE, "
      "SITUACAOLANCE, CHAMOUEMPATEFICTO FROM PREGAOLANCE ORDER BY CODIGORODADA, DATALANCE, "
      "HORALANCE");
  while (q.next())
    out << QStringLiteral("s%1 r%2 f%3 rep%4 %5 %6 %7")
               .arg(q.value(0).toInt())
               .arg(q.value(1).toInt())
               .arg(q.value(2).toInt())
               .arg(q.value(3).toInt())
               .arg(q.value(4).toDouble())
               .arg(q.value(5).toString(), q.value(6).toString());
  return out;
}

// Pins Clock at 10:<minutos> on a fixed day, so avanca(1) stamps 10:01:00, the time that later
// appears in the bid grid.
void avanca(int minutos) { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(10, minutos))); }
}  // namespace

// Qt Test suite: each private slot is a test case, init and cleanup run around each one, and each
// *_data slot feeds rows to the slot of the same name without the suffix.
class TestTelaLances : public QObject {
  Q_OBJECT

 private slots:
  // Every test starts at 10:00, so bid times never depend on the real clock.
  void init() { avanca(0); }
  // Passes a null QDateTime to drop the pinned time between tests.
  void cleanup() { Clock::setFixed(QDateTime()); }

  // Minimum reduction of 1 as an amount over proposals at 100, 110 and 120, no free bidding.
  void workedExampleTypedOnTheScreen() {
    TestFixture f;
    propostas(f, {100, 110, 120});
    comSessao(f);
    // REDUCAOMINIMA 1 with TIPOREDUCAO 2 sets the limit to the best value minus 1: 100 - 1 = 99,
    // shown as 99,000. After the 99 bid the limit becomes 98.
    f.db().exec("UPDATE PREGAOITEM SET REDUCAOMINIMA = 1, TIPOREDUCAO = 2");
    Dialogos d(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    // The worst offer is called first, on the screen's first activation.
    QCOMPARE(d.chamados, QStringList{"FORNECEDOR 3"});
    QCOMPARE(focado(t), QStringLiteral("edtValor"));
    QCOMPARE(texto(t, "lblMelhorLance"), QStringLiteral("R$ 100,000000"));
    QCOMPARE(texto(t, "lblLimiteRotulo"), QStringLiteral("Valor Limite"));
    QCOMPARE(texto(t, "lblLimite"), QStringLiteral("99,000"));
    QCOMPARE(texto(t, "lblLanceAtual"), QStringLiteral("120,000000"));
    terminaAnimacao(t);
    QCOMPARE(texto(t, "lblFornecedor"), QStringLiteral("FORNECEDOR 3"));
    // btnEncerrar stays hidden while several suppliers are bidding; declineAndUndo shows it
    // appearing once only one is left.
    QVERIFY(child<QPushButton>(t, "btnEncerrar")->isHidden());

    // The bid button skips the Enter checks but not the limit.
    lanca(t, "99,5", false);
    QCOMPARE(f.prompt.last(), QStringLiteral("O valor limite (99,000) não foi atingido!"));
    QCOMPARE(child<QLineEdit>(t, "edtValor")->text(), QStringLiteral("99,5"));
    QCOMPARE(focado(t), QStringLiteral("edtValor"));
    // The refused value wrote nothing, not even the round 0 rows.
    QCOMPARE(scalar(f, "SELECT COUNT(*) FROM PREGAOLANCE").toInt(), 0);

    // Each bid gets its own minute, so the ORDER BY in lancesGravados is fixed.
    avanca(1);
    lanca(t, "99", false);
    // The recorder stores each confirmation as situation name, supplier and value joined by |.
    QCOMPARE(d.confirmacoes, QStringList{"Lance Válido|FORNECEDOR 3|99,000000"});
    // Stored with round 0; the next turn is the supplier at 110, still in round 1.
    QCOMPARE(d.chamados.last(), QStringLiteral("FORNECEDOR 2"));
    // After a stored bid the field resets to 0,000000 and is fully selected, so the next typed
    // value replaces it.
    QCOMPARE(child<QLineEdit>(t, "edtValor")->text(), QStringLiteral("0,000000"));
    QCOMPARE(child<QLineEdit>(t, "edtValor")->selectedText(), QStringLiteral("0,000000"));
    QCOMPARE(texto(t, "lblMelhorLance"), QStringLiteral("R$ 99,000000"));
    QCOMPARE(texto(t, "lblLimite"), QStringLiteral("98,000"));
    // No round alert yet, because suppliers 2 and 1 still have to bid in round 1.
    QVERIFY(!t.aviso());

    avanca(2);
    lanca(t, "98", true);
    QCOMPARE(d.chamados.last(), QStringLiteral("FORNECEDOR 1"));
    QVERIFY(!t.aviso());
    avanca(3);
    lanca(t, "97", true);
    // Everyone has bid in round 1: round 2 opens with its alert, the worst offer first.
    QVERIFY(t.aviso());
    QCOMPARE(t.aviso()->texto(), QStringLiteral("Será iniciada a 2ª rodada de lances!"));
    QCOMPARE(d.chamados.last(), QStringLiteral("FORNECEDOR 3"));
    const QTableView* grade = child<QTableView>(t, "grdLances");
    const QAbstractItemModel* m = grade->model();
    QCOMPARE(m->data(m->index(m->rowCount() - 1, 0)).toString(),
             QStringLiteral("2a. Rodada de lances"));
    QCOMPARE(m->data(m->index(0, 0)).toString(), QStringLiteral("Propostas Escritas"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("R$ Lance"));
    QCOMPARE(m->data(m->index(5, 1)).toString(), QStringLiteral("99,000000"));
    // 2,06% is the gap between 99 and the current best, 97: (99 - 97) / 97 ≈ 0.0206.
    QCOMPARE(m->data(m->index(5, 2)).toString(), QStringLiteral("2,06%"));
    // Row 5 is the 99 bid, stamped at 10:01 by avanca(1).
    QCOMPARE(m->data(m->index(5, 3)).toString(), QStringLiteral("10/03/2026 10:01:00"));

    QCOMPARE(lancesGravados(f), (QStringList{"s1 r0 f1 rep11 100 LV N", "s1 r0 f2 rep12 110 LV N",
                                             "s1 r0 f3 rep13 120 LV N", "s1 r1 f3 rep13 99 LV N",
                                             "s1 r1 f2 rep12 98 LV N", "s1 r1 f1 rep11 97 LV N"}));
    // Only the limit refusal reached the prompt; accepted bids go through the recorded
    // confirmations.
    QCOMPARE(f.prompt.texts(), QStringList{"O valor limite (99,000) não foi atingido!"});
  }

  // The alert fades in, stays, fades out and closes, step by step.
  void newRoundAlertSteps() {
    AvisoRodada a(QStringLiteral("Será iniciada a 2ª rodada de lances!"), 5000);
    int passos = 0;
    while (a.passo()) ++passos;
    QCOMPARE(passos, 2 * AvisoRodada::kPassos);
    QVERIFY(!a.ativo());
    // fecha closes a started alert at once, and passo then has nothing left to do.
    AvisoRodada b(QStringLiteral("x"), 5000);
    b.inicia();
    QVERIFY(b.isVisible());
    b.fecha();
    QVERIFY(!b.isVisible());
    QVERIFY(!b.passo());
  }

  // Each row gives the quotation type, the typed text, the text lblDiferenca must show and a
  // colour its style sheet must contain. Under price, with proposals 100 and 110, typing 97 shows
  // (100 - 97) / 100 = 3,00%. Under discount, with proposals 10 and 8, the best is 10, so 9 is
  // worse and 12,5 shows (12,5 - 10) / 10 = 25,00%.
  void valueFieldFeedback_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("cor");
    QTest::newRow("worse price") << 1 << "101"
                                 << "Acima"
                                 << "#cc4444";
    QTest::newRow("equal price") << 1 << "100"
                                 << "Igual"
                                 << "#ffec9f";
    QTest::newRow("better price") << 1 << "97"
                                  << "3,00%"
                                  << "#c0dcc0";
    // The empty colour always matches, because every string contains the empty string, so only the
    // text is checked for zero.
    QTest::newRow("zero") << 1 << "0"
                          << "Inválido"
                          << "";
    QTest::newRow("worse discount") << 2 << "9"
                                    << "Acima"
                                    << "#cc4444";
    QTest::newRow("better discount") << 2 << "12,5"
                                     << "25,00%"
                                     << "#c0dcc0";
  }
  void valueFieldFeedback() {
    QFETCH(int, tipo);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(QString, cor);
    TestFixture f;
    // Discount items get proposals 10 and 8, so the higher one, 10, is the best.
    propostas(f, tipo == 1 ? QList<double>{100, 110} : QList<double>{10, 8}, tipo);
    comSessao(f);
    Dialogos d(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    child<QLineEdit>(t, "edtValor")->setFocus();
    redigita(t, digitado);
    QCOMPARE(texto(t, "lblDiferenca"), mostrado);
    QCOMPARE(child<QLabel>(t, "lblDiferenca")->styleSheet().contains(cor), true);
  }

  void valueFieldKeys() {
    TestFixture f;
    propostas(f, {100, 110});
    comSessao(f);
    Dialogos d(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    // The called supplier is the worse offer, FORNECEDOR 2 at 110, which is the value that Escape
    // and a refusal bring back.
    auto* e = child<QLineEdit>(t, "edtValor");
    // Escape brings back the supplier's last offer and keeps the screen open.
    redigita(t, "95");
    QTest::keyClick(e, Qt::Key_Escape);
    QCOMPARE(e->text(), QStringLiteral("110,000000"));
    QVERIFY(t.isVisible());
    // Enter refuses a value not below the best one and brings back the last offer.
    lanca(t, "100", true);
    QCOMPARE(f.prompt.last(),
             QStringLiteral("O valor do lance deve ser inferior ao melhor lance ou valor limite!"));
    QCOMPARE(e->text(), QStringLiteral("110,000000"));
    // A negative value is refused as typed.
    e->selectAll();
    QTest::keyClicks(e, "-5");
    QCOMPARE(f.prompt.last(), QStringLiteral("Não é possível lançar valores negativos"));
    QCOMPARE(e->text(), QStringLiteral("5"));
    QCOMPARE(scalar(f, "SELECT COUNT(*) FROM PREGAOLANCE").toInt(), 0);
    // A cancelled confirmation stores nothing and leaves 0 in the field.
    d.respostas = {false};
    lanca(t, "95", true);
    QCOMPARE(d.confirmacoes.size(), 1);
    QCOMPARE(scalar(f, "SELECT COUNT(*) FROM PREGAOLANCE").toInt(), 0);
    QCOMPARE(e->text(), QStringLiteral("0,000000"));
  }

  // Declining with Alt+D until one supplier is left, and Alt+O taking it back.
  void declineAndUndo() {
    TestFixture f;
    propostas(f, {100, 110});
    comSessao(f);
    Dialogos d(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    QCOMPARE(child<QPushButton>(t, "btnDeclinar")->text(), QStringLiteral("&Declinar"));
    avanca(1);
    // Alt+D declines for the called supplier, FORNECEDOR 2, and stores a PL row in round 1 with
    // its last value, 110.
    alt(t, 'd');
    QCOMPARE(d.confirmacoes, QStringList{"Parou Lances|FORNECEDOR 2|110,000000"});
    QCOMPARE(scalar(f,
                    "SELECT COUNT(*) FROM PREGAOLANCE WHERE SITUACAOLANCE = 'PL' AND "
                    "CODIGOFORNECEDOR = 2 AND VALORLANCE = 110 AND CODIGORODADA = 1")
                 .toInt(),
             1);
    // One supplier left: negotiation.
    QCOMPARE(texto(t, "lblValorRotulo"), QStringLiteral("Proposta Fi&nal"));
    QCOMPARE(texto(t, "lblLimiteRotulo"), QStringLiteral("Situação Lance"));
    QCOMPARE(texto(t, "lblLimite"), QStringLiteral("NEGOCIAÇÃO"));
    auto* encerrar = child<QPushButton>(t, "btnEncerrar");
    QVERIFY(!encerrar->isHidden());
    QVERIFY(encerrar->isEnabled());
    QCOMPARE(encerrar->text(), QStringLiteral("1º &Colocado"));
    QCOMPARE(child<QPushButton>(t, "btnDeclinar")->text(), QStringLiteral("&Inaceitável"));
    QVERIFY(child<QPushButton>(t, "btnInabilitar")->isHidden());
    // Three rows: the two round 0 proposals plus the PL.
    QCOMPARE(scalar(f, "SELECT COUNT(*) FROM PREGAOLANCE").toInt(), 3);

    // Back to round 0 alone, which follows the proposals again until the first bid.
    alt(t, 'o');
    // Undoing the only round 1 row also removes the round 0 rows, which leaves the table empty
    // again.
    QCOMPARE(scalar(f, "SELECT COUNT(*) FROM PREGAOLANCE").toInt(), 0);
    QCOMPARE(texto(t, "lblValorRotulo"), QStringLiteral("&Valor do Lance"));
    QVERIFY(encerrar->isHidden());
    QCOMPARE(focado(t), QStringLiteral("edtValor"));
  }

  void buttonsFollowTheStoredBids_data() {
    QTest::addColumn<QStringList>("lances");  // "round supplier value situation"
    QTest::addColumn<QString>("situacaoItem");
    QTest::addColumn<QString>("encerrar");  // caption, "" hidden; "-" ends a disabled one
    QTest::addColumn<bool>("inabilitar");
    QTest::addColumn<bool>("voltar");
    QTest::addColumn<bool>("situacaoSessao");
    // Each bid is written as "round supplier value situation". A trailing - on the caption means
    // btnEncerrar is shown but disabled, and an empty caption means it is hidden. Item situation
    // AD is the one row where btnVoltar hides and lblSituacaoSessao shows.
    QTest::newRow("one left, worse than the best")
        << QStringList{"0 1 100 LV", "0 2 110 LV", "1 1 90 LV", "1 2 95 LV", "2 1 90 PL"} << "AN"
        << "1º &Colocado-" << false << true << false;
    QTest::newRow("first placed") << QStringList{"0 1 100 LV", "0 2 110 LV", "1 2 110 PL",
                                                 "1 1 100 AH"}
                                  << "AN"
                                  << "&Habilitar" << true << true << false;
    QTest::newRow("qualified") << QStringList{"0 1 100 LV", "0 2 110 LV", "1 2 110 PL",
                                              "1 1 100 HB"}
                               << "AN"
                               << "V&encedor" << true << true << false;
    QTest::newRow("winner declared")
        << QStringList{"0 1 100 LV", "0 2 110 LV", "1 2 110 PL", "1 1 100 VC"} << "AN"
        << "&Encerrar" << false << true << false;
    QTest::newRow("item closed") << QStringList{"0 1 100 LV", "0 2 110 LV", "1 2 110 PL",
                                                "1 1 100 VC"}
                                 << "AD"
                                 << "" << false << false << true;
  }
  void buttonsFollowTheStoredBids() {
    QFETCH(QStringList, lances);
    QFETCH(QString, situacaoItem);
    QFETCH(QString, encerrar);
    QFETCH(bool, inabilitar);
    QFETCH(bool, voltar);
    QFETCH(bool, situacaoSessao);
    TestFixture f;
    propostas(f, {100, 110});
    comSessao(f);
    f.db().exec("UPDATE PREGAOITEM SET SITUACAOITEM = :S", {{"S", situacaoItem}});
    // The seconds after 09:00 grow with each bid, which gives the stored rows a fixed order.
    int segundo = 0;
    for (const QString& l : lances) {
      const QStringList p = l.split(' ');
      addLance(f, 1, 1, 1, 1, p[0].toInt(), p[1].toInt(), p[2].toDouble(), p[3],
               QTime(9, 0, ++segundo));
    }
    Dialogos d(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    auto* b = child<QPushButton>(t, "btnEncerrar");
    const bool desabilitado = encerrar.endsWith('-');
    QCOMPARE(b->isHidden(), encerrar.isEmpty());
    if (!encerrar.isEmpty()) {
      // chopped(1) drops the - marker before the caption is compared.
      QCOMPARE(b->text(), desabilitado ? encerrar.chopped(1) : encerrar);
      QCOMPARE(b->isEnabled(), !desabilitado);
    }
    QCOMPARE(!child<QPushButton>(t, "btnInabilitar")->isHidden(), inabilitar);
    QCOMPARE(!child<QPushButton>(t, "btnVoltar")->isHidden(), voltar);
    QCOMPARE(!child<QLabel>(t, "lblSituacaoSessao")->isHidden(), situacaoSessao);
  }

  // EstiloCelulaLance takes a grid row, a column, whether the cell is selected, and the best
  // value, here 90. melhor equals 90 and gets the best-offer colours; me, at 95, does not.
  void gridColours() {
    LinhaLance cabecalho;
    cabecalho.cabecalho = true;
    LinhaLance melhor;
    melhor.valor = 90;
    LinhaLance me;
    me.valor = 95;
    // meepp S marks the row for the ME/EPP styling checked below.
    me.meepp = "S";
    const QColor verdeDinheiro(0xC0, 0xDC, 0xC0), rodada(0x3D, 0x55, 0x7C);
    // Round heading: the supplier cell written in white, the others filled.
    EstiloCelula e = EstiloCelulaLance(cabecalho, ColunaLance::Fornecedor, false, 90);
    QCOMPARE(e.fundo, rodada);
    QCOMPARE(e.fonte, QColor(Qt::white));
    QCOMPARE(e.familia, QStringLiteral("Tahoma"));
    QVERIFY(EstiloCelulaLance(cabecalho, ColunaLance::Valor, false, 90).ocultaTexto);
    // The best offer on money green, white on green when selected.
    e = EstiloCelulaLance(melhor, ColunaLance::Horario, false, 90);
    QCOMPARE(e.fundo, verdeDinheiro);
    QCOMPARE(e.fonte, QColor(0x00, 0x46, 0x00));
    QCOMPARE(EstiloCelulaLance(melhor, ColunaLance::Horario, true, 90).fundo,
             QColor(0x4A, 0xA6, 0x4A));
    // Value column: maroon, white on navy when selected.
    QCOMPARE(EstiloCelulaLance(me, ColunaLance::Valor, false, 90).fonte, QColor(0x80, 0, 0));
    QCOMPARE(EstiloCelulaLance(me, ColunaLance::Valor, true, 90).fundo, QColor(0, 0, 0x80));
    // Outside the value column, an unselected cell that is not the best gets an invalid colour,
    // meaning no fill.
    QVERIFY(!EstiloCelulaLance(me, ColunaLance::Horario, false, 90).fundo.isValid());
    // ME/EPP: the ME cell white on red, the name bold italic.
    QCOMPARE(EstiloCelulaLance(me, ColunaLance::ME, false, 90).fundo, QColor(0xCC, 0x44, 0x44));
    QVERIFY(EstiloCelulaLance(me, ColunaLance::Fornecedor, false, 90).italico);
    QVERIFY(!EstiloCelulaLance(melhor, ColunaLance::Fornecedor, false, 90).italico);
  }

  // An unknown code such as XX gives an empty grid name, as LV does, and imagem returns -1 for FR.
  void situationNamesAndDifference() {
    QCOMPARE(SituacaoLance::nomeNaGrade("LV"), QString());
    QCOMPARE(SituacaoLance::nomeNaGrade("PL"), QStringLiteral("Parou Lances"));
    QCOMPARE(SituacaoLance::nomeNaGrade("XX"), QString());
    QCOMPARE(SituacaoLance::nome("LV"), QStringLiteral("Lance Válido"));
    QCOMPARE(SituacaoLance::imagem("SR"), 3);
    QCOMPARE(SituacaoLance::imagem("FR"), -1);
    // A null date gives an empty time text even when the time is valid.
    QCOMPARE(HorarioLance(QDate(), QTime(10, 0)), QString());
    // A discount item with no best value yet shows 0 rather than dividing by it.
    QCOMPARE(DiferencaPercentual(2, 5, 0), 0.0);
    // Under price, a zero best gives -1 instead.
    QCOMPARE(DiferencaPercentual(1, 5, 0), -1.0);
  }

  void supplierNameAppears() {
    TestFixture f;
    propostas(f, {100, 110});
    comSessao(f);
    Dialogos d(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    lanca(t, "95", true);  // the name appears anew after the rounds are rebuilt
    QVERIFY(t.animacaoAtiva());
    auto* nome = child<QLabel>(t, "lblFornecedor");
    auto* animado = child<QLabel>(t, "lblFornecedorAnimado");
    // While animating, the static name label is hidden and a second label slides in.
    QVERIFY(nome->isHidden());
    // The first four steps leave the moving label hidden.
    for (int i = 0; i < 4; ++i) t.passoAnimacao();
    QVERIFY(animado->isHidden());  // 40 ms of delay
    t.passoAnimacao();
    QVERIFY(!animado->isHidden());
    const int inicio = animado->x();
    for (int i = 0; i < 9; ++i) t.passoAnimacao();
    // Over nine steps the label moves 36 px and stops at the static label's x.
    QCOMPARE(animado->x() - inicio, 36);
    QCOMPARE(animado->x(), nome->x());
    // One more step ends the animation and swaps the moving label back for the static one, which
    // now shows the next called supplier.
    t.passoAnimacao();
    QVERIFY(!t.animacaoAtiva());
    QVERIFY(!nome->isHidden());
    QVERIFY(animado->isHidden());
    QCOMPARE(nome->text(), QStringLiteral("FORNECEDOR 1"));
  }

  void largeDisplay() {
    TestFixture f;
    propostas(f, {100, 110});
    comSessao(f);
    Dialogos d(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    auto* grade = child<QTableView>(t, "grdLances");
    const int normal = grade->font().pointSize();
    // Large display is switched on before abre, so the screen opens maximized with its grid fonts
    // 5 points larger.
    t.alternaTelaGrande();
    abre(t);
    QVERIFY(t.telaGrande());
    QVERIFY(t.windowState() & Qt::WindowMaximized);
    QCOMPARE(grade->font().pointSize(), normal + 5);
    QCOMPARE(child<QTableView>(t, "grdPropostas")->font().pointSize(), normal + 5);
    // F11 goes to the focused widget and switches large display off, which restores the font and
    // the 900 x 540 size.
    QTest::keyClick(foco(t), Qt::Key_F11);
    QTest::qWait(200);  // a button's shortcut clicks it after showing it pressed
    QVERIFY(!t.telaGrande());
    QCOMPARE(grade->font().pointSize(), normal);
    QCOMPARE(t.size(), QSize(900, 540));
    QVERIFY(t.isVisible());
  }

  void tabsShowProposalsAndSessions() {
    TestFixture f;
    propostas(f, {100, 110});
    comSessao(f);
    Dialogos d(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    // The screen opens on tab 2, the bids. Alt+P, Alt+S and Alt+L switch to proposals, sessions
    // and back to the bids.
    QCOMPARE(child<QTabWidget>(t, "tabLances")->currentIndex(), 2);
    alt(t, 'p');
    QCOMPARE(child<QTabWidget>(t, "tabLances")->currentIndex(), 0);
    const QAbstractItemModel* p = child<QTableView>(t, "grdPropostas")->model();
    QCOMPARE(p->rowCount(), 2);
    QCOMPARE(p->data(p->index(1, 1)).toString(), QStringLiteral("FORNECEDOR 2"));
    QCOMPARE(p->data(p->index(1, 2)).toString(), QStringLiteral("REP 2"));
    QCOMPARE(p->data(p->index(1, 3)).toString(), QStringLiteral("110,000000"));
    // 10,00% is supplier 2's distance above the best proposal: (110 - 100) / 100.
    QCOMPARE(p->data(p->index(1, 6)).toString(), QStringLiteral("10,00%"));
    alt(t, 's');
    const QAbstractItemModel* s = child<QTableView>(t, "grdSessoes")->model();
    QCOMPARE(s->rowCount(), 1);
    QCOMPARE(s->data(s->index(0, 3)).toString(), QStringLiteral("Andamento"));
    QCOMPARE(s->data(s->index(0, 4)).toString(), QStringLiteral("02/03/2026"));
    alt(t, 'l');
    QCOMPARE(focado(t), QStringLiteral("edtValor"));
    QCOMPARE(texto(t, "lblItemRotulo"), QStringLiteral("Item"));
    QCOMPARE(texto(t, "lblTipoCotacao"), QStringLiteral("Válido o Menor PREÇO"));
    QCOMPARE(texto(t, "lblPregao"), QStringLiteral("0001/2026"));
  }

  // With free bidding, the called supplier's last offer is put in the field.
  void freeBiddingCallFillsTheField() {
    TestFixture f;
    propostas(f, {100, 110, 120});
    comSessao(f);
    // LANCELIVRE S turns on free bidding for the pregão.
    f.db().exec("UPDATE PREGAO SET LANCELIVRE = 'S'");
    Dialogos d(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    QCOMPARE(d.chamados, QStringList{"FORNECEDOR 3"});
    auto* e = child<QLineEdit>(t, "edtValor");
    QCOMPARE(e->text(), QStringLiteral("120,000000"));
    QCOMPARE(e->selectedText(), e->text());
    // Equal to its own last offer is accepted under free bidding.
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(d.confirmacoes.size(), 1);
    QCOMPARE(d.chamados.last(), QStringLiteral("FORNECEDOR 2"));
    QCOMPARE(e->text(), QStringLiteral("110,000000"));
  }

  void remarkOfTheLastBid() {
    TestFixture f;
    propostas(f, {100, 110});
    comSessao(f);
    // Round 0 proposals plus a round 1 PL for supplier 2, the last bid, which is the one the
    // remark goes to.
    addLance(f, 1, 1, 1, 1, 0, 1, 100, "LV", QTime(9, 0, 1));
    addLance(f, 1, 1, 1, 1, 0, 2, 110, "LV", QTime(9, 0, 2));
    addLance(f, 1, 1, 1, 1, 1, 2, 110, "PL", QTime(9, 1));
    const SessaoDeLances s = LeSessaoDeLances(f.dm(), 1, 1, 1, 1);
    // The remark dialog works from a MotorLances with its rounds built, not from the bidding
    // screen.
    MotorLances m(f.dm(), s);
    m.MontaRodadas();
    QString fornecedor, focoInicial;
    // The driver takes the place of running the dialog modally. It shows and activates the dialog,
    // reads what it opened with, types the remark, saves with Alt+S, and returns the dialog's
    // result as Executa's outcome.
    f.dm().ui().setDriver([&](QDialog& d) {
      d.show();
      d.activateWindow();
      QApplication::setActiveWindow(&d);
      (void)QTest::qWaitForWindowActive(&d);
      fornecedor = texto(d, "lblFornecedor");
      focoInicial = focado(d);
      digita(d, "PRECO ACIMA DO ESTIMADO");
      alt(d, 's');
      return d.result();
    });
    QVERIFY(TdlgPregaoLanceObservacao::Executa(f.dm(), s, m));
    QCOMPARE(fornecedor, QStringLiteral("FORNECEDOR 2"));
    QCOMPARE(focoInicial, QStringLiteral("memObservacao"));
    QCOMPARE(scalar(f, "SELECT OBSERVACAO FROM PREGAOLANCE WHERE CODIGORODADA = 1").toString(),
             QStringLiteral("PRECO ACIMA DO ESTIMADO"));
  }

  // "Fase de lances" in the pregão window: from the written proposals to one supplier left.
  void fromThePregaoWindowToOneSupplierLeft() {
    TestFixture f;
    propostas(f, {100, 110, 120});
    // The pregão window reads the pregão through cdsPregao, opened here with both codes set to 1.
    RecordSet& rs = f.dm().cds("cdsPregao");
    rs.setParam("P_CODIGOORGAO", 1);
    rs.setParam("P_CODIGOPREGAO", 1);
    rs.open();
    TdlgPregao janela(f.dm());
    janela.show();
    janela.selecionaGrupo(5);
    Dialogos d(f.dm());
    bool grande = false;
    // d.tela runs in place of the bidding screen's modal loop. Supplier 3 bids 99, then two
    // declines leave one supplier, and Alt+F closes the screen.
    d.tela = [&](TdlgPregaoLance& t) {
      grande = t.telaGrande();
      avanca(1);
      lanca(t, "99", true);
      avanca(2);
      alt(t, 'd');
      avanca(3);
      alt(t, 'd');
      // One supplier left: the negotiation belongs to the closing actions.
      [&] { QCOMPARE(texto(t, "lblValorRotulo"), QStringLiteral("Proposta Fi&nal")); }();
      alt(t, 'f');
      return t.result();
    };
    f.prompt.answerConfirm(true);  // the check of the pregão after the bidding
    child<QPushButton>(janela, "cmdLances")->click();
    // The screen opened from the window is in large display mode.
    QVERIFY(grande);
    // The one left is called too: it is now its turn to negotiate.
    QCOMPARE(d.chamados,
             (QStringList{"FORNECEDOR 3", "FORNECEDOR 2", "FORNECEDOR 1", "FORNECEDOR 3"}));
    // The session the window created is still AN after the screen closes.
    QCOMPARE(scalar(f, "SELECT COUNT(*) FROM PREGAOSESSAO WHERE SITUACAOSESSAO = 'AN'").toInt(), 1);
    // Each decline stores the supplier's standing value: 110 for supplier 2 and 100 for supplier
    // 1.
    QCOMPARE(lancesGravados(f),
             (QStringList{"s1 r0 f1 rep11 100 LV N", "s1 r0 f2 rep12 110 LV N",
                          "s1 r0 f3 rep13 120 LV N", "s1 r1 f3 rep13 99 LV N",
                          "s1 r1 f2 rep12 110 PL N", "s1 r1 f1 rep11 100 PL N"}));
    QVERIFY(f.prompt.saw("Fim do processo de conferência de pregão!"));
  }

  // Without items, cmdLances only shows a warning and creates no session.
  void pregaoWithoutItemsOpensNoBidding() {
    TestFixture f;
    addBasics(f, 1);
    addPregao(f, 1, 1);
    RecordSet& rs = f.dm().cds("cdsPregao");
    rs.setParam("P_CODIGOORGAO", 1);
    rs.setParam("P_CODIGOPREGAO", 1);
    rs.open();
    TdlgPregao janela(f.dm());
    janela.show();
    janela.selecionaGrupo(5);
    Dialogos d(f.dm());
    child<QPushButton>(janela, "cmdLances")->click();
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Você deve antes incluir o(s) item(ns) deste pregão."));
    QCOMPARE(scalar(f, "SELECT COUNT(*) FROM PREGAOSESSAO").toInt(), 0);
  }
};

// QTEST_MAIN provides main with a QApplication, which the widgets need. The .moc include that
// follows builds the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestTelaLances)
#include "tst_telalances.moc"
