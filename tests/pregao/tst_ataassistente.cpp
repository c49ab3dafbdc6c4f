// The minutes assistant: its tags and their order, the standard texts, the model files, the
// window driven by the keyboard (the seven texts it stores), the minutes report with its
// signatures and the PDF docs/<code>.pdf read back.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <tuple>

#include "PainelSeed.h"
#include "PregaoSeed.h"
#include "TestFixture.h"
#include "core/AbreArquivo.h"
#include "core/Refusal.h"
#include "pregao/AtaAssistente.h"
#include "pregao/TdlgPregaoAtaAssistente.h"
#include "pregao/TrelPregaoAta.h"

using namespace PregaoSeed;
using namespace AtaAssistente;

namespace {
// Runs a statement on the fixture's database with optional named parameters.
void exec(TestFixture& f, const QString& sql, const QVariantMap& p = {}) { f.db().exec(sql, p); }

// Adds a team member who is active, not a pregoeiro and has an empty CNPJCPF; a null cargo is
// stored as NULL, which the signatures test expects to print as "MEMBRO DA EQUIPE DE APOIO".
void membro(TestFixture& f, int codigo, const QString& nome, const QString& ato,
            const QString& data, const QString& cargo) {
  exec(f,
       QStringLiteral("INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, "
                      "PREGOEIRO, ATIVO, ATODESIGNACAO, DATAATODESIGNACAO, CARGO)\n"
                      "  VALUES (:C, :N, '', 'N', 'S', :A, :D, :G)"),
       {{QStringLiteral("C"), codigo},
        {QStringLiteral("N"), nome},
        {QStringLiteral("A"), ato},
        {QStringLiteral("D"), QDate::fromString(data, Qt::ISODate)},
        {QStringLiteral("G"), cargo.isNull() ? QVariant() : QVariant(cargo)}});
  // Links the member to pregão 7 of órgão 1, the only pregão semeia builds.
  exec(f,
       QStringLiteral("INSERT INTO PREGAOEQUIPEAPOIO (CODIGOORGAO, CODIGOPREGAO, "
                      "CODIGOEQUIPEAPOIO) VALUES (1, 7, :C)"),
       {{QStringLiteral("C"), codigo}});
}

// Pregão 7 of 5 March 2013 in Curitiba: two team members, suppliers 1 and 2 credentialed,
// item 1 with two proposals and bids in two sessions (the second adjudicated to supplier 1),
// item 2 without proposals or bids. The auctioneer (member 1) has no position.
void semeia(TestFixture& f) {
  // Three suppliers, although only 1 and 2 take part; supplier 3 exists but is never credentialed.
  addBasics(f, 3);
  addPregao(f, 1, 7);
  exec(f, QStringLiteral("UPDATE PREGAO SET DATAPREGAO = '2013-03-05', LOCAL = 'SALA 2', "
                         "NUMEROPROCESSO = '123/2013', NUMEROPREGAO = '0007/2013' "
                         "WHERE CODIGOPREGAO = 7"));
  exec(f, QStringLiteral("UPDATE ORGAO SET NOMEORGAO = 'PREFEITURA DE TESTE', CIDADE = "
                         "'CURITIBA' WHERE CODIGOORGAO = 1"));
  // Member 1 gets a cargo of a single space; the signatures test expects it to print as
  // "PREGOEIRO", the same as having no position.
  exec(f, QStringLiteral("UPDATE EQUIPEAPOIO SET NOMEEQUIPEAPOIO = 'ANA PREGOEIRA', CARGO = ' ' "
                         "WHERE CODIGOEQUIPEAPOIO = 1"));
  membro(f, 2, QStringLiteral("MARIA APOIO"), QStringLiteral("PORTARIA 10"),
         QStringLiteral("2013-01-02"), QStringLiteral("ASSESSORA"));
  membro(f, 3, QStringLiteral("JOAO APOIO"), QStringLiteral("PORTARIA 11"),
         QStringLiteral("2013-01-03"), QString());
  exec(f, QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, "
                         "CNPJCPF) VALUES (1, 'JOSE DA SILVA', '11144477735')"));
  // Inserted as supplier 2 and then supplier 1, yet the grids and signatures list FORNECEDOR 1
  // first, so their order does not come from insertion.
  for (int fornecedor : {2, 1})
    exec(f,
         QStringLiteral("INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, "
                        "CODIGOFORNECEDOR, CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO) "
                        "VALUES (1, 7, :F, 1, 'S', 'S')"),
         {{QStringLiteral("F"), fornecedor}});
  // Item 1 is adjudicated; item 2 has neither proposals nor bids, and the grids test moves onto it
  // to see an empty bid list.
  addItem(f, 1, 7, 1, QStringLiteral("AD"));
  addItem(f, 1, 7, 2, QStringLiteral("AN"));
  // These amounts are the ones checked in the PDF and the grid, formatted as 1.234,50 and
  // 1.300,00.
  addProposta(f, 1, 7, 1, 1, QStringLiteral("MARCA A"), 1234.5);
  addProposta(f, 1, 7, 1, 2, QStringLiteral("MARCA B"), 1300);
  // Session 1 holds a valid bid of 1250.75 from supplier 2; session 2 holds supplier 1's bid of
  // 1200, adjudicated, which makes supplier 1 the winner.
  addSessao(f, 1, 7, 1, 1, QStringLiteral("RE"));
  addLance(f, 1, 7, 1, 1, 0, 2, 1250.75, QStringLiteral("LV"));
  addSessao(f, 1, 7, 1, 2, QStringLiteral("AD"));
  addLance(f, 1, 7, 1, 2, 1, 1, 1200, QStringLiteral("AD"));
}

