/*
 * Tests the spreadsheet layer end to end. It covers the static helpers of Planilha that turn
 * column numbers into letters, parse cell addresses, translate number masks into the file's
 * notation and turn cell values into text, taxpayer numbers and postal codes. A PlanilhaEscrita
 * workbook is saved to disk, read back through PlanilhaLeitura and its raw parts are inspected
 * with the PacoteXlsx helpers, which also build packages for each cell kind and for each refusal
 * message under tight Limites. ExibePlanilha is run with a fixed Clock and a replaced file opener,
 * and that test resets both at its end.
 */
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "PacoteXlsx.h"
#include "ScriptedPrompt.h"
#include "core/AbreArquivo.h"
#include "core/Clock.h"
#include "core/db/ProgramDir.h"
#include "core/office/Planilha.h"
#include "core/office/PlanilhaEscrita.h"
#include "core/office/PlanilhaLeitura.h"

using namespace PacoteXlsx;

class TestPlanilha : public QObject {
  Q_OBJECT

 private slots:
  // Column letters count without a zero digit: Z is 26, and 27 starts the two-letter run at AA. ZZ
  // is 26*26+26 = 702, so 703 is the first three-letter name, AAA.
  void addressesAndMasks() {
    for (const auto& [n, letras] : QList<QPair<int, QString>>{
             {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}})
      QCOMPARE(Planilha::coluna(n), letras);
    int l = 0, c = 0;
    // Lower case is accepted, and row and column come out separately: "ab12" gives column A=1,
    // B=2, so 1*26+2 = 28, and row 12.
    QVERIFY(Planilha::leEndereco(QStringLiteral("ab12"), &l, &c));
    QCOMPARE(l, 12);
    QCOMPARE(c, 28);
    // These are refused: an empty text, digits with no letters, row zero, letters with no row,
    // digits before letters, a column past XFD (XFE would be 16385) and an inner space.
    for (const char* ruim : {"", "12", "A0", "A", "1A", "XFE1", "A 1"})
      QVERIFY2(!Planilha::leEndereco(QLatin1String(ruim), &l, &c), ruim);

    // The typed mask uses a decimal comma and a thousands dot; the file form swaps them into
    // dot-for-decimals and comma-for-thousands.
    QCOMPARE(Planilha::mascaraArquivo(QStringLiteral("#.##0,000_);(#.##0,000)")),
             QStringLiteral("#,##0.000_);(#,##0.000)"));
    // Literal currency text is wrapped in double quotes in the file form, on both the positive and
    // the negative side.
    QCOMPARE(Planilha::mascaraArquivo(QStringLiteral("R$ #.##0,00_);(R$ #.##0,00)")),
             QStringLiteral("\"R$ \"#,##0.00_);(\"R$ \"#,##0.00)"));
    // A date mask has neither separator to swap, so it passes unchanged. The percent mask only has
    // its decimal comma turned into a dot.
    QCOMPARE(Planilha::mascaraArquivo(QStringLiteral("dd/mm/yyyy")), QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(Planilha::mascaraArquivo(QStringLiteral("#0,00%")), QStringLiteral("#0.00%"));
  }

  // Cells read where a text is expected: codes and taxpayer numbers stay plain digits.
  void cellsReadAsText_data() {
    QTest::addColumn<QVariant>("celula");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("cnpjCpf");
    QTest::addColumn<QString>("cep");
    // An empty cell gives empty text in all three forms rather than zeros.
    QTest::newRow("empty") << QVariant() << "" << "" << "";
    // Whole doubles drop their ".0". cnpjCpf pads the digits to 14 and cep pads them to 8, so "12"
    // gains twelve or six leading zeros.
    QTest::newRow("whole number") << QVariant(12.0) << "12" << "00000000000012" << "00000012";
    // A 13-digit number gets its lost leading zero back from cnpjCpf. cep leaves anything longer
    // than eight digits as it is.
    QTest::newRow("CNPJ as number, lost zero")
        << QVariant(1234567000195.0) << "1234567000195" << "01234567000195" << "1234567000195";
    QTest::newRow("CNPJ as number") << QVariant(12345678000195.0) << "12345678000195"
                                    << "12345678000195" << "12345678000195";
    // Ten digits pad only to eleven here, while the two-digit and seven-digit rows pad to
    // fourteen.
    QTest::newRow("CPF as number, lost zero")
        << QVariant(5271734870.0) << "5271734870" << "05271734870" << "5271734870";
    // Seven digits pad to the eight of a postal code.
    QTest::newRow("CEP as number, lost zero")
        << QVariant(1310100.0) << "1310100" << "00000001310100" << "01310100";
    // A large double comes out in full digits, never in exponent form.
    QTest::newRow("huge number, no exponent")
        << QVariant(1e20) << "100000000000000000000" << "100000000000000000000"
        << "100000000000000000000";
    // texto shows the decimal comma. The digit forms drop it and pad "12345" to 14 or 8 digits.
    QTest::newRow("fraction") << QVariant(1234.5) << "1234,5" << "00000000012345" << "00012345";
    // Negative zero prints without a sign.
    QTest::newRow("negative zero") << QVariant(-0.0) << "0" << "00000000000000" << "00000000";
    // Trimming also removes the trailing non-breaking space. cnpjCpf keeps letters and digits only
    // ("PAPELA4"), while cep keeps only the digit 4.
    QTest::newRow("text trimmed") << QVariant(QStringLiteral("  PAPEL A4\u00a0"))
                                  << "PAPEL A4" << "PAPELA4" << "4";
    QTest::newRow("formatted CNPJ")
        << QVariant(QStringLiteral(" 12.345.678/0001-95 ")) << "12.345.678/0001-95"
        << "12345678000195" << "12345678000195";
    // cnpjCpf keeps letters and upper-cases them, so an alphanumeric CNPJ survives. cep drops the
    // letters.
    QTest::newRow("alphanumeric CNPJ")
        << QVariant(QStringLiteral("12.abc.345/01de-35")) << "12.abc.345/01de-35"
        << "12ABC34501DE35" << "123450135";
    // Text is never padded or reparsed, so a zero typed as text stays. Fourteen digits are longer
    // than a postal code, so cep leaves them too.
    QTest::newRow("CNPJ text keeps its zero")
        << QVariant(QStringLiteral("01234567000189")) << "01234567000189" << "01234567000189"
        << "01234567000189";
    QTest::newRow("formatted CEP") << QVariant(QStringLiteral("01310-100")) << "01310-100"
                                   << "01310100" << "01310100";
    // Dates read as day/month/year. The digit forms simply strip the separators.
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << "29/02/2024" << "29022024"
                          << "29022024";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(12, 0)))
                                   << "29/02/2024 12:00:00" << "29022024120000"
                                   << "29022024120000";
    // A boolean reads as "S". cep gives empty because that letter holds no digit.
    QTest::newRow("boolean") << QVariant(true) << "S" << "S" << "";
  }
  void cellsReadAsText() {
    QFETCH(QVariant, celula);
    QFETCH(QString, texto);
    QFETCH(QString, cnpjCpf);
    QFETCH(QString, cep);
    QCOMPARE(Planilha::texto(celula), texto);
    QCOMPARE(Planilha::cnpjCpf(celula), cnpjCpf);
    QCOMPARE(Planilha::cep(celula), cep);
    // soDigitos keeps every digit, including the extension digit after "r.".
    QCOMPARE(Planilha::soDigitos(QStringLiteral("(41) 3333-4444 r.2")),
             QStringLiteral("41333344442"));
  }

  void writtenWorkbookReadsBack() {
    QTemporaryDir dir;
    // The relatorios subfolder does not exist yet; the successful save below shows that salva
    // creates it.
    const QString caminho = dir.filePath(QStringLiteral("relatorios/vencedores.xlsx"));
    PlanilhaEscrita w(QStringLiteral("Plan1"));
    w.fonteColunas(1, 12, 8);
    w.valor(1, 1, QStringLiteral("CNPJ"));
    w.formato(1, 1, {QString(), 10, true, Planilha::corDoIndice(1), Planilha::corDoIndice(2)});
    w.alturaLinha(1, 17);
    w.valor(2, 1, QStringLiteral("01234567000189"));  // leading zero kept as text
    w.valor(2, 2, 1234.5);
    w.formato(2, 2, {QStringLiteral("R$ #.##0,00_);(R$ #.##0,00)")});
    w.valor(2, 3, QDate(2024, 2, 29));
    w.valor(2, 4, true);
    w.valor(3, 2, 10);
    // The formula is written together with its cached result, 1234.5 + 10 = 1244.5, so a reader
    // sees a value without calculating.
    w.formula(4, 2, QStringLiteral("=SUM(B2:B3)"), 1244.5);
    w.valor(2, 5, QStringLiteral("Çãé — texto"));
    w.ajustaColunas();
    QString erro;
    QVERIFY2(w.salva(caminho, &erro), qPrintable(erro));

    auto r = PlanilhaLeitura::abre(caminho, &erro);
    QVERIFY2(r, qPrintable(erro));
    // The last row is the formula's row 4, and the last column is E, from the text in E2.
    QCOMPARE(r->ultimaLinha(), 4);
    QCOMPARE(r->ultimaColuna(), 5);
    QCOMPARE(r->celula(QStringLiteral("A2")), QVariant(QStringLiteral("01234567000189")));
    QCOMPARE(r->celula(2, 2).toDouble(), 1234.5);
    QCOMPARE(r->celula(2, 3), QVariant(QDate(2024, 2, 29)));
    QCOMPARE(r->celula(2, 4), QVariant(true));
    QCOMPARE(r->celula(4, 2).toDouble(), 1244.5);  // the formula's cached result
    QCOMPARE(r->celula(2, 5).toString(), QStringLiteral("Çãé — texto"));
    // A3 was never written, so the reader gives an invalid QVariant rather than an empty string.
    QVERIFY(!r->celula(3, 1).isValid());
    // bloco returns rows by columns, from row 1 to ultimaLinha: four rows of five cells, and at(1)
    // is row 2.
    QCOMPARE(r->bloco().size(), 4);
    QCOMPARE(r->bloco().at(1).size(), 5);

    // The file format's own notation, and the formula as written.
    const QByteArray estilos = parteDe(caminho, QStringLiteral("xl/styles.xml"));
    // The mask is stored in file notation, with its quotes escaped as XML entities inside the
    // attribute.
    QVERIFY(estilos.contains("formatCode=\"&quot;R$ &quot;#,##0.00_);(&quot;R$ &quot;#,##0.00)\""));
    // The leading "=" is stripped when the formula is stored.
    QVERIFY(
        parteDe(caminho, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<f>SUM(B2:B3)</f>"));
    // After the save the folder holds only the workbook: no file with the .vestra_ prefix and no
    // other hidden file is left.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("relatorios/.vestra_"))));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("relatorios"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("vencedores.xlsx")});
  }

  void failedSaveLeavesNothingBehind() {
    QTemporaryDir dir;
    // The destination is a folder: nothing replaces it, no temporary file stays.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ocupado.xlsx")));
    PlanilhaEscrita w;
    w.valor(1, 1, 1);
    QString erro;
    QVERIFY(!w.salva(dir.filePath(QStringLiteral("ocupado.xlsx")), &erro));
    QVERIFY(erro.startsWith(QStringLiteral("Não foi possível gravar a planilha")));
    // Listing Files and Hidden excludes the folder itself, so an empty list means nothing was
    // written beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
  }

  void xlsxCellKinds() {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("k.xlsx"));
    // A1 points to shared string 0, and B1's inline runs "in" and "line" are joined. C1 is boolean
    // 0. D1 uses style 1, which maps to built-in format 22, a date-time, so serial 45351.5 reads
    // as noon on 2024-02-29, the .5 being half a day. E1 is a text formula whose cached "x" is
    // read.
    Partes p = pacote(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>in"
        "</t><r><t>line</t></r></is></c><c r=\"C1\" t=\"b\"><v>0</v></c>"
        "<c r=\"D1\" s=\"1\"><v>45351.5</v></c><c r=\"E1\" t=\"str\"><f>A1</f><v>x</v></c></row>"
        // Styled empty cells far below count for nothing; a formula without its value is listed.
        "<row r=\"3\"><c r=\"B3\"><f>1+1</f></c></row>"
        "<row r=\"9000\"><c r=\"A9000\" s=\"1\"/></row>",
        "<sst><si><t>compartilhado</t></si></sst>");
    // cellXfs is indexed from 0, so s="1" in D1 picks the second xf, numFmtId 22.
    p << qMakePair(QStringLiteral("xl/styles.xml"),
                   QByteArray("<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/>"
                              "</cellXfs></styleSheet>"));
    zip(caminho, p);
    QString erro;
    auto r = PlanilhaLeitura::abre(caminho, &erro);
    QVERIFY2(r, qPrintable(erro));
    QCOMPARE(r->celula(1, 1), QVariant(QStringLiteral("compartilhado")));
    QCOMPARE(r->celula(1, 2), QVariant(QStringLiteral("inline")));
    QCOMPARE(r->celula(1, 3), QVariant(false));
    QCOMPARE(r->celula(1, 4), QVariant(QDateTime(QDate(2024, 2, 29), QTime(12, 0))));
    QCOMPARE(r->celula(1, 5), QVariant(QStringLiteral("x")));
    // Neither the valueless formula in row 3 nor the styled empty cell in row 9000 counts toward
    // the last row.
    QCOMPARE(r->ultimaLinha(), 1);
    // A formula with no cached value is reported by address, so the caller can tell that the cell
    // was left uncalculated.
    QCOMPARE(r->formulasSemValor(), QStringList{QStringLiteral("B3")});
  }

  void hostileFilesAreRefused_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    const QString corrompido = QStringLiteral(
        "O arquivo está corrompido ou incompleto e não pode ser lido como planilha.");
    const QString grande = QStringLiteral(
        "A planilha é grande demais para ser lida (mais dados do que o programa aceita).");
    QTest::newRow("text file") << "texto"
                               << "O arquivo não é uma planilha do Excel (.xlsx ou .xls).";
    QTest::newRow("zip of something else")
        << "outrozip"
        << "O arquivo não é uma planilha do Excel (.xlsx ou .xls).";
    QTest::newRow("truncated") << "truncado" << corrompido;
    QTest::newRow("entity expansion") << "entidades" << corrompido;
    QTest::newRow("broken xml") << "xmlquebrado" << corrompido;
    QTest::newRow("shared string out of range") << "indice" << corrompido;
    QTest::newRow("zip bomb") << "bomba" << grande;
    QTest::newRow("too many cells") << "celulas" << grande;
    QTest::newRow("long text") << "texto longo"
                               << "A planilha tem um texto maior do que uma célula aceita.";
    QTest::newRow("password") << "senha"
                              << "A planilha está protegida por senha. Salve-a sem senha e tente "
                                 "novamente.";
    QTest::newRow("broken xls") << "xls" << corrompido;
  }
  void hostileFilesAreRefused() {
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("f.xlsx"));
    // The limits are shrunk so that small test files trip them: 1 MiB of unpacked part, 100 cells
    // and 50 characters per text.
    PlanilhaLeitura::Limites limites;
    limites.bytesPorParte = 1 << 20;
    limites.celulas = 100;
    limites.tamanhoTexto = 50;
    if (caso == QLatin1String("texto")) {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("CODIGO;NOME\n1;X\n");
    } else if (caso == QLatin1String("outrozip")) {
      zip(caminho, {{QStringLiteral("leiame.txt"), "x"}});
    } else if (caso == QLatin1String("truncado")) {
      // Fifty rows make an archive large enough that cutting it to half its bytes breaks it.
      zip(caminho, pacote(QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>").repeated(50)));
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::ReadWrite));
      const QByteArray tudo = f.readAll();
      f.resize(tudo.size() / 2);
    } else if (caso == QLatin1String("entidades")) {
      // The shared strings part declares entities in a DOCTYPE. The expected message is the
      // corrupt-file one, not the size one.
      Partes p = pacote("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                        "<!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;"
                        "&a;&a;&a;\">]><sst><si><t>&b;&b;&b;</t></si></sst>");
      zip(caminho, p);
    } else if (caso == QLatin1String("xmlquebrado")) {
      // The <c> element is never closed, so the sheet XML is malformed.
      zip(caminho, pacote("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"));
    } else if (caso == QLatin1String("indice")) {
      // The cell refers to shared string 7, but the table holds only one entry.
      zip(caminho, pacote("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>",
                          "<sst><si><t>x</t></si></sst>"));
    } else if (caso == QLatin1String("bomba")) {
      // Megabytes of blanks that pack into a few kilobytes.
      zip(caminho, pacote(QByteArray(4 << 20, ' ')));
    } else if (caso == QLatin1String("celulas")) {
      QByteArray linhas;
      // 101 rows of one cell each exceed the 100-cell limit by exactly one.
      for (int i = 1; i <= 101; ++i)
        linhas += "<row r=\"" + QByteArray::number(i) + "\"><c r=\"A" + QByteArray::number(i) +
                  "\"><v>1</v></c></row>";
      zip(caminho, pacote(linhas));
    } else if (caso == QLatin1String("texto longo")) {
      // 51 characters, one over tamanhoTexto.
      zip(caminho, pacote("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(51, 'x') +
                          "</t></is></c></row>"));
    } else if (caso == QLatin1String("senha")) {
      // The third argument to zip is a password, and the reader reports that protection instead of
      // a generic error.
      zip(caminho, pacote("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"), "segredo");
    } else if (caso == QLatin1String("xls")) {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // The eight header bytes are followed only by filler, and the expected message for this row
      // is the corrupt-file one.
      f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x07'));
    }
    QString erro;
    // This overload takes the tightened limits. A refusal returns a null pointer and sets erro to
    // the exact message of the row.
    QVERIFY(!PlanilhaLeitura::abre(caminho, limites, &erro));
    QCOMPARE(erro, mensagem);
  }

  void shownWorkbooksNeverOverwriteEachOther() {
    QTemporaryDir dir;
    ProgramDir::set(dir.path());
    // The clock is pinned, so the file name gets a predictable date_time stamp of eight and six
    // digits.
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9)));
    QStringList abertos;
    bool aceita = true;
    // The replacement opener records each path it is handed and reports success or failure through
    // aceita.
    DefineAbridorDeArquivos([&](const QString& c) {
      abertos << c;
      return aceita;
    });
    PlanilhaEscrita w;
    w.valor(1, 1, QStringLiteral("x"));
    ScriptedPrompt prompt;
    const QString primeiro = ExibePlanilha(w, QStringLiteral("fornecedor_vencedores"), prompt);
    QCOMPARE(QFileInfo(primeiro).fileName(),
             QStringLiteral("fornecedor_vencedores_20260310_140509.xlsx"));
    QCOMPARE(prompt.last(), QStringLiteral("A planilha foi gravada em \"%1\".")
                                .arg(QDir::toNativeSeparators(primeiro)));
    // The second call happens at the same pinned moment, so the name gains "_2" instead of
    // overwriting the first file. The opener now refuses, which changes the message shown.
    aceita = false;
    const QString segundo = ExibePlanilha(w, QStringLiteral("fornecedor_vencedores"), prompt);
    QCOMPARE(QFileInfo(segundo).fileName(),
             QStringLiteral("fornecedor_vencedores_20260310_140509_2.xlsx"));
    QVERIFY(prompt.last().startsWith(QStringLiteral("Nenhum programa do computador abriu")));
    // Both paths reach the opener in order, and they are different files.
    QCOMPARE(abertos, (QStringList{primeiro, segundo}));
    // Shown workbooks are placed in a folder named relatorios.
    QVERIFY(QFileInfo(primeiro).absolutePath().endsWith(QStringLiteral("/relatorios")));
    // The default opener and the real clock are restored, so later tests are not affected.
    DefineAbridorDeArquivos({});
    Clock::setFixed(QDateTime());
  }

  void farApartCellsGiveNoHugeBlock() {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("l.xlsx"));
    zip(caminho, pacote("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                        "<row r=\"1048576\"><c r=\"XFD1048576\"><v>2</v></c></row>"));
    QString erro;
    auto r = PlanilhaLeitura::abre(caminho, &erro);
    QVERIFY2(r, qPrintable(erro));
    // Only two cells are stored, yet the extent reaches the last row and column the file format
    // allows (XFD is 16384).
    QCOMPARE(r->ultimaLinha(), 1048576);
    QCOMPARE(r->ultimaColuna(), 16384);
    // A block spanning 1048576 by 16384 cells is refused: bloco returns empty and sets the "too
    // large" message.
    QVERIFY(r->bloco(&erro).isEmpty());
    QVERIFY(erro.startsWith(QStringLiteral("A planilha é grande demais")));
  }
};

QTEST_MAIN(TestPlanilha)
#include "tst_planilha.moc"
