// The end of the bidding without a screen: the small-business deemed tie and its covering bid,
// the closing button's roles, "Inaceitável", "Inabilitar", "Voltar" over them and the closing
// of the item, on a real database with a fixed clock.
#include <QFile>
#include <QTest>

#include "LancesSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "sessao/EncerramentoLances.h"

using namespace PregaoSeed;
using namespace LancesSeed;

namespace {

// The suppliers declined in turn, worst offer first, until one is left.
void declinamAteUm(MotorLances& m) {
  while (m.fornecedores().size() > 1) {
    passa();
    QVERIFY(m.declina());
  }
}
}  // namespace

class TestEncerramentoLances : public QObject {
  Q_OBJECT

 private slots:
  void init() { acertaRelogio(); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  void bandOfTheSmallBusinesses_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("v");
    QTest::addColumn<bool>("dentro");
    QTest::newRow("price within") << 1 << 104.0 << 100.0 << true;
    QTest::newRow("price on the edge") << 1 << 105.0 << 100.0 << true;
    QTest::newRow("price outside") << 1 << 106.0 << 100.0 << false;
    QTest::newRow("discount within") << 2 << 19.5 << 20.0 << true;
    QTest::newRow("discount on the edge") << 2 << 19.0 << 20.0 << true;
    QTest::newRow("discount outside") << 2 << 18.0 << 20.0 << false;
  }
  void bandOfTheSmallBusinesses() {
    QFETCH(int, tipo);
    QFETCH(double, x);
    QFETCH(double, v);
    QFETCH(bool, dentro);
    QCOMPARE(DentroLimiteMEEPP(tipo, x, v, 5), dentro);
  }

  // First place 100 (not ME/EPP); small businesses declined at 104 and 106; band 5 %.
  void smallBusinessCoversAndVoltarTakesItAllBack() {
    TestFixture f;
    MotorLances m(f.dm(), propostas(f, {100, 104, 106}, 1, {2, 3}));
    m.MontaRodadas();
    declinamAteUm(m);
    const QStringList antes = lances(f);
    EncerramentoLances e(m);
    QCOMPARE(e.papel(), EncerramentoLances::Papel::PrimeiroColocado);
    QList<QStringList> listas;
    QStringList chamados;
    e.exibeMEEPP = [&](const QList<CandidatoMEEPP>& l) {
      QStringList nomes;
      for (const CandidatoMEEPP& c : l)
        nomes << c.razaoSocial + " " + QString::number(c.melhorLance);
      listas << nomes;
      return true;
    };
    e.chamaMEEPP = [&](const CandidatoMEEPP& c) {
      chamados << c.razaoSocial;
      // Not below the first place's offer, then a cover at 99.
      [&] {
        QCOMPARE(recusa([&] { e.cobre(c, 100); }),
                 QStringLiteral("O lance do fornecedor: \rFORNECEDOR 2\rdeve ser INFERIOR ao "
                                "melhor lance do item do pregão!"));
        QCOMPARE(recusa([&] { e.cobre(c, 0); }),
                 QStringLiteral("O lance deve ser superior a 0 (ZERO)!"));
      }();
      f.prompt.answerConfirm(true);
      passa();
      return e.cobre(c, 99);
    };
    e.encerra();
    QCOMPARE(listas, QList<QStringList>{{"FORNECEDOR 2 104"}});
    QCOMPARE(chamados, QStringList{"FORNECEDOR 2"});
    QCOMPARE(f.prompt.last(),
             QStringLiteral("O lance do fornecedor: \rFORNECEDOR 2\rno valor de: 99,000000\rirá "
                            "cobrir a oferta no 1º colocado:\rFORNECEDOR 1\rno valor de: "
                            "100,000000\rContinuar?"));
    QCOMPARE(lances(f),
             (QStringList{"r0 f1 100 LV S", "r0 f2 104 LV N", "r0 f3 106 LV N", "r1 f3 106 PL N",
                          "r1 f2 104 LV N", "r1 f1 100 PL", "r2 f2 99 AH"}));
    // The small business negotiates: the closing button qualifies it.
    QCOMPARE(m.fornecedores().size(), 1);
    QCOMPARE(m.atual()->fornecedor, 2);
    QCOMPARE(e.papel(), EncerramentoLances::Papel::Habilitar);

    // "Voltar" takes back the whole step, also from an engine made anew (a restart).
    MotorLances outro(f.dm(), m.sessao());
    outro.MontaRodadas();
    outro.volta();
    QCOMPARE(lances(f), antes);
    QCOMPARE(outro.atual()->fornecedor, 1);
    // The call can be made again.
    EncerramentoLances e2(outro);
    int chamadas = 0;
    e2.chamaMEEPP = [&](const CandidatoMEEPP&) { return ++chamadas, false; };
    e2.encerra();
    QCOMPARE(chamadas, 1);
    QCOMPARE(lances(f).last(), QStringLiteral("r1 f1 100 AH N"));
    // The call stays marked on the first place's bid.
    QCOMPARE(lances(f).first(), QStringLiteral("r0 f1 100 LV S"));
  }

