// The qualification list and the award of the marked bids: the filters, the marks and their
// saving, the award of several items of two pregões through the hidden item closing (with and
// without the execution term), and the screen typed at the keyboard; then what the database
// stored.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "LancesSeed.h"
#include "TestFixture.h"
#include "core/db/TmodVESTRA.h"
#include "pregao/SituacaoPregao.h"
#include "sessao/DeclaraVencedor.h"
#include "sessao/TdlgPregaoDeclaraVencedor.h"

using namespace PregaoSeed;
using namespace LancesSeed;
using namespace Teclado;

namespace {
void lance(TestFixture& f, int pregao, int item, int sessao, int rodada, int fornecedor,
           double valor, const QString& situacao) {
  addLance(f, 1, pregao, item, sessao, rodada, fornecedor, valor, situacao,
           QTime(9, rodada, fornecedor));
}

// Pregão 1: item 1, session 1: supplier 1 qualified and then disqualified ("HB", "IN"),
// supplier 2 negotiated and qualified ("AH", "HB"); item 2: the bid of supplier 3 lies in
// session 1, the item's last session is 2. Pregão 2: item 1: supplier 3 with a stored winner
// ("VC") and a qualified bid; item 2: supplier 1 still negotiating ("AH").
void semeia(TestFixture& f) {
  addBasics(f, 3);
  for (int p : {1, 2}) {
    addPregao(f, 1, p);
    for (int i : {1, 2}) addItem(f, 1, p, i, QStringLiteral("AN"));
  }
  for (int f2 = 1; f2 <= 3; ++f2)
    f.db().exec(QStringLiteral("UPDATE FORNECEDOR SET CNPJCPF = :C WHERE CODIGOFORNECEDOR = :F"),
                {{"C", QStringLiteral("0000000000000%1").arg(f2)}, {"F", f2}});
  addSessao(f, 1, 1, 1, 1, QStringLiteral("AN"));
  addSessao(f, 1, 1, 2, 1, QStringLiteral("SU"));
  addSessao(f, 1, 1, 2, 2, QStringLiteral("AN"));
  addSessao(f, 1, 2, 1, 1, QStringLiteral("AN"));
  addSessao(f, 1, 2, 2, 1, QStringLiteral("AN"));
  lance(f, 1, 1, 1, 1, 1, 95, QStringLiteral("HB"));
  lance(f, 1, 1, 1, 2, 1, 95, QStringLiteral("IN"));
  lance(f, 1, 1, 1, 3, 2, 100, QStringLiteral("AH"));
  lance(f, 1, 1, 1, 4, 2, 99, QStringLiteral("HB"));
  lance(f, 1, 2, 1, 1, 3, 90, QStringLiteral("HB"));
  lance(f, 2, 1, 1, 0, 3, 80, QStringLiteral("VC"));
  lance(f, 2, 1, 1, 1, 3, 78, QStringLiteral("HB"));
  lance(f, 2, 2, 1, 1, 1, 50, QStringLiteral("AH"));
}

// "p<pregão> i<item> s<session> r<round> f<supplier> <mark>", in the list's order.
QStringList lista(const DeclaraVencedor& d) {
  QStringList out;
  for (const LinhaHabilitacao& l : d.linhas())
    out << QStringLiteral("p%1 i%2 s%3 r%4 f%5 %6")
               .arg(l.pregao)
               .arg(l.item)
               .arg(l.sessao)
               .arg(l.rodada)
               .arg(l.fornecedor)
               .arg(l.situacao);
  return out;
}

// The stored bids, "p i s r f <situation> <term>".
QStringList gravados(TestFixture& f) {
  QStringList out;
  QSqlQuery q = f.dm().freeQuery(
      "SELECT CODIGOPREGAO, CODIGOITEM, CODIGOSESSAO, CODIGORODADA, CODIGOFORNECEDOR, "
      "SITUACAOLANCE, COALESCE(PRAZOEXECUCAO, 0) || COALESCE(' ' || UNIDADEPRAZOEXECUCAO, '') "
      "FROM PREGAOLANCE ORDER BY 1, 2, 3, 4, 5");
  while (q.next())
    out << QStringLiteral("p%1 i%2 s%3 r%4 f%5 %6 %7")
               .arg(q.value(0).toInt())
               .arg(q.value(1).toInt())
               .arg(q.value(2).toInt())
               .arg(q.value(3).toInt())
               .arg(q.value(4).toInt())
               .arg(q.value(5).toString(), q.value(6).toString().trimmed());
  return out;
}

// "p<pregão> i<item> <item> s<session>:<situation>..." and the pregões' situations.
QStringList situacoes(TestFixture& f) {
  QStringList out;
  QSqlQuery q = f.dm().freeQuery(
      "SELECT 'p' || CODIGOPREGAO || ' i' || CODIGOITEM || ' ' || SITUACAOITEM FROM PREGAOITEM "
      "ORDER BY CODIGOPREGAO, CODIGOITEM");
  while (q.next()) out << q.value(0).toString();
  q = f.dm().freeQuery(
      "SELECT 'p' || CODIGOPREGAO || ' i' || CODIGOITEM || ' s' || CODIGOSESSAO || ' ' || "
      "SITUACAOSESSAO FROM PREGAOSESSAO ORDER BY CODIGOPREGAO, CODIGOITEM, CODIGOSESSAO");
  while (q.next()) out << q.value(0).toString();
  q = f.dm().freeQuery(
      "SELECT 'p' || CODIGOPREGAO || ' ' || CODIGOSITUACAOPREGAO FROM PREGAO ORDER BY 1");
  while (q.next()) out << q.value(0).toString();
  return out;
}

const QStringList kListaInicial = {
    "p1 i1 s1 r1 f1 HB", "p2 i2 s1 r1 f1 AH", "p1 i1 s1 r3 f2 AH", "p1 i1 s1 r4 f2 HB",
    "p2 i1 s1 r0 f3 HB", "p2 i1 s1 r1 f3 HB", "p1 i2 s1 r1 f3 HB"};
// The marks of the grid, "1" ticked and "0" unticked.
QString marcas(QWidget& t) {
  auto* g = filho<QTableWidget>(t, "grdLances");
  QString out;
  for (int i = 0; i < g->rowCount(); ++i)
    out += g->item(i, g->columnCount() - 1)->checkState() == Qt::Checked ? '1' : '0';
  return out;
}

void mostra(QDialog& t) {
  t.show();
  t.activateWindow();
  QApplication::setActiveWindow(&t);
  QVERIFY(QTest::qWaitForWindowActive(&t));
}
}  // namespace

