// The proposal workbook: its export from the template, a supplier's workbook read back and
// imported into the registers, the credentialing and the written proposals.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "PacoteXlsx.h"
#include "PropostaSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "core/db/ProgramDir.h"
#include "core/db/PropostaIni.h"
#include "core/office/PlanilhaLeitura.h"
#include "core/office/PlanilhaModelo.h"
#include "interchange/PropostaExcel.h"

using namespace PropostaSeed;

namespace {
// Returns the single value the fixture database gives for the SQL, so a check can compare several
// columns joined with || as one string.
QVariant valor(TestFixture& f, const QString& sql) { return f.db().scalar(sql); }

// Runs the action and returns the message of the Refusal it throws; an action that does not refuse
// yields a marker string, so a missing refusal fails the comparison instead of passing. Other
// exceptions are not caught.
QString recusa(const std::function<void()>& acao) {
  try {
    acao();
  } catch (const Refusal& r) {
    return r.message();
  }
  return QStringLiteral("<sem recusa>");
}

// Returns the raw bytes of one named part inside the xlsx package, so the worksheet XML can be
// searched for the formulas and number formats that were written.
QByteArray parte(const QString& arquivo, const char* nome) {
  return PacoteXlsx::parteDe(arquivo, QString::fromLatin1(nome));
}

// Loads PROPOSTA.INI again on each call, so a map built after ini.save() reflects the saved cells,
// and a refusal in the file surfaces from here.
MapaProposta mapa() {
  PropostaIni ini;
  ini.load();
  return MapaProposta::le(ini);
}

// A proposal as read from a workbook, without the workbook.
PropostaLida proposta(const QString& meepp = QStringLiteral("N")) {
  // Built by hand to exercise Importa alone: pregão 7, the valid test CNPJ and CPF, and an empty
  // trade name.
  PropostaLida p;
  p.pregao = 7;
  p.fornecedor = {{QStringLiteral("CNPJCPF"), kCnpj},
                  {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("ACME LTDA")},
                  {QStringLiteral("NOMEFANTASIA"), QString()},
                  {QStringLiteral("CIDADE"), QStringLiteral("CURITIBA")},
                  {QStringLiteral("MEEPP"), meepp}};
  p.representante = {{QStringLiteral("CNPJCPF"), kCpf},
                     {QStringLiteral("NOMEREPRESENTANTE"), QStringLiteral("JOÃO")}};
  // One Linha is reused: appending copies it, so the second line is item 4 at 20 that keeps
  // quantity 10, "MARCA A" and "ITEM 1" from the first.
  PropostaLida::Linha l;
  l.item = 1;
  l.quantidade = 10;
  l.valor = 9.5;
  l.marca = QStringLiteral("MARCA A");
  l.nome = QStringLiteral("ITEM 1");
  p.linhas << l;
  l.item = 4;
  l.valor = 20;
  p.linhas << l;
  return p;
}
}  // namespace

// Each test builds its own TestFixture and seeds pregão 7 before exporting or importing, so no
// test depends on another's database.
class TestPropostaExcel : public QObject {
  Q_OBJECT

