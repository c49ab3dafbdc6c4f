/*
 * Checks how PreparaSessaoDeLances readies an item's bidding session. Each case seeds an item with
 * proposals and calls it with the item's situation passed by pointer. It then checks the returned
 * session number, the situation written back, the stored item and session rows, and the prompts
 * shown. The clock is fixed around each case so that anything the code stamps with the time is
 * repeatable. Confirmation answers are given to the scripted prompt before the call that asks for
 * them, in the order the questions come.
 */
#include <QTest>

#include "../pregao/PregaoSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "sessao/EntradaLances.h"
#include "sessao/Propostas.h"

using namespace PregaoSeed;

namespace {
// Seeds basic records for one supplier per proposal plus one more, a pregão, and item 1 in the
// given situation. It then adds one proposal per pair, read as (value, proposal situation), where
// supplier i+1 also gets proposal code i+1. Only the three key fields of the returned
// ItemDaProposta are set.
ItemDaProposta item(TestFixture& f, const QString& situacao,
                    const QList<QPair<double, int>>& propostas) {
  addBasics(f, int(propostas.size()) + 1);
  addPregao(f, 1, 1);
  addItem(f, 1, 1, 1, situacao);
  // Every row gets representative 0 and the same date and time; for example, the pair {100, 4}
  // stores VALORPROPOSTA 100 with SITUACAOPROPOSTA 4.
  for (int i = 0; i < propostas.size(); ++i)
    f.db().exec(QStringLiteral("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                               "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, "
                               "HORAPROPOSTA, CODIGOREPRESENTANTE, SITUACAOPROPOSTA) VALUES (1, 1, "
                               "1, :F, :F, :V, '2026-03-10', '09:00', 0, :S)"),
                {{QStringLiteral("F"), i + 1},
                 {QStringLiteral("V"), propostas.at(i).first},
                 {QStringLiteral("S"), propostas.at(i).second}});
  ItemDaProposta it;
  it.orgao = 1;
  it.pregao = 1;
  it.item = 1;
  return it;
}

QString situacaoItem(TestFixture& f) {
  return scalar(f, QStringLiteral("SELECT SITUACAOITEM FROM PREGAOITEM WHERE CODIGOITEM = 1"))
      .toString();
}
QString situacaoSessao(TestFixture& f, int sessao) {
  return scalar(f,
                QStringLiteral("SELECT SITUACAOSESSAO FROM PREGAOSESSAO WHERE CODIGOSESSAO = :S"),
                {{QStringLiteral("S"), sessao}})
      .toString();
}
// Counts sessions of item 1 over the whole table, which is how the refusal below is shown to have
// written nothing.
int sessoes(TestFixture& f) {
  return scalar(f, QStringLiteral("SELECT COUNT(*) FROM PREGAOSESSAO WHERE CODIGOITEM = 1"))
      .toInt();
}
}  // namespace

class TestEntradaLances : public QObject {
  Q_OBJECT

