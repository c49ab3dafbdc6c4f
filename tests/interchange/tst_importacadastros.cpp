// Registers from another system's workbooks: reading with the heading mapping, the five
// imports and their existence test, hostile files, a workbook saved by LibreOffice, and the
// dialog used at the keyboard.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "../pregao/PainelSeed.h"
#include "../pregao/PregaoSeed.h"
#include "PacoteXlsx.h"
#include "TestFixture.h"
#include "core/ProgressSink.h"
#include "core/office/PlanilhaEscrita.h"
#include "interchange/ImportaCadastros.h"
#include "interchange/TdlgImportaExportaExcel.h"
#include "registers/ObterClasses.h"

using namespace ImportaCadastros;
using namespace Teclado;
using namespace PacoteXlsx;

namespace {

// A workbook of one sheet, row by row (an invalid value leaves the cell empty).
QString planilha(const QString& caminho, const QList<QVariantList>& linhas) {
  // PlanilhaEscrita takes 1-based rows and columns, so list index l lands in sheet row l + 1: the
  // heading list (index 0) fills row 1 and the fourth entry fills row 4, which is the "Linha 4"
  // the products test expects in its refusal.
  PlanilhaEscrita w;
  for (int l = 0; l < linhas.size(); ++l)
    for (int c = 0; c < linhas.at(l).size(); ++c)
      if (linhas.at(l).at(c).isValid()) w.valor(l + 1, c + 1, linhas.at(l).at(c));
  QString erro;
  // qFatal is used instead of QVERIFY because QVERIFY returns from the calling function, and this
  // helper must return the path; a failed save ends the whole run.
  if (!w.salva(caminho, &erro)) qFatal("%s", qPrintable(erro));
  return caminho;
}

// The table name is appended as typed, so callers add a WHERE clause in the same string, as in
// conta(f, "SUBGRUPO WHERE CODIGOGRUPO = 3").
int conta(TestFixture& f, const QString& tabela) {
  return f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

// Only the first result row is kept, keyed by column name; when the query returns nothing the map
// is empty, so a later value("X").toInt() reads 0 and isNull() on a missing key is true.
QVariantMap linha(TestFixture& f, const QString& sql) {
  QSqlQuery q = f.db().exec(sql);
  QVariantMap r;
  if (q.next())
    for (int i = 0; i < q.record().count(); ++i) r.insert(q.record().fieldName(i), q.value(i));
  return r;
}

// Records each step text and counts start and finish calls, so the products test can check the
// reading messages and that every start had a matching finish.
class Passos : public ProgressSink {
 public:
  QStringList passos;
  int inicios = 0, fins = 0;
  void start(int, int, int) override { ++inicios; }
  void step(const QString& t) override { passos << t; }
  void detail(const QString&, const QString&) override {}
  void finish() override { ++fins; }
};

// Reads with the heading mapping defined for the table's page, the one a user has not edited;
// pregao 0 means no pregão chosen.
Leitura le(TestFixture& f, const QString& caminho, Tabela& t, int pregao = 0) {
  return LePlanilha(f.dm(), caminho, t, definicao(t.def().pagina).mapeamento, pregao);
}

// Group 1 PAPELARIA with subgroup 1 CANETAS, the containers the product rows point at and the
// names the contained-text test matches PAPEL and CANETA against.
void grupos(TestFixture& f) {
  f.db().exec(QStringLiteral("INSERT INTO GRUPO (CODIGOGRUPO, NOMEGRUPO) VALUES (1, 'PAPELARIA')"));
  f.db().exec(QStringLiteral(
      "INSERT INTO SUBGRUPO (CODIGOGRUPO, CODIGOSUBGRUPO, NOMESUBGRUPO) VALUES (1, 1, 'CANETAS')"));
}

// LibreOffice converts a file headless with a profile of its own; empty when it cannot.
QString converteNoLibreOffice(const QString& origem, const QString& pasta) {
  // With no soffice on the PATH the empty result makes the caller skip rather than fail.
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) return QString();
  QProcess p;
  // A profile folder inside the temporary directory keeps the conversion away from the user's own
  // LibreOffice profile.
  p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + pasta +
                        QStringLiteral("/perfil"),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                    QStringLiteral("xlsx"), QStringLiteral("--outdir"),
                    pasta + QStringLiteral("/convertido"), origem});
  // Waits up to 120000 ms (two minutes); after a timeout the process is killed and the existence
  // check below decides the result.
  if (!p.waitForFinished(120000)) p.kill();
  // The output takes the input's base name, so fornecedores.csv becomes
  // convertido/fornecedores.xlsx.
  const QString saida = pasta + QStringLiteral("/convertido/") +
                        QFileInfo(origem).completeBaseName() + QStringLiteral(".xlsx");
  return QFile::exists(saida) ? saida : QString();
}
}  // namespace

