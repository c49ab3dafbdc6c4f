/*
 * Qt Test cases for the pregão situation rules: how an item's situation follows its deciding bid,
 * how the pregão's situation and judgement date follow its items, and which code the next pregão
 * gets. They also cover the conferral, cancellation, reopening and deletion steps that ask the
 * user first. Each test builds its own TestFixture, seeds rows with the PregaoSeed helpers, calls
 * one function and reads the result back through the small scalar helpers in the anonymous
 * namespace. Replies are queued with f.prompt.answerConfirm before the call, in the order the code
 * asks its questions. init fixes Clock for every test so that written dates can be compared, and
 * cleanup lifts it again.
 */
#include <QTest>

#include "PregaoSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "core/Texto.h"
#include "pregao/SituacaoPregao.h"

using namespace PregaoSeed;

namespace {
// Reads an item's stored situation by pregão and item code only, without the body code, so it fits
// tests where each pregão code is used under one body; the pregão defaults to 1.
QString situacaoItem(TestFixture& f, int item, int pregao = 1) {
  return scalar(f,
                QStringLiteral("SELECT SITUACAOITEM FROM PREGAOITEM WHERE CODIGOPREGAO = :P AND "
                               "CODIGOITEM = :I"),
                {{QStringLiteral("P"), pregao}, {QStringLiteral("I"), item}})
      .toString();
}
// Reads the situation of one session of an item in pregão 1.
QString situacaoSessao(TestFixture& f, int item, int sessao) {
  return scalar(f,
                QStringLiteral("SELECT SITUACAOSESSAO FROM PREGAOSESSAO WHERE CODIGOPREGAO = 1 "
                               "AND CODIGOITEM = :I AND CODIGOSESSAO = :S"),
                {{QStringLiteral("I"), item}, {QStringLiteral("S"), sessao}})
      .toString();
}
// Reads the pregão's numeric situation code; toInt turns a NULL column into 0, so a missing value
// and situation 0 look alike here.
int situacaoPregao(TestFixture& f, int pregao = 1) {
  return scalar(f,
                QStringLiteral("SELECT CODIGOSITUACAOPREGAO FROM PREGAO WHERE CODIGOPREGAO = :P"),
                {{QStringLiteral("P"), pregao}})
      .toInt();
}
// Kept as a QVariant so that a NULL date converts to an invalid QDate, which is what
// pregaoFromItems compares against when no judgement date is expected.
QVariant dataJulgamento(TestFixture& f) {
  return scalar(f, QStringLiteral("SELECT DATAJULGAMENTO FROM PREGAO WHERE CODIGOPREGAO = 1"));
}
// The table name is spliced into the statement with arg, so it must be one of the fixed names the
// tests pass; only the pregão code is bound.
int conta(TestFixture& f, const QString& tabela, int pregao = 1) {
  return scalar(f, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGOPREGAO = :P").arg(tabela),
                {{QStringLiteral("P"), pregao}})
      .toInt();
}
}  // namespace

// Each private slot is one test; Qt Test calls init before each of them and cleanup after each of
// them.
class TestSituacaoPregao : public QObject {
  Q_OBJECT