// Stores only a title and an introduction; once texts are stored, the window opens without
// offering the standard texts.
void gravaAta(TestFixture& f, const QString& introducao) {
  TextosAta t;
  t.titulo = QStringLiteral("ATA ANTIGA");
  t.introducao = introducao;
  GravaTextos(f.dm(), t);
}

// Runs pdftotext with layout kept and output to stdout; on a timeout an empty string is returned,
// so every later contains check fails and names the missing piece.
QString pdfTexto(const QString& caminho) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return QString();
  // Ligatures ("ﬁ") read as their letters.
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// Flattens the report's texts page by page, in printing order.
QStringList textos(Report& r) {
  QStringList out;
  for (const ReportPage& p : r.pages()) out << p.texts();
  return out;
}

// The window shown, its opening question (if any) answered.
void mostra(QDialog& d) {
  d.show();
  d.activateWindow();
  QApplication::setActiveWindow(&d);
  QVERIFY(QTest::qWaitForWindowActive(&d));
  QTest::qWait(20);
}

// Missing memos stop the run through Teclado::filho.
QPlainTextEdit* memo(QWidget& w, const char* nome) {
  return Teclado::filho<QPlainTextEdit>(w, QString::fromLatin1(nome));
}
}  // namespace

class TestAtaAssistente : public QObject {
  Q_OBJECT

 private slots:
  // Removes the recording opener set by typedTextsStoredAndPrinted.
  void cleanup() {
    DefineAbridorDeArquivos({});
  }

  // Each tag on its own, by sex, count of credentialed suppliers, winners and dates.
  void tagsReplaced() {
    // Every case copies this base and changes only sex, credentialed count, winners and date.
    DadosAta base;
    base.local = QStringLiteral("SALA 2");
    base.pregoeiro = QStringLiteral("ANA");
    base.numeroPregao = QStringLiteral("0007/2013");
    // The second member has a null designation date, so its entry ends in "de " with nothing after
    // it.
    base.equipe = {{{QStringLiteral("NOMEEQUIPEAPOIO"), QStringLiteral("MARIA")},
                    {QStringLiteral("ATODESIGNACAO"), QStringLiteral("PORTARIA 10")},
                    {QStringLiteral("DATAATODESIGNACAO"), QDate(2013, 1, 2)}},
                   {{QStringLiteral("NOMEEQUIPEAPOIO"), QStringLiteral("JOAO")},
                    {QStringLiteral("ATODESIGNACAO"), QStringLiteral("PORTARIA 11")},
                    {QStringLiteral("DATAATODESIGNACAO"), QVariant()}}};
    const QString umaEmpresa = QStringLiteral(
        "Apesar de regularmente ser publicado o aviso do pregão em conformidade com a lei, "
        "compareceu apenas uma empresa interessada no objeto da licitação.");
    struct Caso {
      QString texto;
      QString sexo;
      int credenciados;
      QStringList vencedores;
      QDate data;
      QString esperado;
    };
    const QDate d1(2013, 3, 1), d23(2013, 3, 23), d20(2020, 3, 20);
    // An empty sex gives the combined forms; UMAEMPRESA fills in for 0 or 1 credentialed and is
    // empty for 2; day 1 is "Ao primeiro dia" while other days take "Aos"; a null date gives an
    // empty string; no winner leaves "a empresa " and two winners take the plural joined by ", ".
    const QList<Caso> casos = {
        {"<%O_A%> <%TRATA%> <%o_a%>", "M", 1, {}, d1, "O Senhor o"},
        {"<%O_A%> <%TRATA%> <%o_a%>", "F", 1, {}, d1, "A Senhora a"},
        {"<%O_A%> <%TRATA%> <%o_a%>", "", 1, {}, d1, "O/A Senhor(a) o(a)"},
        {"[<%UMAEMPRESA%>]", "M", 1, {}, d1, "[" + umaEmpresa + "]"},
        {"[<%UMAEMPRESA%>]", "M", 0, {}, d1, "[" + umaEmpresa + "]"},
        {"[<%UMAEMPRESA%>]", "M", 2, {}, d1, "[]"},
        {"<%fezse_fizeram%> <%teve_tiveram%> <%foi_foram%> empresa<%s%> forma<%l_is%> <%ao_aos%>",
         "M", 1, {}, d1, "fez-se teve foi empresa formal ao"},
        {"<%fezse_fizeram%> <%teve_tiveram%> <%foi_foram%> empresa<%s%> forma<%l_is%> <%ao_aos%>",
         "M", 3, {}, d1, "fizeram tiveram foram empresas formais aos"},
        {"[<%OBSERVACAO%><%representacao%>]", "M", 1, {}, d1, "[]"},
        {"<%DATAHORAEXTENSO%>", "M", 1, {}, d1, "Ao primeiro dia"},
        {"<%DATAHORAEXTENSO%>", "M", 1, {}, d23, "Aos vinte e tres dias"},
        {"<%DATAHORAEXTENSO%>", "M", 1, {}, d20, "Aos vinte dias"},
        {"[<%DATAHORAEXTENSO%>]", "M", 1, {}, QDate(), "[]"},
        {"<%LOCAL%>/<%NOMEPREGOEIRO%>/<%NUMERO_PREGAO%>", "M", 1, {}, d1, "SALA 2/ANA/0007/2013"},
        {"<%EQUIPEAPOIO%>.", "M", 1, {}, d1,
         "MARIA credenciado p/ PORTARIA 10 de 02/01/2013,JOAO credenciado p/ PORTARIA 11 de ."},
        {"[<%EMPRESA_VENCEDOR%>]", "M", 1, {}, d1, "[a empresa ]"},
        {"[<%EMPRESA_VENCEDOR%>]", "M", 1, {"ALFA LTDA"}, d1, "[a empresa ALFA LTDA]"},
        {"[<%EMPRESA_VENCEDOR%>]", "M", 1, {"ALFA LTDA", "BETA SA"}, d1,
         "[as empresas ALFA LTDA, BETA SA]"},
        // Every occurrence; the case counts.
        {"<%s%><%s%> <%S%> <%o_A%>", "M", 2, {}, d1, "ss <%S%> <%o_A%>"},
    };
    // QCOMPARE returns at the first failing case, so later cases are not reached.
    for (const Caso& c : casos) {
      DadosAta d = base;
      d.sexo = c.sexo;
      d.credenciados = c.credenciados;
      d.vencedores = c.vencedores;
      d.dataPregao = c.data;
      QCOMPARE(SubstituiTags(c.texto, d), c.esperado);
    }
  }

