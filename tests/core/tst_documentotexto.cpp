// The word-processor document writer: what is typed comes back from the written file in order
// with its looks; the template's page set-up and headers are kept, its text is not; a save
// never replaces a file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "LeituraDocx.h"
#include "core/office/DocumentoTexto.h"
#include "core/office/PacoteZip.h"

namespace {
using A = DocumentoTexto::Alinhamento;

// A template of the user's own: Letter paper, a header, text of its own, a template type.
void modeloProprio(const QString& caminho) {
  // Builds a user template package by hand. Its content types mark the main part as a template.
  // Its main part is named principal.xml and holds its own text plus a section with a header
  // reference and a 12240-wide page.
  const QByteArray w = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  const QByteArray r = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  QString erro;
  QVERIFY2(
      PacoteZip::grava(
          caminho,
          {{"[Content_Types].xml",
            "<?xml version=\"1.0\"?><Types "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" "
            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/word/principal.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/>"
            "<Override PartName=\"/word/header1.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/></Types>"},
           {"_rels/.rels",
            "<?xml version=\"1.0\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + r + "/officeDocument\" "
            "Target=\"word/principal.xml\"/></Relationships>"},
           {"word/_rels/principal.xml.rels",
            "<?xml version=\"1.0\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rIdCab\" Type=\"" + r + "/header\" Target=\"header1.xml\"/>"
            "</Relationships>"},
           {"word/header1.xml", "<?xml version=\"1.0\"?><w:hdr xmlns:w=\"" + w +
                                    "\"><w:p><w:r><w:t>CABECALHO DO ORGAO</w:t></w:r></w:p></w:hdr>"},
           {"word/principal.xml",
            "<?xml version=\"1.0\"?><w:document xmlns:w=\"" + w + "\" xmlns:r=\"" + r +
                "\"><w:body><w:p><w:r><w:t>TEXTO DO MODELO</w:t></w:r></w:p>"
                "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdCab\"/>"
                "<w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr></w:body></w:document>"}},
          &erro),
      qPrintable(erro));
}
}  // namespace

class TstDocumentoTexto : public QObject {
  Q_OBJECT

