/*
 * Drives the bidding engine MotorLances through its turns and checks the results. Each case seeds
 * suppliers with proposals and calls MontaRodadas to build the rounds. It then uses lance, declina
 * and volta, checking the supplier on turn, the round, the best value and the PREGAOLANCE rows
 * written. Refusals are caught with recusa and compared by message text. The clock is fixed per
 * case and moved forward between bids where the stored times matter.
 */
#include <QTest>

#include "LancesSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "sessao/MotorLances.h"

using namespace PregaoSeed;
using LancesSeed::recusa;

namespace {
// Suppliers 1..n with proposals at the given values, each with a representative unless listed
// in semRepresentante; one session "AN".
SessaoDeLances sessao(TestFixture& f, const QList<double>& valores, int tipo = 1,
                      const QList<int>& semRepresentante = {}) {
  // tipo 2 is the discount case, where a higher value is the better offer.
  return LancesSeed::propostas(f, valores, tipo, {}, semRepresentante);
}

// Counts bids of session 1; filtro is appended as given, so it must start with AND.
int bids(TestFixture& f, const QString& filtro = QString()) {
  return scalar(f,
                QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE WHERE CODIGOSESSAO = 1 ") + filtro)
      .toInt();
}
}  // namespace

class TestMotorLances : public QObject {
  Q_OBJECT

