/*
 * Checks Report's paginated layout, ReportContext formatting, PDF output and ReportPreview. Most
 * tests fill a ReportLayout's bands with elements and give it a TableReportSource of QVariantMap
 * rows. They then call pages() and inspect each ReportPage's items by band: their texts, lines and
 * rects in millimetres. The PDF tests write files into a QTemporaryDir and read them back with the
 * external pdfinfo and pdftotext tools. The preview tests build a TmodVESTRA over a ScriptedPrompt
 * and install a driver on its ui(). The driver receives each dialog in place of a user and returns
 * its result code; the tests' negative codes mark which check failed.
 */
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QGraphicsView>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "ScriptedPrompt.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/report/Report.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportPreview.h"
#include "core/report/TableReportSource.h"

namespace {
// Title 12 mm (page 1 only), page header 10, column header 6, detail 5, page footer 8.
constexpr double kFooter = 8;
// kMargin is the page margin at top and bottom. On A4's 297 mm it leaves 277 mm for bands, which
// the layout arithmetic below assumes.
constexpr double kMargin = 10;

// Builds rows with a single NOME column, numbered with three digits. For example, names(2) gives
// 'Nome 001' and 'Nome 002', the form the PDF test searches for.
QList<QVariantMap> names(int count) {
  QList<QVariantMap> rows;
  for (int i = 1; i <= count; ++i)
    rows << QVariantMap{
        {QStringLiteral("NOME"), QStringLiteral("Nome %1").arg(i, 3, 10, QLatin1Char('0'))}};
  return rows;
}

// Fills every band of a plain list: a title, page and column headers, one 5 mm detail line per
// NOME, and a computed page footer. The footer reads ctx.pageCount(), and page 1 already shows the
// final total, e.g. 'Página 1 de 2', so the count is known before any footer text is made.
void buildList(Report& report, int rows) {
  ReportLayout& l = report.layout();
  l.title.height = 12;
  l.title.add(ReportElement::label({0, 0, 190, 10}, QStringLiteral("Relação de Teste — Ação")));
  l.pageHeader.height = 10;
  l.pageHeader.add(ReportElement::label({0, 0, 100, 8}, QStringLiteral("Cabeçalho")));
  l.columnHeader.height = 6;
  l.columnHeader.add(ReportElement::label({0, 0, 50, 6}, QStringLiteral("Nome")).setBold());
  l.detail.height = 5;
  l.detail.add(ReportElement::dbText({0, 0, 50, 5}, QStringLiteral("NOME")));
  l.pageFooter.height = kFooter;
  // The footer element starts 1 mm into its band, which is why footer tops are checked at the band
  // top + 1.
  l.pageFooter.add(ReportElement::computed({0, 1, 190, 5}, [](const ReportContext& ctx) {
    return QStringLiteral("Página %1 de %2").arg(ctx.pageNumber()).arg(ctx.pageCount());
  }));
  report.setSource(std::make_unique<TableReportSource>(names(rows)));
}

// Returns the text of the band's first item on the page, or an empty string when the page has
// none.
QString bandTexts(const ReportPage& page, ReportBandKind band) {
  return page.itemsOf(band).isEmpty() ? QString() : page.itemsOf(band).first().text;
}

// Runs an external tool and returns its standard output. It returns an empty string if the tool
// does not finish within 30 seconds or exits non-zero, so a missing tool shows up as a failed
// contains check with the output printed.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

class TestReport : public QObject {
  Q_OBJECT

