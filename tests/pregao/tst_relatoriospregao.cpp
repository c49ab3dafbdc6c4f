// The pregão reports: their rows (winning bids counted once, guarded divisions, orderings),
// their printed texts, the PDFs they write and the winners spreadsheet.
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <stdexcept>

#include "PainelSeed.h"
#include "PregaoSeed.h"
#include "TestFixture.h"
#include "core/AbreArquivo.h"
#include "core/Clock.h"
#include "core/ProgressSink.h"
#include "core/db/RecordSet.h"
#include "core/office/PlanilhaLeitura.h"
#include "core/ui/DateBox.h"
#include "pregao/ComandosRelatorio.h"
#include "pregao/ExportaVencedores.h"
#include "pregao/RelatoriosDados.h"
#include "pregao/RelatoriosPregao.h"
#include "pregao/TdlgPregao.h"
#include "pregao/TdlgPregaoGanhoPeriodo.h"
#include "pregao/TdlgSaidaRelatorio.h"

using namespace PregaoSeed;
using RelatoriosDados::Linhas;

namespace {
// Runs one SQL statement on the fixture's database. Named placeholders such as :P are bound from
// the map, which stays empty for statements written out in full.
void exec(TestFixture& f, const QString& sql, const QVariantMap& p = {}) { f.db().exec(sql, p); }

// Sets an item's final price, which the reports compare with the winning bid. Item 1 at 10 against
// a winning bid of 8 gives 2 and 20 % in the per-item rows, while an item with no final price
// shows 0 there.
void setFinal(TestFixture& f, int pregao, int item, double preco) {
  exec(f,
       QStringLiteral("UPDATE PREGAOITEM SET PRECOFINAL = :F WHERE CODIGOPREGAO = :P AND "
                      "CODIGOITEM = :I"),
       {{QStringLiteral("F"), preco}, {QStringLiteral("P"), pregao}, {QStringLiteral("I"), item}});
}

// Sets the date that ganhoPorPeriodo filters on, so a pregão dated 5 March falls in a March period
// and not in an April one.
void setDataPregao(TestFixture& f, int pregao, const QDate& d) {
  exec(f, QStringLiteral("UPDATE PREGAO SET DATAPREGAO = :D WHERE CODIGOPREGAO = :P"),
       {{QStringLiteral("D"), d}, {QStringLiteral("P"), pregao}});
}

// Sets the supplier's CNPJ/CPF. The per-supplier rows are ordered by it, so tests set it to force
// an order or to make two suppliers share a value.
void setCnpj(TestFixture& f, int fornecedor, const QString& cnpj) {
  exec(f, QStringLiteral("UPDATE FORNECEDOR SET CNPJCPF = :C WHERE CODIGOFORNECEDOR = :F"),
       {{QStringLiteral("C"), cnpj}, {QStringLiteral("F"), fornecedor}});
}

// Inserts one representative with code 1. addCredenciado always links to this code, so this call
// must come first.
void addRepresentante(TestFixture& f) {
  exec(f, QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, "
                         "CNPJCPF) VALUES (1, 'JOSE DA SILVA', '11144477735')"));
}

// Credentials one supplier for a pregão, with CODIGOORGAO 1 and representative 1. The credential
// test adds one supplier with 'S' and one with 'N', and expects both "Representado" and
// "Interessado" in the report.
void addCredenciado(TestFixture& f, int pregao, int fornecedor, const QString& representado) {
  exec(f,
       QStringLiteral("INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, "
                      "CODIGOFORNECEDOR, CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO, "
                      "DOCUMENTOCREDENCIAL) VALUES (1, :P, :F, 1, 'S', :R, 'PROCURACAO')"),
       {{QStringLiteral("P"), pregao},
        {QStringLiteral("F"), fornecedor},
        {QStringLiteral("R"), representado}});
}

