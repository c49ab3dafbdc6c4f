/*
 * Tests PlanilhaModelo, which opens an existing workbook as a template, writes values, formulas
 * and formats into its first sheet and saves a new package. Two local helpers use regular
 * expressions to pull a cell's style index and the attributes of a cellXfs entry out of raw XML,
 * so the checks can see which look each cell ended up with. modeloPrefixado builds a template with
 * prefixed elements, a column style, a merge, a calculation chain and a second sheet. The saved
 * copies are read back through PlanilhaLeitura and their raw parts are compared with
 * PacoteXlsx::parteDe. One data-driven test checks the error text for files that cannot serve as
 * templates and for a missing path.
 */
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "PacoteXlsx.h"
#include "core/office/PlanilhaEscrita.h"
#include "core/office/PlanilhaLeitura.h"
#include "core/office/PlanilhaModelo.h"

namespace {
using PacoteXlsx::Partes;
using PacoteXlsx::parteDe;

// The attributes of the n-th <xf> of cellXfs.
QString xf(const QByteArray& estilos, int n) {
  const QString t = QString::fromUtf8(estilos);
  // Searching from the first "cellXfs" skips any xf entries that appear earlier in the styles
  // part.
  const QString bloco = t.mid(t.indexOf(QLatin1String("cellXfs")));
  // The lazy match stops at the first "/>". For an xf with children, the capture therefore runs
  // past its attributes into the first child, such as an alignment, and the tests rely on this to
  // see the alignment.
  static const QRegularExpression re(QStringLiteral("<(?:x:)?xf\\b(.*?)(?:/>|</(?:x:)?xf>)"));
  auto it = re.globalMatch(bloco);
  for (int i = 0; it.hasNext(); ++i) {
    const auto m = it.next();
    if (i == n) return m.captured(1);
  }
  // An index past the last entry, including the -1 from estiloDe, gives an empty string.
  return QString();
}

int estiloDe(const QByteArray& folha, const QString& endereco) {
  // The style attribute must follow the address directly. A cell without one, like A2 in the
  // template, gives -1.
  const QRegularExpression re(QStringLiteral("<(?:x:)?c r=\"%1\" s=\"(\\d+)\"").arg(endereco));
  const auto m = re.match(QString::fromUtf8(folha));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A template as other tools write it: elements with a prefix, a style on column C, a merged
// title, a calculation chain, a second sheet.
Partes modeloPrefixado() {
  // The namespace is kept with its quotes so it can be appended straight after xmlns=.
  const QByteArray ns = "\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  // sheet1 is targeted relatively and sheet2 by an absolute path. cellXfs entry 1 has fill 1 and
  // centring and is used by column C and by B2. The chain lists A2, the only formula.
  return {
      {QStringLiteral("[Content_Types].xml"),
       "<?xml version=\"1.0\"?><Types "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/"
       "vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/></Types>"},
      {QStringLiteral("xl/workbook.xml"),
       "<x:workbook xmlns:x=" + ns +
           " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<x:sheets><x:sheet name=\"Proposta\" sheetId=\"1\" r:id=\"rId1\"/>"
           "<x:sheet name=\"Outra\" sheetId=\"2\" r:id=\"rId2\"/></x:sheets></x:workbook>"},
      {QStringLiteral("xl/_rels/workbook.xml.rels"),
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
       "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
       "relationships/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
       "relationships/calcChain\" Target=\"calcChain.xml\"/></Relationships>"},
      {QStringLiteral("xl/styles.xml"),
       "<x:styleSheet xmlns:x=" + ns +
           "><x:fonts count=\"1\"><x:font/></x:fonts><x:fills count=\"2\"><x:fill/><x:fill/>"
           "</x:fills><x:borders count=\"1\"><x:border/></x:borders><x:cellXfs count=\"2\">"
           "<x:xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
           "<x:xf numFmtId=\"0\" fontId=\"0\" fillId=\"1\" borderId=\"0\" applyFill=\"1\">"
           "<x:alignment horizontal=\"center\"/></x:xf></x:cellXfs></x:styleSheet>"},
      {QStringLiteral("xl/worksheets/sheet1.xml"),
       "<x:worksheet xmlns:x=" + ns +
           "><x:dimension ref=\"A1:B2\"/><x:cols><x:col min=\"3\" max=\"3\" width=\"30\" "
           "style=\"1\" customWidth=\"1\"/></x:cols><x:sheetData>"
           "<x:row r=\"1\" spans=\"1:2\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>TÍTULO</x:t>"
           "</x:is></x:c></x:row>"
           "<x:row r=\"2\"><x:c r=\"A2\"><x:f>1+1</x:f><x:v>2</x:v></x:c>"
           "<x:c r=\"B2\" s=\"1\"><x:v>9</x:v></x:c></x:row></x:sheetData>"
           "<x:mergeCells count=\"1\"><x:mergeCell ref=\"A1:B1\"/></x:mergeCells>"
           "</x:worksheet>"},
      {QStringLiteral("xl/worksheets/sheet2.xml"),
       "<worksheet xmlns=" + ns + "><sheetData/></worksheet>"},
      {QStringLiteral("xl/calcChain.xml"), "<calcChain xmlns=" + ns + "><c r=\"A2\" i=\"1\"/></calcChain>"},
  };
}
}  // namespace

class TestPlanilhaModelo : public QObject {
  Q_OBJECT