class TestDeclaraVencedor : public QObject {
  Q_OBJECT

 private slots:
  void init() { acertaRelogio(); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  // Every marked item of both pregões is awarded once: only the winner's bids become "AD" (not
  // those of the disqualified supplier, not the unticked negotiation bid), the bids of item 2
  // in their own earlier session; the pregões' situations follow; nothing is reported.
  void awardAcrossTwoPregoes() {
    TestFixture f;
    semeia(f);
    f.dm().config.PRAZOEXECUCAO = false;
    DeclaraVencedor d(f.dm());
    d.le();
    QCOMPARE(lista(d), kListaInicial);
    QCOMPARE(d.adjudicaHabilitados(), 3);
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(gravados(f), (QStringList{"p1 i1 s1 r1 f1 HB 0", "p1 i1 s1 r2 f1 IN 0",
                                     "p1 i1 s1 r3 f2 AH 0", "p1 i1 s1 r4 f2 AD 0",
                                     "p1 i2 s1 r1 f3 AD 0", "p2 i1 s1 r0 f3 AD 0",
                                     "p2 i1 s1 r1 f3 AD 0", "p2 i2 s1 r1 f1 AH 0"}));
    QCOMPARE(situacoes(f),
             (QStringList{"p1 i1 AD", "p1 i2 AD", "p2 i1 AD", "p2 i2 AN", "p1 i1 s1 AD",
                          "p1 i2 s1 SU", "p1 i2 s2 AD", "p2 i1 s1 AD", "p2 i2 s1 AN",
                          QStringLiteral("p1 %1").arg(SituacaoPregao::kEncerrado),
                          QStringLiteral("p2 %1").arg(SituacaoPregao::kAndamento)}));
    QCOMPARE(lista(d), QStringList{"p2 i2 s1 r1 f1 AH"});
  }

  // A ticked row not yet saved (stored "AH") awards nothing: the item is not closed.
  void unsavedMarkClosesNothing() {
    TestFixture f;
    semeia(f);
    f.dm().config.PRAZOEXECUCAO = false;
    DeclaraVencedor d(f.dm());
    QVERIFY(recusa([&] { d.filtra("2", "1"); }).isEmpty());
    QCOMPARE(lista(d), QStringList{"p2 i2 s1 r1 f1 AH"});
    d.marca(0, true);
    QCOMPARE(d.adjudicaHabilitados(), 0);
    QCOMPARE(gravados(f).last(), QStringLiteral("p2 i2 s1 r1 f1 AH 0"));
    QCOMPARE(situacoes(f).at(3), QStringLiteral("p2 i2 AN"));
  }

  // With the execution term required: the first item is awarded with its term; closing the
  // term dialog of the second without a term ends the run there, that item's declaration is
  // taken back and the items after it are left alone.
  void missingTermEndsTheRun() {
    TestFixture f;
    semeia(f);
    f.dm().config.PRAZOEXECUCAO = true;
    Roteiro r(f.dm());
    r.depois([](QDialog& d) {
      digita(d, "45");
      alt(d, 'm');
      alt(d, 'c');
      return d.result();
    });
    r.depois([](QDialog&) { return int(QDialog::Rejected); });
    DeclaraVencedor d(f.dm());
    d.le();
    QCOMPARE(d.adjudicaHabilitados(), 1);
    QCOMPARE(r.abertos, (QStringList{"dlgPregaoLancePrazoExecucao", "dlgPregaoLancePrazoExecucao"}));
    QCOMPARE(f.prompt.texts(), QStringList{"É necessário informar o prazo de execução!"});
    QCOMPARE(gravados(f), (QStringList{"p1 i1 s1 r1 f1 HB 0", "p1 i1 s1 r2 f1 IN 0",
                                     "p1 i1 s1 r3 f2 AH 0", "p1 i1 s1 r4 f2 AD 45 Meses",
                                     "p1 i2 s1 r1 f3 HB 0", "p2 i1 s1 r0 f3 VC 0",
                                     "p2 i1 s1 r1 f3 HB 0", "p2 i2 s1 r1 f1 AH 0"}));
    QCOMPARE(situacoes(f).mid(0, 4), (QStringList{"p1 i1 AD", "p1 i2 AN", "p2 i1 AN", "p2 i2 AN"}));
  }

  void filters_data() {
    QTest::addColumn<QString>("pregao");
    QTest::addColumn<QString>("fornecedor");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("linhas");
    const QString pregaoInvalido = QStringLiteral("O código do pregão deve ser um número inteiro!");
    QTest::newRow("none") << "" << "" << "" << kListaInicial;
    QTest::newRow("pregão") << " 2 " << "" << ""
                            << QStringList{"p2 i2 s1 r1 f1 AH", "p2 i1 s1 r0 f3 HB",
                                           "p2 i1 s1 r1 f3 HB"};
    QTest::newRow("supplier") << "" << "3" << ""
                              << QStringList{"p2 i1 s1 r0 f3 HB", "p2 i1 s1 r1 f3 HB",
                                             "p1 i2 s1 r1 f3 HB"};
    QTest::newRow("both") << "1" << "3" << "" << QStringList{"p1 i2 s1 r1 f3 HB"};
    QTest::newRow("sql text") << "1 OR 1=1" << "" << pregaoInvalido << QStringList();
    QTest::newRow("letters") << "abc" << "" << pregaoInvalido << QStringList();
    QTest::newRow("fraction") << "1,5" << "" << pregaoInvalido << QStringList();
    QTest::newRow("supplier text")
        << "" << "3)" << "O código do fornecedor deve ser um número inteiro!" << QStringList();
  }
  // The filters are whole numbers, bound into the query; anything else is refused and the
  // list stays as it was.
  void filters() {
    QFETCH(QString, pregao);
    QFETCH(QString, fornecedor);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, linhas);
    TestFixture f;
    semeia(f);
    DeclaraVencedor d(f.dm());
    QVERIFY(recusa([&] { d.filtra("1", "2"); }).isEmpty());
    const QStringList antes = lista(d);
    QCOMPARE(recusa([&] { d.filtra(pregao, fornecedor); }), mensagem);
    QCOMPARE(lista(d), mensagem.isEmpty() ? linhas : antes);
  }