class TestImportaCadastros : public QObject {
  Q_OBJECT

 private slots:
  void headingsMapByPrefix() {
    const Mapeamento m = definicao(Pagina::Fornecedores).mapeamento;
    // Each pair is a workbook heading and the column it must map to; an empty expected column
    // means the heading maps to nothing.
    for (const auto& [cabecalho, coluna] : QList<QPair<QString, QString>>{
             {"CNPJ", "CNPJCPF"},
             {"TELEFONE", "TELEFONE1"},  // the first heading that begins with it
             {"TELEFONE2", "TELEFONE2"},
             {" RAZAOSOCIAL ", "RAZAOSOCIAL"},
             {"", ""},  // a blank heading is ignored, never the first row's column
             {"   ", ""},
             {"cnpj", ""},  // letter case counts
             {"OBSERVACAO", ""}})
      QCOMPARE(colunaDoCabecalho(m, cabecalho), coluna);
  }

  // Suppliers: codes, defaults of the two required columns, plain digits from number cells,
  // a blank heading, an apostrophe, and a second import that inserts nothing.
  void suppliers_data() {
    // maior is the highest supplier code already present before the import; 0 means the register
    // starts empty.
    QTest::addColumn<int>("maior");
    QTest::addColumn<QList<int>>("codigos");
    QTest::newRow("empty register: the workbook's codes") << 0 << QList<int>{7, 9, 12};
    // With code 40 taken, workbook codes 7, 9 and 12 are expected to receive 42, 43 and 44, in the
    // order of their workbook code.
    QTest::newRow("highest code 40: 42 and on") << 40 << QList<int>{42, 43, 44};
  }
  void suppliers() {
    QFETCH(int, maior);
    QFETCH(QList<int>, codigos);
    TestFixture f;
    if (maior)
      f.db().exec(QStringLiteral("INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, "
                                 "NOMEFANTASIA, ATIVO) VALUES (40, 'ANTIGO', 'ANTIGO', 'S')"));
    QTemporaryDir dir;
    // Number cells check digit padding: 1234567000195 must come back as the 14-digit
    // "01234567000195", 5271734870 as the 11-digit "05271734870", CEP 1310100 as "01310100"; the
    // column under the blank heading (999, 998, 997) and OBS must be ignored.
    const QString caminho = planilha(
        dir.filePath("f.xlsx"),
        {{"CODIGOFORNECEDOR", "RAZAOSOCIAL", "CNPJ", "NOMEFANTASIA", "ATIVO", "CEP", "TELEFONE",
          "", "OBS"},
         {7, "PAPELARIA D'AVILA LTDA", 1234567000195.0, QVariant(), "A", 1310100.0,
          "(41) 3333-4444", 999, "x"},
         {12, "LIMPA TUDO ME", "12.345.678/0001-95", "LIMPA TUDO", "I", "80010-010", QVariant(),
          998, "y"},
         {9, "JOAO DA SILVA", 5271734870.0, QVariant(), QVariant(), QVariant(), QVariant(),
          997, "z"}});
    Tabela t(Pagina::Fornecedores);
    // All three data rows are read and none refused, although two lack NOMEFANTASIA and one lacks
    // ATIVO.
    const Leitura lida = le(f, caminho, t);
    QCOMPARE(lida.registros, 3);
    QVERIFY(lida.recusadas.isEmpty());

    const Resultado r = Importa(f.dm(), t);
    QCOMPARE(r.incluidos, 3);
    QCOMPARE(f.prompt.last(), QStringLiteral("Terminado com sucesso!"));
    // Kept ordered by the workbook code: 7, 9, 12.
    QSqlQuery q = f.db().exec(QStringLiteral(
        "SELECT CODIGOFORNECEDOR, CODIGOINTERNO, RAZAOSOCIAL, CNPJCPF, NOMEFANTASIA, ATIVO, CEP, "
        "TELEFONE1 FROM FORNECEDOR WHERE CODIGOFORNECEDOR <> 40 ORDER BY CODIGOINTERNO"));
    // Expected columns after the code: a blank NOMEFANTASIA takes RAZAOSOCIAL, ATIVO "A" becomes
    // "S", "I" becomes "N" and blank becomes "S"; CODIGOINTERNO keeps the workbook code, and
    // formatted CNPJ and CEP lose their punctuation.
    const QList<QStringList> esperado = {
        {"7", "PAPELARIA D'AVILA LTDA", "01234567000195", "PAPELARIA D'AVILA LTDA", "S",
         "01310100", "(41) 3333-4444"},
        {"9", "JOAO DA SILVA", "05271734870", "JOAO DA SILVA", "S", "", ""},
        {"12", "LIMPA TUDO ME", "12345678000195", "LIMPA TUDO", "N", "80010010", ""}};
    for (int i = 0; i < 3; ++i) {
      QVERIFY(q.next());
      QCOMPARE(q.value(0).toInt(), codigos.at(i));
      QStringList valores;
      for (int c = 1; c < 8; ++c) valores << q.value(c).toString();
      QCOMPARE(valores, esperado.at(i));
    }
    // The same file again: everything exists (the apostrophe included).
    const Resultado de_novo = Importa(f.dm(), t);
    QCOMPARE(de_novo.incluidos, 0);
    QCOMPARE(de_novo.existentes, 3);
    // Only the three imported rows plus, in the second data row, the supplier 40 inserted
    // beforehand.
    QCOMPARE(conta(f, "FORNECEDOR"), 3 + (maior ? 1 : 0));
  }