// Item 1: the winner bid in three negotiation rounds, all left "VC"; item 2: a winner in
// session 1, then an appeal and a new session won by another supplier; item 3: no winner.
void seedVencedores(TestFixture& f, int pregao = 1) {
  // Uses CODIGOORGAO 1 throughout. A call with another pregão code seeds the same bids under that
  // code, as gainPerPeriod does with pregão 2.
  addPregao(f, 1, pregao);
  // Each item has quantity 2 and reference price 10, which the per-supplier test relies on: 2 × 10
  // − 2 × 8 = 4.
  for (int i = 1; i <= 3; ++i) addItem(f, 1, pregao, i, QStringLiteral("AD"), 2, 10);
  addSessao(f, 1, pregao, 1, 1, QStringLiteral("AD"));
  addLance(f, 1, pregao, 1, 1, 0, 1, 12, QStringLiteral("PE"));
  // Item 1 gets winning bids of 9.5, 9 and 8 at later and later times. Only one row may come out
  // for the item, the latest one, at 8.
  addLance(f, 1, pregao, 1, 1, 3, 1, 9.5, QStringLiteral("VC"), QTime(9, 3));
  addLance(f, 1, pregao, 1, 1, 4, 1, 9, QStringLiteral("VC"), QTime(9, 4));
  addLance(f, 1, pregao, 1, 1, 5, 1, 8, QStringLiteral("VC"), QTime(9, 5));
  // Item 2's first session is "RE", with supplier 2 winning at 9. The winners query must use
  // session 2 instead, where supplier 3 wins at 7.
  addSessao(f, 1, pregao, 2, 1, QStringLiteral("RE"));
  addLance(f, 1, pregao, 2, 1, 1, 2, 9, QStringLiteral("VC"));
  addSessao(f, 1, pregao, 2, 2, QStringLiteral("AD"));
  addLance(f, 1, pregao, 2, 2, 1, 3, 7, QStringLiteral("VC"));
  // Item 3 has only an opening bid in state "PE", so it produces no winners row.
  addSessao(f, 1, pregao, 3, 1, QStringLiteral("FR"));
  addLance(f, 1, pregao, 3, 1, 0, 1, 11, QStringLiteral("PE"));
}

// Joins the texts of all pages in page order. A test can then find a label and read its value as
// the next entry.
QStringList textos(Report& r) {
  QStringList out;
  for (const ReportPage& p : r.pages()) out << p.texts();
  return out;
}

// The text of a PDF as pdftotext reads it, lines kept in layout.
QString pdfTexto(const QString& caminho) {
  // The "-" argument makes pdftotext write to stdout. If the run does not finish within 30 s, or
  // cannot start at all, this returns an empty string and every contains check fails.
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A row without CODIGOITEM gives 0, because an invalid QVariant converts to 0.
QList<int> itens(const Linhas& linhas) {
  QList<int> out;
  for (const QVariantMap& r : linhas) out << r.value(QStringLiteral("CODIGOITEM")).toInt();
  return out;
}

// Reads any numeric column named by campo in the same way, so a missing column reads as 0.
QList<double> valores(const Linhas& linhas, const char* campo) {
  QList<double> out;
  for (const QVariantMap& r : linhas) out << r.value(QString::fromLatin1(campo)).toDouble();
  return out;
}

// Progress sink that records each step text and counts calls to finish. It can also throw on a
// chosen step to stand for a write failure.
class RecordingSink : public ProgressSink {
 public:
  // With 0 it never throws. With 2 it throws while the second record is being reported.
  int falhaNo = 0;  // throws on this step
  QStringList passos;
  int fins = 0;
  void start(int, int, int) override {}
  void step(const QString& text) override {
    passos << text;
    // The throw comes after the text is recorded, so the failing step still appears in passos.
    if (falhaNo > 0 && passos.size() == falhaNo) throw std::runtime_error("disco cheio");
  }
  void detail(const QString&, const QString&) override {}
  void finish() override { ++fins; }
};
}  // namespace

// Finds a button by object name inside the given widget, so the window tests can click buttons by
// name.
QAbstractButton* child(QWidget& w, const char* nome) {
  return Teclado::filho<QAbstractButton>(w, QString::fromLatin1(nome));
}

class TestRelatoriosPregao : public QObject {
  Q_OBJECT