  // A stored "VC" shows ticked and is saved as "HB"; an unticked row is saved "AH"; No to
  // the question writes nothing; an empty list refuses each action.
  void savingTheMarks() {
    TestFixture f;
    semeia(f);
    DeclaraVencedor d(f.dm());
    QVERIFY(recusa([&] { d.filtra("2", ""); }).isEmpty());
    d.marca(0, true);   // p2 i2 f1 AH
    d.marca(2, false);  // p2 i1 r1 f3 HB
    const QStringList antes = gravados(f);
    f.prompt.answerConfirm(false);
    QCOMPARE(recusa([&] { d.salvaHabilitados(); }), QStringLiteral("Procedimento cancelado!!!"));
    QCOMPARE(gravados(f), antes);
    f.prompt.answerConfirm(true);
    QVERIFY(recusa([&] { d.salvaHabilitados(); }).isEmpty());
    QCOMPARE(f.prompt.texts(),
             (QStringList{"Todos o lances marcados serão atualizados, deseja continuar?",
                          "Todos o lances marcados serão atualizados, deseja continuar?"}));
    QCOMPARE(gravados(f).mid(5), (QStringList{"p2 i1 s1 r0 f3 HB 0", "p2 i1 s1 r1 f3 AH 0",
                                            "p2 i2 s1 r1 f1 HB 0"}));
    QCOMPARE(gravados(f).mid(0, 5), antes.mid(0, 5));

    QVERIFY(recusa([&] { d.filtra("3", ""); }).isEmpty());
    QVERIFY(d.vazia());
    QCOMPARE(recusa([&] { d.salvaHabilitados(); }),
             QStringLiteral("Não existem registros para habilitar!"));
    QCOMPARE(recusa([&] { d.habilitaTodos(); }),
             QStringLiteral("Não existem registros para adjudicar!"));
    QCOMPARE(recusa([&] { d.adjudicaHabilitados(); }),
             QStringLiteral("Não existem registros para adjudicar!"));
  }
  // Opened from the list: every pregão; a bad filter is refused, ticks by "&Habilitar em
  // Todos" and the space bar, the marks saved, then two award runs close the items of both
  // pregões; the button goes off when the list is empty.
  void screenAwardsAtTheKeyboard() {
    TestFixture f;
    semeia(f);
    f.dm().config.PRAZOEXECUCAO = false;
    TdlgPregaoDeclaraVencedor t(f.dm());
    mostra(t);
    QCOMPARE(focado(t), QStringLiteral("edtPregao"));
    QCOMPARE(marcas(t), QStringLiteral("1001111"));
    digita(t, "1a");
    alt(t, 't');
    QCOMPARE(f.prompt.last(), QStringLiteral("O código do pregão deve ser um número inteiro!"));
    QCOMPARE(marcas(t), QStringLiteral("1001111"));
    alt(t, 'p');
    tecla(t, Qt::Key_A, Qt::ControlModifier);
    tecla(t, Qt::Key_Backspace);
    alt(t, 't');
    alt(t, 'h');
    QCOMPARE(marcas(t), QStringLiteral("1111111"));
    QCOMPARE(focado(t), QStringLiteral("edtPregao"));
    for (int i = 0; i < 5; ++i) tecla(t, Qt::Key_Tab);
    QCOMPARE(focado(t), QStringLiteral("grdLances"));
    tecla(t, Qt::Key_Down);
    tecla(t, Qt::Key_Space);
    QCOMPARE(marcas(t), QStringLiteral("1011111"));
    f.prompt.answerConfirm(true);
    alt(t, 's');
    QCOMPARE(gravados(f).mid(2, 1), QStringList{"p1 i1 s1 r3 f2 HB 0"});
    alt(t, 'd');
    auto* adjudicar = filho<QPushButton>(t, "btnAdjudicar");
    QCOMPARE(marcas(t), QStringLiteral("0"));
    QVERIFY(adjudicar->isEnabled());
    QCOMPARE(situacoes(f).mid(0, 4), (QStringList{"p1 i1 AD", "p1 i2 AD", "p2 i1 AD", "p2 i2 AN"}));
    QCOMPARE(situacoes(f).mid(9), (QStringList{QStringLiteral("p1 %1").arg(SituacaoPregao::kEncerrado),
                                               QStringLiteral("p2 %1").arg(SituacaoPregao::kAndamento)}));
    QCOMPARE(focado(t), QStringLiteral("grdLances"));
    tecla(t, Qt::Key_Space);
    f.prompt.answerConfirm(true);
    alt(t, 's');
    alt(t, 'd');
    QCOMPARE(marcas(t), QString());
    QVERIFY(!adjudicar->isEnabled());
    QCOMPARE(gravados(f), (QStringList{"p1 i1 s1 r1 f1 HB 0", "p1 i1 s1 r2 f1 IN 0",
                                       "p1 i1 s1 r3 f2 AD 0", "p1 i1 s1 r4 f2 AD 0",
                                       "p1 i2 s1 r1 f3 AD 0", "p2 i1 s1 r0 f3 AD 0",
                                       "p2 i1 s1 r1 f3 AD 0", "p2 i2 s1 r1 f1 AD 0"}));
    QCOMPARE(situacoes(f).mid(9), (QStringList{QStringLiteral("p1 %1").arg(SituacaoPregao::kEncerrado),
                                               QStringLiteral("p2 %1").arg(SituacaoPregao::kEncerrado)}));
    QCOMPARE(f.prompt.texts(),
             (QStringList{"O código do pregão deve ser um número inteiro!",
                          "Todos o lances marcados serão atualizados, deseja continuar?",
                          "Todos o lances marcados serão atualizados, deseja continuar?"}));
  }