  // PAPEL is passed over where PAPELARIA exists; CANETA where CANETAS exists in its group, but
  // not in another group.
  void groupsAndSubgroupsByContainedText() {
    TestFixture f;
    grupos(f);
    QTemporaryDir dir;
    Tabela g(Pagina::Grupo);
    // Group 2 PAPEL is skipped because PAPELARIA contains it; LIMPEZA and COPA E'COZINHA are new,
    // hence 2 included.
    le(f, planilha(dir.filePath("g.xlsx"),
                   {{"CODGRUPO", "NOMEGRUPO"}, {2, "PAPEL"}, {3, "LIMPEZA"}, {4, "COPA E'COZINHA"}}),
       g);
    QCOMPARE(Importa(f.dm(), g).incluidos, 2);
    Tabela s(Pagina::SubGrupo);
    // CANETA in group 1 is skipped (CANETAS contains it there); CANETA and DETERGENTE in group 3
    // are new, hence 2 included.
    le(f, planilha(dir.filePath("s.xlsx"),
                   {{"NOMESUBGRUPO", "CODSUBGRUPO", "CODGRUPO"},
                    {"CANETA", 2, 1},
                    {"CANETA", 1, 3},
                    {"DETERGENTE", 2, 3}}),
       s);
    QCOMPARE(Importa(f.dm(), s).incluidos, 2);
    // LIST joins the group names with '|' in code order, proving PAPEL was never written.
    QCOMPARE(f.db().scalar("SELECT LIST(NOMEGRUPO, '|') FROM (SELECT NOMEGRUPO FROM GRUPO "
                           "ORDER BY CODIGOGRUPO)")
                 .toString(),
             QStringLiteral("PAPELARIA|LIMPEZA|COPA E'COZINHA"));
    QCOMPARE(conta(f, "SUBGRUPO WHERE CODIGOGRUPO = 3"), 2);
    // Both imports run again insert nothing, the new rows now existing themselves.
    QCOMPARE(Importa(f.dm(), g).incluidos, 0);
    QCOMPARE(Importa(f.dm(), s).incluidos, 0);
  }