 private slots:
  // A fixed clock keeps dates and generated file names the same on every run. periodDialog sets
  // its own date.
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(14, 0))); }
  // Resets the clock and removes the file opener. The openers installed by the tests capture
  // locals by reference, and those locals no longer exist once a test ends.
  void cleanup() {
    Clock::setFixed(QDateTime());
    DefineAbridorDeArquivos({});
  }

  // One line per item: the most recent winning bid of the item's last session.
  void winnersCountEachItemOnce() {
    TestFixture f;
    addBasics(f);
    seedVencedores(f);
    setFinal(f, 1, 1, 10);
    // Item 3 has no winning bid and gives no row. Item 2 yields only the bid from its last
    // session.
    const Linhas porItem = RelatoriosDados::vencedoresPorItem(f.db(), 1, 1, QStringLiteral("VC"));
    QCOMPARE(itens(porItem), (QList<int>{1, 2}));
    QCOMPARE(valores(porItem, "VALORLANCE"), (QList<double>{8, 7}));
    QCOMPARE(porItem.at(1).value(QStringLiteral("CODIGOFORNECEDOR")).toInt(), 3);
    // Item 1: final 10 − bid 8 = 2. Item 2 has no final price, so its difference is 0.
    QCOMPARE(valores(porItem, "DIFERENCA"), (QList<double>{2, 0}));
    // 2 × 100 / 10 = 20.
    QCOMPARE(valores(porItem, "DIFERENCA_PERC"), (QList<double>{20, 0}));

    TrelPregaoAdjudicado rel(f.dm(), 1, 1, QStringLiteral("VC"));
    const QStringList t = textos(rel);
    // Labels and values are separate texts, so the item count is the entry right after "Itens:".
    const int itensAt = t.indexOf(QStringLiteral("Itens:"));
    QVERIFY(itensAt >= 0);
    QCOMPARE(t.at(itensAt + 1), QStringLiteral("2"));
    QVERIFY(t.contains(QStringLiteral("Vencedor")));
    QVERIFY(t.contains(QStringLiteral("20,00%")));
    // Running sums over the one item with a final price: 10 − 8 = 2, 20 %.
    QVERIFY(t.contains(QStringLiteral("2,00")));
    QVERIFY(t.contains(QStringLiteral("20,00")));
  }

  void winnersWithoutEstimateShowZeroDifferences() {
    TestFixture f;
    addBasics(f);
    seedVencedores(f);
    // No final price is set in this test, so both difference totals must print 0,00.
    TrelPregaoAdjudicado rel(f.dm(), 1, 1, QStringLiteral("VC"));
    const QStringList t = textos(rel);
    for (const char* rotulo :
         {"Diferença estimado/lançado*:", "(%) Diferença estimado/lançado*:"}) {
      const int at = t.indexOf(QString::fromUtf8(rotulo));
      QVERIFY2(at >= 0, rotulo);
      QCOMPARE(t.at(at + 1), QStringLiteral("0,00"));
    }
    QVERIFY(t.contains(QStringLiteral("* Considerado quando há preço final ou estimado")));
  }

  // Suppliers by CNPJ, then by code when two share one; no division by a zero estimate.
  void winnersPerSupplier() {
    TestFixture f;
    // Seeds four suppliers, because the fourth one wins the item 4 added below.
    addBasics(f, 4);
    seedVencedores(f);
    setCnpj(f, 1, QStringLiteral("22222222000100"));
    // Suppliers 3 and 4 share a CNPJ that sorts before supplier 1's. The ties then break by code,
    // giving the order item 2 (supplier 3), item 4 (supplier 4), item 1 (supplier 1).
    setCnpj(f, 3, QStringLiteral("11111111000100"));
    addItem(f, 1, 1, 4, QStringLiteral("AD"), 0, 10);
    addSessao(f, 1, 1, 4, 1, QStringLiteral("AD"));
    addLance(f, 1, 1, 4, 1, 1, 4, 5, QStringLiteral("VC"));
    setCnpj(f, 4, QStringLiteral("11111111000100"));
    // With a reference price of 0 the difference must come out as 0 rather than as a division by
    // zero.
    exec(f, QStringLiteral("UPDATE PREGAOITEM SET PRECOREFERENCIA = 0 WHERE CODIGOITEM = 2"));
    const Linhas l = RelatoriosDados::vencedoresPorFornecedor(f.db(), 1, 1, QStringLiteral("VC"));
    QCOMPARE(itens(l), (QList<int>{2, 4, 1}));
    QCOMPARE(valores(l, "DIFERENCA"), (QList<double>{0, 0, 4}));  // ref 0; quantity 0; 2×10−2×8
    QCOMPARE(valores(l, "DIFERENCA_PERC"), (QList<double>{0, 0, 20}));
    // Each total is bid times quantity: 2 × 7 = 14, 0 × 5 = 0 and 2 × 8 = 16.
    QCOMPARE(valores(l, "VALORLANCE_TOTAL"), (QList<double>{14, 0, 16}));

    TrelPregaoAdjudicadoFornec rel(f.dm(), 1, 1, QStringLiteral("VC"));
    const QStringList t = textos(rel);
    // The report has one block per supplier, even for the two suppliers that share a CNPJ.
    QCOMPARE(t.count(QStringLiteral("Total de Itens vencidos pelo fornecedor:")), 3);
    QVERIFY(t.contains(QStringLiteral("CNPJ: 11111111000100")));
    const int total = t.indexOf(QStringLiteral("Total de Itens na licitação"));
    QVERIFY(total >= 0);
    // Four items exist in the pregão, but only the three that have a winner are counted.
    QCOMPARE(t.at(total + 1), QStringLiteral("3"));
  }

  // Per pregão: each item with a final price and a winner once; others on neither side.
  void gainPerPeriod() {
    TestFixture f;
    addBasics(f);
    seedVencedores(f, 1);
    setFinal(f, 1, 1, 10);
    setFinal(f, 1, 2, 6);
    setFinal(f, 1, 3, 20);  // no winner: counts on neither side
    setDataPregao(f, 1, QDate(2026, 3, 5));
    seedVencedores(f, 2);  // no final prices: left out
    setDataPregao(f, 2, QDate(2026, 3, 6));
    const Linhas l =
        RelatoriosDados::ganhoPorPeriodo(f.db(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    QCOMPARE(l.size(), 1);
    QCOMPARE(l.first().value(QStringLiteral("TOTALLANCE")).toDouble(), 15.0);
    QCOMPARE(l.first().value(QStringLiteral("TOTALESTIMADO")).toDouble(), 16.0);
    QCOMPARE(l.first().value(QStringLiteral("TOTALDIFERENCA")).toDouble(), 1.0);
    QCOMPARE(l.first().value(QStringLiteral("PERCDIFERENCA")).toDouble(), 6.25);
    QVERIFY(
        RelatoriosDados::ganhoPorPeriodo(f.db(), QDate(2026, 4, 1), QDate(2026, 4, 30)).isEmpty());
  }

  // Lowest bid first; for a discount item the highest.
  void priceRegistrationBestFirst() {
    TestFixture f;
    addBasics(f);
    addRepresentante(f);
    addPregao(f, 1, 1);
    addItem(f, 1, 1, 1, QStringLiteral("AD"));
    addItem(f, 1, 1, 2, QStringLiteral("AD"));
    // TIPOCOTACAO 2 marks item 2 as the discount item, where a higher bid is the better one.
    exec(f, QStringLiteral("UPDATE PREGAOITEM SET TIPOCOTACAO = 2 WHERE CODIGOITEM = 2"));
    for (int item : {1, 2}) {
      addSessao(f, 1, 1, item, 1, QStringLiteral("AD"));
      for (int forn : {1, 2, 3})
        addProposta(f, 1, 1, item, forn, QStringLiteral("marca %1").arg(forn));
      addLance(f, 1, 1, item, 1, 0, 1, 10, QStringLiteral("PE"));
      addLance(f, 1, 1, item, 1, 0, 2, 12, QStringLiteral("PE"));
      // Supplier 2 opens at 12 and drops to 8 in round 1. Its best bid is therefore 8 on item 1
      // but 12 on the discount item 2.
      addLance(f, 1, 1, item, 1, 1, 2, 8, QStringLiteral("PE"));
      addLance(f, 1, 1, item, 1, 0, 3, 11, QStringLiteral("PE"));
    }
    const Linhas l = RelatoriosDados::registroPrecos(f.db(), 1, 1);
    QCOMPARE(itens(l), (QList<int>{1, 1, 1, 2, 2, 2}));
    // Item 1 is in ascending order: 8 (supplier 2), 10, 11. Item 2 is in descending order: 12, 11,
    // 10.
    QCOMPARE(valores(l, "VALORMINIMO"), (QList<double>{8, 10, 11, 12, 11, 10}));
    // The brand was seeded as "marca 2" and is read back in upper case.
    QCOMPARE(l.first().value(QStringLiteral("NOMEMARCA")).toString(), QStringLiteral("MARCA 2"));
    TrelPregaoSRP rel(f.dm(), 1, 1);
    const QStringList t = textos(rel);
    // Bid values print with three decimals.
    QVERIFY(t.contains(QStringLiteral("8,000")));
    QVERIFY(
        t.contains(QStringLiteral("RELATÓRIO DE CLASSIFICAÇÃO PARA SISTEMA DE REGISTRO DE PREÇO")));
  }

  void classificationLeavesOutItemsWithoutBids() {
    TestFixture f;
    addBasics(f);
    addPregao(f, 1, 1);
    addItem(f, 1, 1, 1, QStringLiteral("AD"));
    // Item 2 gets no session and no bids, so it is left out of both the rows and the report.
    addItem(f, 1, 1, 2, QStringLiteral("AN"));
    addItem(f, 1, 1, 3, QStringLiteral("AD"));
    setFinal(f, 1, 1, 10);
    for (int item : {1, 3}) {
      addSessao(f, 1, 1, item, 1, QStringLiteral("AD"));
      addLance(f, 1, 1, item, 1, 0, 1, 12, QStringLiteral("PE"));
      addLance(f, 1, 1, item, 1, 0, 2, 9, QStringLiteral("PE"));
    }
    // There are two rows per item, best bid first. Only item 1 has a final price.
    const Linhas l = RelatoriosDados::classificacao(f.db(), 1, 1);
    QCOMPARE(itens(l), (QList<int>{1, 1, 3, 3}));
    QCOMPARE(valores(l, "MELHORLANCE"), (QList<double>{9, 12, 9, 12}));
    TrelPregaoClassificacao rel(f.dm(), 1, 1);
    const QStringList t = textos(rel);
    QVERIFY(t.contains(QStringLiteral("ITEM 1")));
    QVERIFY(!t.contains(QStringLiteral("ITEM 2")));
    QVERIFY(t.contains(QStringLiteral("10,00%")));  // gain of supplier 2: (10 − 9) × 100 / 10
    QVERIFY(t.contains(QStringLiteral("20,00%")));  // loss of supplier 1, as its absolute value
  }

  void credentialedAndHistoryToPdf() {
    TestFixture f;
    addBasics(f);
    addRepresentante(f);
    // Uses pregão 7 so the zero-padded code "00007" can be checked in the PDF.
    addPregao(f, 1, 7);
    addCredenciado(f, 7, 1, QStringLiteral("S"));
    addCredenciado(f, 7, 2, QStringLiteral("N"));
    addItem(f, 1, 7, 1, QStringLiteral("AD"));
    addItem(f, 1, 7, 2, QStringLiteral("AN"));  // no session: still printed
    addSessao(f, 1, 7, 1, 1, QStringLiteral("AD"));
    addProposta(f, 1, 7, 1, 1, QStringLiteral("ACME"), 12.5);
    addLance(f, 1, 7, 1, 1, 0, 1, 12, QStringLiteral("PE"));
    addLance(f, 1, 7, 1, 1, 1, 1, 11, QStringLiteral("VC"));

    TrelPregaoFornecedor cred(f.dm(), 1, 7);
    const QStringList t = textos(cred);
    QVERIFY(t.contains(QStringLiteral("Representado")));
    QVERIFY(t.contains(QStringLiteral("Interessado")));

    QStringList abertos;
    // Records the path instead of opening the file. Returning true tells the caller the file was
    // opened.
    DefineAbridorDeArquivos([&](const QString& c) {
      abertos << c;
      return true;
    });
    // 55 is the top margin left free for the letterhead, which the next line checks.
    TrelPregaoHistorico hist(f.dm(), 1, 7, 55);
    QCOMPARE(hist.pageSetup().margins.top(), 55.0);
    // The PDF goes into the relatorios folder under the fixture's home, and its path is handed to
    // the opener once.
    QVERIFY(ComandosRelatorio::gravaPdf(f.dm(), hist, QStringLiteral("historico_pregao_7.pdf")));
    const QString caminho = f.home() + QStringLiteral("/relatorios/historico_pregao_7.pdf");
    // cleanPath removes separator differences between the two spellings of the same path.
    QCOMPARE(QDir::cleanPath(abertos.value(0)), QDir::cleanPath(caminho));
    const QString pdf = pdfTexto(caminho);
    // Proposal 12.5 prints as 12,500 and bid 11 as 11,000. Item 2 is printed even though it has no
    // session.
    for (const char* esperado :
         {"Histórico do Pregão", "00007", "ITEM => 00001", "ITEM => 00002", "SESSÃO", "PROPOSTAS",
          "LANCES", "Inicial", "12,500", "11,000", "ACME", "Página: 1"})
      QVERIFY2(pdf.contains(QString::fromUtf8(esperado)), esperado);
    // The first line of the page starts below the letterhead room (55 mm of 297).
    QVERIFY(hist.pages().first().items.first().rect.top() >= 55);
  }

  // A PDF that cannot take the old one's place is reported and nothing is opened.
  void pdfNotReplacedOpensNothing() {
    TestFixture f;
    addBasics(f);
    seedVencedores(f);
    int aberturas = 0;
    DefineAbridorDeArquivos([&](const QString&) {
      ++aberturas;
      return true;
    });
    TrelPregaoAdjudicado rel(f.dm(), 1, 1, QStringLiteral("VC"));
    // The first write succeeds and opens the file exactly once.
    QVERIFY(ComandosRelatorio::gravaPdf(f.dm(), rel, QStringLiteral("item_vencedores.pdf")));
    QCOMPARE(aberturas, 1);
    // A folder in the way stands for a file another program holds.
    const QString bloqueado = f.home() + QStringLiteral("/relatorios/bloqueado.pdf");
    // mkpath makes bloqueado.pdf a folder with a child inside, so no file can be written in its
    // place.
    QVERIFY(QDir().mkpath(bloqueado + QStringLiteral("/x")));
    f.prompt.clear();
    // The write fails, nothing is opened, and exactly one error is shown that names the file.
    QVERIFY(!ComandosRelatorio::gravaPdf(f.dm(), rel, QStringLiteral("bloqueado.pdf")));
    QCOMPARE(aberturas, 1);
    QCOMPARE(f.prompt.shown().size(), 1);
    QCOMPARE(f.prompt.shown().first().kind, QStringLiteral("error"));
    QVERIFY(f.prompt.last().contains(QStringLiteral("bloqueado.pdf")));
  }

  // The by-supplier sheet read back: headings, CNPJ text, subtotals, masks, progress.
  void winnersSpreadsheet() {
    TestFixture f;
    addBasics(f);
    seedVencedores(f);
    setCnpj(f, 1, QStringLiteral("01234567000189"));
    // Both suppliers get the same CNPJ, which begins with a zero. The sheet must keep it as text
    // so the zero stays.
    setCnpj(f, 3, QStringLiteral("01234567000189"));
    RecordingSink sink;
    f.dm().setProgressSink(&sink);
    QString aberto;
    DefineAbridorDeArquivos([&](const QString& c) {
      aberto = c;
      return true;
    });
    QVERIFY(!ComandosRelatorio::pastaRelatorios(f.dm()).isEmpty());
    const Linhas l = RelatoriosDados::vencedoresPorFornecedor(f.db(), 1, 1, QStringLiteral("VC"));
    const QString caminho = ExportaVencedores::exporta(
        f.dm(), l, ExportaVencedores::camposPorFornecedor(), QStringLiteral("Plan1"),
        QStringLiteral("fornecedor_vencedores"));
    f.dm().setProgressSink(nullptr);
    QVERIFY(!caminho.isEmpty());
    QCOMPARE(aberto, caminho);
    // One step is reported per row of l: two suppliers, each with one item.
    QCOMPARE(sink.passos,
             (QStringList{QStringLiteral("Registro: 1/2"), QStringLiteral("Registro: 2/2")}));
    // finish is called once, after the rows.
    QCOMPARE(sink.fins, 1);

    QString erro;
    auto p = PlanilhaLeitura::abre(caminho, &erro);
    QVERIFY2(p, qPrintable(erro));
    const QList<ExportaVencedores::Campo> campos = ExportaVencedores::camposPorFornecedor();
    // Row 1 holds the field labels in field order.
    for (int c = 0; c < campos.size(); ++c)
      QCOMPARE(p->celula(1, c + 1).toString(), campos.at(c).rotulo);
    // Supplier 1 (item 1), subtotal, blank, supplier 3 (item 2), subtotal.
    QCOMPARE(p->celula(QStringLiteral("C2")).toString(), QStringLiteral("01234567000189"));
    // C2 holds the CNPJ as text, and D2 holds the item code of supplier 1's row.
    QCOMPARE(p->celula(QStringLiteral("D2")).toDouble(), 1.0);
    const int lance = 11;  // column K, "Lance"
    QCOMPARE(campos.at(lance - 1).nome, QStringLiteral("VALORLANCE"));
    // Row 3 is supplier 1's subtotal, taken over its single row.
    QCOMPARE(p->celula(3, lance).toDouble(), 8.0);  // =SUM(K2:K2)
    // Row 4 is left empty between the two suppliers.
    QVERIFY(!p->celula(4, 1).isValid());
    // Row 5 is supplier 3's row, with item 2 in column D. Row 6 is its subtotal of 7.
    QCOMPARE(p->celula(5, 4).toDouble(), 2.0);
    QCOMPARE(p->celula(6, lance).toDouble(), 7.0);
    QCOMPARE(p->celula(QStringLiteral("H2")).toDate(), QDate(2026, 3, 2));
    // Six rows in all: the header, two data rows, two subtotals and one blank row.
    QCOMPARE(p->ultimaLinha(), 6);
  }

  void spreadsheetFailureSavesWhatWasWritten() {
    TestFixture f;
    addBasics(f);
    seedVencedores(f);
    RecordingSink sink;
    // The second record throws, after item 1's row has already been written.
    sink.falhaNo = 2;
    f.dm().setProgressSink(&sink);
    DefineAbridorDeArquivos([](const QString&) { return true; });
    QVERIFY(!ComandosRelatorio::pastaRelatorios(f.dm()).isEmpty());
    const Linhas l = RelatoriosDados::vencedoresPorItem(f.db(), 1, 1, QStringLiteral("VC"));
    const QString caminho =
        ExportaVencedores::exporta(f.dm(), l, ExportaVencedores::camposPorItem(),
                                   QStringLiteral("Plan1"), QStringLiteral("item_vencedores"));
    f.dm().setProgressSink(nullptr);
    // finish still runs once, even though the export threw.
    QCOMPARE(sink.fins, 1);
    // The partial file is still saved and its path returned. The exception text is shown as an
    // error.
    QVERIFY(!caminho.isEmpty());
    QVERIFY(f.prompt.shown().last().kind == QStringLiteral("error"));
    QVERIFY(f.prompt.last().contains(QStringLiteral("disco cheio")));
    auto p = PlanilhaLeitura::abre(caminho, nullptr);
    QVERIFY(p);
    // Only the header and item 1's row are in the file.
    QCOMPARE(p->celula(2, 1).toDouble(), 1.0);
    QCOMPARE(p->ultimaLinha(), 2);
  }

  // From the pregão window: the winners by item to a spreadsheet, then by supplier to a PDF,
  // the classification and the credentialing previewed; cancelling the situation is told.
  void fromThePregaoWindow() {
    TestFixture f;
    addBasics(f);
    seedVencedores(f);
    setFinal(f, 1, 1, 10);
    // The window reads the current pregão from cdsPregao, so that record set is opened first with
    // CODIGOORGAO 1 and CODIGOPREGAO 1.
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsPregao"));
    rs.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    rs.setParam(QStringLiteral("P_CODIGOPREGAO"), 1);
    rs.open();
    QStringList abertos;
    DefineAbridorDeArquivos([&](const QString& c) {
      abertos << QFileInfo(c).fileName();
      return true;
    });
    // Each handler given to depois answers the next modal dialog, in order. roteiro.abertos
    // records the name of each dialog shown.
    RoteiroDialogos roteiro;
    roteiro.instala(f.dm());
    QStringList previstos;
    auto visualiza = [&](QDialog& d) {
      if (auto* p = qobject_cast<QPrintPreviewDialog*>(&d)) previstos << p->windowTitle();
      return int(QDialog::Accepted);
    };
    {
      TdlgPregao dlg(f.dm());
      dlg.show();
      // Situation: Enter keeps "Vencedores do Certame"; output: Alt+E, Enter.
      roteiro.depois([](QDialog& d) {
        QTest::keyClick(Teclado::foco(d), Qt::Key_Return);
        return d.result();
      });
      roteiro.depois([](QDialog& d) {
        Teclado::alt(d, 'e');
        QTest::keyClick(Teclado::foco(d), Qt::Key_Return);
        return d.result();
      });
      // Opens the situation dialog and then the output dialog. The spreadsheet's name carries the
      // pregão number and a suffix.
      child(dlg, "cmdRelVencedoresItem")->click();
      QCOMPARE(abertos.size(), 1);
      QVERIFY(abertos.first().startsWith(QStringLiteral("item_vencedores_pregao_1_")));
      QVERIFY(abertos.first().endsWith(QStringLiteral(".xlsx")));
      // "Adjudicados" (none) to a PDF.
      roteiro.depois([](QDialog& d) {
        Teclado::alt(d, 'a');
        Teclado::alt(d, 'o');
        return d.result();
      });
      roteiro.depois([](QDialog& d) {
        Teclado::alt(d, 'p');
        Teclado::alt(d, 'g');
        return d.result();
      });
      child(dlg, "cmdRelVencedoresFornecedor")->click();
      // The PDF is written to the relatorios folder and then opened.
      QCOMPARE(abertos.last(), QStringLiteral("fornecedor_vencedores.pdf"));
      QVERIFY(QFile::exists(f.home() + QStringLiteral("/relatorios/fornecedor_vencedores.pdf")));
      roteiro.depois([](QDialog& d) {
        // Alt+C cancels the situation dialog. No output dialog follows, and a prompt asks for a
        // situation.
        Teclado::alt(d, 'c');
        return d.result();
      });
      child(dlg, "cmdRelVencedoresItem")->click();
      QCOMPARE(f.prompt.last(),
               QStringLiteral("Informe a situação dos lances que deseja visualizar o relatório!"));
      // Classification and credentialing open a preview directly, with no situation dialog.
      // visualiza accepts each preview and keeps its title.
      roteiro.depois(visualiza);
      child(dlg, "cmdRelClassificacao")->click();
      roteiro.depois(visualiza);
      child(dlg, "cmdRelCredenciados")->click();
      QCOMPARE(previstos.size(), 2);
      // The cancelled run appears here as a situation dialog with no output dialog after it.
      QCOMPARE(roteiro.abertos,
               (QStringList{"TdlgPregaoRelSituacaoLance", "TdlgSaidaRelatorio",
                            "TdlgPregaoRelSituacaoLance", "TdlgSaidaRelatorio",
                            "TdlgPregaoRelSituacaoLance", "dlgPreview", "dlgPreview"}));
    }
    // Closed only after the window has been destroyed at the end of the block above.
    rs.close();
  }

  void masks() {
    // Currency format with two decimals. The "_)" pads positive values so they line up with
    // negatives shown in parentheses.
    QCOMPARE(ExportaVencedores::mascaraMoeda(2), QStringLiteral("R$ #.##0,00_);(R$ #.##0,00)"));
    QCOMPARE(ExportaVencedores::mascaraQuantidade(3), QStringLiteral("#.##0,000_);(#.##0,000)"));
    // With 0 decimals the decimal part of the format is dropped.
    QCOMPARE(ExportaVencedores::mascaraQuantidade(0), QStringLiteral("#.##0_);(#.##0)"));
  }

  // Typed: Down to "PDF", Tab to the header height, a new height, Enter.
  void outputDialogTyped() {
    // Passing two choices and true makes the dialog show the header height box.
    TdlgSaidaRelatorio dlg({QStringLiteral("&Visualizar"), QStringLiteral("&PDF")}, true);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Focus starts on the first choice.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rbtSaida0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Down moves to "PDF", and escolha is zero-based.
    QCOMPARE(dlg.escolha(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* edt = dlg.findChild<QDoubleSpinBox*>(QStringLiteral("edtCabecalho"));
    QCOMPARE(QApplication::focusWidget(), edt);
    // The default header height is 5.5.
    QCOMPARE(edt->value(), 5.5);
    edt->selectAll();
    // The new height is typed with a decimal comma.
    QTest::keyClicks(edt, QStringLiteral("3,5"));
    QTest::keyClick(edt, Qt::Key_Return);
    // Pressing Enter in the box accepts the dialog.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.cabecalhoCm(), 3.5);

    TdlgSaidaRelatorio sem;  // the default choices, no header height
    sem.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sem));
    // Without the flag, the height box is hidden and three choices are shown.
    QVERIFY(!sem.findChild<QDoubleSpinBox*>()->isVisible());
    QCOMPARE(sem.findChildren<QRadioButton*>().size(), 3);
    Teclado::alt(sem, 'e');
    // Alt+E picks the third choice, index 2.
    QCOMPARE(sem.escolha(), 2);
    bool cancelado = false;
    connect(&sem, &QDialog::rejected, this, [&] { cancelado = true; });
    // Alt+C rejects the dialog.
    Teclado::alt(sem, 'c');
    QVERIFY(cancelado);
  }

  // Opened on 15 February 2024 it proposes the month; a period typed previews the report.
  void periodDialog() {
    TestFixture f;
    // The clock is set to 15 February 2024. 2024 is a leap year, so the proposed month ends on the
    // 29th.
    Clock::setFixed(QDateTime(QDate(2024, 2, 15), QTime(10, 0)));
    addBasics(f);
    seedVencedores(f);
    setFinal(f, 1, 1, 10);
    // The pregão date, 4 March 2024, falls inside the period typed below.
    setDataPregao(f, 1, QDate(2024, 3, 4));
    TdlgPregaoGanhoPeriodo dlg(f.dm());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.dataInicial()->text(), QStringLiteral("01/02/2024"));
    QCOMPARE(dlg.dataFinal()->text(), QStringLiteral("29/02/2024"));
    QCOMPARE(QApplication::focusWidget(), dlg.dataInicial());
    QStringList impressos;
    // Only a print preview is accepted. Any other dialog is rejected.
    f.dm().ui().setDriver([&](QDialog& d) {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
      if (!preview) return int(QDialog::Rejected);
      impressos << QStringLiteral("preview");
      return int(QDialog::Accepted);
    });
    dlg.dataInicial()->selectAll();
    // The date is typed as digits only.
    QTest::keyClicks(dlg.dataInicial(), QStringLiteral("01032024"));
    QTest::keyClick(dlg.dataInicial(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dlg.dataFinal());
    dlg.dataFinal()->selectAll();
    QTest::keyClicks(dlg.dataFinal(), QStringLiteral("28022024"));
    // 28 February comes before 1 March, so the dialog refuses with a message about the final date
    // and nothing is previewed.
    Teclado::alt(dlg, 'v');
    QVERIFY(f.prompt.last().contains(QStringLiteral("data final")));
    QVERIFY(impressos.isEmpty());
    dlg.dataFinal()->selectAll();
    QTest::keyClicks(dlg.dataFinal(), QStringLiteral("31032024"));
    // 1 to 31 March covers 4 March, so exactly one preview opens.
    Teclado::alt(dlg, 'v');
    QCOMPARE(impressos.size(), 1);
    TrelPregaoGanhoPeriodo rel(f.dm(), dlg.dataInicial()->date(), dlg.dataFinal()->date());
    QCOMPARE(rel.rows().size(), 1);
    // Item 1 gives (10 − 8) × 100 / 10 = 20 %. Item 2 has no final price and is left out.
    QVERIFY(textos(rel).contains(QStringLiteral("20,00%")));
  }
};

// QTEST_MAIN builds the application and runs every private slot, calling init before each one and
// cleanup after it.
QTEST_MAIN(TestRelatoriosPregao)
#include "tst_relatoriospregao.moc"