  void discountCoverMustBeAboveAndBelowOneHundred() {
    TestFixture f;
    MotorLances m(f.dm(), propostas(f, {20, 19.5, 18}, 2, {2, 3}));
    m.MontaRodadas();
    declinamAteUm(m);
    EncerramentoLances e(m);
    QStringList listados;
    e.exibeMEEPP = [&](const QList<CandidatoMEEPP>& l) {
      for (const CandidatoMEEPP& c : l) listados << c.razaoSocial;
      return true;
    };
    QStringList recusas;
    e.chamaMEEPP = [&](const CandidatoMEEPP& c) {
      recusas << recusa([&] { e.cobre(c, 20); }) << recusa([&] { e.cobre(c, 100); });
      f.prompt.answerConfirm(true);
      return e.cobre(c, 20.5);
    };
    e.encerra();
    QCOMPARE(listados, QStringList{"FORNECEDOR 2"});
    QCOMPARE(recusas, (QStringList{"O lance do fornecedor: \rFORNECEDOR 2\rdeve ser SUPERIOR ao "
                                   "melhor lance do item do pregão!",
                                   "O valor de desconto não pode ser igual ou superior a 100 %!"}));
    QVERIFY(lances(f).contains("r2 f2 20.5 AH"));
  }

  void noCallWhenNotApplicable_data() {
    QTest::addColumn<QList<int>>("meepp");
    QTest::addColumn<bool>("cancela");
    QTest::addColumn<QString>("marca");
    QTest::newRow("first place is a small business") << QList<int>{1, 2} << false << "N";
    QTest::newRow("cancelled at the list") << QList<int>{2} << true << "N";
  }
  void noCallWhenNotApplicable() {
    QFETCH(QList<int>, meepp);
    QFETCH(bool, cancela);
    QFETCH(QString, marca);
    TestFixture f;
    MotorLances m(f.dm(), propostas(f, {100, 103}, 1, meepp));
    m.MontaRodadas();
    declinamAteUm(m);
    EncerramentoLances e(m);
    int chamadas = 0;
    e.exibeMEEPP = [&](const QList<CandidatoMEEPP>&) { return !cancela; };
    e.chamaMEEPP = [&](const CandidatoMEEPP&) { return ++chamadas, false; };
    passa();
    e.encerra();
    QCOMPARE(chamadas, 0);
    QCOMPARE(lances(f).first(), QStringLiteral("r0 f1 100 LV ") + marca);
    // Cancelled at the list: the first place stays first placed, not negotiating.
    QCOMPARE(lances(f).last().endsWith("AH N"), !cancela);
  }

  // X (1) first at 98; A (2, a small business) declined in round 1, B (3) in round 2.
  void disqualificationBringsBackTheLastDecliner() {
    TestFixture f;
    MotorLances m(f.dm(), propostas(f, {100, 110, 120}, 1, {2}));
    m.MontaRodadas();
    passa();
    QVERIFY(m.lance(99, true));  // B
    passa();
    QVERIFY(m.declina());  // A, round 1
    passa();
    QVERIFY(m.lance(98, true));  // X
    passa();
    QVERIFY(m.declina());  // B, round 2
    EncerramentoLances e(m);
    int chamadas = 0;
    e.chamaMEEPP = [&](const CandidatoMEEPP&) { return ++chamadas, false; };
    passa();
    e.encerra();  // 1º Colocado: the call is made (marked), nobody within the band
    QCOMPARE(chamadas, 0);
    QCOMPARE(e.papel(), EncerramentoLances::Papel::Habilitar);
    passa();
    e.encerra();  // Habilitar
    QCOMPARE(e.papel(), EncerramentoLances::Papel::Vencedor);
    const QStringList antes = lances(f);
    QCOMPARE(antes.filter(" S").size(), 1);

    // A cancelled disqualification changes nothing.
    m.confirmaLance = [](const LinhaLance&) { return false; };
    QVERIFY(!e.inabilita());
    QCOMPARE(lances(f), antes);

    m.confirmaLance = nullptr;
    QStringList observados;
    e.observacao = [&](const LinhaLance& l) { observados << l.situacao; };
    passa();
    QVERIFY(e.inabilita());
    QCOMPARE(observados, QStringList{"IN"});
    QCOMPARE(lances(f),
             (QStringList{"r0 f1 100 LV N", "r0 f2 110 LV N", "r0 f3 120 LV N", "r1 f3 99 LV N",
                          "r1 f2 110 PL N", "r1 f1 98 LV N", "r2 f3 99 LV N", "r2 f1 98 HB N",
                          "r3 f1 98 IN N", "r3 f3 99 LV N"}));
    QCOMPARE(m.atual()->fornecedor, 3);
    QCOMPARE(e.papel(), EncerramentoLances::Papel::PrimeiroColocado);

    // "Voltar": the marker, the brought-back decline and both new rows as they were.
    m.volta();
    QCOMPARE(lances(f), antes);
    // "Voltar" after "Habilitar" takes back the mark only.
    m.volta();
    QCOMPARE(lances(f).last(), QStringLiteral("r2 f1 98 AH N"));
  }