  // The replacements run in the fixed order over the text left by the previous ones: a value
  // holding a later tag has it replaced, one holding an earlier tag keeps it.
  void tagOrder() {
    // The replacement order, fixed as listed here.
    QCOMPARE(Tags(),
             (QStringList{"<%O_A%>", "<%TRATA%>", "<%o_a%>", "<%UMAEMPRESA%>", "<%OBSERVACAO%>",
                          "<%fezse_fizeram%>", "<%teve_tiveram%>", "<%foi_foram%>", "<%s%>",
                          "<%l_is%>", "<%ao_aos%>", "<%representacao%>", "<%DATAHORAEXTENSO%>",
                          "<%LOCAL%>", "<%NOMEPREGOEIRO%>", "<%EQUIPEAPOIO%>",
                          "<%NUMERO_PREGAO%>", "<%EMPRESA_VENCEDOR%>"}));
    // Traced: NOMEPREGOEIRO runs after LOCAL, so the "<%LOCAL%>" it inserts stays; LOCAL inserts
    // "<%O_A%>", which already ran and so stays, and "<%NUMERO_PREGAO%>", which runs later and
    // becomes 12/2013.
    DadosAta d;
    d.sexo = QStringLiteral("F");
    d.numeroPregao = QStringLiteral("12/2013");
    d.local = QStringLiteral("<%O_A%> <%NUMERO_PREGAO%>");
    d.pregoeiro = QStringLiteral("<%LOCAL%>");
    QCOMPARE(SubstituiTags(QStringLiteral("<%NOMEPREGOEIRO%>|<%LOCAL%>"), d),
             QStringLiteral("<%LOCAL%>|<%O_A%> 12/2013"));
  }

  // The pregão's data for the tags: credentialed count, team order, distinct winners by item.
  void tagDataFromTheDatabase() {
    TestFixture f;
    semeia(f);
    // Item 3 goes to supplier 2 and item 4 to supplier 1; with item 1 also going to supplier 1,
    // the winners list holds supplier 1 only once.
    addItem(f, 1, 7, 3, QStringLiteral("AD"));
    addSessao(f, 1, 7, 3, 3, QStringLiteral("AD"));
    addLance(f, 1, 7, 3, 3, 1, 2, 10, QStringLiteral("AD"));
    addItem(f, 1, 7, 4, QStringLiteral("AD"));
    addSessao(f, 1, 7, 4, 4, QStringLiteral("AD"));
    addLance(f, 1, 7, 4, 4, 1, 1, 10, QStringLiteral("AD"));
    // The sex used in the texts comes from the logged-in user.
    f.dm().login.sexo = QStringLiteral("F");
    const DadosAta d = LeDadosAta(f.dm(), 1, 7);
    QCOMPARE(d.sexo, QStringLiteral("F"));
    QCOMPARE(d.credenciados, 2);
    QCOMPARE(d.dataPregao, QDate(2013, 3, 5));
    QCOMPARE(d.vencedores, (QStringList{"FORNECEDOR 1", "FORNECEDOR 2"}));
    // JOAO (member 3) comes before MARIA (member 2), so the team is not ordered by code.
    QCOMPARE(SubstituiTags(QStringLiteral("<%EQUIPEAPOIO%>"), d),
             QStringLiteral("JOAO APOIO credenciado p/ PORTARIA 11 de 03/01/2013,"
                            "MARIA APOIO credenciado p/ PORTARIA 10 de 02/01/2013"));
    QCOMPARE(SubstituiTags(QStringLiteral("<%NOMEPREGOEIRO%>, <%LOCAL%>"), d),
             QStringLiteral("ANA PREGOEIRA, SALA 2"));
  }