 private slots:
  void rowsSpillOntoFollowingPagesWithRepeatedHeaders_data() {
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("rowsOnFirstPage");
    // Portrait: 297 - 20 - 8 = 269 mm for bands; page 1 loses 12 + 10 + 6, the others 16.
    QTest::newRow("portrait, one page") << QPageLayout::Portrait << 48 << 1 << 48;
    // With one row more, page 1 still holds 48 rows, because 241 mm fit only 48 rows of 5. The
    // 49th row moves to page 2.
    QTest::newRow("portrait, one row over") << QPageLayout::Portrait << 49 << 2 << 48;
    // A landscape page is 210 mm high, and 210 - 20 - 8 leaves 182 mm. Page 1 has 182 - 28 = 154
    // mm, room for 30 rows; each later page has 166 mm, room for 33. So 70 rows take 30 + 33 + 7,
    // three pages.
    QTest::newRow("landscape") << QPageLayout::Landscape << 70 << 3 << 30;
  }
  void rowsSpillOntoFollowingPagesWithRepeatedHeaders() {
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(int, rows);
    QFETCH(int, pageCount);
    QFETCH(int, rowsOnFirstPage);
    Report report;
    report.pageSetup().orientation = orientation;
    buildList(report, rows);
    const QList<ReportPage>& pages = report.pages();
    QCOMPARE(pages.size(), pageCount);

    // next counts detail rows across all pages, so a row lost or printed twice breaks the
    // sequence.
    int next = 0;
    for (const ReportPage& page : pages) {
      QCOMPARE(page.size, report.pageSetup().paperSize());
      QCOMPARE(page.itemsOf(ReportBandKind::Title).size(), page.number == 1 ? 1 : 0);
      QCOMPARE(bandTexts(page, ReportBandKind::PageHeader), QStringLiteral("Cabeçalho"));
      QCOMPARE(bandTexts(page, ReportBandKind::ColumnHeader), QStringLiteral("Nome"));
      const ReportItem footer = page.itemsOf(ReportBandKind::PageFooter).first();
      QCOMPARE(footer.text, QStringLiteral("Página %1 de %2").arg(page.number).arg(pageCount));
      // In portrait the footer top is 297 - 10 - 8 + 1 = 280.
      QCOMPARE(footer.rect.top(), page.size.height() - kMargin - kFooter + 1);

      const QList<ReportItem> details = page.itemsOf(ReportBandKind::Detail);
      if (page.number == 1) QCOMPARE(details.size(), rowsOnFirstPage);
      // Details start below the top margin, below the title on page 1 only, and below the page and
      // column headers (10 + 6). That puts them at 38 mm on page 1 and 26 mm afterwards.
      const double firstTop = kMargin + (page.number == 1 ? 12 : 0) + 16;
      QCOMPARE(details.first().rect.top(), firstTop);
      for (const ReportItem& d : details) {
        QCOMPARE(d.row, next++);  // rows continue in order, none lost or repeated
        // The 1e-6 allows for floating-point error in the summed band heights.
        QVERIFY(d.rect.bottom() <= page.size.height() - kMargin - kFooter + 1e-6);
      }
    }
    QCOMPARE(next, rows);
  }

  void emptySourceStillPrintsTheFrame() {
    Report report;
    buildList(report, 0);
    // With no rows there is still one page with its headers and footer, and its count of 1 reaches
    // the footer text.
    QCOMPARE(report.pages().size(), 1);
    QVERIFY(report.pages().first().itemsOf(ReportBandKind::Detail).isEmpty());
    QCOMPARE(bandTexts(report.pages().first(), ReportBandKind::PageFooter),
             QStringLiteral("Página 1 de 1"));
  }

