/*
 * Tests the proposal stage: the arithmetic helpers, then CarregaPropostas creating one row per
 * credentialed supplier, then ClassificaPropostas. Classification sets each proposal's situation
 * from the best value, the 10% band, the rule of three, the item's price bounds and the
 * auctioneer's own choices. Helpers seed one pregão with item 1 of quantity 5, credential
 * suppliers, and write values and situations straight into PREGAOPROPOSTA; situacoes reads them
 * back in supplier order. ClassificaPropostas returns the answer to the question about going to
 * bidding, so answers are given before it asks. The situation codes seen are 99 for no value, 1
 * classified, 2 classified by the rule of three, 3 classified by the auctioneer, 4 out of the
 * band, 5 below the minimum and 6 above the final price.
 */
#include <QTest>

#include "../pregao/PregaoSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "sessao/Propostas.h"

using namespace PregaoSeed;

namespace {
// Credentials the supplier for pregão 1 as credentialed and represented, with representative 0
// unless one is given.
void credencia(TestFixture& f, int fornecedor, int representante = 0) {
  f.db().exec(QStringLiteral("INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, "
                             "CODIGOFORNECEDOR, CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO) "
                             "VALUES (1, 1, :F, :R, 'S', 'S')"),
              {{QStringLiteral("F"), fornecedor}, {QStringLiteral("R"), representante}});
}

// A pregão with one item and n credentialed suppliers whose rows the load created.
ItemDaProposta item(TestFixture& f, int fornecedores, int tipo = 1) {
  addBasics(f, fornecedores);
  addPregao(f, 1, 1);
  addItem(f, 1, 1, 1, QStringLiteral("AN"), 5);
  for (int i = 1; i <= fornecedores; ++i) credencia(f, i);
  ItemDaProposta it;
  it.orgao = 1;
  it.pregao = 1;
  it.item = 1;
  it.tipoCotacao = tipo;
  it.quantidade = 5;
  // Loading happens before returning, so each case starts with one row per supplier at situation
  // 99 and value 0.
  CarregaPropostas(f.dm(), it);
  return it;
}

// The default situation 99 leaves the value to be judged by the classification; another value
// presets it, for example 3 for the auctioneer's choice.
void valor(TestFixture& f, int fornecedor, double v, int situacao = 99) {
  f.db().exec(QStringLiteral("UPDATE PREGAOPROPOSTA SET VALORPROPOSTA = :V, SITUACAOPROPOSTA = :S "
                             "WHERE CODIGOFORNECEDOR = :F"),
              {{QStringLiteral("V"), v},
               {QStringLiteral("S"), situacao},
               {QStringLiteral("F"), fornecedor}});
}

// Reads one supplier's proposal situation; the tests keep one proposal per supplier, so the scalar
// is unambiguous.
int situacao(TestFixture& f, int fornecedor) {
  return scalar(f,
                QStringLiteral("SELECT SITUACAOPROPOSTA FROM PREGAOPROPOSTA WHERE "
                               "CODIGOFORNECEDOR = :F"),
                {{QStringLiteral("F"), fornecedor}})
      .toInt();
}

QString observacao(TestFixture& f, int fornecedor) {
  return scalar(f,
                QStringLiteral("SELECT OBSERVACAO FROM PREGAOPROPOSTA WHERE CODIGOFORNECEDOR = :F"),
                {{QStringLiteral("F"), fornecedor}})
      .toString();
}

QList<int> situacoes(TestFixture& f, int n) {
  QList<int> r;
  for (int i = 1; i <= n; ++i) r << situacao(f, i);
  return r;
}
}  // namespace

class TestPropostas : public QObject {
  Q_OBJECT