 private slots:
  // Text, fonts, alignment, tab stops, paragraph marks, a page break and a table come back in
  // the order they were typed, on the standard template's A4 page.
  void escreveNaOrdem() {
    QTemporaryDir dir;
    QString erro;
    const QString modelo = dir.filePath("docs/padrao.docx");
    // The docs subfolder does not exist yet, and saving the template is still expected to succeed.
    QVERIFY2(DocumentoTexto::gravaModeloPadrao(modelo, &erro), qPrintable(erro));
    auto doc = DocumentoTexto::abreModelo(modelo, &erro);
    QVERIFY2(doc, qPrintable(erro));
    DocumentoTexto& d = *doc;
    d.fonte("Arial");
    d.tamanho(14);
    d.negrito(true);
    d.alinhamento(A::Centro);
    // The ampersand and angle brackets must come back literally, so the writer has to escape them.
    d.texto("TÍTULO & <SEÇÃO>");
    d.paragrafo();
    d.tamanho(8);
    d.negrito(false);
    d.alinhamento(A::Justificado);
    // Tab stops come back multiplied by 20: a stop at 72 is read as "1440", as checked below.
    d.tabulacoes({72});
    d.negrito(true);
    d.texto("Processo:\t");
    d.negrito(false);
    // The expected order shows this input's effect. The control character is absent from the read
    // text, and the CR LF pair starts a new paragraph, "segunda linha".
    d.texto(QString("123/2026") + QChar(0x01) + "\r\nsegunda linha");
    // The count of 2 ends "segunda linha" and adds one empty paragraph. That empty paragraph is
    // index 3 in the read order.
    d.paragrafo(2);
    // The break belongs to the next paragraph: paragraph 4, "depois da quebra", is the one read
    // with quebraPagina set.
    d.quebraPagina();
    d.texto("depois da quebra");
    DocumentoTexto::Tabela& t = d.tabela(3, 3);
    // Widths are 1-based by column and also come back times 20: 180 becomes 3600 and 140 becomes
    // 2800.
    t.largura(1, 180);
    t.largura(2, 140);
    t.largura(3, 180);
    t.fundoLinha(1, DocumentoTexto::kCinza25);
    t.negritoLinha(1, true);
    t.texto(1, 1, "Proponente");
    // Merges row 1 from column 2 across two columns. Row 1 is therefore read back with two cells,
    // the second spanning two.
    t.mescla(1, 2, 2);
    t.texto(1, 2, "Contato");
    t.texto(2, 1, "EMPRESA A");
    t.alinhamento(2, 2, A::Direita);
    t.texto(2, 2, "1.234,50");
    // A CR inside a cell is read back as a line break, "\n", within that cell's text.
    t.texto(2, 3, "REP\re-mail: a@b.c");
    // Only one cell is framed, so the borders are written per cell and not for the whole table.
    t.moldura(2, 1);
    t.centroVerticalLinha(3);
    d.texto("após a tabela");
    d.paragrafo();
    QCOMPARE(d.quantidadeTabelas(), 1);
    // Tables are numbered from 1, and tabela(n) returns the same object that was built, not a
    // copy.
    QCOMPARE(&d.tabela(1), &t);

    const QString saida = dir.filePath("hist/ata.docx");
    // The hist folder is also created by the save.
    QVERIFY2(d.grava(saida, &erro), qPrintable(erro));
    const DocxLido lido = leDocx(saida);
    QVERIFY2(lido.ok, qPrintable(lido.erro));
    QCOMPARE(lido.ordem,
             QStringList({"TÍTULO & <SEÇÃO>", "Processo:\t123/2026", "segunda linha", "",
                          "depois da quebra", "[tabela 1]", "após a tabela", ""}));
    const auto& titulo = lido.paragrafos[0];
    QCOMPARE(titulo.alinhamento, QString("center"));
    QCOMPARE(titulo.trechos.size(), 1);
    QCOMPARE(titulo.trechos[0].fonte, QString("Arial"));
    QCOMPARE(titulo.trechos[0].tamanho, 14.0);
    QVERIFY(titulo.trechos[0].negrito);
    const auto& processo = lido.paragrafos[1];
    QCOMPARE(processo.alinhamento, QString("both"));
    QCOMPARE(processo.tabulacoes, QStringList({"1440"}));
    QCOMPARE(processo.trechos.size(), 2);
    QVERIFY(processo.trechos[0].negrito);
    QVERIFY(!processo.trechos[1].negrito);
    QCOMPARE(processo.trechos[1].tamanho, 8.0);
    // The next paragraphs inherit alignment and tab stops; empty ones keep the font's size.
    QCOMPARE(lido.paragrafos[3].alinhamento, QString("both"));
    QCOMPARE(lido.paragrafos[3].tamanhoMarca, 8.0);
    QVERIFY(lido.paragrafos[4].quebraPagina);

    const DocxLido::Tabela& tab = lido.tabelas[0];
    QCOMPARE(tab.larguras, QList<int>({3600, 2800, 3600}));
    QVERIFY(!tab.bordasDaTabela);  // only some cells are framed
    QCOMPARE(tab.linhas[0].size(), 2);  // the merged heading
    QCOMPARE(tab.at(1, 2).colunas, 2);
    QCOMPARE(tab.at(1, 2).texto, QString("Contato"));
    QCOMPARE(tab.at(1, 1).fundo, QString("C0C0C0"));
    QVERIFY(tab.at(1, 1).negrito);
    QCOMPARE(tab.at(2, 2).alinhamento, QString("right"));
    QVERIFY(!tab.at(2, 2).negrito);
    QCOMPARE(tab.at(2, 2).tamanho, 8.0);
    QCOMPARE(tab.at(2, 3).texto, QString("REP\ne-mail: a@b.c"));
    QCOMPARE(tab.at(2, 1).bordas, QString("top left bottom right"));
    QCOMPARE(tab.at(2, 2).bordas, QString());
    QVERIFY(tab.at(3, 1).centroVertical);
    // These dimensions are the standard template's A4 page, in contrast with the 12240 width kept
    // from the user's template below.
    QVERIFY(lido.secao.contains("w:w=\"11906\""));
    QVERIFY(lido.secao.contains("w:h=\"16838\""));
  }

  // A table framed all over has its lines once, for the whole table.
  void tabelaToda() {
    QTemporaryDir dir;
    QString erro;
    QVERIFY(DocumentoTexto::gravaModeloPadrao(dir.filePath("padrao.docx"), &erro));
    auto doc = DocumentoTexto::abreModelo(dir.filePath("padrao.docx"), &erro);
    DocumentoTexto::Tabela& t = doc->tabela(2, 2);
    // Framing all four cells is expected to become one table-wide border. No cell carries its own
    // tcBorders.
    for (int l = 1; l <= 2; ++l)
      for (int c = 1; c <= 2; ++c) t.moldura(l, c);
    QVERIFY(doc->grava(dir.filePath("a.docx"), &erro));
    const DocxLido lido = leDocx(dir.filePath("a.docx"));
    QVERIFY(lido.tabelas[0].bordasDaTabela);
    QCOMPARE(lido.tabelas[0].at(1, 1).bordas, QString());
    QVERIFY(!lido.xml.contains("tcBorders"));
  }

