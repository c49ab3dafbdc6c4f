/*
 * Tests item-level rules of a pregão: a lot's estimated value, whether bids exist, how new items
 * are numbered, deleting one or every item, and redoing an item's execution. Each test builds its
 * own TestFixture and seeds rows with the PregaoSeed helpers and the local inserts below. It
 * queues answers on f.prompt before each call that asks a question. It then checks the return
 * value or Refusal message, the last prompt text and the row counts left in each table.
 */
#include <QTest>

#include "PregaoSeed.h"
#include "TestFixture.h"
#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "pregao/ItensPregao.h"

using namespace PregaoSeed;

namespace {
// Counts the rows of pregão 1 in a table, across every órgão. The filter is pasted after the WHERE
// clause, so it must start with AND, as in "AND SITUACAOITEM = 'AN'". An empty filter counts all
// of pregão 1's rows.
int conta(TestFixture& f, const QString& tabela, const QString& filtro = QString()) {
  return scalar(f, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGOPREGAO = 1 %2")
                       .arg(tabela, filtro))
      .toInt();
}

// Adds product codigo, named "P" plus the code, to class '1'. The class row is inserted through
// Firebird's one-row RDB$DATABASE only when it is absent, so calling this for several products
// does not duplicate it.
void produto(TestFixture& f, int codigo) {
  f.db().exec(
      QStringLiteral("INSERT INTO CLASSE (CODIGOCLASSE, NOMECLASSE, TIPOCLASSE) "
                     "SELECT '1', 'MATERIAL', '1' FROM RDB$DATABASE WHERE NOT EXISTS "
                     "(SELECT 1 FROM CLASSE WHERE CODIGOCLASSE = '1')"));
  f.db().exec(
      QStringLiteral("INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE, "
                     "CODIGOUNIDADE, TIPOPRODUTO, ATIVO) VALUES (:C, :N, '1', 'UN', "
                     "'M', 'S')"),
      {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), QStringLiteral("P%1").arg(codigo)}});
}

// A product line of an item in pregão 1 of órgão 1, with its quantity and unit value, both in unit
// 'UN'.
void linha(TestFixture& f, int item, int prod, double qtd, double valor) {
  f.db().exec(QStringLiteral("INSERT INTO PREGAOITEMPRODUTO (CODIGOORGAO, CODIGOPREGAO, "
                             "CODIGOITEM, CODIGOPRODUTO, QUANTIDADE, VALOR, CODIGOUNIDADE) "
                             "VALUES (1, 1, :I, :P, :Q, :V, 'UN')"),
              {{QStringLiteral("I"), item},
               {QStringLiteral("P"), prod},
               {QStringLiteral("Q"), qtd},
               {QStringLiteral("V"), valor}});
}

// Item 1 with a session, a bid, a proposal and a product; item 2 bare.
void itensComExecucao(TestFixture& f) {
  addBasics(f);
  addPregao(f, 1, 1);
  addItem(f, 1, 1, 1, QStringLiteral("FR"));
  addItem(f, 1, 1, 2, QStringLiteral("AN"));
  // Only item 1 gets the session, bid, proposal and product below, so item 2 has no dependencies
  // to count or delete.
  addSessao(f, 1, 1, 1, 1, QStringLiteral("FR"));
  addLance(f, 1, 1, 1, 1, 1, 1, 10, QStringLiteral("LV"));
  f.db().exec(
      QStringLiteral("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                     "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, "
                     "HORAPROPOSTA, CODIGOREPRESENTANTE, SITUACAOPROPOSTA) "
                     "VALUES (1, 1, 1, 1, 1, 10, '2026-03-02', '09:00', 0, 1)"));
  produto(f, 1);
  linha(f, 1, 1, 1, 10);
}
}  // namespace

class TestItensPregao : public QObject {
  Q_OBJECT

