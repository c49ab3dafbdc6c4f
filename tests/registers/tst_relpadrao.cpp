/*
 * Builds TrelPadrao reports over seeded suppliers and checks the pages they produce. These include
 * the title band with organisation name, fixed date and optional logo.bmp, headings and page
 * numbers on every page, detail cells, and the PDF read back with pdftotext. Further tests cover
 * wrapped text that pushes later items down, grouping with a count aggregate, a RecordSet source
 * printed with its display formats, and a failing query. init fixes Clock before each test so the
 * printed date is always 15/02/2024, and cleanup clears it. Pages are read through pages(), which
 * is where the query is run.
 */
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>

#include "TestFixture.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "core/report/RecordSetReportSource.h"
#include "core/report/ReportContext.h"
#include "registers/TrelPadrao.h"

namespace {
// Expected in the title band and in the extracted PDF text.
const QString kOrgao = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");

// Inserts codes 1..count with names padded to three digits ("Fornecedor Ação 007"), so ordering by
// RAZAOSOCIAL matches code order. Odd codes get Curitiba/PR and even codes Joinville/SC; for
// example, i=2 gives Joinville, SC.
void insertSuppliers(TestFixture& f, int count) {
  for (int i = 1; i <= count; ++i)
    f.db().exec(
        QStringLiteral("INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA,"
                       " CIDADE, UF, ATIVO) VALUES (:C, :R, :F, :CID, :UF, 'S')"),
        {{QStringLiteral("C"), i},
         {QStringLiteral("R"),
          QStringLiteral("Fornecedor Ação %1").arg(i, 3, 10, QLatin1Char('0'))},
         {QStringLiteral("F"), QStringLiteral("F%1").arg(i)},
         {QStringLiteral("CID"), i % 2 ? QStringLiteral("Curitiba") : QStringLiteral("Joinville")},
         {QStringLiteral("UF"), i % 2 ? QStringLiteral("PR") : QStringLiteral("SC")}});
}

// Each column is given as heading, field, width, alignment, a string left empty, and an optional
// function. Cidade has no field; its function joins two fields, for example "Curitiba/PR".
QList<TrelPadraoColumn> supplierColumns() {
  return {{QStringLiteral("Cód."),
           QStringLiteral("CODIGOFORNECEDOR"),
           15,
           Qt::AlignRight,
           QString(),
           {}},
          {QStringLiteral("Nome / Razão Social"),
           QStringLiteral("RAZAOSOCIAL"),
           100,
           Qt::AlignLeft,
           QString(),
           {}},
          {QStringLiteral("Cidade"), QString(), 60, Qt::AlignLeft, QString(),
           [](const ReportContext& ctx) {
             return ctx.text(QStringLiteral("CIDADE")) + QLatin1Char('/') +
                    ctx.text(QStringLiteral("UF"));
           }},
          {QStringLiteral("ATIVO"), QStringLiteral("ATIVO"), 15, Qt::AlignHCenter, QString(), {}}};
}

// The :P_MINIMO parameter is set to 0 by the tests, which keeps every row; rows are ordered by
// name.
const QString kQuery = QStringLiteral(
    "SELECT\n  FORNECEDOR.*\nFROM\n  FORNECEDOR\nWHERE\n  FORNECEDOR.CODIGOFORNECEDOR > :P_MINIMO\n"
    "ORDER BY\n  FORNECEDOR.RAZAOSOCIAL");

// Joins one band's items across pages in page order, so page 2's cells follow page 1's.
QList<ReportItem> itemsOf(const QList<ReportPage>& pages, ReportBandKind band) {
  QList<ReportItem> out;
  for (const ReportPage& p : pages) out << p.itemsOf(band);
  return out;
}
}  // namespace

class TestRelPadrao : public QObject {
  Q_OBJECT