  // The user's template keeps its page set-up and header; its own text is typed over; a
  // template saved as such gives a document.
  void modeloDoUsuario() {
    QTemporaryDir dir;
    modeloProprio(dir.filePath("padrao.docx"));
    QString erro;
    auto doc = DocumentoTexto::abreModelo(dir.filePath("padrao.docx"), &erro);
    QVERIFY2(doc, qPrintable(erro));
    doc->texto("ATA");
    QVERIFY(doc->grava(dir.filePath("ata.docx"), &erro));
    QByteArray principal, tipos, cabecalho;
    // The output keeps the template's own main-part name, word/principal.xml.
    QVERIFY(PacoteZip::leParte(dir.filePath("ata.docx"), "word/principal.xml", &principal, &erro));
    // The template's paragraph is dropped and only the typed text remains.
    QVERIFY(!principal.contains("TEXTO DO MODELO"));
    QVERIFY(principal.contains("ATA"));
    QVERIFY(principal.contains("<w:headerReference w:type=\"default\" r:id=\"rIdCab\"/>"));
    QVERIFY(principal.contains("w:w=\"12240\""));
    QVERIFY(PacoteZip::leParte(dir.filePath("ata.docx"), "word/header1.xml", &cabecalho, &erro));
    QVERIFY(cabecalho.contains("CABECALHO DO ORGAO"));
    QVERIFY(PacoteZip::leParte(dir.filePath("ata.docx"), "[Content_Types].xml", &tipos, &erro));
    // The content type is switched from template to document, so the result opens as a document.
    QVERIFY(tipos.contains("wordprocessingml.document.main+xml"));
    QVERIFY(!tipos.contains("template.main"));
  }

  // A file that is no word-processor document is refused with its name.
  void modeloInvalido_data() {
    QTest::addColumn<QByteArray>("conteudo");
    QTest::newRow("not a zip") << QByteArray("texto qualquer");
    QTest::newRow("zip without document") << QByteArray("zip");
  }
  void modeloInvalido() {
    QFETCH(QByteArray, conteudo);
    QTemporaryDir dir;
    const QString caminho = dir.filePath("padrao.docx");
    QString erro;
    // For this row a valid zip package holding only outro.txt is written. The refusal must then
    // come from the missing document, not from a broken archive.
    if (conteudo == "zip") {
      QVERIFY(PacoteZip::grava(caminho, {{"outro.txt", "x"}}, &erro));
    } else {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(conteudo);
    }
    QVERIFY(!DocumentoTexto::abreModelo(caminho, &erro));
    // The message begins with the file's name only, not its full path.
    QVERIFY2(erro.startsWith("O modelo \"padrao.docx\" não pode ser usado: "), qPrintable(erro));
  }

  // A second save under the same name takes the next free one; the first file stays as it was.
  void naoSobrescreve() {
    QTemporaryDir dir;
    QString erro;
    QVERIFY(DocumentoTexto::gravaModeloPadrao(dir.filePath("padrao.docx"), &erro));
    auto doc = DocumentoTexto::abreModelo(dir.filePath("padrao.docx"), &erro);
    doc->texto("um");
    // The base name gets the .docx extension inside the given folder, which does not exist yet.
    const QString primeiro = doc->gravaSemSobrescrever(dir.filePath("hist"), "ATA_1", &erro);
    QCOMPARE(primeiro, dir.filePath("hist/ATA_1.docx"));
    // The saved file must be readable by other users.
    QVERIFY(QFileInfo(primeiro).permissions() & QFileDevice::ReadOther);
    doc->texto(" dois");
    const QString segundo = doc->gravaSemSobrescrever(dir.filePath("hist"), "ATA_1", &erro);
    // The name is already taken, so the suffix _2 is added and the first file is left untouched.
    QCOMPARE(segundo, dir.filePath("hist/ATA_1_2.docx"));
    QCOMPARE(leDocx(primeiro).textos().first(), QString("um"));
    QCOMPARE(leDocx(segundo).textos().first(), QString("um dois"));
    // Plain grava refuses an existing target, and the first file's text stays "um".
    QVERIFY(!doc->grava(primeiro, &erro));
    QCOMPARE(leDocx(primeiro).textos().first(), QString("um"));
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.filePath("hist")).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }
};

QTEST_GUILESS_MAIN(TstDocumentoTexto)
#include "tst_documentotexto.moc"