  void standardTexts() {
    // An empty sex with false gives the neutral "o(a)" forms; "F" with true gives the feminine
    // texts that name the CPL and the TELUM regulation. The double spaces are part of the texts.
    const TextosAta x = TextosPadroes(QString(), false);
    QVERIFY(x.titulo.isEmpty());
    QVERIFY(x.introducao.startsWith(
        "<%DATAHORAEXTENSO%>, no(a) <%LOCAL%>, reuniram-se o(a) pregoeiro(a) Senhor(a) "
        "<%NOMEPREGOEIRO%> e equipe de apoio: <%EQUIPEAPOIO%>, designados conforme documentos  "
        "constantes"));
    QVERIFY(x.encerramento.startsWith("O(A) pregoeiro(a), com o auxílio da equipe de apoio"));
    QVERIFY(x.encerramento.contains("nº <%NUMERO_PREGAO%> , que depois"));
    // Text, two empty lines, the closing line of each of the two blocks.
    const QStringList cred = x.credenciamento.split('\n');
    QCOMPARE(cred.size(), 4);
    QVERIFY(cred.at(0).endsWith("Leu o art. 7º da Lei nº 10.520, de 17 de julho de 2002. "));
    QVERIFY(cred.at(1).isEmpty() && cred.at(2).isEmpty());
    QVERIFY(cred.at(3).startsWith("Apresentaram-se para o credenciamento"));
    const QStringList prop = x.propostas.split('\n');
    QCOMPARE(prop.size(), 4);
    QVERIFY(prop.at(3).contains("conformidade destas com os  requisitos"));
    QVERIFY(x.lances.startsWith("Ato contínuo, o(a) pregoeiro(a) convidou, os autores"));
    QVERIFY(x.sumario.startsWith("Os documentos de habilitacao examinados"));

    // OrgaoTelum is the check on the body's name that chooses between the two sets of texts.
    const TextosAta f = TextosPadroes(QStringLiteral("F"), true);
    QVERIFY(f.introducao.contains("reuniram-se a pregoeira Senhora <%NOMEPREGOEIRO%>"));
    QVERIFY(f.credenciamento.contains("pela pregoeira que, em voz audível"));
    QVERIFY(f.credenciamento.split('\n').at(0).endsWith(
        "Regulamento de Licitações e Contratos do TELUM."));
    QVERIFY(f.propostas.split('\n').at(0).contains("a CPL verificou a conformidade destas com"));
    QVERIFY(f.encerramento.startsWith("A pregoeira, com o auxílio de membros da CPL"));
    QVERIFY(f.encerramento.contains("DECLARA <%EMPRESA_VENCEDOR%> VENCEDORA(S) DO CERTAME."));
    QVERIFY(OrgaoTelum(QStringLiteral("Fundação Telum de Saúde")));
    QVERIFY(!OrgaoTelum(QStringLiteral("PREFEITURA DE TESTE")));
  }

  // A model in the standard order; a model without the bids marker.
  void modelImport() {
    TextosAta t;
    t.titulo = QStringLiteral("TITULO");
    t.sumario = QStringLiteral("SUMARIO DA TELA");
    // A marker is found anywhere in its line and the line is dropped; the [SUMARIO] lines join
    // encerramento, and the last empty line leaves a trailing newline. Title and summary keep
    // their values.
    ImportaModelo({"[INTRODUCAO]", "intro 1", "intro 2", "xx [CREDENCIAMENTO] xx", "cred",
                   "[PROPOSTAS]", "prop", "[LANCES]", "lance", "[SUMARIO]", "sumario do modelo",
                   "[ENCERRAMENTO]", "fim", ""},
                  t);
    QCOMPARE(t.introducao, QStringLiteral("intro 1\nintro 2"));
    QCOMPARE(t.credenciamento, QStringLiteral("cred"));
    QCOMPARE(t.propostas, QStringLiteral("prop"));
    QCOMPARE(t.lances, QStringLiteral("lance"));
    QCOMPARE(t.encerramento, QStringLiteral("sumario do modelo\nfim\n"));
    QCOMPARE(t.titulo, QStringLiteral("TITULO"));
    QCOMPARE(t.sumario, QStringLiteral("SUMARIO DA TELA"));

    // Without [LANCES], everything after [PROPOSTAS] stays in propostas, later markers included,
    // and lances and encerramento are emptied.
    ImportaModelo({"[INTRODUCAO]", "i", "[CREDENCIAMENTO]", "c", "[PROPOSTAS]", "p", "[SUMARIO]",
                   "s", "[ENCERRAMENTO]", "e"},
                  t);
    QCOMPARE(t.propostas, QStringLiteral("p\n[SUMARIO]\ns\n[ENCERRAMENTO]\ne"));
    QCOMPARE(t.lances, QString());
    QCOMPARE(t.encerramento, QString());
  }