 private slots:
  // Each case runs at 10:00 on the session date; cleanup passes an empty QDateTime so the fixed
  // time does not carry over.
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(10, 0))); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  // With no proposals, declining the "Deserto" question throws a Refusal before any write.
  // Accepting it marks the item and a new session 'DS' and updates the caller's situation.
  void itemWithoutProposals() {
    TestFixture f;
    ItemDaProposta it = item(f, QStringLiteral("AN"), {});
    QString situacao = QStringLiteral("AN");
    // The call asks one confirmation here, and the no answer is what makes it refuse.
    f.prompt.answerConfirm(false);
    try {
      PreparaSessaoDeLances(f.dm(), it, &situacao);
      QFAIL("opened without proposals");
    } catch (const Refusal& r) {
      QCOMPARE(r.message(), QStringLiteral("Não existem propostas para este item!"));
    }
    QCOMPARE(f.prompt.texts().first(),
             QStringLiteral("Não existem propostas para este item!\rTornar a situação do item como "
                            "\"Deserto\"?"));
    QCOMPARE(sessoes(f), 0);  // refused before any session was written

    // Declared deserted: it still gets its session, in its situation.
    f.prompt.answerConfirm(true);
    const int sessao = PreparaSessaoDeLances(f.dm(), it, &situacao);
    QCOMPARE(situacao, QStringLiteral("DS"));
    QCOMPARE(situacaoItem(f), QStringLiteral("DS"));
    QCOMPARE(situacaoSessao(f, sessao), QStringLiteral("DS"));
  }

  // Both proposals exist but neither has situation 1 (here 4 and 98), so the item-failed question
  // comes up; answering yes stores 'FR'.
  void noClassifiedProposalMayFail() {
    TestFixture f;
    ItemDaProposta it = item(f, QStringLiteral("AN"), {{100, 4}, {200, 98}});
    QString situacao = QStringLiteral("AN");
    f.prompt.answerConfirm(true);
    PreparaSessaoDeLances(f.dm(), it, &situacao);
    QVERIFY(f.prompt.texts().first().startsWith(
        QStringLiteral("Não existem propostas classificadas para este item!")));
    QCOMPARE(situacaoItem(f), QStringLiteral("FR"));
  }

  // Session numbers count across the pregão, not per item: item 2 already holds session 4, so item
  // 1's first session is 5. A classified proposal means no prompt is shown.
  void sessionNumbersRunThroughThePregao() {
    TestFixture f;
    ItemDaProposta it = item(f, QStringLiteral("AN"), {{100, 1}});
    addItem(f, 1, 1, 2, QStringLiteral("AN"));
    addSessao(f, 1, 1, 2, 4, QStringLiteral("AN"));
    QString situacao = QStringLiteral("AN");
    QCOMPARE(PreparaSessaoDeLances(f.dm(), it, &situacao), 5);
    QCOMPARE(situacaoSessao(f, 5), QStringLiteral("AN"));
    QVERIFY(f.prompt.shown().isEmpty());
    // Entering again opens the same session.
    QCOMPARE(PreparaSessaoDeLances(f.dm(), it, &situacao), 5);
  }

  // Session 1 is left as 'AD' with three bids seeded; reentering returns session 1 as 'AN' with
  // only two bid rows left.
  void revertedAwardIsTakenBack() {
    TestFixture f;
    ItemDaProposta it = item(f, QStringLiteral("AN"), {{100, 1}, {110, 1}});
    addSessao(f, 1, 1, 1, 1, QStringLiteral("AD"));
    addLance(f, 1, 1, 1, 1, 0, 1, 100, QStringLiteral("LV"));
    addLance(f, 1, 1, 1, 1, 0, 2, 110, QStringLiteral("LV"), QTime(9, 0, 1));
    addLance(f, 1, 1, 1, 1, 1, 1, 100, QStringLiteral("AD"), QTime(9, 5));
    QString situacao = QStringLiteral("AN");
    QCOMPARE(PreparaSessaoDeLances(f.dm(), it, &situacao), 1);
    QCOMPARE(situacaoSessao(f, 1), QStringLiteral("AN"));
    QCOMPARE(scalar(f, QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE")).toInt(), 2);
  }

  // Two answers are given before the first call: no to the first question and yes to the second,
  // which resumes session 1 and puts its 'VC' bid back to 'HB'.
  void appealResumedOrReplaced() {
    TestFixture f;
    ItemDaProposta it = item(f, QStringLiteral("RE"), {{100, 1}});
    addSessao(f, 1, 1, 1, 1, QStringLiteral("RE"));
    addLance(f, 1, 1, 1, 1, 1, 1, 100, QStringLiteral("VC"));
    QString situacao = QStringLiteral("RE");
    // The same session, from where it stopped: the last bid back to qualified.
    f.prompt.answerConfirm(false);
    f.prompt.answerConfirm(true);
    QCOMPARE(PreparaSessaoDeLances(f.dm(), it, &situacao), 1);
    QCOMPARE(situacaoSessao(f, 1), QStringLiteral("AN"));
    QCOMPARE(scalar(f, QStringLiteral("SELECT SITUACAOLANCE FROM PREGAOLANCE")).toString(),
             QStringLiteral("HB"));

    // A new session in progress.
    f.db().exec(QStringLiteral("UPDATE PREGAOSESSAO SET SITUACAOSESSAO = 'RE'"));
    // Together with the session update above and the reset of the local situation, this restores
    // the appeal state, so the next call starts where the first did.
    f.db().exec(QStringLiteral("UPDATE PREGAOITEM SET SITUACAOITEM = 'RE'"));
    situacao = QStringLiteral("RE");
    // A single yes now answers the first question, which opens session 2 and leaves session 1 as
    // it was set.
    f.prompt.answerConfirm(true);
    QCOMPARE(PreparaSessaoDeLances(f.dm(), it, &situacao), 2);
    QCOMPARE(situacao, QStringLiteral("AN"));
    QCOMPARE(situacaoSessao(f, 2), QStringLiteral("AN"));
    QCOMPARE(situacaoSessao(f, 1), QStringLiteral("RE"));
  }
};

QTEST_MAIN(TestEntradaLances)
#include "tst_entradalances.moc"