 private slots:
  void init() { Clock::setFixed(QDateTime(QDate(2024, 2, 15), QTime(10, 30))); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  void listsTheQueryUnderTheStandardTitle_data() {
    QTest::addColumn<bool>("logo");
    QTest::newRow("with logo.bmp") << true;
    QTest::newRow("without logo.bmp") << false;
  }
  void listsTheQueryUnderTheStandardTitle() {
    QFETCH(bool, logo);
    TestFixture f;
    if (logo) {
      // A 60×30 image saved as logo.bmp in the fixture home; the title is expected to contain one
      // image item at (10,10) when it exists and none otherwise.
      QImage image(60, 30, QImage::Format_RGB32);
      image.fill(Qt::red);
      QVERIFY(image.save(f.home() + QStringLiteral("logo.bmp"), "BMP"));
    }
    insertSuppliers(f, 60);
    TrelPadrao rel(QStringLiteral("Fornecedor"), supplierColumns());
    rel.setQuery(kQuery, {{QStringLiteral("P_MINIMO"), 0}});
    const QList<ReportPage>& pages = rel.pages();

    // 60 rows are expected to fill exactly two pages of size 210×297, with the title band only on
    // the first.
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.first().size, QSizeF(210, 297));
    const QList<ReportItem> title = pages.first().itemsOf(ReportBandKind::Title);
    QStringList titleTexts;
    for (const ReportItem& i : title)
      if (i.kind == ReportItem::Kind::Text) titleTexts << i.text;
    QCOMPARE(titleTexts, QStringList({"Fornecedor", kOrgao, "Data: 15/02/2024"}));
    QVERIFY(pages.first().findText(QStringLiteral("Fornecedor"))->alignment & Qt::AlignHCenter);
    QVERIFY(pages.first().findText(QStringLiteral("Data: 15/02/2024"))->alignment & Qt::AlignRight);
    int images = 0;
    for (const ReportItem& i : title) {
      if (i.kind == ReportItem::Kind::Image) {
        ++images;
        QCOMPARE(i.rect.topLeft(), QPointF(10, 10));
      }
      if (i.kind == ReportItem::Kind::Line) QCOMPARE(i.color, TrelPadrao::kNavy);
      // Every title item, lines included, must lie between x=10 and x=200.
      QVERIFY(i.rect.left() >= 10 && i.rect.right() <= 200);
    }
    QCOMPARE(images, logo ? 1 : 0);
    QVERIFY(pages.at(1).itemsOf(ReportBandKind::Title).isEmpty());

    for (const ReportPage& page : pages) {
      QStringList headings;
      for (const ReportItem& i : page.itemsOf(ReportBandKind::ColumnHeader))
        if (i.kind == ReportItem::Kind::Text) headings << i.text;
      QCOMPARE(headings, QStringList({"Cód.", "Nome / Razão Social", "Cidade", "ATIVO"}));
      QVERIFY(page.findText(QStringLiteral("Página: %1").arg(page.number)));
    }
    const QList<ReportItem> cells = itemsOf(pages, ReportBandKind::Detail);
    // Four cells per row, so index 1 is the first row's name and 4*59+1 the name of row 60.
    QCOMPARE(cells.size(), 60 * 4);
    QCOMPARE(cells.at(1).text, QStringLiteral("Fornecedor Ação 001"));
    QCOMPARE(cells.at(2).text, QStringLiteral("Curitiba/PR"));
    QCOMPARE(cells.at(4 * 59 + 1).text, QStringLiteral("Fornecedor Ação 060"));

    const QString pdf = f.home() + QStringLiteral("fornecedor.pdf");
    QVERIFY(rel.writePdf(pdf));
    QProcess p;
    // Needs pdftotext on the PATH; "-" sends the text to standard output, and the wait is capped
    // at 30 s.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& expected :
         {QStringLiteral("Fornecedor"), kOrgao, QStringLiteral("Data: 15/02/2024"),
          QStringLiteral("Nome / Razão Social"), QStringLiteral("Fornecedor Ação 001"),
          QStringLiteral("Fornecedor Ação 060"), QStringLiteral("Página: 1"),
          QStringLiteral("Página: 2")})
      QVERIFY2(text.contains(expected), qPrintable(expected));
  }

  void longTitleAndCellsPushTheRestDown() {
    TestFixture f;
    insertSuppliers(f, 2);
    TrelPadrao rel(
        QStringLiteral("Relatório de Fornecedores com um Título Longo Demais para Uma Linha"),
        {{QStringLiteral("Endereço"), QString(), 40, Qt::AlignLeft, QString(),
          [](const ReportContext& ctx) {
            return ctx.text(QStringLiteral("RAZAOSOCIAL")) + QStringLiteral("\nCentro\n80000000");
          }}});
    rel.setQuery(kQuery, {{QStringLiteral("P_MINIMO"), 0}});
    const ReportPage& page = rel.pages().first();
    const ReportItem* title = &page.itemsOf(ReportBandKind::Title).at(0);
    // The long title wraps onto more than one line, and the organisation line is expected to start
    // below its bottom.
    QVERIFY(title->lines.size() > 1);
    const ReportItem* orgao = page.findText(kOrgao);
    QVERIFY(orgao->rect.top() >= title->rect.bottom());
    const QList<ReportItem> cells = page.itemsOf(ReportBandKind::Detail);
    // The computed cell carries two newlines, so it has three lines; with a single column, the
    // second row's cell starts exactly where the first ends.
    QCOMPARE(cells.at(0).lines.size(), 3);
    QCOMPARE(cells.at(1).rect.top(), cells.at(0).rect.bottom());
  }

  void groupsRowsWithHeaderAndFooter() {
    TestFixture f;
    insertSuppliers(f, 5);
    TrelPadrao rel(QStringLiteral("Fornecedor"), supplierColumns());
    rel.setQuery(
        QStringLiteral("SELECT\n  FORNECEDOR.*\nFROM\n  FORNECEDOR\nORDER BY\n  FORNECEDOR.UF,\n"
                       "  FORNECEDOR.RAZAOSOCIAL"));
    // A count aggregate named "qtd" that the footer reads; it is expected to restart per group: 5
    // suppliers give PR 3 (codes 1, 3, 5) and SC 2.
    rel.layout().aggregates << ReportAggregate{
        QStringLiteral("qtd"), ReportAggregate::Kind::Count, {}, {}};
    // Group on UF, with a header function and then a footer function; the query orders by UF so
    // each group's rows are contiguous.
    rel.setGroup(TrelPadraoGroup{QStringLiteral("UF"),
                                 [](const ReportContext& ctx) {
                                   return QStringLiteral("UF: ") + ctx.text(QStringLiteral("UF"));
                                 },
                                 [](const ReportContext& ctx) {
                                   return QStringLiteral("Fornecedores: ") +
                                          ctx.aggregate(QStringLiteral("qtd")).toString();
                                 }});
    QStringList grouping;
    for (const ReportItem& i : rel.pages().first().items)
      if (i.kind == ReportItem::Kind::Text &&
          (i.band == ReportBandKind::GroupHeader || i.band == ReportBandKind::GroupFooter))
        grouping << i.text;
    QCOMPARE(grouping, QStringList({"UF: PR", "Fornecedores: 3", "UF: SC", "Fornecedores: 2"}));
  }

  // A record set is opened by the report and its fields print with their display formats.
  void printsARecordSetWithItsFieldFormats() {
    TestFixture f;
    insertSuppliers(f, 3);
    FieldDef codigo;
    codigo.name = QStringLiteral("CODIGOFORNECEDOR");
    codigo.type = FieldType::Integer;
    FieldDef valor;
    valor.name = QStringLiteral("VALOR");
    valor.type = FieldType::Float;
    valor.joined = true;
    // With this format, 1 × 1234.5 is expected to print as "1.234,500" and 2 × 1234.5 as
    // "2.469,000": dot for thousands, comma for decimals.
    valor.displayFormat = QStringLiteral("#,##0.000");
    RecordSet rs(
        f.db(), QStringLiteral("cdsTeste"), QStringLiteral("FORNECEDOR"),
        QStringLiteral("SELECT\n  FORNECEDOR.CODIGOFORNECEDOR,\n"
                       "  CAST(FORNECEDOR.CODIGOFORNECEDOR * 1234.5 AS DOUBLE PRECISION) AS VALOR\n"
                       "FROM\n  FORNECEDOR\nORDER BY\n  FORNECEDOR.CODIGOFORNECEDOR"),
        {codigo, valor});
    TrelPadrao rel(
        QStringLiteral("Valores"),
        {{QStringLiteral("Cód."), QStringLiteral("CODIGOFORNECEDOR"), 20, Qt::AlignRight, {}, {}},
         {QStringLiteral("Valor"), QStringLiteral("VALOR"), 40, Qt::AlignRight, {}, {}}});
    rel.setSource(std::make_unique<RecordSetReportSource>(rs));
    // The record set stays closed until pages() is requested, which opens it.
    QVERIFY(!rs.isOpen());
    QStringList cells;
    for (const ReportItem& i : rel.pages().first().itemsOf(ReportBandKind::Detail)) cells << i.text;
    QVERIFY(rs.isOpen());
    QCOMPARE(cells, QStringList({"1", "1.234,500", "2", "2.469,000", "3", "3.703,500"}));
  }

  void aFailingQueryIsReported() {
    TestFixture f;
    TrelPadrao rel(QStringLiteral("Fornecedor"), supplierColumns());
    rel.setQuery(QStringLiteral("SELECT\n  *\nFROM\n  TABELAQUENAOEXISTE"));
    // setQuery itself does not fail; the DatabaseError is thrown when pages() runs the query on
    // the missing table.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, rel.pages());
  }
};

QTEST_MAIN(TestRelPadrao)
#include "tst_relpadrao.moc"