 private slots:
  // Fixing the clock makes the judgement date written by AtualizaSituacaoPregao the same fixed day
  // in every run.
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(14, 0))); }
  // Paired with init: after each test Clock is handed an invalid QDateTime in place of the fixed
  // time.
  void cleanup() { Clock::setFixed(QDateTime()); }

  // Columns: the item's current situation, the code of the deciding bid, the last session's
  // situation and the expected new item situation. The same row is checked by the pure
  // NovaSituacaoItem and through seeded database rows, so each row must make sense both ways.
  void itemFromLastBid_data() {
    QTest::addColumn<QString>("atual");
    QTest::addColumn<QString>("lance");
    QTest::addColumn<QString>("sessao");
    QTest::addColumn<QString>("nova");
    // When the bid's code equals the item's, nothing changes: "AD" stays "AD".
    QTest::newRow("same as bid") << "AD"
                                 << "AD"
                                 << "AD"
                                 << "AD";
    // A "VC" bid on an "FR" item whose session is "FR" gives "AN", while the "revoked kept" and
    // "appeal kept" rows show that the same "VC" bid leaves "RA" and "RE" as they are.
    QTest::newRow("winner reopens") << "FR"
                                    << "VC"
                                    << "FR"
                                    << "AN";
    QTest::newRow("live bid") << "AD"
                              << "LV"
                              << "AD"
                              << "AN";
    QTest::newRow("appeal") << "AN"
                            << "RE"
                            << "AN"
                            << "RE";
    QTest::newRow("award") << "AN"
                           << "AD"
                           << "AN"
                           << "AD";
    // A bid code that none of the rules name, here "XX", leaves the item's "FR" in place.
    QTest::newRow("other bid keeps") << "FR"
                                     << "XX"
                                     << "FR"
                                     << "FR";
    // Closed as revoked or under appeal: the bids stay "VC", the session says the same.
    QTest::newRow("revoked kept") << "RA"
                                  << "VC"
                                  << "RA"
                                  << "RA";
    QTest::newRow("appeal kept") << "RE"
                                 << "VC"
                                 << "RE"
                                 << "RE";
    // Resuming an appealed session sets the session to "AN": the item follows the bid.
    QTest::newRow("appeal resumed") << "RE"
                                    << "VC"
                                    << "AN"
                                    << "AN";
  }
  // Runs each row twice: once through NovaSituacaoItem with the three codes given, once through
  // AtualizaSituacaoItem, which has to find the deciding bid among the seeded rows itself.
  void itemFromLastBid() {
    QFETCH(QString, atual);
    QFETCH(QString, lance);
    QFETCH(QString, sessao);
    QFETCH(QString, nova);
    QCOMPARE(NovaSituacaoItem(atual, lance, sessao), nova);

    // The same through the database: the last session's last round's most recent bid counts.
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1);
    addItem(f, 1, 1, 1, atual);
    addSessao(f, 1, 1, 1, 1, QStringLiteral("AN"));
    // addLance takes body, pregão, item, session, round, supplier, value, bid code and an optional
    // time. Session 1 and round 1 of session 2 hold "RE" bids that must not count.
    addLance(f, 1, 1, 1, 1, 1, 1, 10, QStringLiteral("RE"));
    addSessao(f, 1, 1, 1, 2, sessao);
    addLance(f, 1, 1, 1, 2, 1, 1, 9, QStringLiteral("RE"));
    // The deciding bid: in the last round of the last session it has the latest time, 10:05,
    // although supplier 1's 7 is the lower value. If the lower value or the later insert decided,
    // the "RE" bid would win and the "award" row would get "RE" instead of "AD".
    addLance(f, 1, 1, 1, 2, 2, 2, 8, lance, QTime(10, 5));
    addLance(f, 1, 1, 1, 2, 2, 1, 7, QStringLiteral("RE"), QTime(10, 1));
    // The last argument is the item code, as itemWithoutBidsUnchanged shows with item 2; the
    // returned situation must also be the one stored on the item row.
    QCOMPARE(AtualizaSituacaoItem(f.db(), 1, 1, atual, 1), nova);
    QCOMPARE(situacaoItem(f, 1), nova);
    // The last session is rewritten to the new situation except when the bid's code equals the
    // item's current one; then it keeps its own value, which for "same as bid" is "AD" either way.
    QCOMPARE(situacaoSessao(f, 1, 2), atual == lance ? sessao : nova);
    // Session 1 keeps its "AN": only the last session is touched.
    QCOMPARE(situacaoSessao(f, 1, 1), QStringLiteral("AN"));
  }

  // An item with a session but no bids, and one with no session at all, both get back the
  // situation they were given.
  void itemWithoutBidsUnchanged() {
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1);
    addItem(f, 1, 1, 1, QStringLiteral("FR"));
    addSessao(f, 1, 1, 1, 1, QStringLiteral("FR"));
    QCOMPARE(AtualizaSituacaoItem(f.db(), 1, 1, QStringLiteral("FR"), 1), QStringLiteral("FR"));
    addItem(f, 1, 1, 2, QStringLiteral("FR"));
    QCOMPARE(AtualizaSituacaoItem(f.db(), 1, 1, QStringLiteral("FR"), 2), QStringLiteral("FR"));
  }

  // Each row lists item situations, the expected pregão situation code and whether a judgement
  // date is written. One "RE" among closed items gives 2, one "AN" gives 1 even beside an "RE",
  // and an "RP" outside every group gives 0.
  void pregaoFromItems_data() {
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<bool>("data");
    QTest::newRow("all closed") << QStringList{"AD", "FR", "RA", "DS"} << 3 << true;
    QTest::newRow("one appeal") << QStringList{"AD", "RE", "FR"} << 2 << false;
    QTest::newRow("one in progress") << QStringList{"AD", "AN", "RE"} << 1 << false;
    QTest::newRow("outside sets") << QStringList{"AD", "RP"} << 0 << false;
    // A pregão without items counts as all closed: situation 3 and a judgement date.
    QTest::newRow("no items") << QStringList{} << 3 << true;
  }
  void pregaoFromItems() {
    QFETCH(QStringList, itens);
    QFETCH(int, situacao);
    QFETCH(bool, data);
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1);
    // Items get codes 1, 2, 3… in list order.
    for (int i = 0; i < itens.size(); ++i) addItem(f, 1, 1, i + 1, itens[i]);
    // A database made before the nameless situation 0 was one of the fixed rows.
    f.db().exec(QStringLiteral("DELETE FROM SITUACAOPREGAO WHERE CODIGOSITUACAOPREGAO = 0"));
    // Both the returned code and the stored column are compared, so the function must store what
    // it returns, including 0 after the row for 0 has been removed.
    QCOMPARE(AtualizaSituacaoPregao(f.db(), 1, 1), situacao);
    QCOMPARE(situacaoPregao(f), situacao);
    // Only rows ending in 3 expect the fixed day set in init; the others expect NULL, which
    // converts to an invalid QDate.
    QCOMPARE(dataJulgamento(f).toDate(), data ? QDate(2026, 3, 10) : QDate());
  }

  // The judgement date is written when the pregão turns 3, not on every check. A second check on a
  // later day keeps the first date. Only after the stored situation is forced back to 1 does the
  // next check write the new day.
  void judgementDateKeptOnLaterChecks() {
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1);
    addItem(f, 1, 1, 1, QStringLiteral("AD"));
    AtualizaSituacaoPregao(f.db(), 1, 1);
    Clock::setFixed(QDateTime(QDate(2026, 5, 20), QTime(9, 0)));
    QCOMPARE(AtualizaSituacaoPregao(f.db(), 1, 1), 3);
    QCOMPARE(dataJulgamento(f).toDate(), QDate(2026, 3, 10));
    // Reopened and closed again: the new closing day counts.
    f.db().exec(QStringLiteral("UPDATE PREGAO SET CODIGOSITUACAOPREGAO = 1"));
    AtualizaSituacaoPregao(f.db(), 1, 1);
    QCOMPARE(dataJulgamento(f).toDate(), QDate(2026, 5, 20));
  }

  // The next pregão code is one above the largest stored code: 1 on an empty table, 8 once pregão
  // 7 exists, with a second body present that has no pregão.
  void codeFollowsLargestOfAllBodies() {
    TestFixture f;
    QCOMPARE(ProximoCodigoPregao(f.db()), 1);
    f.db().exec(QStringLiteral(
        "INSERT INTO ORGAO (CODIGOORGAO, NOMEORGAO, CODIGOEQUIPEAPOIO) VALUES (2, 'B', 1)"));
    addPregao(f, 1, 7);
    QCOMPARE(ProximoCodigoPregao(f.db()), 8);
  }

  // Conferral runs over every item of the chosen pregão: item 1's last bid is "AD" and item 2's is
  // "RE". Pregão 2's item, with its own "AD" bid, must stay "AN".
  void conferirWalksEveryItem() {
    TestFixture f;
    addBasics(f);
    // The fourth argument of addPregao is the stored situation, here 1, as the cancellation test
    // reads back.
    addPregao(f, 1, 1, 1);
    addItem(f, 1, 1, 1, QStringLiteral("AN"));
    addSessao(f, 1, 1, 1, 1, QStringLiteral("AN"));
    addLance(f, 1, 1, 1, 1, 1, 1, 10, QStringLiteral("AD"));
    addItem(f, 1, 1, 2, QStringLiteral("AN"));
    addSessao(f, 1, 1, 2, 2, QStringLiteral("AN"));
    addLance(f, 1, 1, 2, 2, 1, 2, 10, QStringLiteral("RE"));
    // Another pregão's item is left alone.
    addPregao(f, 1, 2, 1);
    addItem(f, 1, 2, 1, QStringLiteral("AN"));
    addSessao(f, 1, 2, 1, 1, QStringLiteral("AN"));
    addLance(f, 1, 2, 1, 1, 1, 1, 10, QStringLiteral("AD"));

    // Declining the confirmation throws Refusal after the question is shown, and no item changes.
    f.prompt.answerConfirm(false);
    QVERIFY_THROWS_EXCEPTION(Refusal, ConferePregao(f.dm(), 1, 1, 1));
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Deseja executar o processo de conferência de pregão!"));
    QCOMPARE(situacaoItem(f, 1), QStringLiteral("AN"));

    f.prompt.answerConfirm(true);
    ConferePregao(f.dm(), 1, 1, 1);
    // Item 2's session 2 follows its item to "RE", and the pregão becomes 2, as in the "one
    // appeal" row of pregaoFromItems.
    QCOMPARE(situacaoItem(f, 1), QStringLiteral("AD"));
    QCOMPARE(situacaoItem(f, 2), QStringLiteral("RE"));
    QCOMPARE(situacaoSessao(f, 2, 2), QStringLiteral("RE"));
    QCOMPARE(situacaoPregao(f), 2);
    QCOMPARE(situacaoItem(f, 1, 2), QStringLiteral("AN"));

    // The last argument is the situation as the caller passes it: 4 is refused as cancelled even
    // though the stored value is 2 at this point.
    try {
      ConferePregao(f.dm(), 1, 1, 4);
      QFAIL("a cancelled pregão was checked");
    } catch (const Refusal& r) {
      QCOMPARE(r.message(), QStringLiteral("Este PREGÃO esta CANCELADO e não pode ser conferido!"));
    }
  }

  // The lambda returns the Refusal message, or an empty string when CancelaPregao returns
  // normally, so each attempt compares in one line.
  void cancellation() {
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1, 1);
    addItem(f, 1, 1, 1, QStringLiteral("FR"));
    const auto refusal = [&](int situacao) {
      try {
        CancelaPregao(f.dm(), 1, 1, situacao);
      } catch (const Refusal& r) {
        return r.message();
      }
      return QString();
    };
    // Situation 2 is refused as not in progress; with 1 the question is asked, and declining it
    // leaves the stored situation at 1.
    QCOMPARE(refusal(2),
             QStringLiteral("Este pregão não pode ser cancelado por não esta em \"ANDAMENTO\"!"));
    f.prompt.answerConfirm(false);
    QCOMPARE(refusal(1), QStringLiteral("O cancelamento do pregão foi abortado!"));
    QCOMPARE(situacaoPregao(f), 1);
    f.prompt.answerConfirm(true);
    // Passing 0 is accepted: with the question confirmed the pregão becomes 4, while the "FR" item
    // keeps its situation.
    QCOMPARE(refusal(0), QString());
    QCOMPARE(situacaoPregao(f), 4);
    QCOMPARE(situacaoItem(f, 1), QStringLiteral("FR"));

    // An "AD" item blocks cancellation with a message of its own.
    addItem(f, 1, 1, 2, QStringLiteral("AD"));
    QCOMPARE(refusal(1), QStringLiteral("Este pregão não pode ser cancelado por possuir itens "
                                        "adjudicados ou em recurso!"));
  }

  // Reopening asks first and runs the access check only after a yes; acessos counts those runs.
  // Item 2 is already "AN", and item 3 is "FR" with no session.
  void reopeningAnItem() {
    TestFixture f;
    addBasics(f);
    // Situation 4 is stored so that the test can see the pregão recalculated to 1 after the
    // reopening.
    addPregao(f, 1, 1, 4);
    addItem(f, 1, 1, 1, QStringLiteral("AD"));
    addSessao(f, 1, 1, 1, 1, QStringLiteral("FR"));
    addSessao(f, 1, 1, 1, 2, QStringLiteral("AD"));
    // Session 2 has two rounds with one bid each; only the round-2 bid goes when the sessions are
    // kept.
    addLance(f, 1, 1, 1, 2, 1, 1, 10, QStringLiteral("LV"));
    addLance(f, 1, 1, 1, 2, 2, 1, 9, QStringLiteral("AD"));
    addItem(f, 1, 1, 2, QStringLiteral("AN"));
    addItem(f, 1, 1, 3, QStringLiteral("FR"));  // no session at all
    int acessos = 0;
    const auto acesso = [&] {
      ++acessos;
      return true;
    };
    const auto refusal = [&](int item) {
      try {
        AlteraItemParaAndamento(f.dm(), 1, 1, item, acesso);
      } catch (const Refusal& r) {
        return r.message();
      }
      return QString();
    };
    // Item 0 is refused as no item selected, and an "AN" item as already in progress.
    QCOMPARE(refusal(0), QStringLiteral("Não existe item selecionado!"));
    QCOMPARE(refusal(2), QStringLiteral("Este item já esta em andamento!"));

    // No to the access question: nothing happens, no message.
    f.prompt.clear();
    f.prompt.answerConfirm(false);
    // A "no" to the first question returns false without running the access check, so acessos
    // stays 0.
    QVERIFY(!AlteraItemParaAndamento(f.dm(), 1, 1, 1, acesso));
    QCOMPARE(acessos, 0);
    QCOMPARE(situacaoItem(f, 1), QStringLiteral("AD"));
    // A failed access confirmation: the same.
    f.prompt.answerConfirm(true);
    // A yes followed by an access check that fails also returns false and leaves "AD".
    QVERIFY(!AlteraItemParaAndamento(f.dm(), 1, 1, 1, [] { return false; }));
    QCOMPARE(situacaoItem(f, 1), QStringLiteral("AD"));

    // Reopened, sessions kept: the last round's bids go, the last session is "AN".
    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(false);
    QVERIFY(AlteraItemParaAndamento(f.dm(), 1, 1, 1, acesso));
    QCOMPARE(situacaoItem(f, 1), QStringLiteral("AN"));
    QCOMPARE(situacaoSessao(f, 1, 2), QStringLiteral("AN"));
    QCOMPARE(situacaoSessao(f, 1, 1), QStringLiteral("FR"));
    QCOMPARE(conta(f, QStringLiteral("PREGAOLANCE")), 1);
    QCOMPARE(situacaoPregao(f), 1);

    // An item without sessions reopens too; then its sessions, bids and proposals may go.
    f.db().exec(QStringLiteral("UPDATE PREGAOITEM SET SITUACAOITEM = 'FR' WHERE CODIGOITEM = 1"));
    f.db().exec(QStringLiteral("UPDATE PREGAO SET CODIGOSITUACAOPREGAO = 3"));
    // Three yeses answer every question. Item 1 was the only item with sessions and bids, so both
    // tables end empty.
    for (bool b : {true, true, true}) f.prompt.answerConfirm(b);
    QVERIFY(AlteraItemParaAndamento(f.dm(), 1, 1, 1, acesso));
    QCOMPARE(conta(f, QStringLiteral("PREGAOLANCE")), 0);
    QCOMPARE(conta(f, QStringLiteral("PREGAOSESSAO")), 0);
    QCOMPARE(situacaoPregao(f), 1);
    // Item 3 has no session; a yes and a no are enough for it to reopen to "AN".
    for (bool b : {true, false}) f.prompt.answerConfirm(b);
    QVERIFY(AlteraItemParaAndamento(f.dm(), 1, 1, 3, acesso));
    QCOMPARE(situacaoItem(f, 3), QStringLiteral("AN"));
  }

  // Deleting a pregão asks twice and removes it together with its items, sessions, bids and
  // support-team rows, or removes none of them.
  void deletionIsAllOrNothing() {
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1);
    addItem(f, 1, 1, 1, QStringLiteral("AN"));
    addSessao(f, 1, 1, 1, 1, QStringLiteral("AN"));
    addLance(f, 1, 1, 1, 1, 1, 1, 10, QStringLiteral("LV"));
    // A support-team row is added so that this table's delete is also part of what must succeed or
    // fail together.
    f.db().exec(QStringLiteral("INSERT INTO PREGAOEQUIPEAPOIO VALUES (1, 1, 1)"));

    // A yes followed by a no to the second question cancels the deletion.
    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(false);
    QVERIFY(!ExcluiPregao(f.dm(), 1));
    QCOMPARE(conta(f, QStringLiteral("PREGAO")), 1);

    // A row the statements do not reach (another body's table keyed elsewhere) makes the last
    // delete fail: everything stays.
    f.db().exec(QStringLiteral(
        "CREATE TABLE TRAVA (CODIGOORGAO INTEGER NOT NULL, CODIGOPREGAO INTEGER NOT NULL, "
        "FOREIGN KEY (CODIGOORGAO, CODIGOPREGAO) REFERENCES PREGAO)"));
    // TRAVA's row keeps the PREGAO row from being removed. The dependent tables still holding one
    // row each shows that none of their deletes persisted.
    f.db().exec(QStringLiteral("INSERT INTO TRAVA VALUES (1, 1)"));
    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(true);
    QVERIFY(!ExcluiPregao(f.dm(), 1));
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Não foi possível excluir o registro, verifique suas dependências!"));
    for (const char* t :
         {"PREGAO", "PREGAOITEM", "PREGAOSESSAO", "PREGAOLANCE", "PREGAOEQUIPEAPOIO"})
      QCOMPARE(conta(f, QLatin1String(t)), 1);

    // Once the blocking row is gone, the same two yeses delete everything.
    f.db().exec(QStringLiteral("DELETE FROM TRAVA"));
    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(true);
    QVERIFY(ExcluiPregao(f.dm(), 1));
    for (const char* t :
         {"PREGAO", "PREGAOITEM", "PREGAOSESSAO", "PREGAOLANCE", "PREGAOEQUIPEAPOIO"})
      QCOMPARE(conta(f, QLatin1String(t)), 0);
  }

  // PregaoTemSessao turns true only once a session exists; an item alone is not enough.
  void sessionLocksHeader() {
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1);
    addItem(f, 1, 1, 1, QStringLiteral("AN"));
    QVERIFY(!PregaoTemSessao(f.db(), 1, 1));
    addSessao(f, 1, 1, 1, 1, QStringLiteral("AN"));
    QVERIFY(PregaoTemSessao(f.db(), 1, 1));
  }

  // CompletaTexto pads to the width with the fill character. "l" puts the fill on the left ("7" to
  // "00007") and "R" on the right ("ab" to "ab**"). A text longer than the width is cut, keeping
  // its first characters ("123456" to "1234").
  void padding() {
    QCOMPARE(CompletaTexto(QStringLiteral("7"), 5, QLatin1Char('0'), QStringLiteral("l")),
             QStringLiteral("00007"));
    QCOMPARE(CompletaTexto(QStringLiteral("ab"), 4, QLatin1Char('*'), QStringLiteral("R")),
             QStringLiteral("ab**"));
    QCOMPARE(CompletaTexto(QStringLiteral("123456"), 4, QLatin1Char('0'), QStringLiteral("L")),
             QStringLiteral("1234"));
  }
};

// QTEST_MAIN supplies main, and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestSituacaoPregao)
#include "tst_situacaopregao.moc"
