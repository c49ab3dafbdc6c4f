/*
 * Checks that the list reports made by the Trel classes show each table's rows under the right
 * title, headings and cells, and that their PDF output holds the expected text. Each test seeds a
 * fresh TestFixture database with SQL, builds a report through its create function and reads the
 * detail, title and column-header bands of its pages as plain cell texts. init fixes the clock so
 * the title's date is known, and cleanup resets it after every test function. The last test
 * replaces dialog execution through the UI driver to check the preview each menu report opens in.
 */
#include <QMap>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "TestFixture.h"
#include "core/Clock.h"
#include "registers/ListReports.h"

namespace {
using Factory = std::unique_ptr<TrelPadrao> (*)(TmodVESTRA&);

// Keyed by the report class name that the data rows and ListReports::names() use;
// previewOpensAndClosesEachReport requires every name the menu offers to be a key here.
const QMap<QString, Factory> kFactories = {
    {QStringLiteral("TrelClasse"), &TrelClasse::create},
    {QStringLiteral("TrelOrgao"), &TrelOrgao::create},
    {QStringLiteral("TrelEquipeApoio"), &TrelEquipeApoio::create},
    {QStringLiteral("TrelFornecedor"), &TrelFornecedor::create},
    {QStringLiteral("TrelRepresentante"), &TrelRepresentante::create},
    {QStringLiteral("TrelUnidade"), &TrelUnidade::create},
    {QStringLiteral("TrelProduto"), &TrelProduto::create},
};

// Address cell of a row with no address columns: street, number and complement joined by single
// blanks give two blanks, then " - /" for empty district, city and UF, then an empty CEP line.
const QString kNoAddress = QStringLiteral("  \n - /\n");
// First line of the electronic-address cell when both telephones are empty; the expected rows show
// it printed even when every other contact column is blank.
const QString kNoTelephones = QStringLiteral("Telefone 1:  Telefone 2: ");

// Runs the statements in the order given, so rows that refer to others (a product's class and
// unit) must come after them in the list.
void run(TestFixture& f, const QStringList& statements) {
  for (const QString& s : statements) f.db().exec(s);
}

// The detail cells of each row, in column order, over all pages.
QList<QStringList> rowsOf(const QList<ReportPage>& pages) {
  // Keyed by item.row, so values() returns rows in ascending row index; a row's cells are appended
  // in the order the pages and their items are met.
  QMap<int, QStringList> rows;
  for (const ReportPage& page : pages)
    for (const ReportItem& item : page.itemsOf(ReportBandKind::Detail))
      if (item.kind == ReportItem::Kind::Text) rows[item.row] << item.text;
  return rows.values();
}

// The cells as they show on paper: trailing blanks of a line print as nothing. (The driver
// pads CHAR columns to their size in bytes, so their width is not the column's.)
QList<QStringList> printed(QList<QStringList> rows) {
  // The lookahead keeps the newline itself: "Av. Brasil 5 \nBatel" becomes "Av. Brasil 5\nBatel".
  // Expected rows go through the same function, so both sides compare alike.
  static const QRegularExpression trailing(QStringLiteral(" +(?=\n|$)"));
  for (QStringList& row : rows)
    for (QString& cell : row) cell.remove(trailing);
  return rows;
}

// Only Text items count; other kinds in the band are skipped, keeping the list in the order
// itemsOf yields.
QStringList textsOf(const ReportPage& page, ReportBandKind band) {
  QStringList out;
  for (const ReportItem& item : page.itemsOf(band))
    if (item.kind == ReportItem::Kind::Text) out << item.text;
  return out;
}

// One bracketed row per line, used only to show the whole listing in a failure message.
QString dump(const QList<QStringList>& rows) {
  QStringList out;
  for (const QStringList& r : rows)
    out << QLatin1Char('[') + r.join(QStringLiteral(" | ")) + QLatin1Char(']');
  return out.join(QLatin1Char('\n'));
}

// The Endereço Eletrônico cell of the supplier listed with this code.
QString supplierElectronic(TestFixture& f, const QString& code) {
  // Builds a whole new supplier report on each call; index 4 is the Endereço Eletrônico column in
  // the supplier headings (Cód., Nome, CNPJ / CPF, Endereço, Endereço Eletrônico, ATIVO).
  const std::unique_ptr<TrelPadrao> rel = TrelFornecedor::create(f.dm());
  for (const QStringList& row : rowsOf(rel->pages()))
    if (row.first() == code) return row.at(4);
  // A text no expected cell holds, so a supplier that is not listed fails the comparison with a
  // readable value.
  return QStringLiteral("<not listed>");
}

QString pdfText(const QString& path) {
  QProcess p;
  // Uses the pdftotext tool from the path; "-" sends the text to standard output. If it cannot
  // start, the output is empty and the later contains checks fail.
  p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  // Waits at most 30 seconds; whatever was written by then is read.
  p.waitForFinished(30000);
  // Without the ligatures the PDF text gives for "fi".
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}
}  // namespace