 private slots:
  // Values, a formula and looks go into the first sheet; the rest of the package is kept, and
  // the filled cells keep the template's own look under the new one.
  void preencheMantendoOPacote() {
    QTemporaryDir dir;
    const QString modelo = dir.filePath(QStringLiteral("modelo.xlsx"));
    PacoteXlsx::zip(modelo, modeloPrefixado());
    QString erro;
    auto p = PlanilhaModelo::abre(modelo, &erro);
    QVERIFY2(p, qPrintable(erro));
    // "&" and "<" must be escaped on writing. Reading back gives the text unchanged, and it
    // replaces the inline title.
    p->valor(1, 1, QStringLiteral("PROPOSTA & <PREÇOS>"));  // over the inline title
    // An empty string removes the value, but the cell stays as a self-closed element with its
    // style.
    p->valor(2, 2, QString());                                // emptied, look kept
    // C5 did not exist. Its base look comes from the col entry for column C.
    p->valor(5, 3, 12.5);                                     // new cell of the styled column
    FormatoModelo f;
    f.mascara = QStringLiteral("#.##0,000000_);(#.##0,000000)");
    f.borda = true;
    f.alinhaTopo = true;
    // The same FormatoModelo goes to C5 and D5, but each gets its own new xf because their base
    // looks differ.
    p->formato(5, 3, f);
    // The cached result 25 is 12.5 * 2, stored so a reader gets a value before any recalculation.
    p->formula(5, 4, QStringLiteral("=C5*2"), 25);
    p->formato(5, 4, f);
    // Row 30 stretches the used range, which the dimension check below confirms.
    p->valor(30, 1, 7);
    const QString saida = dir.filePath(QStringLiteral("saida.xlsx"));
    QVERIFY2(p->salva(saida, &erro), qPrintable(erro));

    auto lida = PlanilhaLeitura::abre(saida, &erro);
    QVERIFY2(lida, qPrintable(erro));
    QCOMPARE(lida->celula(QStringLiteral("A1")).toString(), QStringLiteral("PROPOSTA & <PREÇOS>"));
    QCOMPARE(lida->celula(QStringLiteral("A2")).toDouble(), 2.0);
    QVERIFY(!lida->celula(QStringLiteral("B2")).isValid());
    QCOMPARE(lida->celula(QStringLiteral("C5")).toDouble(), 12.5);
    QCOMPARE(lida->celula(QStringLiteral("D5")).toDouble(), 25.0);
    QCOMPARE(lida->celula(QStringLiteral("A30")).toDouble(), 7.0);

    const auto depois = [&saida](const char* nome) {
      return parteDe(saida, QString::fromLatin1(nome));
    };
    // Parts other than the first sheet are copied byte for byte.
    QCOMPARE(depois("xl/worksheets/sheet2.xml"),
             parteDe(modelo, QStringLiteral("xl/worksheets/sheet2.xml")));
    // The workbook is calculated on opening.
    QVERIFY(depois("xl/workbook.xml")
                .contains("</x:sheets><x:calcPr fullCalcOnLoad=\"1\"/></x:workbook>"));
    // The calculation chain lists cells by what they held: it goes, with its references.
    QVERIFY(depois("xl/calcChain.xml").isEmpty());
    // The chain's content-type override and its relationship go with it, while the second sheet's
    // relationship stays.
    QVERIFY(!depois("[Content_Types].xml").contains("calcChain"));
    QVERIFY(!depois("xl/_rels/workbook.xml.rels").contains("calcChain"));
    QVERIFY(depois("xl/_rels/workbook.xml.rels").contains("sheet2.xml"));

    const QByteArray folha = depois("xl/worksheets/sheet1.xml");
    QVERIFY(folha.contains("<x:mergeCell ref=\"A1:B1\"/>"));
    QVERIFY(folha.contains("<x:col min=\"3\" max=\"3\" width=\"30\""));
    // The dimension is recomputed as A1 to D30: D is the widest column written (D5), and 30 is the
    // lowest row.
    QVERIFY(folha.contains("<x:dimension ref=\"A1:D30\"/>"));
    // D5 is written with a new style index, its formula without "=", and its cached value.
    QVERIFY(folha.contains("<x:c r=\"D5\" s=\"3\"><x:f>C5*2</x:f><x:v>25</x:v></x:c>"));
    // A cell the test never touched keeps its formula and value as they were.
    QVERIFY(folha.contains("<x:c r=\"A2\"><x:f>1+1</x:f><x:v>2</x:v></x:c>"));
    QVERIFY(folha.contains("<x:c r=\"B2\" s=\"1\"/>"));

    // C5 took column C's look (fill 1, centred) and the mask, the frame and the top alignment
    // on top of it; D5 (no look of its own) the same over the default look.
    const QByteArray estilos = depois("xl/styles.xml");
    // The custom mask gets id 164, the first id after the range the standard reserves for built-in
    // formats.
    QVERIFY(estilos.contains("<x:numFmts count=\"1\"><x:numFmt numFmtId=\"164\" "
                             "formatCode=\"#,##0.000000_);(#,##0.000000)\"/></x:numFmts>"));
    // The frame adds one border. cellXfs grows from 2 to 4: index 2 for C5, built on entry 1, and
    // index 3 for D5, built on entry 0.
    QVERIFY(estilos.contains("<x:borders count=\"2\">"));
    QVERIFY(estilos.contains("<x:cellXfs count=\"4\">"));
    const QString c5 = xf(estilos, estiloDe(folha, QStringLiteral("C5")));
    QVERIFY2(c5.contains(QLatin1String("fillId=\"1\"")), qPrintable(c5));
    QVERIFY2(c5.contains(QLatin1String("numFmtId=\"164\"")), qPrintable(c5));
    QVERIFY2(c5.contains(QLatin1String("borderId=\"1\"")), qPrintable(c5));
    // Centring from entry 1 is kept, and the top alignment is added to the same alignment element.
    QVERIFY2(c5.contains(QLatin1String("horizontal=\"center\" vertical=\"top\"")), qPrintable(c5));
    // D5's index is 3, as the raw sheet check above shows.
    const QString d5 = xf(estilos, 3);
    QVERIFY2(d5.contains(QLatin1String("fillId=\"0\"")) && d5.contains(QLatin1String("vertical=\"top\"")),
             qPrintable(d5));
  }