  // Two levels; the inner key repeats across an outer change ("Londrina" in PR and SC), which
  // must still close and reopen the inner group.
  void groupsPrintHeadersFootersAndTheirOwnSums() {
    const auto row = [](const char* uf, const char* cidade, double valor) {
      return QVariantMap{{QStringLiteral("UF"), QString::fromUtf8(uf)},
                         {QStringLiteral("CIDADE"), QString::fromUtf8(cidade)},
                         {QStringLiteral("VALOR"), valor}};
    };
    Report report;
    report.setSource(std::make_unique<TableReportSource>(QList<QVariantMap>{
        row("PR", "Curitiba", 10), row("PR", "Curitiba", 5.5), row("PR", "Londrina", 2),
        row("SC", "Londrina", 1), row("SC", "Joinville", 3)}));
    ReportLayout& l = report.layout();
    // 'soma' sums VALOR and 'qtd' counts rows. 'grandes' sums whatever its callback returns, so
    // rows given a null add nothing: only 10, 5.5 and 3 count, giving 18,50.
    l.aggregates = {
        {QStringLiteral("soma"), ReportAggregate::Kind::Sum, QStringLiteral("VALOR"), {}},
        {QStringLiteral("qtd"), ReportAggregate::Kind::Count, QString(), {}},
        // Only rows of 3 or more count.
        {QStringLiteral("grandes"), ReportAggregate::Kind::Sum, QString(),
         [](const ReportContext& ctx) {
           const double v = ctx.value(QStringLiteral("VALOR")).toDouble();
           return v >= 3 ? QVariant(v) : QVariant();
         }}};
    // DOBRO is computed per row and printed like a source column; for example, 5.5 gives 11,00.
    l.calculated.insert(QStringLiteral("DOBRO"), [](const ReportContext& ctx) {
      return ctx.value(QStringLiteral("VALOR")).toDouble() * 2;
    });
    // Each group footer and the summary print the sum and count of their own scope. Curitiba in PR
    // gives 15,50/2, all of PR gives 17,50/3, and the whole report gives 21,50/5.
    auto sums = [](const ReportContext& ctx) {
      return ReportContext::format(ctx.aggregate(QStringLiteral("soma")),
                                   QStringLiteral("#,##0.00")) +
             QLatin1Char('/') + ctx.aggregate(QStringLiteral("qtd")).toString();
    };
    // UF becomes the outer group and CIDADE the inner one, following the order in which they are
    // appended to l.groups.
    for (const QString& field : {QStringLiteral("UF"), QStringLiteral("CIDADE")}) {
      ReportGroup g;
      g.field = field;
      g.header.height = 5;
      g.header.add(ReportElement::dbText({0, 0, 50, 5}, field));
      g.footer.height = 5;
      g.footer.add(ReportElement::computed({0, 0, 50, 5}, sums));
      l.groups << g;
    }
    l.detail.height = 5;
    l.detail.add(
        ReportElement::dbText({0, 0, 30, 5}, QStringLiteral("VALOR"), QStringLiteral("#,##0.00")));
    l.detail.add(
        ReportElement::dbText({40, 0, 30, 5}, QStringLiteral("DOBRO"), QStringLiteral("#,##0.00")));
    l.summary.height = 5;
    l.summary.add(ReportElement::computed({0, 0, 50, 5}, sums));
    l.summary.add(ReportElement::total({60, 0, 30, 5}, QStringLiteral("grandes"),
                                       QStringLiteral("#,##0.00")));

    QStringList seen;
    // Items come in print order. Every band not named in the chain, detail included, gets the tag
    // D.
    for (const ReportItem& item : report.pages().first().items) {
      const QString tag = item.band == ReportBandKind::GroupHeader   ? QStringLiteral("H")
                          : item.band == ReportBandKind::GroupFooter ? QStringLiteral("F")
                          : item.band == ReportBandKind::Summary     ? QStringLiteral("S")
                                                                     : QStringLiteral("D");
      seen << tag + QLatin1Char(':') + item.text;
    }
    // Each row prints VALOR then DOBRO, and inner footers close before outer ones.
    QCOMPARE(seen, QStringList({"H:PR",     "H:Curitiba", "D:10,00",     "D:20,00",    "D:5,50",
                                "D:11,00",  "F:15,50/2",  "H:Londrina",  "D:2,00",     "D:4,00",
                                "F:2,00/1", "F:17,50/3",  "H:SC",        "H:Londrina", "D:1,00",
                                "D:2,00",   "F:1,00/1",   "H:Joinville", "D:3,00",     "D:6,00",
                                "F:3,00/1", "F:4,00/2",   "S:21,50/5",   "S:18,50"}));
  }