  // Model files as older versions wrote them (Windows-1252, CR LF) and as UTF-8.
  void modelFiles() {
    QTemporaryDir dir;
    const QString ansi = dir.filePath("a.ata");
    QFile a(ansi);
    QVERIFY(a.open(QIODevice::WriteOnly));
    // Bytes that are not valid UTF-8 are read as Windows-1252, and CR LF ends lines; the literal
    // is split because a "b" after \xfa would otherwise be read as a further hex digit.
    a.write("[INTRODUCAO]\r\nSess\xe3o p\xfa" "blica\r\n");
    a.close();
    QCOMPARE(LeModelo(ansi), (QStringList{"[INTRODUCAO]", "Sessão pública"}));
    const QString utf8 = dir.filePath("u.ata");
    QFile u(utf8);
    QVERIFY(u.open(QIODevice::WriteOnly));
    u.write(QStringLiteral("[LANCES]\nAto contínuo\n").toUtf8());
    u.close();
    QCOMPARE(LeModelo(utf8), (QStringList{"[LANCES]", "Ato contínuo"}));
    // A file that cannot be read throws a Refusal whose message names the file.
    try {
      LeModelo(dir.filePath("falta.ata"));
      QFAIL("a missing file was read");
    } catch (const Refusal& r) {
      QVERIFY(r.message().contains("falta.ata"));
    }
  }

  // The signature list: the auctioneer (no position: "PREGOEIRO"), the team in its order with
  // their positions or "MEMBRO DA EQUIPE DE APOIO", the suppliers by name; printed in order.
  void signatures() {
    TestFixture f;
    semeia(f);
    // Codes run 1 to 5; tipo is 1 for the pregoeiro, 2 for team members and 3 for suppliers;
    // empresa holds the position or the supplier's name, and nome the person.
    TrelPregaoAta rel(f.dm(), 1, 7);
    const QList<AssinaturaAta>& a = rel.assinaturas();
    QCOMPARE(a.size(), 5);
    const QList<std::tuple<int, int, QString, QString>> esperado = {
        {1, 1, "PREGOEIRO", "ANA PREGOEIRA"},
        {2, 2, "MEMBRO DA EQUIPE DE APOIO", "JOAO APOIO"},
        {3, 2, "ASSESSORA", "MARIA APOIO"},
        {4, 3, "FORNECEDOR 1", "JOSE DA SILVA"},
        {5, 3, "FORNECEDOR 2", "JOSE DA SILVA"}};
    for (int i = 0; i < a.size(); ++i) {
      QCOMPARE(a.at(i).codigo, std::get<0>(esperado.at(i)));
      QCOMPARE(a.at(i).tipo, std::get<1>(esperado.at(i)));
      QCOMPARE(a.at(i).empresa, std::get<2>(esperado.at(i)));
      QCOMPARE(a.at(i).nome, std::get<3>(esperado.at(i)));
      QVERIFY(a.at(i).cargo.isEmpty());
    }
    // A real position replaces "PREGOEIRO" for the pregoeiro.
    exec(f, QStringLiteral("UPDATE EQUIPEAPOIO SET CARGO = 'PREGOEIRA OFICIAL' WHERE "
                           "CODIGOEQUIPEAPOIO = 1"));
    TrelPregaoAta outro(f.dm(), 1, 7);
    QCOMPARE(outro.assinaturas().first().empresa, QStringLiteral("PREGOEIRA OFICIAL"));
    // Printed one after the other in that order.
    QStringList assinaturas;
    // Each signature text starts with two newlines and a line of underscores; section(..., 3)
    // drops those three lines, leaving name and position.
    for (const QString& t : textos(outro))
      if (t.startsWith("\n\n____")) assinaturas << t.section('\n', 3);
    QCOMPARE(assinaturas, (QStringList{"ANA PREGOEIRA\nPREGOEIRA OFICIAL",
                                       "JOAO APOIO\nMEMBRO DA EQUIPE DE APOIO",
                                       "MARIA APOIO\nASSESSORA", "JOSE DA SILVA\nFORNECEDOR 1",
                                       "JOSE DA SILVA\nFORNECEDOR 2"}));
  }

  // A pregão with nothing recorded still prints every text once; an empty date writes nothing.
  void emptyPregaoPrintsEveryText() {
    TestFixture f;
    addPregao(f, 1, 3);
    exec(f, QStringLiteral("UPDATE ORGAO SET CIDADE = 'CURITIBA'"));
    // The seven texts in field order: title, introduction, credentialing, proposals, bids,
    // summary, closing.
    GravaTextos(f.dm(), {"T-TITULO", "T-INTRO", "T-CRED", "T-PROP", "T-LANCES", "T-SUMARIO",
                         "T-FIM"});
    TrelPregaoAta rel(f.dm(), 1, 3);
    const QStringList p = textos(rel);
    int anterior = -1;
    // Each piece must match a whole text, appear exactly once, and come after the previous one;
    // "CURITIBA, " matches only because pregão 3 has no date to follow the city.
    for (const char* esperado : {"COMISSÃO PERMANENTE DE LICITAÇÃO", "T-TITULO", "T-INTRO",
                                 "T-CRED", "REGISTRO DO PREGÃO", "T-PROP", "T-LANCES",
                                 "T-SUMARIO", "ENCERRAMENTO", "T-FIM", "CURITIBA, "}) {
      const int at = p.indexOf(QString::fromUtf8(esperado));
      QVERIFY2(at > anterior, esperado);
      QCOMPARE(p.count(QString::fromUtf8(esperado)), 1);
      anterior = at;
    }
    // With no items recorded, no item block is printed.
    QVERIFY(!p.join('|').contains("Item: "));
  }