  // A template written by the program's own writer (shared strings, an empty sheet of cells
  // written as <sheetData/> on the second run).
  void modeloDoProprioPrograma() {
    QTemporaryDir dir;
    const QString modelo = dir.filePath(QStringLiteral("modelo.xlsx"));
    // The template comes from the program's own writer, which uses shared strings for text.
    PlanilhaEscrita escrita(QStringLiteral("Proposta"));
    escrita.valor(1, 1, QStringLiteral("Fornecedor"));
    FormatoCelula amarelo;
    amarelo.fundo = QColor(Qt::yellow);
    amarelo.mascara = QStringLiteral("@");
    // A2 gets only a look here: a yellow fill and the text mask "@".
    escrita.formato(2, 1, amarelo);
    QString erro;
    QVERIFY2(escrita.salva(modelo, &erro), qPrintable(erro));
    auto p = PlanilhaModelo::abre(modelo, &erro);
    QVERIFY2(p, qPrintable(erro));
    // Text keeps its leading zeros.
    p->valor(2, 1, QStringLiteral("00123"));
    FormatoModelo quebra;
    quebra.quebraTexto = true;
    // Only wrapping is asked for. The checks below show it is laid over the cell's existing look
    // rather than replacing it.
    p->formato(2, 1, quebra);
    // This overwrites the shared-string text in A1.
    p->valor(1, 1, QStringLiteral("Fornecedor:"));
    const QString saida = dir.filePath(QStringLiteral("saida.xlsx"));
    QVERIFY2(p->salva(saida, &erro), qPrintable(erro));
    auto lida = PlanilhaLeitura::abre(saida, &erro);
    QVERIFY2(lida, qPrintable(erro));
    QCOMPARE(lida->celula(1, 1).toString(), QStringLiteral("Fornecedor:"));
    QCOMPARE(lida->celula(2, 1).toString(), QStringLiteral("00123"));
    // The yellow cell's text mask and fill stay under the wrapping.
    const auto estiloDeA2 = [](const QString& arquivo) {
      // The same lookup runs on both files, so the template's A2 look can be compared with the
      // saved one.
      return xf(parteDe(arquivo, QStringLiteral("xl/styles.xml")),
                estiloDe(parteDe(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")),
                         QStringLiteral("A2")));
    };
    const QString base = estiloDeA2(modelo);
    const QString look = estiloDeA2(saida);
    // Every numFmtId and fillId of the original look must reappear unchanged in the new look.
    static const QRegularExpression atributo(QStringLiteral("(numFmtId|fillId)=\"\\d+\""));
    for (auto it = atributo.globalMatch(base); it.hasNext();) {
      const QString a = it.next().captured(0);
      QVERIFY2(look.contains(a), qPrintable(look + QStringLiteral(" / ") + a));
    }
    QVERIFY2(look.contains(QStringLiteral("wrapText=\"1\"")), qPrintable(look));

    // An empty first sheet.
    PlanilhaEscrita vazia(QStringLiteral("Vazia"));
    // The template is overwritten by a workbook with no cells, so the second run starts from a
    // sheet without rows.
    QVERIFY2(vazia.salva(modelo, &erro), qPrintable(erro));
    p = PlanilhaModelo::abre(modelo, &erro);
    QVERIFY2(p, qPrintable(erro));
    // A cell can be added to a sheet that had no rows at all.
    p->valor(3, 2, QStringLiteral("B3"));
    QVERIFY2(p->salva(saida, &erro), qPrintable(erro));
    lida = PlanilhaLeitura::abre(saida, &erro);
    QVERIFY2(lida, qPrintable(erro));
    QCOMPARE(lida->celula(3, 2).toString(), QStringLiteral("B3"));
  }

  void recusaOQueNaoEModelo_data() {
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("mensagem");
    // Plain text is refused with a message naming the expected format.
    QTest::newRow("texto") << QByteArray("Fornecedor;Preço\n") << QStringLiteral("formato .xlsx");
    // A file with this header is told to be saved again in the newer format.
    QTest::newRow("xls antigo") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0')
                                << QStringLiteral("salve-o como .xlsx");
    // Bytes that start like an archive but stop short are reported as corrupt.
    QTest::newRow("zip truncado") << QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x')
                                  << QStringLiteral("corrompido");
    // An empty value is a marker: the test body then builds a valid archive that holds no
    // workbook.
    QTest::newRow("zip sem pasta de trabalho") << QByteArray() << QStringLiteral("formato .xlsx");
  }
  void recusaOQueNaoEModelo() {
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, mensagem);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("modelo.xlsx"));
    if (conteudo.isEmpty()) {
      PacoteXlsx::zip(caminho, {{QStringLiteral("leiame.txt"), "nada"}});
    } else {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(conteudo);
    }
    QString erro;
    QVERIFY(!PlanilhaModelo::abre(caminho, &erro));
    QVERIFY2(erro.contains(mensagem), qPrintable(erro));
    // A path that does not exist gives the "could not open" message on every row.
    QVERIFY(!PlanilhaModelo::abre(dir.filePath(QStringLiteral("falta.xlsx")), &erro));
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível abrir o arquivo")), qPrintable(erro));
  }
};

QTEST_MAIN(TestPlanilhaModelo)
#include "tst_planilhamodelo.moc"