  void groupHeaderIsNotLeftAloneAtThePageBottom() {
    // 277 mm for bands: header 10 + 51 rows of 5 = 265 leaves 12, room for the next header
    // (10) but not for it and its first row (15).
    QList<QVariantMap> rows;
    // The first 51 rows fall in group A, then one row in group B.
    for (int i = 0; i < 52; ++i)
      rows << QVariantMap{
          {QStringLiteral("G"), i < 51 ? QStringLiteral("A") : QStringLiteral("B")}};
    Report report;
    report.setSource(std::make_unique<TableReportSource>(rows));
    ReportGroup g;
    g.field = QStringLiteral("G");
    g.header.height = 10;
    g.header.add(ReportElement::dbText({0, 0, 50, 10}, QStringLiteral("G")));
    report.layout().groups << g;
    report.layout().detail.height = 5;
    report.layout().detail.add(ReportElement::label({0, 0, 50, 5}, QStringLiteral("linha")));

    const QList<ReportPage>& pages = report.pages();
    // B's header would stand alone at the bottom of page 1. So the header and its row both move to
    // page 2, where the header starts at the top margin.
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(0).itemsOf(ReportBandKind::Detail).size(), 51);
    const ReportItem header = pages.at(1).itemsOf(ReportBandKind::GroupHeader).first();
    QCOMPARE(header.text, QStringLiteral("B"));
    QCOMPARE(header.rect.top(), kMargin);
    QCOMPARE(pages.at(1).itemsOf(ReportBandKind::Detail).size(), 1);
  }

  void longTextsWrapAndStretchTheirBand() {
    const QString longName = QStringLiteral(
        "Comércio de Materiais de Escritório e Informática Irmãos Pereira Limitada Matriz");
    const QString address = QStringLiteral("Rua das Flores 10\nCentro - Curitiba/PR\n80000000");
    Report report;
    report.setSource(std::make_unique<TableReportSource>(QList<QVariantMap>{
        {{QStringLiteral("NOME"), longName}, {QStringLiteral("COD"), 1}},
        {{QStringLiteral("NOME"), address}, {QStringLiteral("COD"), 2}},
        {{QStringLiteral("NOME"), QStringLiteral("Curta")}, {QStringLiteral("COD"), 3}}}));
    ReportBand& d = report.layout().detail;
    // The 9 mm detail holds a stretching frame, the wrapped NOME in the upper 4.5 mm with a label
    // under it, a code beside it, and a rule anchored to the band's bottom.
    d.height = 9;
    d.add(ReportElement::frame({0, 0, 190, 9}).setStretch());
    d.add(ReportElement::dbText({0, 0, 30, 4.5}, QStringLiteral("NOME")).setWordWrap());
    d.add(ReportElement::label({0, 4.5, 30, 4.5}, QStringLiteral("abaixo")));
    d.add(ReportElement::dbText({40, 0, 20, 4.5}, QStringLiteral("COD")));
    d.add(ReportElement::line({0, 9}, {190, 9}).setAnchorBottom());

    const QList<ReportItem> items = report.pages().first().itemsOf(ReportBandKind::Detail);
    // Each row gives five items in the order they were added, and there are three rows.
    QCOMPARE(items.size(), 15);
    double top = kMargin;
    // Row 0 wraps by width into some number of lines, row 1 splits at its two line breaks into
    // three lines, and row 2 fits on one line.
    const int expectedLines[] = {0, 3, 1};  // 0: "more than one"
    for (int r = 0; r < 3; ++r) {
      const ReportItem& frame = items.at(r * 5);
      const ReportItem& name = items.at(r * 5 + 1);
      const ReportItem& below = items.at(r * 5 + 2);
      const ReportItem& code = items.at(r * 5 + 3);
      const ReportItem& rule = items.at(r * 5 + 4);
      if (expectedLines[r])
        QCOMPARE(name.lines.size(), expectedLines[r]);
      else
        QVERIFY(name.lines.size() > 1);
      // Wrapping drops the space at each break, so the lines rejoin with spaces. The address lines
      // rejoin with its line breaks.
      QCOMPARE(name.lines.join(r == 1 ? QStringLiteral("\n") : QStringLiteral(" ")), name.text);
      // growth is how far the text's lines reach past their 4.5 mm slot. A single line no taller
      // than 4.5 gives 0.
      const double growth = qMax(0.0, name.lines.size() * name.lineHeight - 4.5);
      QCOMPARE(name.rect.top(), top);
      QCOMPARE(name.rect.height(), qMax(4.5, name.lines.size() * name.lineHeight));
      QCOMPARE(below.rect.top(), name.rect.bottom());  // pushed down under the grown text
      QCOMPARE(code.rect.top(), top);                  // beside it: stays
      // The stretching frame and the bottom-anchored rule move by the growth, and the next row
      // starts below the grown band.
      QCOMPARE(frame.rect.height(), 9 + growth);
      QCOMPARE(rule.rect.top(), top + 9 + growth);
      top += 9 + growth;
    }
  }