  // Opened from the pregão window: that pregão only, its code fixed; the supplier filter
  // takes effect at "Filtrar", and Delete in the name box clears it.
  void presetPregaoAndSupplierFilter() {
    TestFixture f;
    semeia(f);
    QStringList pesquisa;
    f.dm().pesquisaTexto = [&](const QString& titulo, const QStringList& colunas, const QString&,
                               const QString& tabela, const QStringList& legendas) {
      pesquisa << titulo << colunas.join(',') << tabela << legendas.join(',');
      return PesquisaTextoResultado{"00000000000003", "00000000000003",
                                    {"00000000000003", "FORNECEDOR 3", 3}};
    };
    TdlgPregaoDeclaraVencedor t(f.dm(), 2);
    mostra(t);
    QCOMPARE(marcas(t), QStringLiteral("011"));
    digita(t, "9");
    QCOMPARE(filho<QLineEdit>(t, "edtPregao")->text(), QStringLiteral("2"));
    alt(t, 'r');  // the search button's label opens the search
    QCOMPARE(focado(t), QStringLiteral("btnPesquisaFornecedor"));
    QCOMPARE(pesquisa, (QStringList{"Pesquisa de Fornecedor", "CNPJCPF,RAZAOSOCIAL,CODIGOFORNECEDOR",
                                    "FORNECEDOR", "CNPJ/CPF,Nome,Código"}));
    QCOMPARE(filho<QLineEdit>(t, "edtCodigoFornecedor")->text(), QStringLiteral("3"));
    QCOMPARE(filho<QLineEdit>(t, "edtNomeFornecedor")->text(), QStringLiteral("FORNECEDOR 3"));
    QCOMPARE(marcas(t), QStringLiteral("011"));
    alt(t, 't');
    QCOMPARE(marcas(t), QStringLiteral("11"));
    tecla(t, Qt::Key_Backtab);
    QCOMPARE(focado(t), QStringLiteral("edtNomeFornecedor"));
    tecla(t, Qt::Key_Delete);
    QCOMPARE(filho<QLineEdit>(t, "edtCodigoFornecedor")->text(), QString());
    QCOMPARE(filho<QLineEdit>(t, "edtNomeFornecedor")->text(), QString());
    QCOMPARE(marcas(t), QStringLiteral("11"));
    alt(t, 't');
    QCOMPARE(marcas(t), QStringLiteral("011"));
    QCOMPARE(f.prompt.texts(), QStringList());
  }
};

QTEST_MAIN(TestDeclaraVencedor)
#include "tst_declaravencedor.moc"