 private slots:
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(14, 0, 5))); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  void arithmetic() {
    // CalculaVariacao gives how much worse a value is than the reference in percent, or 0 when it
    // is better. Price 110 over 100 gives 10, discount 18 under 20 gives 10, and a reference of 0
    // gives 0.
    QCOMPARE(CalculaVariacao(1, 110, 100), 10.0);
    QCOMPARE(CalculaVariacao(1, 90, 100), 0.0);
    QCOMPARE(CalculaVariacao(2, 18, 20), 10.0);  // a lower discount is worse
    QCOMPARE(CalculaVariacao(2, 22, 20), 0.0);
    QCOMPARE(CalculaVariacao(1, 5, 0), 0.0);
    QCOMPARE(ArredondaValor(3, 0.0125), 0.012);  // an exact half rounds down
    // Three decimals: 1.23456 rounds up to 1.235, and 10.00999 rounds to 10.01.
    QCOMPARE(ArredondaValor(3, 1.23456), 1.235);
    QCOMPARE(ArredondaValor(3, 10), 10.0);
    QCOMPARE(ArredondaValor(3, 10.00999), 10.01);
    // The percentage is printed without needless decimals (10%) and with a decimal comma when it
    // has some (7,5%).
    QCOMPARE(TextoLimiteDeTres(10),
             QStringLiteral("Classificado devido a falta de participantes dentro do limite de 10% "
                            "sobre a proposta de melhor valor."));
    QVERIFY(TextoLimiteDeTres(7.5).contains(QStringLiteral(" de 7,5% sobre")));
    // Situation 7 has no name but still maps to image 3.
    QCOMPARE(SituacaoProposta::nome(5), QStringLiteral("Abaixo do valor mínimo"));
    QCOMPARE(SituacaoProposta::nome(7), QString());
    QCOMPARE(SituacaoProposta::imagem(7), 3);
  }

  void loadingCreatesOneRowPerCredential() {
    TestFixture f;
    const ItemDaProposta it = item(f, 2);
    // Both rows hold the defaults: situation 99, value 0, the item's quantity 5, cash payment, and
    // a validity 30 days after the fixed date 2026-03-10.
    QCOMPARE(scalar(f, QStringLiteral("SELECT COUNT(*) FROM PREGAOPROPOSTA WHERE "
                                      "SITUACAOPROPOSTA = 99 AND VALORPROPOSTA = 0 AND "
                                      "NRQUANTIDADE = 5 AND DSFORMAPAGAMENTO = 'A VISTA' AND "
                                      "DTVALIDADEPROPOSTA = '2026-04-09'"))
                 .toInt(),
             2);
    // The first load stamps the fixed current time, 14:00:05.
    QCOMPARE(scalar(f, QStringLiteral("SELECT HORAPROPOSTA FROM PREGAOPROPOSTA WHERE "
                                      "CODIGOFORNECEDOR = 2"))
                 .toTime(),
             QTime(14, 0, 5));
    // Later credentials get counted times; a changed representative is copied.
    f.db().exec(
        QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, "
                       "CNPJCPF) VALUES (5, 'ANA', '1')"));
    f.db().exec(
        QStringLiteral("UPDATE PREGAOFORNECEDOR SET CODIGOREPRESENTANTE = 5 WHERE "
                       "CODIGOFORNECEDOR = 1"));
    for (const char* sql : {"INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, "
                            "ATIVO) VALUES (8, 'A8', 'A8', 'S')",
                            "INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, "
                            "ATIVO) VALUES (9, 'A9', 'A9', 'S')"})
      f.db().exec(QLatin1String(sql));
    // Suppliers credentialed after the first load get counted times instead of the clock, 00:00:01
    // and then 00:00:02.
    credencia(f, 8);
    credencia(f, 9);
    // The second load also copies supplier 1's new representative 5 into its existing row.
    CarregaPropostas(f.dm(), it);
    QCOMPARE(scalar(f, QStringLiteral("SELECT HORAPROPOSTA FROM PREGAOPROPOSTA WHERE "
                                      "CODIGOFORNECEDOR = 8"))
                 .toTime(),
             QTime(0, 0, 1));
    QCOMPARE(scalar(f, QStringLiteral("SELECT HORAPROPOSTA FROM PREGAOPROPOSTA WHERE "
                                      "CODIGOFORNECEDOR = 9"))
                 .toTime(),
             QTime(0, 0, 2));
    QCOMPARE(scalar(f, QStringLiteral("SELECT CODIGOREPRESENTANTE FROM PREGAOPROPOSTA WHERE "
                                      "CODIGOFORNECEDOR = 1"))
                 .toInt(),
             5);
  }

  void limitBoundary() {
    TestFixture f;
    // With SUPLENTE off, 110 is exactly 10% above 100 and stays classified, while 110.01 falls to
    // 4. Every value is filled, so the bidding question is asked, and the no answer makes the call
    // return false.
    f.dm().config.SUPLENTE = false;
    const ItemDaProposta it = item(f, 3);
    valor(f, 1, 100);
    valor(f, 2, 110);
    valor(f, 3, 110.01);
    f.prompt.answerConfirm(false);
    QVERIFY(!ClassificaPropostas(f.dm(), it));
    QCOMPARE(situacoes(f, 3), (QList<int>{1, 1, 4}));
    QCOMPARE(
        f.prompt.last(),
        QStringLiteral("Não existem mais propostas sem valor, deseja ir para a fase de lances?"));
  }

  void limitOfThree() {
    TestFixture f;
    const ItemDaProposta it = item(f, 4);
    // Only 100 is within 10%, so the rule of three classifies 200 and 300 as 2. Their remark gets
    // the limit sentence, after a newline when a remark already exists. Supplier 4 has no value
    // yet, so nothing is asked.
    valor(f, 1, 100);
    valor(f, 2, 200);
    valor(f, 3, 300);
    f.db().exec(
        QStringLiteral("UPDATE PREGAOPROPOSTA SET OBSERVACAO = 'Entrega em 5 dias' WHERE "
                       "CODIGOFORNECEDOR = 3"));
    // Supplier 4 without a value yet: no question about the bidding.
    QVERIFY(!ClassificaPropostas(f.dm(), it));
    QCOMPARE(situacoes(f, 4), (QList<int>{1, 2, 2, 99}));
    const QString frase = TextoLimiteDeTres(10);
    QCOMPARE(observacao(f, 2), frase);
    QCOMPARE(observacao(f, 3), QStringLiteral("Entrega em 5 dias\n") + frase);

    // A fourth value beyond the three best stays out; a second run changes nothing.
    valor(f, 4, 400);
    f.prompt.answerConfirm(true);
    QVERIFY(ClassificaPropostas(f.dm(), it));
    QCOMPARE(situacoes(f, 4), (QList<int>{1, 2, 2, 4}));
    f.prompt.answerConfirm(true);
    ClassificaPropostas(f.dm(), it);
    QCOMPARE(situacoes(f, 4), (QList<int>{1, 2, 2, 4}));
    QCOMPARE(observacao(f, 3), QStringLiteral("Entrega em 5 dias\n") + frase);

    // Once a close offer brings three values inside the limit, the rule lets go and only its
    // sentence leaves the remark.
    valor(f, 2, 101, 1);
    // 101 and 105 are within 10% of 100, so three values are inside: 300 falls to 4, and the
    // sentences are removed.
    valor(f, 4, 105, 1);
    f.prompt.answerConfirm(false);
    ClassificaPropostas(f.dm(), it);
    QCOMPARE(situacoes(f, 4), (QList<int>{1, 1, 4, 1}));
    QCOMPARE(observacao(f, 3), QStringLiteral("Entrega em 5 dias"));
    QCOMPARE(observacao(f, 2), QString());
  }

  void equalValuesCountOnce() {
    TestFixture f;
    const ItemDaProposta it = item(f, 4);
    // Suppliers 1 and 2 tie at 100, which counts as a single distinct value.
    valor(f, 1, 100);
    valor(f, 2, 100);
    valor(f, 3, 300);
    valor(f, 4, 500);
    f.prompt.answerConfirm(false);
    ClassificaPropostas(f.dm(), it);
    // One distinct value inside: 300 and 500 fill the three best distinct values.
    QCOMPARE(situacoes(f, 4), (QList<int>{1, 1, 2, 2}));
  }

  void auctioneerDecisionsAndBounds() {
    TestFixture f;
    f.dm().config.SUPLENTE = false;
    ItemDaProposta it = item(f, 5);
    // Bounds 50 to 150: 40 is below the minimum (5), 160 is above the final price (6), 500 keeps
    // the auctioneer's 3, and the 0 preset to 1 goes back to 99.
    it.precoMinimo = 50;
    it.precoFinal = 150;
    valor(f, 1, 100);
    valor(f, 2, 40);
    valor(f, 3, 160);
    valor(f, 4, 500, 3);  // classified by the auctioneer: stands, even out of every bound
    valor(f, 5, 0);       // a value typed as 0 returns to "no proposal"
    f.db().exec(
        QStringLiteral("UPDATE PREGAOPROPOSTA SET SITUACAOPROPOSTA = 1 WHERE "
                       "CODIGOFORNECEDOR = 5"));
    ClassificaPropostas(f.dm(), it);
    QCOMPARE(situacoes(f, 5), (QList<int>{1, 5, 6, 3, 99}));
    // Bounds widened: the rejected ones are judged by the limit again; 40 is the new best.
    it.precoMinimo = 0;
    it.precoFinal = 0;
    ClassificaPropostas(f.dm(), it);
    QCOMPARE(situacoes(f, 5), (QList<int>{4, 1, 4, 3, 99}));
  }

  void discountItem() {
    TestFixture f;
    f.dm().config.SUPLENTE = false;
    const ItemDaProposta it = item(f, 3, 2);
    // For discounts the best is the highest, 20. 18 is exactly 10% worse and stays, while 17.9 is
    // 10.5% worse and falls to 4.
    valor(f, 1, 20);
    valor(f, 2, 18);
    valor(f, 3, 17.9);
    f.prompt.answerConfirm(false);
    ClassificaPropostas(f.dm(), it);
    QCOMPARE(MelhorProposta(f.dm(), it), 20.0);
    QCOMPARE(situacoes(f, 3), (QList<int>{1, 1, 4}));
  }

  void uncredentialedSupplierLosesItsProposal() {
    TestFixture f;
    const ItemDaProposta it = item(f, 2);
    // Removing supplier 2's credential makes the next classification delete its proposal, leaving
    // 1 row.
    f.db().exec(QStringLiteral("DELETE FROM PREGAOFORNECEDOR WHERE CODIGOFORNECEDOR = 2"));
    ClassificaPropostas(f.dm(), it);
    QCOMPARE(scalar(f, QStringLiteral("SELECT COUNT(*) FROM PREGAOPROPOSTA")).toInt(), 1);
    // A credentialing that cannot be read fails the classification and deletes nothing.
    f.db().exec(QStringLiteral("DROP TABLE PREGAOFORNECEDOR"));
    bool falhou = false;
    try {
      // The classification is expected to throw DatabaseError rather than delete anything.
      ClassificaPropostas(f.dm(), it);
    } catch (const DatabaseError&) {
      falhou = true;
    }
    QVERIFY(falhou);
    QCOMPARE(scalar(f, QStringLiteral("SELECT COUNT(*) FROM PREGAOPROPOSTA")).toInt(), 1);
  }
};

QTEST_MAIN(TestPropostas)
#include "tst_propostas.moc"