  // Only a text that may run out of its rect is printed clipped to it; one known to fit is
  // drawn as it is (a clip per text would double the PDF).
  void onlyTextsThatMayRunOutAreClipped() {
    // Forty W characters, with no spaces, cannot fit a 20 mm column on one line.
    const QString longo = QString(40, QLatin1Char('W'));
    Report report;
    report.setSource(std::make_unique<TableReportSource>(QList<QVariantMap>{
        {{QStringLiteral("A"), longo}, {QStringLiteral("B"), QStringLiteral("1")}}}));
    ReportBand& d = report.layout().detail;
    d.height = 4.5;
    d.add(ReportElement::dbText({0, 0, 20, 4.5}, QStringLiteral("A")));
    d.add(ReportElement::dbText({20, 0, 20, 4.5}, QStringLiteral("B")));
    d.add(ReportElement::dbText({40, 0, 20, 4.5}, QStringLiteral("A")).setWordWrap());
    const QList<ReportItem> items = report.pages().first().itemsOf(ReportBandKind::Detail);
    QCOMPARE(items.size(), 3);
    QVERIFY(items.at(0).clip);   // one line, wider than its column
    QVERIFY(!items.at(1).clip);  // short
    QVERIFY(items.at(2).lines.size() > 1);
    QVERIFY(!items.at(2).clip);  // wrapped into lines that fit, the rect grown to hold them
    // With no space to break at, the text is split inside the word, so its lines rejoin with
    // nothing between them.
    QCOMPARE(items.at(2).lines.join(QString()), longo);
  }

