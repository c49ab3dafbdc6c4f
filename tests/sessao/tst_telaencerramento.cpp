// The end of the bidding on the bidding screen, typed at the keyboard: the small-business call
// and cover, the closing button's roles, "Inabilitar", "Inaceitável" and the closing of the item
// with its execution term; then what the database stored.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "LancesSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "sessao/EntradaLances.h"
#include "sessao/TdlgPregaoLance.h"
#include "sessao/TdlgPregaoLanceChamada.h"
#include "sessao/TdlgPregaoLanceMEEPP.h"
#include "sessao/TdlgPregaoLanceValor.h"

using namespace PregaoSeed;
using namespace LancesSeed;
using namespace Teclado;

namespace {
// Text of the named label child of the given window.
QString texto(QWidget& w, const QString& nome) { return filho<QLabel>(w, nome)->text(); }

// Alt+letter on the bidding screen. The new-round alert takes the activation on the offscreen
// platform (a desktop shows it without activating it), so the screen is made active first.
void atalho(TdlgPregaoLance& t, char letra) {
  // The screen is activated first, so the shortcut reaches it rather than the alert window.
  QApplication::setActiveWindow(&t);
  alt(t, letra);
}

QString focoDaTela(TdlgPregaoLance& t) {
  // Activates the screen before reading focus, so the focused widget is the screen's, not a
  // dialog's.
  QApplication::setActiveWindow(&t);
  return focado(t);
}

// The suppliers decline in turn with Alt+D.
void declinam(TdlgPregaoLance& t, int vezes) {
  for (int i = 0; i < vezes; ++i) {
    // Each decline is preceded by passa, as are the keypresses on the screen throughout these
    // tests.
    passa();
    atalho(t, 'd');
  }
}

// The closing button's caption shows its current role, such as "1º &Colocado", "&Habilitar" or
// "V&encedor".
QString botaoEncerrar(TdlgPregaoLance& t) { return filho<QPushButton>(t, "btnEncerrar")->text(); }
}  // namespace

class TestTelaEncerramento : public QObject {
  Q_OBJECT