 private slots:
  // Fixes the clock so the exported header date and the year in the pregão number are predictable.
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(14, 0))); }
  // Pairs with init: every test function ends by handing Clock a null QDateTime.
  void cleanup() { Clock::setFixed(QDateTime()); }

  // Pregão 7 exported on the program's own template (written on first use), filled by the
  // supplier, opened and saved again by LibreOffice, imported: supplier, representative,
  // credentialing and the priced proposals; a second import updates instead of adding.
  void idaEVolta() {
    TestFixture f;
    pregao7(f);
    // The default name pads the pregão number to seven digits and the file lands in the Proposta
    // folder under the program directory.
    const QString exportado =
        PropostaExcel::Exporta(f.dm(), 7, PropostaExcel::Pasta(), PropostaExcel::NomePadrao(7));
    QCOMPARE(exportado, ProgramDir::file(QStringLiteral("Proposta/PROPOSTA_PREGAO_0000007.xlsx")));
    // The template did not need to exist beforehand; export leaves it in docs.
    QVERIFY(QFileInfo::exists(ProgramDir::file(QStringLiteral("docs/Proposta.xlsx"))));
    QString erro;
    auto lida = PlanilhaLeitura::abre(exportado, &erro);
    QVERIFY2(lida, qPrintable(erro));
    // Header cells: E3 holds the bare number, F3 the number padded to four digits with the year,
    // and D4 the date from the fixed clock.
    QCOMPARE(lida->celula(QStringLiteral("E3")).toString(), QStringLiteral("7"));
    QCOMPARE(lida->celula(QStringLiteral("F3")).toString(), QStringLiteral("0007/2026"));
    QCOMPARE(lida->celula(QStringLiteral("D4")).toString(), QStringLiteral("10/03/2026"));
    QCOMPARE(lida->celula(QStringLiteral("C7")).toString(), QStringLiteral("OBJETO"));
    QCOMPARE(lida->celula(QStringLiteral("A27")).toString(), QStringLiteral("Item"));
    // Items in progress from row 28, in code order; item 3 (awarded) takes no row.
    QCOMPARE(lida->celula(QStringLiteral("A28")).toDouble(), 1.0);
    QCOMPARE(lida->celula(QStringLiteral("C28")).toString(), QStringLiteral("ITEM 1"));
    QCOMPARE(lida->celula(QStringLiteral("D28")).toDouble(), 10.0);
    QCOMPARE(lida->celula(QStringLiteral("E28")).toString(), QStringLiteral("UN"));
    // The price column starts at zero for the supplier to fill in.
    QCOMPARE(lida->celula(QStringLiteral("F28")).toDouble(), 0.0);
    QCOMPARE(lida->celula(QStringLiteral("A29")).toDouble(), 2.0);
    QCOMPARE(lida->celula(QStringLiteral("A30")).toDouble(), 4.0);
    // Only three item rows (28 to 30, for items 1, 2 and 4) are written; the cell after the last
    // is empty.
    QVERIFY(!lida->celula(QStringLiteral("A31")).isValid());
    // Each row's total is written as a formula, quantity column times price column.
    const QByteArray folha = parte(exportado, "xl/worksheets/sheet1.xml");
    QVERIFY(folha.contains("<f>D28*F28</f>"));
    QVERIFY(folha.contains("<f>D30*F30</f>"));
    QVERIFY(parte(exportado, "xl/styles.xml")
                .contains("formatCode=\"#,##0.000000_);(#,##0.000000)\""));

    QTemporaryDir dir;
    const QString preenchido = dir.filePath(QStringLiteral("preenchido.xlsx"));
    // Fills a copy with supplier, representative and prices, leaving the export untouched.
    preenche(exportado, preenchido);
    // LibreOffice opens what the program wrote, calculates the totals and saves it again.
    const QString csv = libreOffice(preenchido, QStringLiteral("csv"), dir.path());
    // An empty path means LibreOffice could not convert the file, so the rest of the round trip is
    // skipped rather than failed.
    if (csv.isEmpty()) QSKIP("LibreOffice (soffice) não está instalado");
    QFile texto(csv);
    QVERIFY(texto.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(texto.readAll()).split(QLatin1Char('\n'));
    QVERIFY2(linhas.value(27).contains(QLatin1String("105")), qPrintable(linhas.value(27)));
    // Row 10 carries the supplier's name.
    QVERIFY2(linhas.value(9).contains(QStringLiteral("ACME COMÉRCIO LTDA")), qPrintable(linhas.value(9)));
    // A separate folder keeps the converted xlsx from landing on preenchido.xlsx, which has the
    // same base name.
    QDir().mkpath(dir.filePath(QStringLiteral("lo")));
    const QString salvo = libreOffice(preenchido, QStringLiteral("xlsx"), dir.filePath(QStringLiteral("lo")));
    QVERIFY(!salvo.isEmpty());
    // Named .xls, it is still read as what it is.
    const QString comoXls = dir.filePath(QStringLiteral("devolvida.xls"));
    QVERIFY(QFile::copy(salvo, comoXls));

    // Le reads the workbook through the map from PROPOSTA.INI, judging the file by its content,
    // not by the .xls extension.
    const PropostaLida p = PropostaExcel::Le(comoXls, mapa());
    QCOMPARE(p.pregao, 7);
    QCOMPARE(p.fornecedor.value(QStringLiteral("CNPJCPF")), kCnpj);
    QCOMPARE(p.fornecedor.value(QStringLiteral("CEP")), QStringLiteral("80010010"));
    QCOMPARE(p.fornecedor.value(QStringLiteral("UF")), QStringLiteral("PR"));
    QCOMPARE(p.fornecedor.value(QStringLiteral("NUMERO")), QStringLiteral("100"));
    QCOMPARE(p.representante.value(QStringLiteral("CNPJCPF")), kCpf);
    // The three rows of items 1, 2 and 4 come back; the third holds item 4's price.
    QCOMPARE(p.linhas.size(), 3);
    QCOMPARE(p.linhas.at(2).valor, 1234.5);

    const PropostaExcel::Resultado r = PropostaExcel::Importa(f.dm(), p);
    // The seed already holds supplier 1, so the new supplier gets code 2; of the three lines only
    // two become proposals.
    QCOMPARE(r.fornecedor, 2);
    QCOMPARE(r.importadas, 2);
    QCOMPARE(r.naoImportadas, 1);
    // The supplier answered "N": not a small business, and active; no trade name: the name.
    QCOMPARE(valor(f, QStringLiteral("SELECT MEEPP || ATIVO || CEP || NOMEFANTASIA FROM FORNECEDOR "
                                     "WHERE CNPJCPF = '11222333000181'"))
                 .toString(),
             QStringLiteral("NS80010010ACME COMÉRCIO LTDA"));
    // The representative takes the supplier's address.
    QCOMPARE(valor(f, QStringLiteral("SELECT NOMEREPRESENTANTE || '/' || CIDADE || '/' || EMAIL "
                                     "FROM REPRESENTANTE WHERE CNPJCPF = '52998224725'"))
                 .toString(),
             QStringLiteral("JOÃO DA SILVA/CURITIBA/joao@acme.com.br"));
    const int rep = r.representante;
    QVERIFY(rep >= 1);
    // The concatenation is the representative's code followed by REPRESENTADO and CREDENCIADO,
    // both "S".
    QCOMPARE(valor(f, QStringLiteral("SELECT CODIGOREPRESENTANTE || REPRESENTADO || CREDENCIADO "
                                     "FROM PREGAOFORNECEDOR WHERE CODIGOORGAO = 1 AND "
                                     "CODIGOPREGAO = 7 AND CODIGOFORNECEDOR = 2"))
                 .toString(),
             QString::number(rep) + QStringLiteral("SS"));
    QCOMPARE(conta(f, QStringLiteral("CANALREPRESENTACAO WHERE CODIGOFORNECEDOR = 2")), 1);
    // Only items 1 and 4 have proposals, with the prices and brands the supplier wrote.
    QCOMPARE(valor(f, QStringLiteral("SELECT LIST(CODIGOITEM || ':' || VALORPROPOSTA || ':' || "
                                     "NOMEMARCA || ':' || SITUACAOPROPOSTA, ' ') FROM "
                                     "(SELECT * FROM PREGAOPROPOSTA ORDER BY CODIGOITEM)"))
                 .toString(),
             QStringLiteral("1:10.50000000000000:MARCA A:99 4:1234.500000000000:MARCA B:99"));

    // Importing the same proposal again must leave every counted table at the same size, updating
    // the rows already written.
    const QList<int> antes = contagens(f);
    PropostaExcel::Importa(f.dm(), p);
    QCOMPARE(contagens(f), antes);
  }

  // The new supplier's flags follow the workbook, whatever its answer.
  void novoFornecedor_data() {
    QTest::addColumn<QString>("meepp");
    QTest::newRow("não") << QStringLiteral("N");
    QTest::newRow("sim") << QStringLiteral("S");
  }
  // With an empty trade name the new supplier takes its company name; for "S" the string is
  // "SSACME LTDA", for "N" it is "NSACME LTDA".
  void novoFornecedor() {
    QFETCH(QString, meepp);
    TestFixture f;
    pregao7(f);
    PropostaExcel::Importa(f.dm(), proposta(meepp));
    QCOMPARE(valor(f, QStringLiteral("SELECT MEEPP || ATIVO || NOMEFANTASIA FROM FORNECEDOR "
                                     "WHERE CODIGOFORNECEDOR = 2"))
                 .toString(),
             meepp + QStringLiteral("SACME LTDA"));
  }

  // A supplier credentialed earlier with another representative: the credentialing stays as it
  // is and the proposals are imported under its representative; an earlier proposal is
  // updated, not duplicated.
  void credenciamentoExistente() {
    TestFixture f;
    pregao7(f);
    // Giving supplier 1 the workbook's CNPJ makes the import find it instead of registering a new
    // one.
    f.db().exec(QStringLiteral("UPDATE FORNECEDOR SET CNPJCPF = '11222333000181' "
                               "WHERE CODIGOFORNECEDOR = 1"));
    f.db().exec(QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, "
                               "CNPJCPF) VALUES (1, 'MARIA', '11144477735')"));
    // Supplier 1 is already credentialed for pregão 7 with representative 1 and a power of
    // attorney.
    f.db().exec(QStringLiteral("INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, "
                               "CODIGOFORNECEDOR, CODIGOREPRESENTANTE, REPRESENTADO, CREDENCIADO, "
                               "DOCUMENTOCREDENCIAL) VALUES (1, 7, 1, 1, 'S', 'S', 'PROCURAÇÃO')"));
    // An earlier proposal that the import must overwrite rather than duplicate.
    PregaoSeed::addProposta(f, 1, 7, 4, 1, QStringLiteral("ANTIGA"), 30, 1);
    // JOÃO is still registered as representative 2, yet the credentialing and the proposals keep
    // representative 1.
    const PropostaExcel::Resultado r = PropostaExcel::Importa(f.dm(), proposta());
    QCOMPARE(r.fornecedor, 1);
    QCOMPARE(r.representante, 2);
    QCOMPARE(conta(f, QStringLiteral("FORNECEDOR")), 1);
    QCOMPARE(valor(f, QStringLiteral("SELECT CODIGOREPRESENTANTE || DOCUMENTOCREDENCIAL FROM "
                                     "PREGAOFORNECEDOR WHERE CODIGOFORNECEDOR = 1"))
                 .toString(),
             QStringLiteral("1PROCURAÇÃO"));
    // Item 4's old brand is replaced by the workbook's, under representative 1.
    QCOMPARE(valor(f, QStringLiteral("SELECT LIST(CODIGOITEM || ':' || CODIGOREPRESENTANTE || ':' "
                                     "|| NOMEMARCA, ' ') FROM (SELECT * FROM PREGAOPROPOSTA "
                                     "ORDER BY CODIGOITEM)"))
                 .toString(),
             QStringLiteral("1:1:MARCA A 4:1:MARCA A"));
    // The price comes from the workbook's second line (20), not from the earlier proposal.
    QCOMPARE(valor(f, QStringLiteral("SELECT VALORPROPOSTA FROM PREGAOPROPOSTA WHERE CODIGOITEM = 4"))
                 .toDouble(),
             20.0);
  }

  // Whatever can refuse an import is checked before the first write.
  void recusaSemGravar_data() {
    QTest::addColumn<int>("pregao");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("nomeRepresentante");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("pregão inexistente") << 99 << kCnpj << "JOÃO" << "Licitação não encontrada!";
    // Pregão 8 exists, seeded under órgão 2 below, yet it gets the same message as one that does
    // not exist.
    QTest::newRow("pregão de outro órgão") << 8 << kCnpj << "JOÃO" << "Licitação não encontrada!";
    QTest::newRow("sem CNPJ") << 7 << " " << "JOÃO" << "O fornecedor não possui CNPJ/CPF!";
    // Differs from the valid test CNPJ only in the last check digit; the message breaks its line
    // with a carriage return.
    QTest::newRow("CNPJ inválido") << 7 << "11222333000182" << "JOÃO"
                                   << "O CNPJ 11222333000182\rinformado é inválido.";
    // The CPF stays filled while the name is blanked, which is the case refused.
    QTest::newRow("representante sem nome")
        << 7 << kCnpj << ""
        << "A proposta informa o CPF do representante, mas não o nome. Informe-o antes de "
           "importar.";
  }
  void recusaSemGravar() {
    QFETCH(int, pregao);
    QFETCH(QString, cnpj);
    QFETCH(QString, nomeRepresentante);
    QFETCH(QString, mensagem);
    TestFixture f;
    pregao7(f);
    PregaoSeed::addOrgao(f, 2);
    PregaoSeed::addPregao(f, 2, 8);
    PropostaLida p = proposta();
    p.pregao = pregao;
    // insert replaces the value proposta() set for the key.
    p.fornecedor.insert(QStringLiteral("CNPJCPF"), cnpj);
    p.representante.insert(QStringLiteral("NOMEREPRESENTANTE"), nomeRepresentante);
    // Table counts taken before and compared after show that nothing was written before the
    // refusal.
    const QList<int> antes = contagens(f);
    QCOMPARE(recusa([&] { PropostaExcel::Importa(f.dm(), p); }), mensagem);
    QCOMPARE(contagens(f), antes);
  }

  // Workbooks that cannot be read as a proposal are refused with what to fix.
  void planilhasRecusadas() {
    TestFixture f;
    pregao7(f);
    const QString exportado =
        PropostaExcel::Exporta(f.dm(), 7, PropostaExcel::Pasta(), PropostaExcel::NomePadrao(7));
    QTemporaryDir dir;
    // Opens the exported workbook, applies one change, saves it over the same hostile.xlsx and
    // returns what Le refuses with; the calls share that file.
    const auto comPreco = [&](const std::function<void(PlanilhaModelo&)>& muda) {
      QString erro;
      auto p = PlanilhaModelo::abre(exportado, &erro);
      muda(*p);
      const QString caminho = dir.filePath(QStringLiteral("hostil.xlsx"));
      p->salva(caminho, &erro);
      return recusa([&] { PropostaExcel::Le(caminho, mapa()); });
    };
    // Row 29, column 6 is cell F29, the price of the second item row, which gets text instead of a
    // number.
    QCOMPARE(comPreco([](PlanilhaModelo& p) { p.valor(29, 6, QStringLiteral("dez reais")); }),
             QStringLiteral("O valor \"dez reais\" da célula F29 não é um número. Corrija a "
                            "planilha e abra-a novamente."));
    // A formula whose stored result is NaN stands for a workbook saved without recalculation.
    QCOMPARE(comPreco([](PlanilhaModelo& p) { p.formula(28, 6, QStringLiteral("=1/3"), NAN); }),
             QStringLiteral("A célula F28 tem uma fórmula sem o valor calculado. Abra a planilha "
                            "na planilha eletrônica, salve-a e abra-a novamente aqui."));
    // CSV text under an .xlsx name is refused by content.
    const QString texto = dir.filePath(QStringLiteral("proposta.xlsx"));
    QFile t(texto);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("CNPJ;PRECO\n11222333000181;10\n");
    t.close();
    QCOMPARE(recusa([&] { PropostaExcel::Le(texto, mapa()); }),
             QStringLiteral("O arquivo não é uma planilha do Excel (.xlsx ou .xls)."));
    // Truncated last, because it damages the exported file the earlier checks reopen.
    QFile cortado(exportado);
    QVERIFY(cortado.open(QIODevice::ReadWrite));
    cortado.resize(cortado.size() / 2);
    cortado.close();
    QVERIFY(recusa([&] { PropostaExcel::Le(exportado, mapa()); }).contains(QLatin1String("corrompido")));
  }

  // PROPOSTA.INI: cells as letters and digits, the registers' own sections before the shared
  // keys, the formula from the configured columns; the template named there.
  void mapaDoArquivoDeConfiguracao() {
    TestFixture f;
    pregao7(f);
    PropostaIni ini;
    // A30 sets the first item row to 30; column AA is 26 + 1 = 27, and "ab30", accepted in lower
    // case, is 28.
    ini.setCells(PropostaIni::kItens, {{QStringLiteral("CODIGOITEM"), QStringLiteral("A30")},
                                        {QStringLiteral("QUANTIDADE"), QStringLiteral("AA30")},
                                        {QStringLiteral("VALORPROPOSTA"), QStringLiteral("ab30")}});
    // The supplier's e-mail comes from the shared proposal section (G is column 7), while the
    // representative's own section (H, column 8) wins for the representative.
    ini.setCells(PropostaIni::kProposta, {{QStringLiteral("EMAIL"), QStringLiteral("G16")}});
    ini.setCells(PropostaIni::kRepresentante, {{QStringLiteral("EMAIL"), QStringLiteral("H25")}});
    ini.save();
    const MapaProposta m = mapa();
    QCOMPARE(m.primeiraLinha, 30);
    QCOMPARE(m.colunas.value(QStringLiteral("QUANTIDADE")), 27);
    QCOMPARE(m.colunas.value(QStringLiteral("VALORPROPOSTA")), 28);
    QCOMPARE(m.fornecedor.value(QStringLiteral("EMAIL")).coluna, 7);
    QCOMPARE(m.representante.value(QStringLiteral("EMAIL")).coluna, 8);
    // Keys left unset keep their default rows: 10 for the supplier's CNPJ, 23 for the
    // representative's.
    QCOMPARE(m.fornecedor.value(QStringLiteral("CNPJCPF")).linha, 10);
    QCOMPARE(m.representante.value(QStringLiteral("CNPJCPF")).linha, 23);
    const QString exportado =
        PropostaExcel::Exporta(f.dm(), 7, PropostaExcel::Pasta(), QStringLiteral("mapa"));
    // The total formula follows the configured quantity and price columns.
    QVERIFY(parte(exportado, "xl/worksheets/sheet1.xml").contains("<f>AA30*AB30</f>"));

    ini.setCells(PropostaIni::kItens, {{QStringLiteral("UNIDADE"), QStringLiteral("28")}});
    ini.save();
    // A cell without column letters is refused with the key it was given for.
    QVERIFY(recusa([&] { mapa(); }).startsWith(QStringLiteral("A célula \"28\" informada para UNIDADE")));
    ini.setCells(PropostaIni::kItens, {{QStringLiteral("UNIDADE"), QStringLiteral("E28")}});
    // A template path that names a missing file refuses the export.
    ini.setArquivo(QStringLiteral("modelos/falta.xlsx"));
    ini.save();
    QCOMPARE(recusa([&] { PropostaExcel::Exporta(f.dm(), 7, PropostaExcel::Pasta(), "x"); }),
             QStringLiteral("Não foi possível encontrar o modelo de proposta XLS !!!"));
    // A file at the template path that is not a workbook gets a different refusal, and no output
    // file is left behind.
    QDir().mkpath(ProgramDir::file(QStringLiteral("modelos")));
    QFile naoPlanilha(ProgramDir::file(QStringLiteral("modelos/falta.xlsx")));
    QVERIFY(naoPlanilha.open(QIODevice::WriteOnly));
    naoPlanilha.write("modelo");
    naoPlanilha.close();
    QVERIFY(recusa([&] { PropostaExcel::Exporta(f.dm(), 7, PropostaExcel::Pasta(), "x"); })
                .startsWith(QLatin1String("O modelo de proposta")));
    QVERIFY(!QFileInfo::exists(ProgramDir::file(QStringLiteral("Proposta/x.xlsx"))));
  }

  void nomeDoArquivo_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("resultado");
    // The default name gains .xlsx; a name that already ends in .XLSX keeps its case and gets no
    // second extension.
    QTest::newRow("padrão") << "PROPOSTA_PREGAO_0000007" << "/p/PROPOSTA_PREGAO_0000007.xlsx";
    QTest::newRow("com extensão") << "Acme.XLSX" << "/p/Acme.XLSX";
    // An empty name and a name of blanks are refused with different messages.
    QTest::newRow("vazio") << "" << "Nome de arquivo inválido!!!";
    QTest::newRow("brancos") << "   " << "Informe um nome de arquivo!!!";
    QTest::newRow("com pasta") << "../fora" << "Informe só o nome do arquivo, sem pasta (sem \"/\" ou \"\\\").";
  }
  // The path or the refusal message lands in the same string, so one column states both outcomes.
  void nomeDoArquivo() {
    QFETCH(QString, nome);
    QFETCH(QString, resultado);
    QString r;
    try {
      r = PropostaExcel::CaminhoExportacao(QStringLiteral("/p"), nome);
    } catch (const Refusal& e) {
      r = e.message();
    }
    QCOMPARE(r, resultado);
  }

  void pregaoDesconhecidoNaoGeraArquivo() {
    TestFixture f;
    pregao7(f);
    // Exporting an unknown pregão is refused before anything is written, so the export folder
    // stays empty.
    QCOMPARE(recusa([&] { PropostaExcel::Exporta(f.dm(), 70, PropostaExcel::Pasta(), "p70"); }),
             QStringLiteral("Licitação não encontrada!"));
    QVERIFY(QDir(PropostaExcel::Pasta()).isEmpty());
  }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestPropostaExcel)
#include "tst_propostaexcel.moc"