  // First use: the standard texts are offered; No leaves every memo empty, Yes fills all but
  // the title.
  void firstUseOffersStandardTexts() {
    // A fresh database each time, so no texts are stored and the question is asked on both runs.
    for (const bool sim : {false, true}) {
      TestFixture f;
      semeia(f);
      f.prompt.answerConfirm(sim);
      TdlgPregaoAtaAssistente dlg(f.dm(), 1, 7);
      mostra(dlg);
      // The question comes after showing, so the comparison is retried until it appears.
      QTRY_COMPARE(f.prompt.texts(), QStringList{kPerguntaTextosPadroes});
      QVERIFY(memo(dlg, "memTITULO")->toPlainText().isEmpty());
      QCOMPARE(memo(dlg, "memINTRODUCAO")->toPlainText().isEmpty(), !sim);
      QCOMPARE(memo(dlg, "memENCERRAMENTO")->toPlainText().isEmpty(), !sim);
      // Nothing is stored until the minutes are printed.
      QCOMPARE(LeTextos(f.dm()), TextosAta());
      // Changed texts lead to a question on closing; answering yes lets reject close the window.
      f.prompt.answerConfirm(true);  // discard the standard texts on closing
      dlg.reject();
    }
  }

  // The seven texts typed page by page with the keyboard, then Alt+P: ATA holds them and
  // docs/0000007.pdf has them with the tags replaced.
  void typedTextsStoredAndPrinted() {
    TestFixture f;
    semeia(f);
    // Stored texts mean no question on opening; the male sex gives "o pregoeiro" in the PDF.
    gravaAta(f, QStringLiteral("ANTIGA"));
    f.dm().login.sexo = QStringLiteral("M");
    QStringList abertos;
    DefineAbridorDeArquivos([&abertos](const QString& c) {
      abertos << c;
      return true;
    });
    TdlgPregaoAtaAssistente dlg(f.dm(), 1, 7);
    mostra(dlg);
    QVERIFY(f.prompt.texts().isEmpty());  // texts already there: no question
    QCOMPARE(Teclado::focado(dlg), QStringLiteral("lstCategorias"));
    QCOMPARE(dlg.tituloPagina()->text(), QStringLiteral("Dados do Pregão"));
    QCOMPARE(Teclado::filho<QLineEdit>(dlg, "edtNUMEROPREGAO")->text(), QStringLiteral("0007/2013"));
    QCOMPARE(Teclado::filho<QLineEdit>(dlg, "edtDATAPREGAO")->text(), QStringLiteral("05/03/2013"));

    // Ctrl+A selects the focused memo's text, so typing replaces it.
    const auto substitui = [&dlg](const QString& texto) {
      Teclado::tecla(dlg, Qt::Key_A, Qt::ControlModifier);
      Teclado::digita(dlg, texto);
    };
    // Down in the page list moves to Introdução; Tab then goes to the title memo and then to the
    // introduction.
    Teclado::tecla(dlg, Qt::Key_Down);
    QCOMPARE(dlg.tituloPagina()->text(), QStringLiteral("Introdução"));
    Teclado::tecla(dlg, Qt::Key_Tab);
    QCOMPARE(Teclado::focado(dlg), QStringLiteral("memTITULO"));
    substitui(QStringLiteral("ATA DA SESSAO"));
    Teclado::tecla(dlg, Qt::Key_Tab);
    QCOMPARE(Teclado::focado(dlg), QStringLiteral("memINTRODUCAO"));
    // In the PDF this becomes "Aos cinco dias no(a) SALA 2, o pregoeiro": the pregão's date
    // spelled out, and "o" for both occurrences of the tag.
    substitui(QStringLiteral("<%DATAHORAEXTENSO%> no(a) <%LOCAL%>, <%o_a%> pregoeir<%o_a%>"));
    // Ctrl+PgDown turns the page; each text has its letter.
    Teclado::tecla(dlg, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(dlg.paginas()->currentIndex(), int(TdlgPregaoAtaAssistente::pgCredenciamento));
    QCOMPARE(Teclado::focado(dlg), QStringLiteral("memCREDENCIAMENTO"));  // the page's first
    substitui(QStringLiteral("Credenciaram-se <%ao_aos%> pregao:"));
    Teclado::tecla(dlg, Qt::Key_PageDown, Qt::ControlModifier);
    Teclado::alt(dlg, 'r');
    substitui(QStringLiteral("Propostas recebidas."));
    Teclado::tecla(dlg, Qt::Key_PageDown, Qt::ControlModifier);
    Teclado::alt(dlg, 'l');
    QCOMPARE(Teclado::focado(dlg), QStringLiteral("memLANCES"));
    substitui(QStringLiteral("Lances ofertados."));
    Teclado::tecla(dlg, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(dlg.tituloPagina()->text(), QStringLiteral("Encerramento"));
    Teclado::alt(dlg, 's');
    substitui(QStringLiteral("Documentos rubricados."));
    Teclado::alt(dlg, 'e');
    substitui(QStringLiteral("Declarada vencedora <%EMPRESA_VENCEDOR%>."));
    // Alt+P stores the seven texts in ATA, writes docs/0000007.pdf and passes it to the opener.
    Teclado::alt(dlg, 'p');

    const TextosAta esperado{"ATA DA SESSAO",
                             "<%DATAHORAEXTENSO%> no(a) <%LOCAL%>, <%o_a%> pregoeir<%o_a%>",
                             "Credenciaram-se <%ao_aos%> pregao:",
                             "Propostas recebidas.",
                             "Lances ofertados.",
                             "Documentos rubricados.",
                             "Declarada vencedora <%EMPRESA_VENCEDOR%>."};
    // The title column is read back through a cast to VARCHAR(100) and compared as text.
    QCOMPARE(scalar(f, "SELECT CAST(TITULO AS VARCHAR(100)) FROM ATA WHERE CODIGOATA = 1").toString(),
             esperado.titulo);
    QCOMPARE(LeTextos(f.dm()), esperado);

    const QString pdf = QDir(f.home()).filePath(QStringLiteral("docs/0000007.pdf"));
    QCOMPARE(abertos, QStringList{pdf});
    QVERIFY(QFile::exists(pdf));
    const QString texto = pdfTexto(pdf);
    // Amounts use "." for thousands and "," for decimals; one winner gives "a empresa FORNECEDOR
    // 1"; the closing line is the city with the pregão's date.
    for (const char* esperadoPdf :
         {"PREFEITURA DE TESTE", "COMISSÃO PERMANENTE DE LICITAÇÃO", "ATA DA SESSAO",
          "Aos cinco dias no(a) SALA 2, o pregoeiro", "Credenciaram-se aos pregao:",
          "0007/2013", "123/2013", "REGISTRO DO PREGÃO", "Propostas recebidas.", "Item: 1 ITEM 1",
          "1.234,50", "1.300,00", "MARCA A", "Classificado", "Lances ofertados.", "1.250,75",
          "1.200,00", "Adjudicado", "Lance Válido", "Documentos rubricados.", "ENCERRAMENTO",
          "Declarada vencedora a empresa FORNECEDOR 1.", "CURITIBA, 05 de março de 2013.",
          "ANA PREGOEIRA", "MEMBRO DA EQUIPE DE APOIO", "Página 1 de"})
      QVERIFY2(texto.contains(QString::fromUtf8(esperadoPdf)), esperadoPdf);
    // Texts stored: closing asks nothing.
    Teclado::tecla(dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(f.prompt.texts(), QStringList());
  }

  // Texts typed and not printed: Esc asks; No keeps the window, Yes discards them.
  void closingWithUnsavedTextsAsks() {
    TestFixture f;
    semeia(f);
    gravaAta(f, QStringLiteral("ANTIGA"));
    TdlgPregaoAtaAssistente dlg(f.dm(), 1, 7);
    mostra(dlg);
    // Alt+X moves the focus to where "NOVA " is typed, which makes the texts differ from the
    // stored ones.
    dlg.mostraPagina(TdlgPregaoAtaAssistente::pgIntroducao);
    Teclado::alt(dlg, 'x');
    Teclado::digita(dlg, QStringLiteral("NOVA "));
    // Answering no to the question keeps the window open.
    f.prompt.answerConfirm(false);
    Teclado::tecla(dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
    QVERIFY(f.prompt.last().startsWith("Os textos da ata foram alterados"));
    // Answering yes discards the typing, and the stored introduction stays as it was.
    f.prompt.answerConfirm(true);
    Teclado::alt(dlg, 'f');
    QVERIFY(!dlg.isVisible());
    QCOMPARE(LeTextos(f.dm()).introducao, QStringLiteral("ANTIGA"));
  }

  // "Visualizar" stores the texts first, then shows the preview of the minutes.
  void previewStoresTheTexts() {
    TestFixture f;
    semeia(f);
    gravaAta(f, QStringLiteral("ANTIGA"));
    QStringList abertos;
    QStringList textosNaPrevia;
    // The driver reads the stored introduction at the moment the preview opens, which shows the
    // texts were stored before the preview.
    f.dm().ui().setDriver([&](QDialog& d) {
      abertos << d.objectName();
      textosNaPrevia = LeTextos(f.dm()).introducao.split('\n');
      return int(QDialog::Rejected);
    });
    TdlgPregaoAtaAssistente dlg(f.dm(), 1, 7);
    mostra(dlg);
    dlg.mostraPagina(TdlgPregaoAtaAssistente::pgIntroducao);
    Teclado::alt(dlg, 'x');
    // Ctrl+End and Enter add a line after "ANTIGA", so the stored text splits into two lines.
    Teclado::tecla(dlg, Qt::Key_End, Qt::ControlModifier);
    Teclado::tecla(dlg, Qt::Key_Return);
    Teclado::digita(dlg, QStringLiteral("Segunda linha"));
    Teclado::alt(dlg, 'v');
    QCOMPARE(abertos, QStringList{"dlgPreview"});
    QCOMPARE(textosNaPrevia, (QStringList{"ANTIGA", "Segunda linha"}));
    // Resets the driver to an empty function; the texts are already stored, so reject closes
    // without a question.
    f.dm().ui().setDriver({});
    dlg.reject();
    QVERIFY(!dlg.isVisible());  // nothing left to discard
  }

  // "Importa Modelo": a file that cannot be read is refused and no text changes; a model fills
  // the texts it has sections for.
  void importModelFromTheWindow() {
    TestFixture f;
    semeia(f);
    gravaAta(f, QStringLiteral("ANTIGA"));
    QTemporaryDir dir;
    const QString modelo = dir.filePath("modelo.ata");
    QFile m(modelo);
    QVERIFY(m.open(QIODevice::WriteOnly));
    m.write("[INTRODUCAO]\nIntro do modelo\n[CREDENCIAMENTO]\nCred do modelo\n");
    m.close();
    // A folder named like a model file: choosing it makes reading fail.
    QVERIFY(QDir(dir.path()).mkdir("pasta.ata"));
    QString escolhido;
    QString titulo;
    // The driver answers only file dialogs, selecting the chosen path and accepting; any other
    // dialog is rejected.
    f.dm().ui().setDriver([&](QDialog& d) {
      auto* fd = qobject_cast<QFileDialog*>(&d);
      if (!fd) return int(QDialog::Rejected);
      titulo = fd->windowTitle();
      fd->selectFile(escolhido);
      return int(QDialog::Accepted);
    });
    TdlgPregaoAtaAssistente dlg(f.dm(), 1, 7);
    mostra(dlg);
    escolhido = dir.filePath("pasta.ata");
    Teclado::alt(dlg, 'm');
    QCOMPARE(titulo, QStringLiteral("Arquivos de Ata do Vestra"));
    // The failed read showed exactly one error prompt and left the memos unchanged.
    QCOMPARE(f.prompt.shown().size(), 1);
    QCOMPARE(f.prompt.shown().first().kind, QStringLiteral("error"));
    QCOMPARE(memo(dlg, "memINTRODUCAO")->toPlainText(), QStringLiteral("ANTIGA"));
    escolhido = modelo;
    Teclado::alt(dlg, 'm');
    QCOMPARE(memo(dlg, "memINTRODUCAO")->toPlainText(), QStringLiteral("Intro do modelo"));
    QCOMPARE(memo(dlg, "memCREDENCIAMENTO")->toPlainText(), QStringLiteral("Cred do modelo"));
    // The model has no title section, so the title keeps the stored value.
    QCOMPARE(memo(dlg, "memTITULO")->toPlainText(), QStringLiteral("ATA ANTIGA"));
    f.dm().ui().setDriver({});
    // The imported texts differ from the stored ones, so closing asks, and yes is the answer.
    f.prompt.answerConfirm(true);
    dlg.reject();
  }

  // The grids follow the item chosen; the bids are those of every session of the item.
  void gridsFollowTheItem() {
    TestFixture f;
    semeia(f);
    gravaAta(f, QStringLiteral("ANTIGA"));
    TdlgPregaoAtaAssistente dlg(f.dm(), 1, 7);
    mostra(dlg);
    // Item 1 is selected at opening: two credentialed suppliers, its two proposals, and two bids
    // taken from both sessions.
    QCOMPARE(dlg.gradeCredenciados()->model()->rowCount(), 2);
    QCOMPARE(dlg.gradeCredenciados()->model()->index(0, 0).data().toString(),
             QStringLiteral("FORNECEDOR 1"));
    QCOMPARE(dlg.gradePropostas()->model()->rowCount(), 2);
    QCOMPARE(dlg.gradePropostas()->model()->index(0, 2).data().toString(),
             QStringLiteral("1.234,50"));
    QCOMPARE(dlg.gradeLances()->model()->rowCount(), 2);
    QCOMPARE(dlg.gradeItensLances()->model()->index(0, 2).data().toString(),
             QStringLiteral("Adjudicado"));
    dlg.mostraPagina(TdlgPregaoAtaAssistente::pgLances);
    Teclado::alt(dlg, 'i');
    QCOMPARE(Teclado::focado(dlg), QStringLiteral("grdItensLances"));
    // Down moves to item 2, which has no bids.
    Teclado::tecla(dlg, Qt::Key_Down);
    QCOMPARE(dlg.gradeLances()->model()->rowCount(), 0);
    // Back on item 1, the adjudicated bid from session 2 is the second row.
    Teclado::tecla(dlg, Qt::Key_Up);
    QCOMPARE(dlg.gradeLances()->model()->index(1, 3).data().toString(),
             QStringLiteral("Adjudicado"));
    // Alt+G goes back to the page list; Ctrl+PgUp turns back.
    Teclado::alt(dlg, 'g');
    QCOMPARE(Teclado::focado(dlg), QStringLiteral("lstCategorias"));
    Teclado::tecla(dlg, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(dlg.categorias()->currentRow(), int(TdlgPregaoAtaAssistente::pgPropostas));
  }

  // The PDF path of any pregão code, and a folder that cannot be made.
  void pdfPath() {
    TestFixture f;
    // The pregão code is padded to seven digits; a code that already has seven digits is used
    // unchanged.
    QCOMPARE(AtaPdf::Caminho(7), QDir(f.home()).filePath("docs/0000007.pdf"));
    QCOMPARE(AtaPdf::Caminho(1234567), QDir(f.home()).filePath("docs/1234567.pdf"));
    addPregao(f, 1, 7);
    // A plain file named bloqueio means the folder bloqueio cannot be created.
    QFile bloqueio(QDir(f.home()).filePath("bloqueio"));
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    QString erro;
    // Gera returns false and puts the reason in erro instead of writing the PDF.
    QVERIFY(!AtaPdf::Gera(f.dm(), 1, 7, QDir(f.home()).filePath("bloqueio/ata.pdf"), &erro));
    QVERIFY2(erro.startsWith("Não foi possível criar a pasta"), qPrintable(erro));
  }
};

QTEST_MAIN(TestAtaAssistente)
#include "tst_ataassistente.moc"