 private slots:
  void init() { acertaRelogio(); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  // First place 100; small businesses declined at 104 and 106; band 5 %.
  void smallBusinessCoversAtTheKeyboard() {
    TestFixture f;
    propostas(f, {100, 104, 106}, 1, {2, 3});
    Roteiro r(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    declinam(t, 2);
    // With both declines in, the button's role is closing for the first place.
    QCOMPARE(botaoEncerrar(t), QStringLiteral("1º &Colocado"));
    QStringList listados;
    QString focoLista;
    r.depois([&](QDialog& d) {
      // Reads the small-business list: only 104 is inside the 5% band over 100, since 106 is 6%
      // above it.
      focoLista = focado(d);
      auto* g = filho<QTableWidget>(d, "grdMEEPP");
      for (int i = 0; i < g->rowCount(); ++i)
        listados << g->item(i, 0)->text() + "|" + g->item(i, 1)->text() + "|" +
                        g->item(i, 2)->text();
      alt(d, 'c');
      return d.result();
    });
    QString tempo, mensagem, focoOferta;
    r.depois([&](QDialog& d) {
      // Types 99, 1% below the best of 100, reads the reduction message, and confirms with Return
      // after a yes is given.
      QTest::qWait(20);  // the call of the small business, then the countdown
      tempo = texto(d, "lblTempo");
      focoOferta = focado(d);
      redigita(d, "99");
      mensagem = texto(d, "lblMensagem");
      f.prompt.answerConfirm(true);
      passa();
      tecla(d, Qt::Key_Return);
      return d.result();
    });
    atalho(t, 'c');
    QCOMPARE(r.abertos, (QStringList{"dlgPregaoLanceValor", "dlgPregaoLanceValor",
                                     "dlgPregaoLanceExibeMEEPP", "dlgPregaoLanceMEEPP"}));
    QCOMPARE(focoLista, QStringLiteral("btnContinuar"));
    QCOMPARE(listados, QStringList{"FORNECEDOR 2|REP 2|104,000000"});
    QVERIFY(r.chamados.contains("FORNECEDOR 2"));
    // A five-minute countdown is expected for the cover.
    QCOMPARE(tempo, QStringLiteral("00:05:00"));
    QCOMPARE(focoOferta, QStringLiteral("edtOferta"));
    QCOMPARE(mensagem, QStringLiteral("Reduziu 1,00% do melhor lance!"));
    // Rows read as round, supplier, value, situation and the call marker; the cover is stored in
    // round 2 as 'AH' at 99.
    QCOMPARE(lances(f),
             (QStringList{"r0 f1 100 LV S", "r0 f2 104 LV N", "r0 f3 106 LV N", "r1 f3 106 PL N",
                          "r1 f2 104 LV N", "r1 f1 100 PL", "r2 f2 99 AH"}));
    QCOMPARE(botaoEncerrar(t), QStringLiteral("&Habilitar"));
    QCOMPARE(focoDaTela(t), QStringLiteral("edtValor"));

    // "Voltar" takes back the cover and the call.
    atalho(t, 'o');
    // Supplier 1's round-0 marker goes back from S to N, supplier 2's round-1 row becomes PL
    // again, and the cover and round-1 first-place rows are gone.
    QCOMPARE(lances(f), (QStringList{"r0 f1 100 LV N", "r0 f2 104 LV N", "r0 f3 106 LV N",
                                     "r1 f3 106 PL N", "r1 f2 104 PL N"}));
    QCOMPARE(botaoEncerrar(t), QStringLiteral("1º &Colocado"));
  }

  // Band of 7 %: both small businesses are called; the first runs out of time, both decline.
  void countdownRunsOutAndTheNextIsCalled() {
    TestFixture f;
    // A 7% band takes 106 in as well, so both small businesses are called in turn.
    f.dm().config.PERCENTUALLIMITEMEEPP = 7;
    propostas(f, {100, 104, 106}, 1, {2, 3});
    Roteiro r(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    declinam(t, 2);
    r.depois([](QDialog& d) {
      alt(d, 'c');
      return d.result();
    });
    QStringList observado;
    r.depois([&](QDialog& d) {
      QTest::qWait(20);
      auto& m = static_cast<TdlgPregaoLanceMEEPP&>(d);
      while (m.restante() > 61) m.passoContagem();
      observado << filho<QLabel>(d, "lblTempo")->styleSheet();
      m.passoContagem();
      observado << texto(d, "lblTempo") + " " + filho<QLabel>(d, "lblTempo")->styleSheet();
      while (m.restante() > 0) m.passoContagem();
      // At zero, "0001" means the countdown has stopped, the offer field and accept button are
      // disabled, and the dialog is still shown.
      observado << QString::number(m.contando()) +
                       QString::number(filho<QLineEdit>(d, "edtOferta")->isEnabled()) +
                       QString::number(filho<QPushButton>(d, "btnAceitar")->isEnabled()) +
                       QString::number(d.isVisible());
      alt(d, 'd');
      return d.result();
    });
    r.depois([](QDialog& d) {
      QTest::qWait(20);
      alt(d, 'd');
      return d.result();
    });
    passa();
    atalho(t, 'c');
    QCOMPARE(observado, (QStringList{"color: #1C5CA4;", "00:01:00 color: red;", "0001"}));
    const QString esgotado = QStringLiteral(
        "O tempo para o fornecedor:FORNECEDOR 2\restá ESGOTADO !!!\rSerá iniciado o tempo para "
        "o próximo fornecedor.\rCaso não existam outras empresas ME ou EPP que estejam dentro do "
        "limite de\r7% da melhor oferta, o item será adjudicado para:\rFORNECEDOR 1");
    const QString declinou = QStringLiteral(
        "Será iniciado o tempo para o próximo fornecedor.\rCaso não existam outras empresas ME "
        "ou EPP que estejam dentro do limite de\r7% da melhor oferta, a preferência será "
        "para:\rFORNECEDOR 1");
    // The prompts are the time-out for supplier 2, followed by one prompt for each decline.
    QCOMPARE(f.prompt.texts(), (QStringList{esgotado, declinou, declinou}));
    // Nobody covered: the first place goes into negotiation.
    QCOMPARE(lances(f).last(), QStringLiteral("r1 f1 100 AH N"));
    QCOMPARE(botaoEncerrar(t), QStringLiteral("&Habilitar"));
  }

  // From the proposals to the award, with the execution term typed in its dialog.
  void closingToTheAward() {
    TestFixture f;
    propostas(f, {100, 110});
    Roteiro r(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    declinam(t, 1);
    // After one decline, Alt+C moves the button straight to "&Habilitar" and shows "Inabilitar".
    atalho(t, 'c');
    QCOMPARE(botaoEncerrar(t), QStringLiteral("&Habilitar"));
    QVERIFY(!filho<QPushButton>(t, "btnInabilitar")->isHidden());
    atalho(t, 'h');
    QCOMPARE(botaoEncerrar(t), QStringLiteral("V&encedor"));
    QStringList visto;
    r.depois([&](QDialog& d) {
      // Accepting with nothing chosen shows "Selecione uma opção!" and leaves the dialog open.
      // Alt+D fills the description, whose first line is VENCEDOR, and Alt+A then accepts.
      visto << texto(d, "lblVencedor") << texto(d, "lblLance") << focado(d)
            << QString::number(filho<QRadioButton>(d, "rbFracassado")->isEnabled());
      alt(d, 'a');  // nothing chosen
      visto << QString::number(d.isVisible()) << f.prompt.last();
      alt(d, 'd');
      visto << filho<QPlainTextEdit>(d, "memDescricao")->toPlainText().section('\n', 0, 0);
      alt(d, 'a');
      return d.result();
    });
    r.depois([&](QDialog& d) {
      // The term dialog opens on edtPrazo for ITEM 1; a typed 0 shows as 1. 45 is then typed and
      // Alt+M chosen before Alt+C closes, which stores 45 Meses.
      visto << focado(d) << texto(d, "lblNomeBasico");
      digita(d, "0");
      visto << filho<QLineEdit>(d, "edtPrazo")->text();
      redigita(d, "45");
      alt(d, 'm');
      alt(d, 'c');
      return d.result();
    });
    passa();
    atalho(t, 'e');
    QCOMPARE(visto,
             (QStringList{"Vencedor: FORNECEDOR 1", "R$ 100,000000", "rbAdjudicado", "0", "1",
                          "Selecione uma opção!", "VENCEDOR", "edtPrazo", "ITEM 1", "1"}));
    // The award lands on supplier 1's round-1 bid with its term, and the item and session both
    // become 'AD'.
    QCOMPARE(scalar(f,
                    "SELECT SITUACAOLANCE || ' ' || PRAZOEXECUCAO || ' ' || "
                    "UNIDADEPRAZOEXECUCAO FROM PREGAOLANCE WHERE CODIGORODADA = 1 AND "
                    "CODIGOFORNECEDOR = 1")
                 .toString(),
             QStringLiteral("AD 45 Meses"));
    QCOMPARE(scalar(f, "SELECT SITUACAOITEM FROM PREGAOITEM").toString(), QStringLiteral("AD"));
    QCOMPARE(scalar(f, "SELECT SITUACAOSESSAO FROM PREGAOSESSAO").toString(), QStringLiteral("AD"));
    // Once the item is awarded, the closing button is hidden and the session's situation label is
    // shown.
    QVERIFY(filho<QPushButton>(t, "btnEncerrar")->isHidden());
    QVERIFY(!filho<QLabel>(t, "lblSituacaoSessao")->isHidden());
  }

  // Round 1: 2 declines; round 2: 3 declines; 1 is disqualified, 3 comes back.
  void disqualificationAtTheKeyboard() {
    TestFixture f;
    propostas(f, {100, 110, 120});
    Roteiro r(f.dm());
    TdlgPregaoLance t(f.dm(), LeSessaoDeLances(f.dm(), 1, 1, 1, 1));
    abre(t);
    auto* valor = filho<QLineEdit>(t, "edtValor");
    // Each bid types the value into edtValor and confirms with Return, after passa.
    const auto lanca = [&](const QString& v) {
      passa();
      valor->setFocus();
      redigita(t, v);
      QTest::keyClick(valor, Qt::Key_Return);
    };
    lanca("99");
    passa();
    atalho(t, 'd');
    lanca("98");
    passa();
    atalho(t, 'd');
    passa();
    atalho(t, 'c');
    QString observacao;
    r.depois([&](QDialog& d) {
      // The disqualification dialog names the supplier, and the remark is typed before Alt+S.
      observacao = texto(d, "lblFornecedor");
      digita(d, "DOCUMENTOS VENCIDOS");
      alt(d, 's');
      return d.result();
    });
    passa();
    atalho(t, 'b');
    QCOMPARE(observacao, QStringLiteral("FORNECEDOR 1"));
    // Disqualifying supplier 1 stores it as IN in round 3. It also turns supplier 3's round-2
    // decline back into LV and carries 99 into round 3.
    QCOMPARE(lances(f).mid(3),
             (QStringList{"r1 f3 99 LV N", "r1 f2 110 PL N", "r1 f1 98 LV N", "r2 f3 99 LV N",
                          "r2 f1 98 AH N", "r3 f1 98 IN N", "r3 f3 99 LV N"}));
    QCOMPARE(scalar(f, "SELECT OBSERVACAO FROM PREGAOLANCE WHERE SITUACAOLANCE = 'IN'").toString(),
             QStringLiteral("DOCUMENTOS VENCIDOS"));
    QCOMPARE(botaoEncerrar(t), QStringLiteral("1º &Colocado"));
    QCOMPARE(r.chamados.last(), QStringLiteral("FORNECEDOR 3"));
    QCOMPARE(focoDaTela(t), QStringLiteral("edtValor"));

    // "Inaceitável" for 3: 2, the decliner of round 1, comes back.
    r.depois([](QDialog& d) {
      alt(d, 's');
      return d.result();
    });
    passa();
    atalho(t, 'i');
    QVERIFY(lances(f).contains("r1 f2 110 LV S"));  // and called for the tie
    QVERIFY(lances(f).last().endsWith("PI N"));
    // The tie call now goes to supplier 2.
    QCOMPARE(r.chamados.last(), QStringLiteral("FORNECEDOR 2"));
    QCOMPARE(botaoEncerrar(t), QStringLiteral("1º &Colocado"));

    // "Voltar" twice: the unacceptable price with the call it started, then the
    // disqualification with its remark; the first place's call marker comes back.
    atalho(t, 'o');
    QCOMPARE(lances(f).mid(3).last(), QStringLiteral("r3 f3 99 LV N"));
    QVERIFY(lances(f).contains("r1 f2 110 PL N"));
    atalho(t, 'o');
    // After the second Voltar, supplier 1 is first place again with its round-1 marker S, and
    // supplier 3's round-2 row is PL again.
    QCOMPARE(lances(f).mid(3), (QStringList{"r1 f3 99 LV N", "r1 f2 110 PL N", "r1 f1 98 LV S",
                                            "r2 f3 99 PL N", "r2 f1 98 AH N"}));
    QCOMPARE(botaoEncerrar(t), QStringLiteral("&Habilitar"));
    QCOMPARE(focoDaTela(t), QStringLiteral("edtValor"));
  }
};

QTEST_MAIN(TestTelaEncerramento)
#include "tst_telaencerramento.moc"