  void negotiatedBidsStayWhenTheQualificationIsUndone() {
    TestFixture f;
    MotorLances m(f.dm(), propostas(f, {100, 110}));
    m.MontaRodadas();
    declinamAteUm(m);
    EncerramentoLances e(m);
    passa();
    e.encerra();
    passa();
    QVERIFY(m.lance(97, true));  // a negotiated bid
    passa();
    e.encerra();  // Habilitar
    passa();
    e.encerra();  // Vencedor, then the item closing (no dialog here)
    QCOMPARE(lances(f).mid(3), (QStringList{"r1 f1 100 VC N", "r2 f1 97 VC N"}));
    m.volta();
    QCOMPARE(lances(f).mid(3), (QStringList{"r1 f1 100 HB N", "r2 f1 97 HB N"}));
    m.volta();
    QCOMPARE(lances(f).mid(3), (QStringList{"r1 f1 100 AH N", "r2 f1 97 AH N"}));
    // Without its record (made on another computer) the qualification is not half undone.
    e.encerra();
    QFile::remove(DesfazLances(f.dm(), m.sessao()).arquivo());
    QVERIFY(recusa([&] { m.volta(); }).startsWith("O último passo (Habilitado) não pode ser"));
    QCOMPARE(lances(f).mid(3), (QStringList{"r1 f1 100 HB N", "r2 f1 97 HB N"}));
  }

  // X (1) 100, Y (2) 101, A (3, small business) 103: A then Y decline.
  void unacceptablePriceBringsBackAndCallsTheTie_data() {
    QTest::addColumn<bool>("lc123");
    QTest::newRow("LC 123/06 applied") << true;
    QTest::newRow("LC 123/06 off") << false;
  }
  void unacceptablePriceBringsBackAndCallsTheTie() {
    QFETCH(bool, lc123);
    TestFixture f;
    f.dm().config.LC12306 = lc123;
    MotorLances m(f.dm(), propostas(f, {100, 101, 103}, 1, {3}));
    m.MontaRodadas();
    declinamAteUm(m);
    EncerramentoLances e(m);
    QStringList chamados;
    e.exibeMEEPP = [&](const QList<CandidatoMEEPP>&) { return true; };
    e.chamaMEEPP = [&](const CandidatoMEEPP& c) { return chamados << c.razaoSocial, false; };
    QStringList observados;
    e.observacao = [&](const LinhaLance& l) { observados << l.situacao; };
    passa();
    QVERIFY(e.inaceitavel());
    QCOMPARE(observados, QStringList{"PI"});
    QCOMPARE(m.atual()->fornecedor, 2);
    QCOMPARE(chamados, lc123 ? QStringList{"FORNECEDOR 3"} : QStringList{});
    QVERIFY(lances(f).contains(lc123 ? "r1 f2 101 LV S" : "r1 f2 101 LV N"));
    // The supplier brought back is first placed anew (the last bid of the session is the "PI").
    QCOMPARE(e.papel(), EncerramentoLances::Papel::PrimeiroColocado);
    // "Voltar" takes back the unacceptable price with the call it started.
    const int antes = int(lances(f).size());
    m.volta();
    QCOMPARE(lances(f).size(), antes - 1);
    QVERIFY(lances(f).contains("r1 f2 101 PL N"));
    QCOMPARE(m.fornecedores().size(), 1);
    QCOMPARE(m.atual()->fornecedor, 1);
  }