  // Products: reading progress, a row that does not fit, units created once with their code as
  // name, blank purchase and storage units left alone, the history, and a product that cannot
  // be saved (its subgroup is missing) rolled back with its new unit and named at the end.
  void products() {
    TestFixture f;
    grupos(f);
    // UN exists beforehand, so only CX and PCT should be created, and KG only for as long as its
    // product's save lasts.
    f.db().exec(QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UN')"));
    ObterClasses::garanteBensComuns(f.db());
    // Product 5 with CODIGOINTERNO 100 is what the workbook's first row (code 100) must find as
    // existing.
    f.db().exec(QStringLiteral(
        "INSERT INTO PRODUTO (CODIGOPRODUTO, CODIGOCLASSE, NOMEPRODUTO, CODIGOUNIDADE, "
        "CODIGOINTERNO, CODIGOGRUPO, CODIGOSUBGRUPO) VALUES (5, '001.000.000', 'CANETA AZUL', 'UN', "
        "100, 1, 1)"));
    QTemporaryDir dir;
    // Row cases in sheet order: 2 existing, 3 new with CX and PCT, 4 a group "abc" refused at
    // reading, 5 a Brazilian "2,5" quantity, 6 subgroup 0 with new unit KG, 7 empty, 8 CLIPE with
    // most columns blank.
    const QString caminho = planilha(
        dir.filePath("p.xlsx"),
        {{"CODIGO", "CODGRUPO", "CODSUBGRUPO", "DESCRICAOPRODUTO", "CDUNIDBAS", "DESCCOMPL",
          "CDUNIDCOMP", "ATIVO", "QTUNIT", "CDUNIDARMZ"},
         {100, 1, 1, "CANETA AZUL", "UN", "ESFERA", QVariant(), "S", 1, QVariant()},
         {10, 1, 1, "CANETA", "CX", "CAIXA COM 50", "PCT", "S", 50, QVariant()},
         {11, "abc", 1, "LAPIS", "UN", QVariant(), QVariant(), "S", 1, QVariant()},
         {12, 1, 1, "BORRACHA", "UN", QVariant(), QVariant(), "S", "2,5", "UN"},
         {13, 1, 0, "GRAMPO", "KG", QVariant(), QVariant(), "S", 1, QVariant()},
         {},
         {14, 1, 1, "CLIPE", "CX", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
    // The sink is attached to the data module, so both reading and importing report to it; it is
    // detached at the end before passos goes out of scope.
    Passos passos;
    f.dm().setProgressSink(&passos);
    Tabela t(Pagina::Produto);
    const Leitura lida = le(f, caminho, t);
    // Steps carry the sheet row in ten digits; rows 2 to 8 give seven steps at indexes 0 to 6, so
    // the empty row 7 still gets its own step.
    QCOMPARE(passos.passos.first(), QStringLiteral("Lendo linha 0000000002 ..."));
    QCOMPARE(passos.passos.at(6), QStringLiteral("Lendo linha 0000000008 ..."));
    QCOMPARE(passos.passos.last(), QStringLiteral("Finalizando, Aguarde ..."));
    QCOMPARE(lida.recusadas,
             QStringList{QStringLiteral("Linha 4: CODGRUPO \"abc\" não é um número inteiro.")});
    // Five records: rows 2, 3, 5, 6 and 8, with row 4 refused and row 7 empty.
    QCOMPARE(lida.registros, 5);  // the empty row 7 is passed over

    QStringList historico;
    passos.passos.clear();
    // The callback receives each history line as the import produces it, in the order checked
    // below.
    const Resultado r =
        Importa(f.dm(), t, 0, [&](const QString& l) { historico << l; });
    // Three included (CANETA, BORRACHA, CLIPE), one existing (CANETA AZUL) and GRAMPO not saved,
    // so the counts do not reach five.
    QCOMPARE(r.incluidos, 3);
    QCOMPARE(r.existentes, 1);
    // Ordered by group, subgroup and code; subgroup 0 does not exist. Item 10 is new where
    // item 100 exists.
    QCOMPARE(historico, (QStringList{"PRODUTO: GRAMPO NÃO PODE SER SALVO: o grupo ou subgrupo "
                                     "informado não está cadastrado (importe os grupos e "
                                     "subgrupos antes)",
                                     "PRODUTO: CANETA Adicionado !!!",
                                     "PRODUTO: BORRACHA Adicionado !!!",
                                     "PRODUTO: CLIPE Adicionado !!!",
                                     "PRODUTO: CANETA AZUL JÁ EXISTENTE !!!"}));
    // The verifying steps count the five read records in seven digits.
    QCOMPARE(passos.passos.last(), QStringLiteral("Verificando registro: 0000005 de 0000005"));
    // Every start reported to the sink was closed by a finish, for reading and importing alike.
    QCOMPARE(passos.inicios, passos.fins);
    // The summary lines are separated by \r and end with each unsaved record named by its number
    // and name.
    QVERIFY(f.prompt.last().startsWith(QStringLiteral(
        "Importação terminada com registros não gravados.\rIncluídos: 3\rJá existentes: 1\r"
        "Não gravados: 1\r\rRegistro 0000001 (GRAMPO): o grupo ou subgrupo")));
    // No KG is left: the unit created for GRAMPO was undone together with its product.
    QCOMPARE(f.db().scalar("SELECT LIST(CODIGOUNIDADE || '=' || NOMEUNIDADE, ' ') FROM "
                           "(SELECT * FROM UNIDADE ORDER BY 1)")
                 .toString(),
             QStringLiteral("CX=CX PCT=PCT UN=UN"));  // no KG: its product was rolled back
    // With product 5 existing and records taken as GRAMPO, CANETA, BORRACHA, CLIPE, the numbers go
    // 6 (lost), 7, 8 and 9, which the CLIPE check below confirms.
    const QVariantMap caneta = linha(f, "SELECT * FROM PRODUTO WHERE CODIGOINTERNO = 10");
    // Number 6 went to the product that failed; it is not used again.
    QCOMPARE(caneta.value("CODIGOPRODUTO").toInt(), 7);
    QCOMPARE(caneta.value("CODIGOCLASSE").toString(), QStringLiteral("001.000.000"));
    // TIPOPRODUTO is not in the workbook, so "M" is the value the import supplies.
    QCOMPARE(caneta.value("TIPOPRODUTO").toString(), QStringLiteral("M"));
    QCOMPARE(caneta.value("ESPECIFICACAO").toString(), QStringLiteral("CAIXA COM 50"));
    QCOMPARE(caneta.value("CODIGOUNIDADECOMP").toString(), QStringLiteral("PCT"));
    // A blank storage unit leaves the column null rather than copying the basic unit.
    QVERIFY(caneta.value("CODIGOUNIDADEARMZ").isNull());
    QCOMPARE(linha(f, "SELECT * FROM PRODUTO WHERE CODIGOINTERNO = 12").value("QTDUNITARIA"),
             QVariant(2.5));
    QCOMPARE(linha(f, "SELECT * FROM PRODUTO WHERE CODIGOINTERNO = 14").value("CODIGOPRODUTO"),
             QVariant(9));
    f.dm().setProgressSink(nullptr);
  }

  // Items: the pregão list holds the current body's pregões only; item 1 is new where item 10
  // exists; rows take the pregão chosen, the defaults and the basic name.
  void items() {
    TestFixture f;
    // Pregão 7 belongs to body 1 and pregão 8 to body 2; only 7 is listed, so the list is limited
    // to body 1.
    PregaoSeed::addBasics(f, 0);
    PregaoSeed::addOrgao(f, 2);
    PregaoSeed::addPregao(f, 1, 7);
    PregaoSeed::addPregao(f, 2, 8);
    // Item 10 already exists in pregão 7, so the workbook's row 10 must be reported as existing.
    f.db().exec(QStringLiteral(
        "INSERT INTO PREGAOITEM (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, CODIGOUNIDADE, "
        "NOMEBASICO, SITUACAOITEM) VALUES (1, 7, 10, 'UN', 'ITEM DEZ', 'AN')"));
    QList<int> lista;
    for (const PregaoLista& p : Pregoes(f.dm())) lista << p.codigo;
    QCOMPARE(lista, QList<int>{7});

    QTemporaryDir dir;
    // A 120-character name shows the history truncating it to its first 100 characters.
    const QString longa = QString(120, QLatin1Char('X'));
    Tabela t(Pagina::Itens);
    le(f, planilha(dir.filePath("i.xlsx"), {{"SQ", "UNIDADE", "DESCRICAOITEM", "QTDE", "OBSITEM"},
                                            {10, "UN", "ITEM DEZ", 5, QVariant()},
                                            {1, "RESMA", longa, 12.5, "ENTREGA PARCELADA"}}),
       t);
    // Pregão 0 is refused with a Refusal before anything is written.
    try {
      Importa(f.dm(), t, 0);
      QFAIL("imported without a pregão");
    } catch (const Refusal& e) {
      QCOMPARE(e.message(),
               QStringLiteral("É necessário selecionar a licitação para exportar itens!"));
    }
    // A pregão of another body is refused as not found, though it exists in the database.
    try {
      Importa(f.dm(), t, 8);  // another body's pregão
      QFAIL("imported into another body's pregão");
    } catch (const Refusal& e) {
      QCOMPARE(e.message(), QStringLiteral("Licitação não encontrada!"));
    }
    // Puts pregão 7 into the table before importing into it.
    DefinePregao(f.dm(), t, 7);
    QStringList historico;
    const Resultado r = Importa(f.dm(), t, 7, [&](const QString& l) { historico << l; });
    QCOMPARE(historico, (QStringList{QStringLiteral("ITEM: ") + longa.left(100) +
                                         QStringLiteral(" Adicionado !!!"),
                                     "ITEM: ITEM DEZ JÁ EXISTENTE !!!"}));
    QCOMPARE(r.incluidos, 1);
    const QVariantMap item = linha(f, "SELECT * FROM PREGAOITEM WHERE CODIGOITEM = 1");
    // Columns the sheet did not fill take their defaults: body 1, situation AN, not composite,
    // quotation type 1, price 0 and no internal code.
    QCOMPARE(item.value("CODIGOORGAO").toInt(), 1);
    QCOMPARE(item.value("CODIGOPREGAO").toInt(), 7);
    QCOMPARE(item.value("QUANTIDADE").toDouble(), 12.5);
    QCOMPARE(item.value("CODIGOUNIDADE").toString(), QStringLiteral("RESMA"));
    QCOMPARE(item.value("SITUACAOITEM").toString(), QStringLiteral("AN"));
    QCOMPARE(item.value("ITEMCOMPOSTO").toString(), QStringLiteral("N"));
    QCOMPARE(item.value("TIPOCOTACAO").toInt(), 1);
    QCOMPARE(item.value("PRECOREFERENCIA").toDouble(), 0.0);
    QCOMPARE(item.value("OBSERVACAO").toString(), QStringLiteral("ENTREGA PARCELADA"));
    QVERIFY(item.value("CODIGOINTERNO").isNull());
    // The new unit RESMA is registered once, with its code as its name.
    QCOMPARE(conta(f, "UNIDADE WHERE CODIGOUNIDADE = 'RESMA' AND NOMEUNIDADE = 'RESMA'"), 1);
  }

  // Files from outside through the dialog: each gets its message and nothing is written.
  void hostileFilesChangeNothing_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    const QString corrompido = QStringLiteral(
        "O arquivo está corrompido ou incompleto e não pode ser lido como planilha.");
    QTest::newRow("not a zip") << "texto"
                               << "O arquivo não é uma planilha do Excel (.xlsx ou .xls).";
    QTest::newRow("truncated") << "truncado" << corrompido;
    QTest::newRow("zip bomb")
        << "bomba"
        << "A planilha é grande demais para ser lida (mais dados do que o programa aceita).";
    // A million styled but empty rows read as a valid file with nothing in it, so the message is
    // the "ready" one yet the table stays empty.
    QTest::newRow("1,000,000 styled empty rows")
        << "vazias" << "Arquivo pronto para importação!";
    QTest::newRow("shared string out of range") << "indice" << corrompido;
    QTest::newRow("formula without its value")
        << "formula"
        << "A planilha tem fórmulas sem o valor calculado (B2).\rAbra-a na planilha "
           "eletrônica, salve-a e tente novamente.";
  }
  void hostileFilesChangeNothing() {
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    TestFixture f;
    grupos(f);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("p.xlsx"));
    // The heading row reused by the hand-built packages: inline strings CODIGO in A1 and CODGRUPO
    // in B1.
    const QByteArray cabecalho =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>CODIGO</t></is></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><t>CODGRUPO</t></is></c></row>";
    // Plain semicolon-separated text, which is not a zip package at all.
    if (caso == QLatin1String("texto")) {
      QFile a(caminho);
      QVERIFY(a.open(QIODevice::WriteOnly));
      a.write("CODIGO;CODGRUPO\n1;1\n");
    } else if (caso == QLatin1String("truncado")) {
      // 2000 rows give a package large enough that cutting it in half drops the zip's central
      // directory, which sits at the end of the file.
      QList<QVariantList> linhas{{"CODIGO", "CODGRUPO", "DESCRICAOPRODUTO", "CDUNIDBAS"}};
      for (int i = 1; i <= 2000; ++i) linhas.append({i, 1, QStringLiteral("PRODUTO %1").arg(i), "UN"});
      planilha(caminho, linhas);
      QFile a(caminho);
      QVERIFY(a.open(QIODevice::ReadWrite));
      QVERIFY(a.resize(a.size() / 2));
    } else if (caso == QLatin1String("bomba")) {
      // 120 << 20 is 125,829,120 spaces in the sheet XML, which compress to very little inside the
      // package.
      zip(caminho, pacote(cabecalho + QByteArray(120 << 20, ' ')));
    } else if (caso == QLatin1String("vazias")) {
      QByteArray linhas = cabecalho;
      // Reserving 48 MiB up front keeps a million appends from reallocating again and again.
      linhas.reserve(48 << 20);
      // Rows 2 through 1000001 make exactly 1,000,000 rows, each with one styled empty cell.
      for (int i = 2; i <= 1000001; ++i)
        linhas += "<row r=\"" + QByteArray::number(i) + "\"><c r=\"A" + QByteArray::number(i) +
                  "\" s=\"1\"/></row>";
      zip(caminho, pacote(linhas));
    } else if (caso == QLatin1String("indice")) {
      // A2 points at shared string 7 while the table holds one entry, index 0.
      zip(caminho, pacote(cabecalho + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>7</v></c></row>",
                          "<sst><si><t>x</t></si></sst>"));
    } else if (caso == QLatin1String("formula")) {
      // B2 holds the formula 1+0 with no <v>, so no computed value is stored.
      zip(caminho, pacote(cabecalho + "<row r=\"2\"><c r=\"A2\"><v>1</v></c>"
                                      "<c r=\"B2\"><f>1+0</f></c></row>"));
    }
    // The dialog's own reading path is used, so each message is checked as the user would see it.
    TdlgImportaExportaExcel d(f.dm());
    d.leArquivo(Pagina::Produto, caminho);
    QCOMPARE(f.prompt.last(), mensagem);
    QCOMPARE(d.tabela(Pagina::Produto).linhas(), 0);
    f.prompt.clear();
    // Importing after a refused file must report that there is nothing to import.
    d.importa(Pagina::Produto);
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("Não existem Produtos para importação!")});
    // No product and no unit was written, and GRUPO still holds only the group from grupos().
    QCOMPARE(conta(f, "PRODUTO"), 0);
    QCOMPARE(conta(f, "UNIDADE"), 0);
    QCOMPARE(conta(f, "GRUPO"), 1);
  }