  void formatsFollowTheBrazilianLocale_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // The patterns follow the Brazilian locale: '.' groups thousands and ',' marks decimals. The
    // number of digits after the point sets the decimals, rounded, so 12.3456 with #0.00 gives
    // 12,35.
    QTest::newRow("money") << QVariant(1234.5) << "#,##0.00"
                           << "1.234,50";
    QTest::newRow("millions, negative") << QVariant(-1234567.891) << "#,##0.00"
                                        << "-1.234.567,89";
    QTest::newRow("three decimals") << QVariant(0.5) << "#,##0.000"
                                    << "0,500";
    QTest::newRow("percentage field") << QVariant(12.3456) << "#0.00"
                                      << "12,35";
    // A pattern ending at the point prints no decimals, so 1234.4 gives 1.234.
    QTest::newRow("no decimals") << QVariant(1234.4) << "#,##0."
                                 << "1.234";
    QTest::newRow("percent suffix") << QVariant(-3.456) << "#0.00%"
                                    << "-3,46%";
    // -0.001 rounds to zero and prints without a minus.
    QTest::newRow("rounds to zero, no sign") << QVariant(-0.001) << "#,##0.00"
                                             << "0,00";
    QTest::newRow("integer with a mask") << QVariant(1234) << "#,##0.00"
                                         << "1.234,00";
    // An empty pattern prints an integer without grouping, a date as day/month/year and a time
    // with seconds.
    QTest::newRow("count") << QVariant(12345) << ""
                           << "12345";
    // A null prints as empty text, even under a numeric pattern.
    QTest::newRow("null") << QVariant() << "#,##0.00"
                          << "";
    QTest::newRow("date") << QVariant(QDate(2024, 2, 5)) << ""
                          << "05/02/2024";
    QTest::newRow("time") << QVariant(QTime(9, 5)) << ""
                          << "09:05:00";
    // Text passes through unchanged under a numeric pattern, leading zeros included.
    QTest::newRow("text") << QVariant(QStringLiteral("007")) << "#,##0.00"
                          << "007";
  }
  void formatsFollowTheBrazilianLocale() {
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(ReportContext::format(value, pattern), expected);
  }

  void pdfHoldsEveryPageAndItsTexts() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    Report report;
    // With 60 rows, 48 fit on page 1 and the other 12 go to page 2. So Nome 048 ends page 1 and
    // Nome 049 opens page 2.
    buildList(report, 60);
    QVERIFY(report.writePdf(path));

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // pdfinfo reports the page count and the paper size.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    const QString first = run(QStringLiteral("pdftotext"), {"-f", "1", "-l", "1", path, "-"});
    const QString second = run(QStringLiteral("pdftotext"), {"-f", "2", "-l", "2", path, "-"});
    for (const QString& text :
         {QStringLiteral("Relação de Teste — Ação"), QStringLiteral("Cabeçalho"),
          QStringLiteral("Nome 001"), QStringLiteral("Nome 048"), QStringLiteral("Página 1 de 2")})
      QVERIFY2(first.contains(text), qPrintable(text + QStringLiteral(" in:\n") + first));
    QVERIFY(!first.contains(QStringLiteral("Nome 049")));
    for (const QString& text : {QStringLiteral("Cabeçalho"), QStringLiteral("Nome 049"),
                                QStringLiteral("Nome 060"), QStringLiteral("Página 2 de 2")})
      QVERIFY2(second.contains(text), qPrintable(text + QStringLiteral(" in:\n") + second));
    // The title band prints on page 1 only.
    QVERIFY(!second.contains(QStringLiteral("Relação de Teste")));

    // A path inside a folder that does not exist makes writePdf return false.
    QVERIFY(!report.writePdf(dir.filePath(QStringLiteral("missing/folder/lista.pdf"))));
  }

  void previewOpensMaximisedAtPageWidthAndFollowsTheOrientation() {
    ScriptedPrompt prompt;
    TmodVESTRA dm(prompt);
    Report report;
    buildList(report, 70);
    bool driven = false;
    // The driver checks the preview dialog and returns a code, which ReportPreview::exec hands
    // back. It returns 7 when every check passes.
    dm.ui().setDriver([&](QDialog& dialog) {
      driven = true;
      auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
      if (!preview) return -1;
      if (!(dialog.windowState() & Qt::WindowMaximized)) return -2;
      auto* widget = dialog.findChild<QPrintPreviewWidget*>();
      if (!widget || widget->zoomMode() != QPrintPreviewWidget::FitToWidth) return -3;
      // updatePreview lays the report out so that pageCount is current. 70 portrait rows make 48 +
      // 22, two pages.
      widget->updatePreview();
      if (widget->pageCount() != 2) return -4;
      // Turned to landscape the report is laid out again: 30 + 33 + 7 rows.
      // Qt gives the orientation actions no object name; found by their (untranslated) text.
      QAction* landscape = nullptr;
      for (QAction* a : dialog.findChildren<QAction*>())
        if (a->text() == QLatin1String("Landscape")) landscape = a;
      if (!landscape) return -5;
      // Triggering landscape re-lays the report in the preview, giving three pages.
      landscape->trigger();
      if (widget->pageCount() != 3) return -6;
      return 7;
    });
    QCOMPARE(ReportPreview::exec(report), 7);
    QVERIFY(driven);
    // The orientation chosen in the preview stays in the report's page setup, and pages() gives
    // the same three pages.
    QCOMPARE(report.pageSetup().orientation, QPageLayout::Landscape);
    QCOMPARE(report.pages().size(), 3);
  }

  // The preview opens at the top of page 1 fitted to the width, and is driven by the keyboard:
  // Ctrl+S saves the PDF through a save dialog in the program's relatorios folder, Ctrl+P opens
  // the print dialog, Esc closes.
  void previewStartsAtPageOneAndWorksFromTheKeyboard() {
    QTemporaryDir home;
    // ProgramDir points at a temporary folder, so the relatorios folder the save dialog starts in
    // lies inside it.
    ProgramDir::set(home.path());
    ScriptedPrompt prompt;
    TmodVESTRA dm(prompt);
    Report report;
    buildList(report, 70);
    // The offered file name comes from this title with ':' and '/' each replaced by '-', giving
    // 'Relação de Teste- A-B.pdf'.
    report.setDocumentTitle(QStringLiteral("Relação de Teste: A/B"));
    QString startedIn, offered, saveButton;
    QStringList steps;
    dm.ui().setDriver([&](QDialog& dialog) {
      // The driver is entered again for the file dialog that Ctrl+S opens while the preview is
      // still being driven, so that case is handled first.
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        startedIn = files->directory().absolutePath();
        offered = files->selectedFiles().value(0);
        steps << QStringLiteral("salvar");
        return int(QDialog::Accepted);
      }
      auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
      if (!preview) return -1;
      // The preview is shown and made active so that key clicks reach its shortcuts.
      preview->resize(900, 700);
      preview->show();
      preview->activateWindow();
      if (!QTest::qWaitForWindowActive(preview)) return -2;
      QApplication::processEvents();
      auto* widget = preview->findChild<QPrintPreviewWidget*>();
      auto* view = widget->findChild<QGraphicsView*>();
      if (widget->zoomMode() != QPrintPreviewWidget::FitToWidth) return -3;
      if (widget->currentPage() != 1) return -4;
      // A vertical scroll bar at its minimum means the view sits at the top of page 1.
      if (view->verticalScrollBar()->value() != view->verticalScrollBar()->minimum()) return -5;
      // Fitted to the width: the page fills the view's width, no side scrolling.
      if (view->horizontalScrollBar()->maximum() > view->horizontalScrollBar()->minimum())
        return -6;

      auto* save = preview->findChild<QAction*>(QStringLiteral("actSalvarPDF"));
      if (!save || save->text() != QStringLiteral("Salvar PDF")) return -7;
      if (!preview->findChild<QToolBar*>()->actions().contains(save)) return -8;
      // Ctrl+S runs the file dialog through the driver, which accepts the offered name, and the
      // PDF is written there.
      QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);

      // The print dialog opened by Ctrl+P is modal and does not go through the driver. This timer
      // fires inside its event loop, records the step and rejects the dialog.
      QTimer::singleShot(200, [&] {
        if (auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
          steps << QStringLiteral("imprimir");
          print->reject();
        }
      });
      QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
      // Esc closes the preview, so its result is Rejected. A preview still visible gives -9.
      QTest::keyClick(preview, Qt::Key_Escape);
      return preview->isVisible() ? -9 : preview->result();
    });
    QCOMPARE(ReportPreview::exec(report), int(QDialog::Rejected));
    QCOMPARE(steps, (QStringList{QStringLiteral("salvar"), QStringLiteral("imprimir")}));
    QCOMPARE(startedIn, home.path() + QStringLiteral("/relatorios"));
    QCOMPARE(offered, startedIn + QStringLiteral("/Relação de Teste- A-B.pdf"));
    const QString info = run(QStringLiteral("pdfinfo"), {offered});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    // Nothing was said to the user along the way.
    QVERIFY(prompt.texts().isEmpty());
  }

  // A PDF that cannot be written is said so; the user's cancel writes nothing and says nothing.
  void savingAPdfThatCannotBeWrittenIsReported() {
    QTemporaryDir home;
    ProgramDir::set(home.path());
    ScriptedPrompt prompt;
    TmodVESTRA dm(prompt);
    Report report;
    buildList(report, 3);
    report.setDocumentTitle(QStringLiteral("Lista"));
    QString chosen;
    dm.ui().setDriver([&](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (!files) return -1;
      // While chosen is empty, the driver rejects the file dialog as a user's cancel would.
      if (chosen.isEmpty()) return int(QDialog::Rejected);
      files->selectFile(chosen);
      return int(QDialog::Accepted);
    });
    // After a cancel, savePdf returns false, shows no message and leaves relatorios without files.
    QVERIFY(!ReportPreview::savePdf(report));
    QVERIFY(prompt.texts().isEmpty());
    QVERIFY(QDir(home.path() + QStringLiteral("/relatorios")).isEmpty());

    // Here the write itself fails, because the folders in the chosen path do not exist.
    chosen = home.path() + QStringLiteral("/nao/existe/Lista.pdf");
    QVERIFY(!ReportPreview::savePdf(report));
    // The failure is reported as exactly one message of kind error.
    QCOMPARE(prompt.shown().size(), 1);
    QCOMPARE(prompt.shown().first().kind, QStringLiteral("error"));
    QVERIFY2(prompt.last().contains(QStringLiteral("Não foi possível gravar o arquivo PDF")),
             qPrintable(prompt.last()));
  }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