  // A failing write undoes the whole step, even when a transaction was already open.
  void coverIsAllOrNothing() {
    TestFixture f;
    MotorLances m(f.dm(), propostas(f, {100, 104}, 1, {2}));
    m.MontaRodadas();
    declinamAteUm(m);
    f.db().exec("CREATE EXCEPTION E_TESTE 'recusado'");
    f.db().exec(
        "CREATE TRIGGER T_TESTE FOR PREGAOLANCE BEFORE INSERT AS BEGIN "
        "IF (NEW.SITUACAOLANCE = 'AH' AND NEW.VALORLANCE = 99) THEN EXCEPTION E_TESTE; END");
    EncerramentoLances e(m);
    bool abortou = false;
    e.chamaMEEPP = [&](const CandidatoMEEPP& c) {
      f.prompt.answerConfirm(true);
      try {
        e.cobre(c, 99);
      } catch (const Abort&) {
        abortou = true;
      }
      f.prompt.answerConfirm(true);
      return e.cobre(c, 98);
    };
    passa();
    f.db().begin();
    e.encerra();
    f.db().commit();
    QVERIFY(abortou);
    QVERIFY(f.prompt.saw("Impossível gravar lance!"));
    QCOMPARE(lances(f), (QStringList{"r0 f1 100 LV S", "r0 f2 104 LV N", "r1 f2 104 LV N",
                                     "r1 f1 100 PL", "r2 f2 98 AH"}));
  }

  // From the proposals to the award with its execution term.
  void itemRunsToTheAward() {
    TestFixture f;
    MotorLances m(f.dm(), propostas(f, {100, 110, 120}));
    m.MontaRodadas();
    passa();
    QVERIFY(m.lance(99, true));
    declinamAteUm(m);
    EncerramentoLances e(m);
    int dialogos = 0;
    e.encerraItem = [&] { return ++dialogos, false; };
    e.encerra();  // 1º Colocado
    e.encerra();  // Habilitar
    e.encerra();  // Vencedor: at once the closing dialog
    QCOMPARE(dialogos, 1);
    QCOMPARE(e.papel(), EncerramentoLances::Papel::EncerrarItem);
    QVERIFY(e.vencedor());
    QCOMPARE(e.vencedor()->fornecedor, 3);
    // The award needs its execution term; nothing is written without it.
    QCOMPARE(recusa([&] { e.EncerraItem("AD", 0, "Dias"); }),
             QStringLiteral("É necessário informar o prazo de execução!"));
    QCOMPARE(recusa([&] { e.EncerraItem("", 0, ""); }), QStringLiteral("Selecione uma opção!"));
    passa();
    e.EncerraItem("AD", 30, "Dias");
    QCOMPARE(lances(f).mid(3),
             (QStringList{"r1 f3 99 LV S", "r1 f2 110 PL N", "r1 f1 100 PL N", "r2 f3 99 AD N"}));
    QCOMPARE(scalar(f,
                    "SELECT PRAZOEXECUCAO || ' ' || UNIDADEPRAZOEXECUCAO FROM PREGAOLANCE "
                    "WHERE SITUACAOLANCE = 'AD'")
                 .toString(),
             QStringLiteral("30 Dias"));
    QCOMPARE(scalar(f, "SELECT SITUACAOITEM FROM PREGAOITEM").toString(), QStringLiteral("AD"));
    QCOMPARE(scalar(f, "SELECT SITUACAOSESSAO || ' ' || HORAFIM FROM PREGAOSESSAO").toString(),
             QStringLiteral("AD 10:05:00.0000"));
  }

  // The winner excludes a supplier disqualified earlier; a failed item marks its last bid.
  void winnerAndFailedItem() {
    TestFixture f;
    MotorLances m(f.dm(), propostas(f, {100, 110}));
    m.MontaRodadas();
    declinamAteUm(m);
    EncerramentoLances e(m);
    passa();
    QVERIFY(e.inaceitavel());
    QCOMPARE(m.fornecedores().size(), 1);  // the decliner of round 1 is back
    passa();
    QVERIFY(e.inaceitavel());  // nobody else declined: nobody comes back
    QVERIFY(m.fornecedores().isEmpty());
    QVERIFY(!e.vencedor());
    QCOMPARE(e.linhaDoEncerramento()->situacao, QStringLiteral("PI"));
    passa();
    e.EncerraItem("FR", 0, QString());
    QCOMPARE(lances(f).last(), QStringLiteral("r2 f2 110 FR N"));
    QCOMPARE(scalar(f, "SELECT SITUACAOITEM FROM PREGAOITEM").toString(), QStringLiteral("FR"));
    QCOMPARE(scalar(f, "SELECT SITUACAOSESSAO FROM PREGAOSESSAO").toString(), QStringLiteral("FR"));
  }
};

QTEST_MAIN(TestEncerramentoLances)
#include "tst_encerramentolances.moc"