 private slots:
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(10, 0))); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  void turnOrderAndNewRound() {
    TestFixture f;
    MotorLances m(f.dm(), sessao(f, {100, 110, 120}));
    QList<int> avisos;
    m.avisaRodada = [&](int r) { avisos << r; };
    m.MontaRodadas();
    QCOMPARE(m.melhor(), 100.0);
    QCOMPARE(m.atual()->fornecedor, 3);  // the worst offer bids first
    QCOMPARE(m.rodada(), 1);
    QCOMPARE(m.lances().first().razaoSocial, QStringLiteral("Propostas Escritas"));
    QCOMPARE(m.lances().last().razaoSocial, QStringLiteral("1a. Rodada de lances"));
    QCOMPARE(bids(f), 0);

    // The first bid stores round 0 with it.
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(10, 1)));
    // The first bid writes the three round-0 proposals together with itself, hence 4 rows.
    QVERIFY(m.lance(99, true));
    QCOMPARE(bids(f), 4);
    QCOMPARE(m.atual()->fornecedor, 2);
    QCOMPARE(m.rodada(), 1);
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(10, 2)));
    QVERIFY(m.lance(98, true));
    QCOMPARE(m.atual()->fornecedor, 1);
    // No alert yet, since round 2 only opens after supplier 1 has bid.
    QVERIFY(avisos.isEmpty());
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(10, 3)));
    QVERIFY(m.lance(97, true));
    // Everyone has a round-1 bid: round 2 opens with its alert, the worst offer first.
    QCOMPARE(m.rodada(), 2);
    QCOMPARE(avisos, QList<int>{2});
    QCOMPARE(m.atual()->fornecedor, 3);
    QCOMPARE(m.melhor(), 97.0);
    QCOMPARE(m.lances().last().razaoSocial, QStringLiteral("2a. Rodada de lances"));

    // "Voltar" on a list ending in a heading removes the heading and the bid before it.
    m.volta();
    // Five rows remain: the three round-0 rows plus the bids of suppliers 3 and 2, so supplier 1
    // is on turn again in round 1.
    QCOMPARE(bids(f), 5);
    QCOMPARE(m.rodada(), 1);
    QCOMPARE(m.atual()->fornecedor, 1);
  }

  void limitAndChecks() {
    TestFixture f;
    SessaoDeLances s = sessao(f, {100, 110, 120});
    s.reducaoMinima = 1;
    MotorLances m(f.dm(), s);
    m.MontaRodadas();
    // With best 100 and minimum reduction 1, the limit is 99, shown with three decimals and a
    // decimal comma.
    QCOMPARE(m.textoLimite(), QStringLiteral("99,000"));
    // With the flag false, 99.5 is refused for not reaching 99; with it true, 100 is refused for
    // not being below the best.
    QCOMPARE(recusa([&] { m.lance(99.5, false); }),
             QStringLiteral("O valor limite (99,000) não foi atingido!"));
    QCOMPARE(recusa([&] { m.lance(100, true); }),
             QStringLiteral("O valor do lance deve ser inferior ao melhor lance ou valor limite!"));
    QCOMPARE(recusa([&] { m.lance(0, false); }),
             QStringLiteral("O lance deve ser maior do que 0 (zero)!"));
    // 120 is above the best of 100 and is refused, with the best shown to six decimals.
    QCOMPARE(recusa([&] { m.lance(120, false); }),
             QStringLiteral("O valor do lance deve ser inferior a:\rR$ 100,000000"));
    QCOMPARE(bids(f), 0);
    // The limit itself is accepted, whatever the rounding of B − 1.
    QVERIFY(m.lance(99, false));
    QCOMPARE(bids(f, QStringLiteral("AND CODIGORODADA = 1 AND VALORLANCE = 99")), 1);

    // A cancelled confirmation stores nothing.
    m.confirmaLance = [](const LinhaLance&) { return false; };
    QVERIFY(!m.lance(95, true));
    QCOMPARE(bids(f), 4);
  }

  void withoutMinimumReductionAndDiscounts() {
    TestFixture f;
    MotorLances m(f.dm(), sessao(f, {10, 12, 15}, 2));
    m.MontaRodadas();
    // For discounts the best is the highest value, 15. With no minimum reduction there is no
    // limit, so a bid with the flag false is refused with "<< não existe >>".
    QCOMPARE(m.melhor(), 15.0);
    QCOMPARE(m.atual()->fornecedor, 1);  // the lowest discount is the worst offer
    QCOMPARE(m.textoLimite(), QStringLiteral("<< não existe >>"));
    QCOMPARE(recusa([&] { m.lance(14, false); }),
             QStringLiteral("O valor limite (<< não existe >>) não foi atingido!"));
    // 100 % or more is refused on the bid button too.
    QCOMPARE(recusa([&] { m.lance(100, false); }),
             QStringLiteral("O valor de desconto não pode ser igual ou superior a 100 %!"));
    QCOMPARE(
        recusa([&] { m.lance(15, true); }),
        QStringLiteral("O valor do lance deve ser superior ao melhor desconto ou valor limite!"));
    // 16 is above 15 with the flag true and becomes the new best.
    QVERIFY(m.lance(16, true));
    QCOMPARE(m.melhor(), 16.0);
  }

  void supplierWithoutRepresentativeOnlyDeclines() {
    TestFixture f;
    MotorLances m(f.dm(), sessao(f, {100, 130}, 1, {2}));
    m.MontaRodadas();
    // Supplier 2 has no representative, so its entry is 'SR' and lance is refused. Declining
    // stores its proposal value 130 as 'PL' and removes it from the supplier list.
    QCOMPARE(m.atual()->fornecedor, 2);
    QCOMPARE(m.atual()->situacao, QStringLiteral("SR"));
    QVERIFY(recusa([&] {
              m.lance(90, false);
            }).startsWith(QStringLiteral("O Fornecedor não pode mais lançar valores!")));
    QVERIFY(m.declina());
    QCOMPARE(bids(f, QStringLiteral("AND SITUACAOLANCE = 'PL' AND VALORLANCE = 130")), 1);
    QCOMPARE(m.fornecedores().size(), 1);
    QCOMPARE(m.atual()->fornecedor, 1);
  }

  void roundZeroFollowsProposalsUntilTheFirstBid() {
    TestFixture f;
    MotorLances m(f.dm(), sessao(f, {100, 110}));
    m.MontaRodadas();
    // Before any bid, MontaRodadas rereads the proposals: supplier 2 at 90 becomes the best, which
    // puts supplier 1 on turn as the worst offer.
    f.db().exec(
        QStringLiteral("UPDATE PREGAOPROPOSTA SET VALORPROPOSTA = 90 WHERE CODIGOFORNECEDOR = 2"));
    m.MontaRodadas();
    QCOMPARE(m.melhor(), 90.0);
    QCOMPARE(m.atual()->fornecedor, 1);
  }

  void bidsJoinAnOpenTransaction() {
    TestFixture f;
    MotorLances m(f.dm(), sessao(f, {100, 110}));
    m.MontaRodadas();
    // The caller opens the transaction; once it commits, the two round-0 rows and the bid are all
    // there.
    f.db().begin();
    QVERIFY(m.lance(95, true));
    f.db().commit();
    QCOMPARE(bids(f), 3);
  }

  void freeBidding() {
    TestFixture f;
    SessaoDeLances s = sessao(f, {100, 110, 120});
    s.lanceLivre = true;
    MotorLances m(f.dm(), s);
    m.MontaRodadas();
    QCOMPARE(m.atual()->fornecedor, 3);
    // Equal to one's own last offer is accepted with several suppliers; worse is not.
    QCOMPARE(recusa([&] { m.lance(121, false); }),
             QStringLiteral("O valor é SUPERIOR ao seu último lance!"));
    QVERIFY(m.lance(120, false));
    QCOMPARE(m.atual()->fornecedor, 2);
    // Declining the best offer asks first.
    QVERIFY(m.lance(100, false));
    QCOMPARE(m.atual()->fornecedor, 1);
    // Answering no to that question makes declina return false.
    f.prompt.answerConfirm(false);
    QVERIFY(!m.declina());
    QVERIFY(
        f.prompt.last().startsWith(QStringLiteral("O lance do fornecedor tem a melhor oferta.")));
  }
};

QTEST_MAIN(TestMotorLances)
#include "tst_motorlances.moc"