class TestListReports : public QObject {
  Q_OBJECT

 private slots:
  // Makes the title band's date "Data: 20/05/2024" for every test.
  void init() { Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0))); }
  // A null QDateTime is passed after each test function so the fixed time set in init is not left
  // behind.
  void cleanup() { Clock::setFixed(QDateTime()); }

  // Each report lists the rows of its table in its order, under its title and headings; the
  // expected rows must appear in the order given.
  void listsEveryRowWithItsColumns_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("inserts");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("inPdf");

    // Inserted out of order; the report orders by type, group and subgroup, indenting a group by
    // 10 blanks and a subgroup by 20.
    QTest::newRow("classes by type, group and subgroup, indented by level")
        << "TrelClasse"
        << QStringList{
               "INSERT INTO CLASSE VALUES ('002.000.000', 'SERVIÇOS COMUNS', '002', '000', '000')",
               "INSERT INTO CLASSE VALUES ('001.001.001', 'Água mineral', '001', '001', '001')",
               "INSERT INTO CLASSE VALUES ('001.000.000', 'BENS COMUNS', '001', '000', '000')",
               "INSERT INTO CLASSE VALUES ('001.001.000', 'Bens de Consumo', '001', '001', '000')"}
        << "Classificação de Bens / Serviços" << QStringList{"Classificação", "Código Interno"}
        << QList<QStringList>{{"BENS COMUNS", "001.000.000"},
                              {"          Bens de Consumo", "001.001.000"},
                              {"                    Água mineral", "001.001.001"},
                              {"SERVIÇOS COMUNS", "002.000.000"}}
        << "Água mineral";

    // Row 1 is the body the fixture already holds, whose name also heads the title band. EMAIL of
    // three blanks gives no e-mail line, so row 2's electronic cell ends with the site.
    QTest::newRow("buying bodies by code, blank e-mail left out")
        << "TrelOrgao"
        << QStringList{
               "INSERT INTO ORGAO (CODIGOORGAO, NOMEORGAO, NOMESECRETARIA, CNPJCPF, ENDERECO,"
               " NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF, CEP, TELEFONE, TELEFAX, SITE, EMAIL,"
               " CODIGOEQUIPEAPOIO) VALUES (2, 'CÂMARA MUNICIPAL', 'SECRETARIA GERAL',"
               " '12345678000199', 'Rua das Flores', '100', 'Sala 2', 'Centro', 'Curitiba', 'PR',"
               " '80000000', '4133330000', '4133330001', 'www.camara.pr.gov.br', '   ', 1)"}
        << "Orgão"
        << QStringList{"Código", "CNPJ", "Nome / Razão Social", "Endereço", "Endereço Eletrônico"}
        << QList<QStringList>{
               {"1", "", "PREFEITURA MUNICIPAL DE TESTE\nSECRETARIA DE ADMINISTRAÇÃO",
                "  \n - /PR\n", "Telefone:  Fax: "},
               {"2", "12345678000199", "CÂMARA MUNICIPAL\nSECRETARIA GERAL",
                "Rua das Flores 100 Sala 2\nCentro - Curitiba/PR\n80000000",
                "Telefone: 4133330000 Fax: 4133330001\nwww.camara.pr.gov.br"}}
        << "CÂMARA MUNICIPAL";

    // ZECA (code 3) comes before ANA (code 2) because PREGOEIRO is 'S'; ANA is inactive yet
    // listed. ZECA's CELULAR of blanks gives no Celular line, and designation dates print as
    // dd/MM/yyyy.
    QTest::newRow("support team, auctioneers first, inactive members too")
        << "TrelEquipeApoio"
        << QStringList{
               "INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, ATIVO,"
               " PREGOEIRO, ATODESIGNACAO, DATAATODESIGNACAO, ENDERECO, NUMERO, BAIRRO, CIDADE, UF,"
               " CEP, CELULAR) VALUES (2, 'ANA MEMBRO', '', 'N', 'N', 'Portaria 13', '2023-04-02',"
               " 'Rua A', '7', 'Água Verde', 'Curitiba', 'PR', '80240000', '41988887777')",
               "INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, ATIVO,"
               " PREGOEIRO, ATODESIGNACAO, DATAATODESIGNACAO, TELEFONE1, TELEFONE2, CELULAR,"
               " EMAIL) VALUES (3, 'ZECA PREGOEIRO', '11122233344', 'S', 'S', 'Portaria 12',"
               " '2023-03-01', '4133331111', '41999', '  ', 'zeca@prefeitura.pr.gov.br')"}
        << "Equipe de Apoio"
        << QStringList{"Cód.",     "Designação",          "Nome / Razão Social",
                       "Endereço", "Endereço Eletrônico", "Preg."}
        << QList<QStringList>{
               {"3", "Portaria 12\n01/03/2023", "ZECA PREGOEIRO", kNoAddress,
                "Telefone 1: 4133331111 Telefone 2: 41999\nzeca@prefeitura.pr.gov.br", "S"},
               {"2", "Portaria 13\n02/04/2023", "ANA MEMBRO", "Rua A 7 \nÁgua Verde - Curitiba/PR\n80240000",
                kNoTelephones + "\nCelular: 41988887777", "N"}}
        << "ZECA PREGOEIRO";

    // Ordered by RAZAOSOCIAL, so ALFA (code 2) precedes ZETA (code 1), and ALFA is listed though
    // ATIVO is 'N'. ALFA's electronic cell shows telephones, Celular, Fax, site and e-mail, one
    // per line.
    QTest::newRow("suppliers by name, inactive too")
        << "TrelFornecedor"
        << QStringList{
               "INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, ATIVO)"
               " VALUES (1, 'ZETA COMERCIO LTDA', 'Zeta', 'S')",
               "INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, CNPJCPF,"
               " ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, TELEFONE1, CELULAR, TELEFAX, SITE,"
               " EMAIL, ATIVO) VALUES (2, 'ALFA SERVICOS ME', 'Alfa', '11222333000181',"
               " 'Av. Brasil', '5', 'Batel', 'Curitiba', 'PR', '80420000', '4130001000',"
               " '41991112222', '4130001001', 'www.alfa.com.br', 'vendas@alfa.com.br', 'N')"}
        << "Fornecedor"
        << QStringList{"Cód.",     "Nome / Razão Social", "CNPJ / CPF",
                       "Endereço", "Endereço Eletrônico", "ATIVO"}
        << QList<QStringList>{{"2", "ALFA SERVICOS ME\nAlfa", "11222333000181",
                               "Av. Brasil 5 \nBatel - Curitiba/PR\n80420000",
                               "Telefone 1: 4130001000 Telefone 2: \nCelular: 41991112222\n"
                               "Fax: 4130001001\nwww.alfa.com.br\nvendas@alfa.com.br",
                               "N"},
                              {"1", "ZETA COMERCIO LTDA\nZeta", "", kNoAddress, kNoTelephones, "S"}}
        << "ALFA SERVICOS ME";

    // The code 0 placeholder row is not inserted by these statements but is expected first.
    // TELEFAX ' 4132220002' prints with its leading blank as "Fax:  4132220002", and SITE of
    // blanks gives no site line.
    QTest::newRow("representatives by name, the placeholder too")
        << "TrelRepresentante"
        << QStringList{
               "INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, CNPJCPF, RG,"
               " ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF, CEP, TELEFONE1, TELEFONE2,"
               " TELEFAX, SITE) VALUES (1, 'CARLOS SILVA', '12345678909', '1234567-8', 'Rua B',"
               " '20', 'Apto 3', 'Portão', 'Curitiba', 'PR', '81070000', '4132220000',"
               " '4132220001', ' 4132220002', '   ')",
               "INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, EMAIL)"
               " VALUES (2, 'BEATRIZ SOUZA', 'beatriz@exemplo.com.br')"}
        << "Representante"
        << QStringList{"Cód.", "Nome / Razão Social", "CNPJ / CPF",
                       "RG",   "Endereço",            "Endereço Eletrônico"}
        << QList<QStringList>{
               {"0", "<< Sem Representante >>", "<< Não Inf. >>", "", kNoAddress, kNoTelephones},
               {"2", "BEATRIZ SOUZA", "", "", kNoAddress, kNoTelephones + "\nbeatriz@exemplo.com.br"},
               {"1", "CARLOS SILVA", "12345678909", "1234567-8",
                "Rua B 20 Apto 3\nPortão - Curitiba/PR\n81070000",
                "Telefone 1: 4132220000 Telefone 2: 4132220001\nFax:  4132220002"}}
        << "CARLOS SILVA";

    // Listed by code, so CX precedes UN though inserted after it.
    QTest::newRow("units by code")
        << "TrelUnidade"
        << QStringList{"INSERT INTO UNIDADE VALUES ('UN', 'Unidade')",
                       "INSERT INTO UNIDADE VALUES ('CX', 'Caixa com 12')"}
        << "Unidade" << QStringList{"Código", "Nome"}
        << QList<QStringList>{{"CX", "Caixa com 12"}, {"UN", "Unidade"}} << "Caixa com 12";

    // TIPOPRODUTO 'M' prints as MAT and 'S' as SERV, 'X' prints unchanged, and a NULL type or
    // ATIVO prints as an empty cell (product 4).
    QTest::newRow("products by code with class and type")
        << "TrelProduto"
        << QStringList{
               "INSERT INTO CLASSE VALUES ('001.001.005', 'Material de expediente', '001', '001',"
               " '005')",
               "INSERT INTO UNIDADE VALUES ('UN', 'Unidade')",
               "INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE, CODIGOUNIDADE,"
               " TIPOPRODUTO, ATIVO) VALUES (3, 'Clipe', '001.001.005', 'UN', 'X', 'S')",
               "INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE, CODIGOUNIDADE,"
               " ESPECIFICACAO, TIPOPRODUTO, ATIVO) VALUES (1, 'Caneta azul', '001.001.005', 'UN',"
               " 'Caneta esferográfica azul', 'M', 'S')",
               "INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE, CODIGOUNIDADE,"
               " TIPOPRODUTO, ATIVO) VALUES (2, 'Manutenção de impressora', '001.001.005', 'UN',"
               " 'S', 'N')",
               "INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE, CODIGOUNIDADE)"
               " VALUES (4, 'Grampo', '001.001.005', 'UN')"}
        << "Produto"
        << QStringList{"Cód.", "Nome", "Unidade", "Classificação", "Tipo", "Especificação", "ATIVO"}
        << QList<QStringList>{
               {"1", "Caneta azul", "UN", "Material de expediente", "MAT",
                "Caneta esferográfica azul", "S"},
               {"2", "Manutenção de impressora", "UN", "Material de expediente", "SERV", "", "N"},
               {"3", "Clipe", "UN", "Material de expediente", "X", "", "S"},
               {"4", "Grampo", "UN", "Material de expediente", "", "", ""}}
        << "Caneta esferográfica azul";
  }
  // For one report: title band, headings on every page, total column width, rows in order, then
  // the PDF text.
  void listsEveryRowWithItsColumns() {
    QFETCH(QString, report);
    QFETCH(QStringList, inserts);
    QFETCH(QString, title);
    QFETCH(QStringList, headings);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, inPdf);
    TestFixture f;
    run(f, inserts);
    const std::unique_ptr<TrelPadrao> rel = kFactories.value(report)(f.dm());
    QVERIFY(rel);
    const QList<ReportPage>& pages = rel->pages();

    // Only the first page is checked for the title band: report title, the fixture body's name and
    // the date from the fixed clock.
    QCOMPARE(textsOf(pages.first(), ReportBandKind::Title),
             QStringList({title, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"),
                          QStringLiteral("Data: 20/05/2024")}));
    // The headings repeat on each page, not only the first.
    for (const ReportPage& page : pages)
      QCOMPARE(textsOf(page, ReportBandKind::ColumnHeader), headings);
    // A heading wrapped onto two lines means its column is too narrow for it.
    for (const ReportItem& heading : pages.first().itemsOf(ReportBandKind::ColumnHeader))
      QVERIFY2(heading.lines.size() <= 1, qPrintable(heading.text + " does not fit its column"));
    // The column widths together must not exceed 190.
    double width = 0;
    for (const TrelPadraoColumn& c : rel->columns()) width += c.width;
    QVERIFY2(width <= 190, qPrintable(QString::number(width)));

    // Each expected row must be found after the one before it: indexOf starts at at + 1, so a row
    // missing, or found only before the previous match, returns a value not greater than at.
    // Listed rows between expected ones are allowed.
    const QList<QStringList> listed = printed(rowsOf(pages));
    int at = -1;
    for (const QStringList& row : printed(rows)) {
      const int found = listed.indexOf(row, at + 1);
      QVERIFY2(found > at, qPrintable(QStringLiteral("missing or out of order: [%1]\nlisted:\n%2")
                                          .arg(row.join(QStringLiteral(" | ")), dump(listed))));
      at = found;
    }

    // The PDF goes under the fixture's home path, named after the report, e.g. TrelUnidade.pdf.
    const QString pdf = f.home() + report + QStringLiteral(".pdf");
    QVERIFY(rel->writePdf(pdf));
    const QString text = pdfText(pdf);
    // The title and one cell value must survive into the PDF's extracted text.
    QVERIFY2(text.contains(title), qPrintable(text));
    QVERIFY2(text.contains(inPdf), qPrintable(text));
  }

  // The fax line, like the other lines after the first, only when TELEFAX holds more than
  // blanks; then it prints the value as stored.
  void supplierFaxLineOnlyWhenNotBlank_data() {
    QTest::addColumn<QString>("telefax");
    QTest::addColumn<QString>("electronic");
    // NULL, empty and all-blank TELEFAX alike leave the Fax line out.
    QTest::newRow("null") << QString() << kNoTelephones + "\nCelular: 41991112222\nsite.com.br";
    QTest::newRow("empty") << "" << kNoTelephones + "\nCelular: 41991112222\nsite.com.br";
    QTest::newRow("blanks") << "     " << kNoTelephones + "\nCelular: 41991112222\nsite.com.br";
    QTest::newRow("number") << "4133334444"
                            << kNoTelephones +
                                   "\nCelular: 41991112222\nFax: 4133334444\nsite.com.br";
    // A padded number prints as stored: "Fax: " followed by " 4133334444 ", giving two blanks
    // before the digits and one after.
    QTest::newRow("padded number")
        << " 4133334444 "
        << kNoTelephones + "\nCelular: 41991112222\nFax:  4133334444 \nsite.com.br";
  }
  void supplierFaxLineOnlyWhenNotBlank() {
    QFETCH(QString, telefax);
    QFETCH(QString, electronic);
    TestFixture f;
    // Binds an invalid QVariant for the null row so the column stores SQL NULL, while the empty
    // row stores ''; EMAIL is a single blank so no e-mail line follows the site.
    f.db().exec(QStringLiteral("INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL,"
                               " NOMEFANTASIA, CELULAR, TELEFAX, SITE, EMAIL, ATIVO)"
                               " VALUES (7, 'FORNECEDOR', 'F', '41991112222', :FAX, 'site.com.br',"
                               " ' ', 'S')"),
                {{QStringLiteral("FAX"), telefax.isNull() ? QVariant() : QVariant(telefax)}});
    // The code cell is compared as text, since report cells are strings.
    QCOMPARE(supplierElectronic(f, QStringLiteral("7")), electronic);
  }

  // Indented by the parts read as numbers: a subgroup by 20 blanks, else a group by 10.
  void classIndentedByLevel_data() {
    QTest::addColumn<QVariant>("grupo");
    QTest::addColumn<QVariant>("subgrupo");
    QTest::addColumn<int>("blanks");
    QTest::newRow("type") << QVariant("000") << QVariant("000") << 0;
    QTest::newRow("group") << QVariant("010") << QVariant("000") << 10;
    QTest::newRow("subgroup") << QVariant("010") << QVariant("002") << 20;
    // A nonzero subgroup gives 20 blanks even when the group is zero.
    QTest::newRow("subgroup without group") << QVariant("000") << QVariant("002") << 20;
    // "1" and "0" read as the numbers 1 and 0: group nonzero, subgroup zero, so 10 blanks.
    QTest::newRow("short parts") << QVariant("1") << QVariant("0") << 10;
    // NULL parts count as zero, so the class is not indented.
    QTest::newRow("parts missing") << QVariant() << QVariant() << 0;
  }
  void classIndentedByLevel() {
    QFETCH(QVariant, grupo);
    QFETCH(QVariant, subgrupo);
    QFETCH(int, blanks);
    TestFixture f;
    f.db().exec(
        QStringLiteral("INSERT INTO CLASSE VALUES ('005.000.000', 'Classe', '005', :G, :S)"),
        {{QStringLiteral("G"), grupo}, {QStringLiteral("S"), subgrupo}});
    const QList<QStringList> rows = rowsOf(TrelClasse::create(f.dm())->pages());
    QCOMPARE(rows.size(), 1);
    // Exactly the indentation blanks precede the name; the report has this one class row.
    QCOMPARE(rows.first().first(), QString(blanks, QLatin1Char(' ')) + QStringLiteral("Classe"));
  }

  // A database upgraded from an old one has no foreign keys: a product whose class or unit
  // is missing is still listed.
  void productWithoutClassOrUnitIsListed() {
    TestFixture f;
    // Dropping both constraints lets the product refer to class 009.009.009 and unit KG, neither
    // of which exists.
    run(f, {"ALTER TABLE PRODUTO DROP CONSTRAINT FK_PRODUTO_CLASSE",
            "ALTER TABLE PRODUTO DROP CONSTRAINT FK_PRODUTO_UNIDADE",
            "INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE, CODIGOUNIDADE,"
            " TIPOPRODUTO, ATIVO) VALUES (1, 'Parafuso', '009.009.009', 'KG', 'M', 'S')"});
    // The unit cell shows the stored code KG, while the missing class gives an empty
    // classification cell.
    QCOMPARE(rowsOf(TrelProduto::create(f.dm())->pages()),
             QList<QStringList>({{"1", "Parafuso", "KG", "", "MAT", "", "S"}}));
  }

  // Every report named by the menu opens in the maximised preview, zoomed to the page width,
  // and is gone when the preview closes.
  void previewOpensAndClosesEachReport() {
    TestFixture f;
    QStringList titles;
    QList<QPointer<QDialog>> dialogs;
    // Stands in for running each dialog; -1 means it is not a maximised fit-to-width print
    // preview, -2 means no page was rendered. Each dialog is kept through a QPointer so its
    // deletion can be checked later.
    f.dm().ui().setDriver([&](QDialog& dialog) {
      dialogs << &dialog;
      auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
      auto* widget = dialog.findChild<QPrintPreviewWidget*>();
      if (!preview || !widget || !(dialog.windowState() & Qt::WindowMaximized) ||
          widget->zoomMode() != QPrintPreviewWidget::FitToWidth)
        return -1;
      dialog.show();
      // The preview is rendered and events processed before pageCount is read, so the count
      // reflects the drawn report.
      widget->updatePreview();
      QCoreApplication::processEvents();
      if (widget->pageCount() < 1) return -2;
      // Titles are collected in the order the menu names are previewed.
      titles << dialog.windowTitle();
      // After reject, result() is QDialog::Rejected, which is what preview receives.
      dialog.reject();
      return dialog.result();
    });
    const QStringList names = ListReports::names();
    // Every menu name must have a factory and must preview successfully.
    for (const QString& name : names) {
      QVERIFY2(kFactories.contains(name), qPrintable(name));
      QVERIFY(ListReports::preview(f.dm(), name));
    }
    QCOMPARE(titles, QStringList({"Classificação de Bens / Serviços", "Orgão", "Equipe de Apoio",
                                  "Fornecedor", "Representante", "Unidade", "Produto"}));
    // Each recorded dialog must have been deleted once its preview closed.
    for (const QPointer<QDialog>& d : dialogs) QVERIFY(d.isNull());

    // An unknown report name fails and opens no dialog, so the dialog count still equals the
    // number of menu names.
    QVERIFY(!ListReports::preview(f.dm(), QStringLiteral("TrelInexistente")));
    QCOMPARE(dialogs.size(), names.size());
  }
};

// QTEST_MAIN makes the application object the widgets and dialogs need and runs every private slot
// as a test.
QTEST_MAIN(TestListReports)
#include "tst_listreports.moc"