  // The reader goes by the file's content: a workbook named .xls is read as what it is.
  void xlsxNamedXlsIsRead() {
    // The name ends in .xls but the content is .xlsx; the read must still find one record.
    TestFixture f;
    grupos(f);
    QTemporaryDir dir;
    Tabela t(Pagina::Grupo);
    QCOMPARE(le(f, planilha(dir.filePath("g.xls"), {{"CODGRUPO", "NOMEGRUPO"}, {2, "LIMPEZA"}}), t)
                 .registros,
             1);
    QCOMPARE(Importa(f.dm(), t).incluidos, 1);
  }

  // A workbook LibreOffice saved (from a csv with a CNPJ and a code as numbers) imports.
  void workbookSavedByLibreOffice() {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("fornecedores.csv"));
    QFile a(csv);
    QVERIFY(a.open(QIODevice::WriteOnly));
    // The quoted name keeps its comma inside one field; the leading zeros of CNPJ 01234567000195
    // and CEP 01310100 must come back in the imported row.
    a.write("CODIGOFORNECEDOR,RAZAOSOCIAL,CNPJ,CEP,ATIVO\n"
            "3,COMERCIAL SAO JOSE LTDA,12345678000195,80010010,A\n"
            "4,\"MERCADO D'OESTE, ME\",01234567000195,01310100,I\n");
    a.close();
    const QString xlsx = converteNoLibreOffice(csv, dir.path());
    // Skipped rather than failed when no conversion could be made.
    if (xlsx.isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
    TestFixture f;
    Tabela t(Pagina::Fornecedores);
    // Two records read from the converted workbook and both inserted.
    QCOMPARE(le(f, xlsx, t).registros, 2);
    QCOMPARE(Importa(f.dm(), t).incluidos, 2);
    QCOMPARE(f.db().scalar("SELECT LIST(CODIGOFORNECEDOR || ':' || CNPJCPF || ':' || CEP || ':' "
                           "|| ATIVO || ':' || RAZAOSOCIAL, '|') FROM (SELECT * FROM FORNECEDOR "
                           "ORDER BY 1)")
                 .toString(),
             QStringLiteral("3:12345678000195:80010010:S:COMERCIAL SAO JOSE LTDA|"
                            "4:01234567000195:01310100:N:MERCADO D'OESTE, ME"));
  }

