// The class load on a database made by the program, the list counter after a failed search,
// and the product search's class tree hidden by its splitter handle.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "RegisterSeed.h"
#include "TestFixture.h"
#include "core/Refusal.h"
#include "core/ui/CollapsibleSplitter.h"
#include "registers/ObterClasses.h"
#include "registers/RegisterCatalogue.h"
#include "registers/TbrwSelecao.h"
#include "registers/TdlgPesquisaProduto.h"

using namespace RegisterSeed;

class TestRegistersReview : public QObject {
  Q_OBJECT

 private slots:
  // A database made by the program has no classes at all: the load makes "BENS COMUNS" and
  // moves the products there; run twice, it ends with the same rows.
  void obterClassesOnANewDatabase() {
    TestFixture f;
    QCOMPARE(count(f, QStringLiteral("CLASSE")), 0);
    for (int run = 0; run < 2; ++run) {
      f.prompt.answerConfirm(true);
      f.prompt.answerConfirm(true);
      ObterClasses::executar(f.dm());
      QCOMPARE(count(f, QStringLiteral("CLASSE")), 71);
      if (run == 0) {
        addClass(f, QStringLiteral("003.000.000"), QStringLiteral("OUTRA"));
        addUnit(f, QStringLiteral("UN"), QStringLiteral("UNIDADE"));
        addProduct(f, 1, QStringLiteral("CANETA"), QStringLiteral("003.000.000"),
                   QStringLiteral("UN"));
      }
    }
    QCOMPARE(f.db()
                 .scalar(QStringLiteral("SELECT NOMECLASSE FROM CLASSE WHERE CODIGOCLASSE = "
                                        "'001.000.000'"))
                 .toString(),
             QStringLiteral("BENS COMUNS"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT CODIGOCLASSE FROM PRODUTO")).toString(),
             QStringLiteral("001.000.000"));
  }

  // A statement that fails undoes the whole load and is reported, instead of leaving the
  // classification half replaced without a word.
  void obterClassesFailingIsReportedAndUndone() {
    TestFixture f;
    addClass(f, QStringLiteral("001.000.000"), QStringLiteral("BENS"));
    addClass(f, QStringLiteral("009.000.000"), QStringLiteral("ANTIGA"));
    // One of the inserts is refused by the database.
    f.db().exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'recusada'"));
    f.db().exec(QStringLiteral(
        "CREATE TRIGGER T_TESTE FOR CLASSE BEFORE INSERT AS BEGIN IF (NEW.CODIGOCLASSE = "
        "'002.010.000') THEN EXCEPTION E_TESTE; END"));
    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(true);
    bool refused = false;
    try {
      ObterClasses::executar(f.dm());
    } catch (const DatabaseError& e) {
      refused = e.userMessage().startsWith(
          QStringLiteral("Não foi possível obter as classes; a classificação ficou como estava."));
    }
    QVERIFY(refused);
    QCOMPARE(count(f, QStringLiteral("CLASSE")), 2);
  }

  // A search that fails leaves an empty grid, and the counter says so.
  void theCounterIsClearedWhenASearchFails() {
    TestFixture f;
    addSuppliers(f);
    std::unique_ptr<TbrwSelecao> list(
        RegisterCatalogue::createList(QStringLiteral("TbrwFornecedor"), f.dm()));
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    list->show();
    list->findChild<QComboBox*>(QStringLiteral("cbxCampo"))->setCurrentIndex(1);
    list->findChild<QLineEdit*>(QStringLiteral("edtExpressao"))->setText(QStringLiteral("A"));
    list->findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
    QCOMPARE(list->counterText(), QStringLiteral("00002"));
    f.db().exec(QStringLiteral("DROP INDEX IX_FORNECEDOR_RAZAOSOCIAL_UP"));
    f.db().exec(QStringLiteral("ALTER TABLE FORNECEDOR DROP RAZAOSOCIAL"));
    list->findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
    QCOMPARE(f.prompt.shown().size(), 1);
    QCOMPARE(list->counterText(), QStringLiteral("00000"));
  }

  void theProductSearchHidesItsClassTree() {
    TestFixture f;
    TdlgPesquisaProduto dlg(f.dm());
    dlg.show();
    auto* splitter = dlg.findChild<CollapsibleSplitter*>(QStringLiteral("splClasse"));
    QVERIFY(splitter);
    QVERIFY(!splitter->isCollapsed());
    QTest::mouseClick(splitter->handle(1), Qt::LeftButton);
    QVERIFY(splitter->isCollapsed());
    QTest::mouseClick(splitter->handle(1), Qt::LeftButton);
    QVERIFY(!splitter->isCollapsed());
    QCOMPARE(splitter->handle(1)->toolTip(),
             QStringLiteral("Clique para ter mais espaço na área de trabalho"));
  }
};

QTEST_MAIN(TestRegistersReview)
#include "tst_registersreview.moc"