 private slots:
  // Lines are rounded half to even before summing: 2.5 becomes 2, so 2×10 plus 1×4 gives 24.
  // AtualizaValorEstimadoLote also stores that total in PRECOREFERENCIA, while ValorEstimadoLote
  // only returns it.
  void lotValueRoundsQuantitiesHalfToEven() {
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1);
    addItem(f, 1, 1, 1, QStringLiteral("AN"));
    for (int p : {1, 2, 3}) produto(f, p);
    linha(f, 1, 1, 2.5, 10);
    linha(f, 1, 2, 1, 4);
    QCOMPARE(AtualizaValorEstimadoLote(f.db(), 1, 1, 1), 24.0);
    QCOMPARE(scalar(f, QStringLiteral("SELECT PRECOREFERENCIA FROM PREGAOITEM")).toDouble(), 24.0);
    // The new line adds 4×1, taking the lot from 24 to 28.
    linha(f, 1, 3, 3.5, 1);  // 3.5 goes up to 4
    QCOMPARE(ValorEstimadoLote(f.db(), 1, 1, 1), 28.0);
  }

  // No session or bid exists yet, so both checks start false. The single bid on item 1 makes the
  // pregão and item 1 report a bid, but not item 2.
  void bidsFreezeInclusionAndQuotation() {
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1);
    addItem(f, 1, 1, 1, QStringLiteral("AN"));
    addItem(f, 1, 1, 2, QStringLiteral("AN"));
    QVERIFY(!PregaoTemLance(f.db(), 1));
    addSessao(f, 1, 1, 1, 1, QStringLiteral("AN"));
    addLance(f, 1, 1, 1, 1, 1, 1, 10, QStringLiteral("LV"));
    QVERIFY(PregaoTemLance(f.db(), 1));
    QVERIFY(ItemTemLance(f.db(), 1, 1));
    QVERIFY(!ItemTemLance(f.db(), 1, 2));
  }

  // Codes come from the largest existing code plus one. After 1, 2 and 3, deleting 3 leaves 2 as
  // the largest, so the next code is 3 again. Deleting 2 then leaves 3 as the largest, so the next
  // is 4.
  void itemNumbersFollowTheLargest() {
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1);
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsPregaoItem"));
    rs.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    rs.setParam(QStringLiteral("P_CODIGOPREGAO"), 1);
    rs.open();
    const auto novo = [&] {
      rs.append();
      for (const auto& [k, v] :
           QList<QPair<QString, QVariant>>{{QStringLiteral("CODIGOORGAO"), 1},
                                           {QStringLiteral("CODIGOPREGAO"), 1},
                                           {QStringLiteral("NOMEBASICO"), QStringLiteral("X")},
                                           {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("UN")},
                                           {QStringLiteral("SITUACAOITEM"), QStringLiteral("AN")},
                                           {QStringLiteral("ITEMCOMPOSTO"), QStringLiteral("N")},
                                           {QStringLiteral("TIPOCOTACAO"), 1},
                                           {QStringLiteral("QUANTIDADE"), 1}})
        rs.setValue(k, v);
      rs.post();
      return rs.asInt(QStringLiteral("CODIGOITEM"));
    };
    QCOMPARE(novo(), 1);
    QCOMPARE(novo(), 2);
    QCOMPARE(novo(), 3);
    // Each deletion asks for confirmation, so a yes is queued before it.
    f.prompt.answerConfirm(true);
    QVERIFY(ExcluiItemPregao(f.dm(), 1, 1, 3, QStringLiteral("AN"), {}));
    QCOMPARE(novo(), 3);
    f.prompt.answerConfirm(true);
    QVERIFY(ExcluiItemPregao(f.dm(), 1, 1, 2, QStringLiteral("AN"), {}));
    QCOMPARE(novo(), 4);
  }

  void deletingOneItem() {
    TestFixture f;
    itensComExecucao(f);
    // The stored row is set to 'AN', so the refusal below comes from the 'FR' situation passed in.
    f.db().exec(QStringLiteral("UPDATE PREGAOITEM SET SITUACAOITEM = 'AN' WHERE CODIGOITEM = 1"));
    QVERIFY_THROWS_EXCEPTION(Refusal, ExcluiItemPregao(f.dm(), 1, 1, 1, QStringLiteral("FR"), {}));

    // Counts asked about, then the access confirmation decides.
    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(true);
    // Both questions are answered yes, but the access check returns false. The call returns false
    // and item 1 stays, which the count of 2 confirms.
    QVERIFY(!ExcluiItemPregao(f.dm(), 1, 1, 1, QStringLiteral("AN"), [] { return false; }));
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Este item possui:\r - 1 Sessão(ões) de Lance(s);\r - 1 Proposta(s) "
                            "de Fornecedor(es);\r - 1 Produto(s) na(s) Planilha(s);\r\rDeseja "
                            "excluir assim mesmo?"));
    QCOMPARE(conta(f, QStringLiteral("PREGAOITEM")), 2);

    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(true);
    // With access granted, item 1's bids, proposals, sessions and product lines go with it, and
    // only item 2 remains.
    QVERIFY(ExcluiItemPregao(f.dm(), 1, 1, 1, QStringLiteral("AN"), [] { return true; }));
    for (const char* t : {"PREGAOLANCE", "PREGAOPROPOSTA", "PREGAOSESSAO", "PREGAOITEMPRODUTO"})
      QCOMPARE(conta(f, QLatin1String(t)), 0);
    QCOMPARE(conta(f, QStringLiteral("PREGAOITEM")), 1);
  }

  void deletingEveryItem() {
    TestFixture f;
    itensComExecucao(f);
    try {
      // A count of zero is refused before any question is asked.
      ExcluiItensPregao(f.dm(), 1, 1, 0, {});
      QFAIL("empty list accepted");
    } catch (const Refusal& r) {
      QCOMPARE(r.message(), QStringLiteral("Não existem registros para exclusão!"));
    }
    f.prompt.answerConfirm(true);
    // One yes is queued, but the access check returns false, so the call is refused.
    QVERIFY_THROWS_EXCEPTION(Refusal, ExcluiItensPregao(f.dm(), 1, 1, 2, [] { return false; }));
    // The first question is answered yes and the dependency summary is answered no. The refusal
    // reports the cancellation, and no item has been removed.
    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(false);
    try {
      ExcluiItensPregao(f.dm(), 1, 1, 2, [] { return true; });
      QFAIL("declined deletion went on");
    } catch (const Refusal& r) {
      QCOMPARE(r.message(), QStringLiteral("A exclusão dos itens do pregão foi cancelada!"));
    }
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Existem dependências para alguns dos itens do pregão:\rSessões = "
                            "1\rPropostas = 1\rProdutos nos Itens = 1\rEstes cadastros também "
                            "serão excluídos, deseja continuar?"));
    QCOMPARE(conta(f, QStringLiteral("PREGAOITEM")), 2);
    // Both questions are answered yes, so every item and its dependents are removed.
    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(true);
    QVERIFY(ExcluiItensPregao(f.dm(), 1, 1, 2, [] { return true; }));
    QCOMPARE(f.prompt.last(), QStringLiteral("Todos os itens foram excluídos!"));
    for (const char* t :
         {"PREGAOLANCE", "PREGAOPROPOSTA", "PREGAOSESSAO", "PREGAOITEMPRODUTO", "PREGAOITEM"})
      QCOMPARE(conta(f, QLatin1String(t)), 0);
  }

  void redoingAnItemsExecution() {
    TestFixture f;
    itensComExecucao(f);
    // Runs the redo for a pregão situation and an item situation, and returns the refusal message,
    // or an empty string when nothing was refused.
    const auto recusa = [&](int pregao, const QString& item) {
      try {
        RefazExecucaoItem(f.dm(), 1, 1, pregao, 1, item);
      } catch (const Refusal& r) {
        return r.message();
      }
      return QString();
    };
    // Situations 4 and 3 are refused with the names shown. An item still 'AN' is refused as in
    // progress. Only situation 2 with an 'FR' item reaches the confirmation.
    QCOMPARE(recusa(4, QStringLiteral("FR")),
             QStringLiteral(
                 "Este pregão não permite este procedimento por estar na situação \"CANCELADO\"!"));
    QCOMPARE(recusa(3, QStringLiteral("FR")),
             QStringLiteral(
                 "Este pregão não permite este procedimento por estar na situação \"ENCERRADO\"!"));
    QCOMPARE(recusa(1, QStringLiteral("AN")), QStringLiteral("O item esta em andamento!"));
    // Declining returns false and keeps the bid.
    f.prompt.answerConfirm(false);
    QVERIFY(!RefazExecucaoItem(f.dm(), 1, 1, 2, 1, QStringLiteral("FR")));
    QCOMPARE(conta(f, QStringLiteral("PREGAOLANCE")), 1);
    f.prompt.answerConfirm(true);
    // Confirming clears the item's bids, proposals and sessions but keeps its product line. It
    // also sets item 1 back to 'AN', so both items now count as 'AN'.
    QVERIFY(RefazExecucaoItem(f.dm(), 1, 1, 2, 1, QStringLiteral("FR")));
    for (const char* t : {"PREGAOLANCE", "PREGAOPROPOSTA", "PREGAOSESSAO"})
      QCOMPARE(conta(f, QLatin1String(t)), 0);
    QCOMPARE(conta(f, QStringLiteral("PREGAOITEMPRODUTO")), 1);
    QCOMPARE(conta(f, QStringLiteral("PREGAOITEM"), QStringLiteral("AND SITUACAOITEM = 'AN'")), 2);
  }
};

QTEST_MAIN(TestItensPregao)
#include "tst_itenspregao.moc"