  // The dialog at the keyboard: the file button, the footer, a heading changed by typing, the
  // pregão chosen in the list, the import buttons.
  void dialogByKeyboard() {
    TestFixture f;
    grupos(f);
    // Two pregões of body 1; the list shows the newer 9 before 7.
    PregaoSeed::addPregao(f, 1, 7);
    PregaoSeed::addPregao(f, 1, 9);
    QTemporaryDir dir;
    const QString fornecedores = planilha(
        dir.filePath("f.xlsx"), {{"CODIGOFORNECEDOR", "RAZAOSOCIAL", "CNPJ"},
                                 {2, "BETA LTDA", "12345678000195"},
                                 {1, "ALFA LTDA", "01234567000195"}});
    const QString produtos = planilha(
        dir.filePath("p.xlsx"), {{"CODPROD", "CODGRUPO", "CODSUBGRUPO", "NOME", "CDUNIDBAS"},
                                 {20, 1, 1, "LAPIS PRETO", "UN"}});
    const QString itens = planilha(dir.filePath("i.xlsx"), {{"SQ", "UNIDADE", "DESCRICAOITEM"},
                                                            {1, "UN", "LAPIS PRETO N. 2"}});
    QString arquivo;
    // Answers every modal dialog: a file dialog is accepted with the path in arquivo at that
    // moment, any other dialog is rejected.
    f.dm().ui().setDriver([&](QDialog& dialogo) {
      auto* arquivos = qobject_cast<QFileDialog*>(&dialogo);
      if (!arquivos) return int(QDialog::Rejected);
      arquivos->selectFile(arquivo);
      return int(QDialog::Accepted);
    });
    TdlgImportaExportaExcel d(f.dm());
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Importação / Exportação"));
    // The suppliers tab opens first, with the focus on its file button.
    QCOMPARE(focado(d), QStringLiteral("btnArquivoFornecedores"));

    arquivo = fornecedores;
    // Alt+B opens the file dialog, which the driver above answers with fornecedores.
    alt(d, 'b');
    QCOMPARE(f.prompt.last(), QStringLiteral("Arquivo pronto para importação!"));
    QCOMPARE(filho<QLineEdit>(d, "edtArquivoFornecedores")->text(),
             QDir::toNativeSeparators(fornecedores));
    auto* rodape = filho<QLabel>(d, "lblRodapeFornecedores");
    // The footer shows the current row and the total in seven digits each.
    QCOMPARE(rodape->text(), QStringLiteral("0000001 de 0000002"));
    // Alt+R moves to the grid, where Down advances the footer to the second row.
    alt(d, 'r');
    QCOMPARE(focado(d), QStringLiteral("grdFornecedores"));
    tecla(d, Qt::Key_Down);
    QCOMPARE(rodape->text(), QStringLiteral("0000002 de 0000002"));
    alt(d, 'i');
    QCOMPARE(f.prompt.last(), QStringLiteral("Terminado com sucesso!"));
    QCOMPARE(f.db().scalar("SELECT LIST(RAZAOSOCIAL, '|') FROM (SELECT RAZAOSOCIAL FROM "
                           "FORNECEDOR ORDER BY CODIGOFORNECEDOR)")
                 .toString(),
             QStringLiteral("ALFA LTDA|BETA LTDA"));

    // Products: the workbook says CODPROD and NOME; the mapping is typed to match.
    alt(d, 'p');
    QCOMPARE(focado(d), QStringLiteral("btnArquivoProduto"));
    alt(d, 'n');
    QCOMPARE(focado(d), QStringLiteral("grdMapaProduto"));
    // The mapping grid's column 1 holds the workbook heading for each field; the current column is
    // already 1 when it takes the focus.
    auto* mapa = filho<QTableWidget>(d, "grdMapaProduto");
    QCOMPARE(mapa->currentColumn(), 1);
    // F2 opens the cell editor, the typed text replaces the heading and Return commits it.
    tecla(d, Qt::Key_F2);
    digita(d, QStringLiteral("CODPROD"));
    tecla(d, Qt::Key_Return);
    // Three Downs go from row 0 to row 3, the name field.
    for (int i = 0; i < 3; ++i) tecla(d, Qt::Key_Down);
    tecla(d, Qt::Key_F2);
    digita(d, QStringLiteral("NOME"));
    tecla(d, Qt::Key_Return);
    QTest::qWait(0);  // the editor hands its text over once the key has been handled
    QCOMPARE(mapa->item(0, 1)->text(), QStringLiteral("CODPROD"));
    QCOMPARE(mapa->item(3, 1)->text(), QStringLiteral("NOME"));
    arquivo = produtos;
    alt(d, 'b');
    // With the typed mapping, CODPROD feeds CODIGOINTERNO and NOME feeds NOMEPRODUTO.
    QCOMPARE(d.tabela(Pagina::Produto).valor(0, "CODIGOINTERNO"), QVariant(20));
    QCOMPARE(d.tabela(Pagina::Produto).valor(0, "NOMEPRODUTO"),
             QVariant(QStringLiteral("LAPIS PRETO")));
    alt(d, 'i');
    QCOMPARE(filho<QListWidget>(d, "lstHistoricoProduto")->currentItem()->text(),
             QStringLiteral("PRODUTO: LAPIS PRETO Adicionado !!!"));
    QCOMPARE(conta(f, "PRODUTO WHERE CODIGOINTERNO = 20 AND NOMEPRODUTO = 'LAPIS PRETO'"), 1);

    // Items: without a pregão the import is refused; the list offers the newest first.
    alt(d, 't');
    arquivo = itens;
    alt(d, 'b');
    // Importing the items with no pregão chosen gets the refusal message.
    alt(d, 'i');
    QCOMPARE(f.prompt.last(),
             QStringLiteral("É necessário selecionar a licitação para exportar itens!"));
    // Alt+L moves the focus to the pregão list.
    alt(d, 'l');
    QCOMPARE(focado(d), QStringLiteral("cmbLicitacao"));
    // 9 is listed above 7, so the second Down lands on 7, which also goes into every row's
    // CODIGOPREGAO.
    tecla(d, Qt::Key_Down);
    tecla(d, Qt::Key_Down);
    QCOMPARE(d.pregaoEscolhido(), 7);
    QCOMPARE(d.tabela(Pagina::Itens).valor(0, "CODIGOPREGAO"), QVariant(7));
    alt(d, 'i');
    QCOMPARE(conta(f, "PREGAOITEM WHERE CODIGOPREGAO = 7 AND CODIGOITEM = 1"), 1);
    QCOMPARE(filho<QListWidget>(d, "lstHistoricoItens")->currentItem()->text(),
             QStringLiteral("ITEM: LAPIS PRETO N. 2 Adicionado !!!"));
    // Alt+C closes the dialog.
    alt(d, 'c');
    QVERIFY(!d.isVisible());
  }
};

QTEST_MAIN(TestImportaCadastros)
#include "tst_importacadastros.moc"
