// The minutes of a pregão as a word-processor document: the number words, the winners, the
// standard minutes and the customer's edition read back from the written file, the failures
// and the command with its choice dialog at the keyboard.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "LeituraDocx.h"
#include "PainelSeed.h"
#include "PregaoSeed.h"
#include "TestFixture.h"
#include "core/AbreArquivo.h"
#include "core/Clock.h"
#include "core/ProgressSink.h"
#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "pregao/AtaPregao.h"
#include "pregao/AtaTextos.h"
#include "pregao/TdlgPregao.h"
#include "pregao/TdlgPregaoAtaSaida.h"

namespace {
class Progresso : public ProgressSink {
 public:
  QStringList passos, detalhes;
  QString inicio;
  int fins = 0;
  void start(int maximum, int step, int position) override {
    inicio = QStringLiteral("%1,%2,%3").arg(maximum).arg(step).arg(position);
  }
  void step(const QString& text) override { passos << text; }
  void detail(const QString& l1, const QString& l2) override { detalhes << l1 + "|" + l2; }
  void finish() override { ++fins; }
};

// Adds a support-team member with the same number as code and CNPJCPF, active and with a fixed
// designation; pregoeiro passes the flag through as given ("N" for the two plain members seeded
// below).
void membro(TestFixture& f, int codigo, const QString& nome, const QString& pregoeiro) {
  f.db().exec("INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, ATIVO, "
              "ATODESIGNACAO, DATAATODESIGNACAO, PREGOEIRO) VALUES (:C, :N, :C, 'S', '1', "
              "'2026-01-01', :P)",
              {{"C", codigo}, {"N", nome}, {"P", pregoeiro}});
}

// Records a bid for body 1, pregão 1. Its time is 09:00 plus segundo seconds, so the last argument
// fixes the order of bids within a round: for example segundo 4 gives 09:00:04.
void bid(TestFixture& f, int item, int sessao, int rodada, int fornecedor, double valor,
         const QString& situacao, int segundo) {
  PregaoSeed::addLance(f, 1, 1, item, sessao, rodada, fornecedor, valor, situacao,
                       QTime(9, 0).addSecs(segundo));
}

// Body, auctioneer, team of three, two credentialed suppliers, items 1 (proposals, bids in
// rounds 0 to 2 of its last session and an earlier session), 2 (nothing) and 7 (one proposal
// of 1.234,50 and one without a value). Supplier 1 wins item 1, supplier 2 item 7.
void semeia(TestFixture& f, const QString& orgao = QStringLiteral("PREFEITURA DE TESTE")) {
  // Sets the body, secretariat and address texts that the header, the place-and-date line and the
  // customer's opening read back. orgao lets a test choose the customer body name.
  f.db().exec("UPDATE ORGAO SET NOMEORGAO = :N, NOMESECRETARIA = 'SECRETARIA DE ADMINISTRAÇÃO', "
              "CIDADE = 'CURITIBA', ENDERECO = 'RUA XV', BAIRRO = 'CENTRO', UF = 'PR'",
              {{"N", orgao}});
  // Member 1, whose name becomes "ANA SOUZA" in running text and stays "Ana Souza" under the
  // signature line. Sex F gives "Senhora", and an empty CARGO leaves the default title "Agente de
  // Licitação".
  f.db().exec("UPDATE EQUIPEAPOIO SET NOMEEQUIPEAPOIO = 'Ana Souza', SEXO = 'F', CARGO = '' "
              "WHERE CODIGOEQUIPEAPOIO = 1");
  membro(f, 2, "Bruno Lima", "N");
  membro(f, 3, "Carla Dias", "N");
  PregaoSeed::addBasics(f, 2);
  PregaoSeed::addPregao(f, 1, 1);
  // The number 007/2026 becomes "007-2026" in the file name, and the time 09:05 appears in every
  // opening.
  f.db().exec("UPDATE PREGAO SET NUMEROPREGAO = '007/2026', NUMEROPROCESSO = '123/2026', "
              "OBJETO = 'AQUISIÇÃO DE MATERIAL', LOCAL = 'SALA DE REUNIÕES', "
              "DATAPREGAO = '2026-03-23', HORAPREGAO = '09:05', JORNAL = 'DIÁRIO OFICIAL'");
  for (int m : {1, 2, 3})
    f.db().exec("INSERT INTO PREGAOEQUIPEAPOIO (CODIGOORGAO, CODIGOPREGAO, CODIGOEQUIPEAPOIO) "
                "VALUES (1, 1, :M)",
                {{"M", m}});
  // Appends each supplier's code, so supplier 1 gets the fourteen-digit "11111111111111" that the
  // credentialing table expects.
  f.db().exec("UPDATE FORNECEDOR SET CNPJCPF = '1111111111111' || CODIGOFORNECEDOR");
  for (int i : {1, 2}) {
    f.db().exec("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, CNPJCPF, "
                "EMAIL, CELULAR) VALUES (:R, :N, :R, :E, '4199999000' || :I)",
                {{"R", 10 + i}, {"N", QString("REP %1").arg(i)}, {"E", QString("Rep%1@Mail.COM").arg(i)},
                 {"I", i}});
    f.db().exec("INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, CODIGOFORNECEDOR, "
                "CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO, DOCUMENTOCREDENCIAL) VALUES "
                "(1, 1, :F, :R, 'S', 'S', :D)",
                {{"F", i}, {"R", 10 + i}, {"D", QString("RG %1").arg(i)}});
  }
  // Item 1 with quantity 3, which the customer's winners table multiplies by the bid. Items 2 and
  // 7 take the default quantity, which the winners table expects as 1 for item 7.
  PregaoSeed::addItem(f, 1, 1, 1, "AD", 3);
  PregaoSeed::addItem(f, 1, 1, 2, "AN");
  PregaoSeed::addItem(f, 1, 1, 7, "AD");
  PregaoSeed::addProposta(f, 1, 1, 1, 1, "MARCA A", 100, 11);
  PregaoSeed::addProposta(f, 1, 1, 1, 2, "MARCA B", 110, 12);
  // Only supplier 2's proposal on item 1 carries an observation, so the last column is filled in
  // only on that row.
  f.db().exec("UPDATE PREGAOPROPOSTA SET OBSERVACAO = 'OBS B' WHERE CODIGOITEM = 1 AND "
              "CODIGOFORNECEDOR = 2");
  PregaoSeed::addProposta(f, 1, 1, 7, 2, "MARCA X", 1234.5, 12);
  // The second proposal on item 7 has value 0, so it is written as "0,00" with no brand.
  f.db().exec("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, HORAPROPOSTA, "
              "CODIGOREPRESENTANTE, SITUACAOPROPOSTA) VALUES (1, 1, 7, 1, 3, 0, '2026-03-02', "
              "'09:00', 11, 99)");
  // Item 1: an earlier session, then its last one.
  PregaoSeed::addSessao(f, 1, 1, 1, 1, "AN");
  // This earlier session's bid of 999 must not appear, because only the last session of an item is
  // listed.
  bid(f, 1, 1, 0, 2, 999, "LV", 0);
  PregaoSeed::addSessao(f, 1, 1, 1, 3, "AD");
  // Round 0 holds the written proposals and shows under "Propostas Escritas". Rounds 1 and 2 each
  // get a "Na. Rodada de lances" title row.
  bid(f, 1, 3, 0, 1, 100, "LV", 1);
  bid(f, 1, 3, 0, 2, 110, "LV", 2);
  bid(f, 1, 3, 1, 2, 95, "LV", 3);
  bid(f, 1, 3, 1, 1, 90, "LV", 4);
  // In the final round supplier 2 is "PL" and supplier 1 "AD". The tests expect these as "Parou
  // Lances" and "Adjudicado", and the "AD" bids decide the winners.
  bid(f, 1, 3, 2, 2, 95, "PL", 5);
  bid(f, 1, 3, 2, 1, 90, "AD", 6);
  PregaoSeed::addSessao(f, 1, 1, 7, 2, "AD");
  bid(f, 7, 2, 0, 2, 1234.5, "LV", 1);
  bid(f, 7, 2, 1, 2, 1200, "AD", 2);
  // The login must follow the body update, or the minutes would still read the earlier name.
  f.dm().loginAs(1, 1);  // the body's name as the login reads it
}

// Generation with the template in place, files opened by a recorder.
struct Ambiente {
  // The fixture is declared first, so the destructor body below runs while it still exists. It can
  // then detach the sink from its data module.
  TestFixture f;
  Progresso progresso;
  QStringList abertos;
  // The value the recorder returns as the opener's result. Setting it to false simulates a file
  // that no program opened.
  bool abre = true;
  Ambiente() {
    // A fixed clock makes the file name deterministic: 23/03/2026 10:30:15 gives the suffix
    // "_20260323_103015".
    Clock::setFixed(QDateTime(QDate(2026, 3, 23), QTime(10, 30, 15)));
    QString erro;
    // Without the template every generation is refused, so a failure here stops the whole run.
    if (!AtaPregao::InstalaModeloPadrao(&erro)) qFatal("%s", qPrintable(erro));
    f.dm().setProgressSink(&progresso);
    // Two decimals give "110,00" and "1.234,50". variacoesDoPadrao switches to 0 and expects
    // "100".
    f.dm().config.DECIMAIS = 2;
    // Replaces the real opening of files with a recorder, so no external program starts and each
    // path handed over can be checked.
    DefineAbridorDeArquivos([this](const QString& c) {
      abertos << c;
      return abre;
    });
  }
  // Undoes the three global settings of the constructor, so a later test does not inherit the
  // sink, the recorder or the fixed clock.
  ~Ambiente() {
    f.dm().setProgressSink(nullptr);
    DefineAbridorDeArquivos({});
    Clock::setFixed(QDateTime());
  }
};

// Runs acao and returns the message of a Refusal it throws. It returns an empty string when acao
// completes normally; any other exception passes through.
QString recusa(const std::function<void()>& acao) {
  try {
    acao();
  } catch (const Refusal& r) {
    return r.message();
  }
  return QString();
}

// Rows are counted from 1, as in Tabela::at, so linha 1 is the heading row. Any other index
// outside the table fails in QList::at.
QStringList linhaDaTabela(const DocxLido::Tabela& t, int linha) {
  QStringList r;
  for (const DocxLido::Celula& c : t.linhas.at(linha - 1)) r << c.texto;
  return r;
}
}  // namespace

class TstAtaPregao : public QObject {
  Q_OBJECT

 private slots:
  // Numbers from 0 to 999999 are spelled out, and -1 and 1000000 give an empty string. After
  // "mil", a remainder below 100 or a round hundred is joined with "e" (1100, 2013). Any other
  // remainder is joined with a comma (1101, 2345).
  void numeroExtenso_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("palavras");
    QTest::newRow("0") << 0 << "zero";
    QTest::newRow("3") << 3 << "tres";
    QTest::newRow("19") << 19 << "dezenove";
    QTest::newRow("20") << 20 << "vinte";
    QTest::newRow("21") << 21 << "vinte e um";
    QTest::newRow("100") << 100 << "cem";
    QTest::newRow("101") << 101 << "cento e um";
    QTest::newRow("120") << 120 << "cento e vinte";
    QTest::newRow("125") << 125 << "cento e vinte e cinco";
    QTest::newRow("1000") << 1000 << "mil";
    QTest::newRow("1100") << 1100 << "mil e cem";
    QTest::newRow("1101") << 1101 << "mil, cento e um";
    QTest::newRow("2013") << 2013 << "dois mil e treze";
    QTest::newRow("2020") << 2020 << "dois mil e vinte";
    QTest::newRow("2345") << 2345 << "dois mil, trezentos e quarenta e cinco";
    QTest::newRow("20000") << 20000 << "vinte mil";
    QTest::newRow("999999") << 999999
                            << "novecentos e noventa e nove mil, novecentos e noventa e nove";
    QTest::newRow("-1") << -1 << "";
    QTest::newRow("1000000") << 1000000 << "";
  }
  void numeroExtenso() {
    QFETCH(int, n);
    QFETCH(QString, palavras);
    QCOMPARE(NumeroExtenso(n), palavras);
  }

  void datasPorExtenso() {
    // The day keeps two digits and the month is spelled in lower case. An invalid date, or month
    // 0, gives an empty string.
    QCOMPARE(DataPorExtenso(QDate(2013, 3, 5)), QString("05 de março de 2013"));
    QCOMPARE(DataPorExtenso(QDate()), QString());
    QCOMPARE(NomeMes(0), QString());
  }

  // Each supplier with an adjudicated bid once, in the order of the first item it won.
  void listaVencedores() {
    TestFixture f;
    semeia(f);
    Vencedores v = ListaVencedores(f.dm(), 1, 1);
    // quantidade counts distinct winners, here two, while texto() joins their names with ", ".
    QCOMPARE(v.quantidade, 2);
    QCOMPARE(v.texto(), QString("FORNECEDOR 1, FORNECEDOR 2"));
    PregaoSeed::addSessao(f, 1, 1, 2, 4, "AD");
    // A second "AD" bid for supplier 1 on item 2 must not list it twice or change the order.
    bid(f, 2, 4, 3, 1, 50, "AD", 9);  // supplier 1 wins a second item
    v = ListaVencedores(f.dm(), 1, 1);
    QCOMPARE(v.texto(), QString("FORNECEDOR 1, FORNECEDOR 2"));
    // With no adjudicated bid there are no winners, and the text is empty rather than a stray
    // separator.
    f.db().exec("DELETE FROM PREGAOLANCE WHERE SITUACAOLANCE = 'AD'");
    v = ListaVencedores(f.dm(), 1, 1);
    QCOMPARE(v.quantidade, 0);
    QCOMPARE(v.texto(), QString());
  }

  // The standard minutes, read back from the written file.
  void ataPadrao() {
    Ambiente a;
    TestFixture& f = a.f;
    semeia(f);
    const QString caminho = AtaPregao::GeraAtaPadrao(f.dm(), 1, 1);
    // Built from the home folder, "hist/", "ATA_", the number with its slash turned into a dash,
    // and the fixed date and time.
    QCOMPARE(caminho, f.home() + "hist/ATA_007-2026_20260323_103015.docx");
    QCOMPARE(a.abertos, QStringList({caminho}));
    // The success message is the only prompt, and the file was handed to the opener exactly once.
    QCOMPARE(f.prompt.texts(), QStringList({AtaPregao::kAtaGerada}));
    const DocxLido d = leDocx(caminho);
    QVERIFY2(d.ok, qPrintable(d.erro));

    // Header and opening.
    QCOMPARE(d.ordem.mid(0, 7),
             QStringList({"", "", "PREFEITURA DE TESTE", "SECRETARIA DE ADMINISTRAÇÃO",
                          "ATA DE PROCEDIMENTO LICITATÓRIO, NA FORMA PRESENCIAL", "",
                          "Aos vinte e tres dias do mês de março de 2026 as 09:05 horas, no SALA "
                          "DE REUNIÕES, reuniram-se o Agente de Licitação  Senhora ANA SOUZA e "
                          "equipe de apoio: ANA SOUZA, BRUNO LIMA, CARLA DIAS, designados conforme "
                          "documentos constantes do referido processo:"}));
    // Index 2 in paragrafos matches "PREFEITURA DE TESTE" in ordem, because the first two empty
    // entries are paragraphs too.
    const DocxLido::Paragrafo& orgao = d.paragrafos[2];
    QCOMPARE(orgao.alinhamento, QString("center"));
    QCOMPARE(orgao.trechos[0].tamanho, 10.0);
    QCOMPARE(orgao.trechos[0].fonte, QString("Arial"));
    QVERIFY(orgao.trechos[0].negrito);
    QCOMPARE(d.paragrafos[4].trechos[0].tamanho, 14.0);
    QCOMPARE(d.paragrafos[6].alinhamento, QString("left"));
    QCOMPARE(d.paragrafos[6].trechos[0].tamanho, 8.0);
    QVERIFY(!d.paragrafos[6].trechos[0].negrito);
    // comeca finds the first paragraph starting with the text. The label and its value are
    // separate runs, bold and plain, joined by a tab.
    const DocxLido::Paragrafo* processo = d.comeca("Processo:");
    QVERIFY(processo);
    QCOMPARE(processo->texto, QString("Processo:\t123/2026"));
    QVERIFY(processo->trechos[0].negrito);
    QVERIFY(!processo->trechos[1].negrito);
    // Dereferences directly, so a missing "Objeto:" paragraph crashes rather than fails.
    QVERIFY(d.comeca("Objeto:\tAQUISIÇÃO DE MATERIAL")->trechos[0].negrito);

    // Credentialing: the heading grey and bold, unframed; the representative's contacts.
    const int credenciamento = d.indice("Apresentaram-se para o credenciamento");
    // Tables show up in ordem as "[tabela N]" placeholders numbered from 1, while tabelas is
    // indexed from 0.
    QCOMPARE(d.ordem[credenciamento + 1], QString("[tabela 1]"));
    const DocxLido::Tabela& cred = d.tabelas[0];
    QCOMPARE(cred.larguras, QList<int>({3600, 2800, 3600}));
    QCOMPARE(linhaDaTabela(cred, 1), QStringList({"Proponente", "CNPJ", "Representante"}));
    // at(row, column) is 1-based. The heading cells are grey and bold with no borders, while body
    // cells carry all four borders.
    QCOMPARE(cred.at(1, 1).fundo, QString("C0C0C0"));
    QVERIFY(cred.at(1, 1).negrito);
    QCOMPARE(cred.at(1, 1).bordas, QString());
    QCOMPARE(linhaDaTabela(cred, 2),
             QStringList({"FORNECEDOR 1", "11111111111111",
                          "REP 1\ne-mail: rep1@mail.com\ncelular: 41999990001"}));
    QCOMPARE(cred.at(2, 3).bordas, QString("top left bottom right"));
    QCOMPARE(cred.at(2, 1).tamanho, 8.0);
    QVERIFY(!cred.at(2, 1).negrito);

    // Proposals: item 1 and 7 with tables, item 2 without.
    int i = d.indice("REGISTRO DO PROCEDIMENTO LICITATÓRIO");
    QVERIFY(i > credenciamento);
    i = d.indice("Item: 001 ITEM 1", i);
    QCOMPARE(d.ordem[i + 1], QString("[tabela 2]"));
    // Item 2 has no proposal, so a sentence follows its heading instead of a table.
    QCOMPARE(d.ordem.mid(d.indice("Item: 002 ITEM 2", i), 2),
             QStringList({"Item: 002 ITEM 2", "Não existem propostas apresentadas"}));
    i = d.indice("Item: 007 ITEM 7", i);
    QCOMPARE(d.ordem[i + 1], QString("[tabela 3]"));
    const DocxLido::Tabela& p1 = d.tabelas[1];
    QCOMPARE(p1.larguras, QList<int>({2800, 1200, 2000, 1600, 2800}));
    QCOMPARE(linhaDaTabela(p1, 1),
             QStringList({"Proponente", "Proposta", "Marca", "Situação", "Observação"}));
    QCOMPARE(p1.at(1, 1).fundo, QString("C0C0C0"));
    QVERIFY(p1.bordasDaTabela);
    // Row 3 is supplier 2, after supplier 1's 100,00 in row 2, and the value is right-aligned.
    QCOMPARE(linhaDaTabela(p1, 3),
             QStringList({"FORNECEDOR 2", "110,00", "MARCA B", "Classificado", "OBS B"}));
    QCOMPARE(p1.at(3, 2).alinhamento, QString("right"));
    const DocxLido::Tabela& p7 = d.tabelas[2];
    // Item 7's rows list supplier 2 with 1.234,50 first, then supplier 1's zero-value proposal as
    // "0,00" and "Sem Proposta".
    QCOMPARE(linhaDaTabela(p7, 2),
             QStringList({"FORNECEDOR 2", "1.234,50", "MARCA X", "Classificado", ""}));
    QCOMPARE(linhaDaTabela(p7, 3), QStringList({"FORNECEDOR 1", "0,00", "", "Sem Proposta", ""}));

    // Bids of item 1's last session, a title row before each round.
    i = d.indice("Ato contínuo, o Agente de Licitação convidou", i);
    QVERIFY(i > 0);
    i = d.indice("Item: 001 ITEM 1", i);
    QCOMPARE(d.ordem[i + 1], QString("[tabela 4]"));
    const DocxLido::Tabela& l1 = d.tabelas[3];
    QCOMPARE(l1.larguras, QList<int>({3200, 1200, 1600, 4000}));
    QStringList linhas;
    for (int l = 1; l <= l1.linhas.size(); ++l) linhas << linhaDaTabela(l1, l).join('|');
    // Only session 3 is listed: 999 from session 1 is absent. Bids run in round order, then in
    // time order, as seeded.
    QCOMPARE(linhas, QStringList({"Proponente|Lance|Situação|Observação",
                                  "Propostas Escritas|||",
                                  "FORNECEDOR 1|100,00|Lance Válido|",
                                  "FORNECEDOR 2|110,00|Lance Válido|",
                                  "1a. Rodada de lances|||",
                                  "FORNECEDOR 2|95,00|Lance Válido|",
                                  "FORNECEDOR 1|90,00|Lance Válido|",
                                  "2a. Rodada de lances|||",
                                  "FORNECEDOR 2|95,00|Parou Lances|",
                                  "FORNECEDOR 1|90,00|Adjudicado|"}));
    // Row 5 is the "1a. Rodada" title. It is light grey and bold, bordered up to its third cell,
    // with the fourth left unframed.
    QCOMPARE(l1.at(5, 1).fundo, QString("E6E6E6"));
    QVERIFY(l1.at(5, 1).negrito);
    QCOMPARE(l1.at(5, 3).bordas, QString("top left bottom right"));
    QCOMPARE(l1.at(5, 4).bordas, QString());
    QVERIFY(!l1.at(6, 1).negrito);
    QCOMPARE(l1.at(6, 2).alinhamento, QString("right"));
    QCOMPARE(d.ordem.mid(d.indice("Item: 002 ITEM 2", i), 2),
             QStringList({"Item: 002 ITEM 2", "Não existem lances apresentados"}));
    // Five tables in all: credentialing, proposals for items 1 and 7, and bids for items 1 and 7.
    // Item 2 contributes none.
    QCOMPARE(d.tabelas.size(), 5);

    // Closing, place and date, signatures.
    const DocxLido::Paragrafo* fecho = d.comeca("O Agente de Licitação, com o auxílio");
    QVERIFY(fecho);
    // The expected text keeps the space before the comma after the number.
    QVERIFY(fecho->texto.contains("na forma presencial, nº 007/2026 , que depois de lida"));
    const DocxLido::Paragrafo* data = d.comeca("CURITIBA, ");
    QCOMPARE(data->texto, QString("CURITIBA, 23 de março de 2026."));
    QCOMPARE(data->alinhamento, QString("right"));
    i = d.indice(QString(44, '_'));
    // Every signature is a 44-underscore line followed by the name as stored and the role. Ana
    // Souza signs twice, as Agente de Licitação and as a team member.
    QCOMPARE(d.ordem.mid(i, 3), QStringList({QString(44, '_'), "Ana Souza", "Agente de Licitação"}));
    QCOMPARE(d.ordem.mid(d.indice(QString(44, '_'), i + 1), 3),
             QStringList({QString(44, '_'), "Ana Souza", "Membro da Equipe de Apoio"}));
    // Supplier signatures come after the last team member, each with its representative under the
    // name.
    const int fornecedor = d.indice("FORNECEDOR 2", d.indice("Carla Dias", i));
    QCOMPARE(d.ordem.mid(fornecedor, 2), QStringList({"FORNECEDOR 2", "REP 2"}));

    // Progress: seven steps, the counters of the loops, closed once.
    QCOMPARE(a.progresso.inicio, QString("7,1,0"));
    QCOMPARE(a.progresso.passos,
             QStringList({"Montando o cabeçalho...", "Fornecedores Credenciados...",
                          "Propostas Apresentadas...", "Lances Apresentados...",
                          "Considerações Finais...", "Encerramento...", "Pronto!!!"}));
    // The detail counters are zero-padded to five digits and reach their totals: 2 suppliers, 2
    // proposals on the last item, 3 items, 6 bids, 3 team members.
    for (const char* detalhe :
         {"FORNECEDOR 2|Fornecedor: 00002 / 00002", "FORNECEDOR 2|Proposta: 00002 / 00002",
          "ITEM 7|Item: 00003 / 00003", "FORNECEDOR 1|Lance: 00006 / 00006",
          "Carla Dias|Equipe: 00003 / 00003", "FORNECEDOR 2|Fornecedores: 00002 / 00002"})
      QVERIFY2(a.progresso.detalhes.contains(detalhe), qPrintable(detalhe));
    QCOMPARE(a.progresso.fins, 1);

    // A second minutes of the same minute does not replace the first.
    const QString segundo = AtaPregao::GeraAtaPadrao(f.dm(), 1, 1);
    QCOMPARE(segundo, f.home() + "hist/ATA_007-2026_20260323_103015_2.docx");
    QVERIFY(leDocx(caminho).ok);
  }

  // The Parts' edge cases: day 1, no decimals, a title of the minutes texts, a TELUM body
  // with one winner and its auctioneer "Pregoeira Oficial", or with none.
  void variacoesDoPadrao() {
    Ambiente a;
    TestFixture& f = a.f;
    // The body name is chosen for this test and flows into the closing sentences below.
    semeia(f, "TELUM REGIONAL");
    // Day 1 is spelled "Ao primeiro dia" rather than "Aos um dias".
    f.db().exec("UPDATE PREGAO SET DATAPREGAO = '2026-04-01'");
    // A non-empty CARGO replaces "Agente de Licitação" in the texts that follow, and the feminine
    // form comes with it.
    f.db().exec("UPDATE EQUIPEAPOIO SET CARGO = 'Pregoeira Oficial' WHERE CODIGOEQUIPEAPOIO = 1");
    // The title stored in ATA replaces the default heading.
    f.db().exec("UPDATE ATA SET TITULO = 'ATA DA SESSÃO PÚBLICA'");
    // Removing item 7's bids leaves supplier 1 as the only winner, so the singular "vencedora"
    // text is expected.
    f.db().exec("DELETE FROM PREGAOLANCE WHERE CODIGOITEM = 7");
    f.dm().config.DECIMAIS = 0;
    DocxLido d = leDocx(AtaPregao::GeraAtaPadrao(f.dm(), 1, 1));
    QVERIFY(d.ok);
    QCOMPARE(d.ordem[4], QString("ATA DA SESSÃO PÚBLICA"));
    QVERIFY(d.comeca("Ao primeiro dia do mês de abril de 2026 as 09:05 horas"));
    QCOMPARE(linhaDaTabela(d.tabelas[1], 2).mid(0, 2), QStringList({"FORNECEDOR 1", "100"}));
    QVERIFY(d.comeca("Logo após a assinatura do relatório de credenciamento, a Pregoeira Oficial "
                     "solicitou dos interessados, a entrega"));
    const DocxLido::Paragrafo* fecho = d.comeca("A Pregoeira Oficial, com o auxílio de membros da CPL");
    QVERIFY(fecho);
    QVERIFY2(fecho->texto.contains("convocatório DECLARA  vencedora do certame a empresa "
                                   "FORNECEDOR 1. As propostas"),
             qPrintable(fecho->texto));
    QVERIFY(fecho->texto.endsWith("a Pregoeira Oficial adjudicou o objeto à proponente vencedora. "));
    QStringList negritos;
    for (const auto& t : fecho->trechos)
      if (t.negrito) negritos << t.texto;
    // Only the verb and the winner's name, each with its spacing, are bold in the closing
    // paragraph.
    QCOMPARE(negritos, QStringList({" DECLARA ", "FORNECEDOR 1. "}));
    QVERIFY(d.comeca("A presente ata é o fiel registro da sessão pública do Pregão, na forma "
                     "presencial, nº 007/2026, que depois de lida e achada conforme é assinada "
                     "pela Pregoeira, equipe de apoio e proponentes."));

    // With no winner the name is simply empty, which leaves "DECLARA ." in the text.
    f.db().exec("DELETE FROM PREGAOLANCE WHERE SITUACAOLANCE = 'AD'");
    d = leDocx(AtaPregao::GeraAtaPadrao(f.dm(), 1, 1));
    fecho = d.comeca("A Pregoeira Oficial, com o auxílio de membros da CPL");
    QVERIFY(fecho->texto.contains("instrumento convocatório DECLARA . As propostas"));
  }

  // An empty date writes empty texts, never 1899.
  void dataVazia() {
    Ambiente a;
    semeia(a.f);
    a.f.db().exec("UPDATE PREGAO SET DATAPREGAO = NULL");
    const DocxLido d = leDocx(AtaPregao::GeraAtaPadrao(a.f.dm(), 1, 1));
    // A null date leaves the day, month and year slots empty, while the time is still written.
    QVERIFY(d.comeca(" do mês de  de  as 09:05 horas, no SALA"));
    QCOMPARE(d.comeca("CURITIBA, ")->texto, QString("CURITIBA, ."));
    // xml is the raw document text, so this also catches a default date hidden in any field.
    QVERIFY(!d.xml.contains("1899"));
  }

  // Template missing or the hist folder impossible: the generation stops with the message and
  // writes nothing; a file no program opens is told of with its place.
  void falhas() {
    Ambiente a;
    TestFixture& f = a.f;
    semeia(f);
    // Both editions need the template. The refusal comes before anything is written, so no hist
    // folder appears and finish is never called.
    QFile::remove(AtaPregao::CaminhoModelo());
    QCOMPARE(recusa([&] { AtaPregao::GeraAtaPadrao(f.dm(), 1, 1); }), AtaPregao::kModeloAusente);
    QCOMPARE(recusa([&] { AtaPregao::GeraAtaCliente(f.dm(), 1, 1); }), AtaPregao::kModeloAusente);
    QVERIFY(!QFileInfo::exists(f.home() + "hist"));
    QCOMPARE(a.progresso.fins, 0);

    QString erro;
    QVERIFY(AtaPregao::InstalaModeloPadrao(&erro));
    // A plain file named hist makes the folder impossible to create, which must produce the
    // kPastaHist refusal.
    QFile bloqueio(f.home() + "hist");  // a file where the folder should be
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    QCOMPARE(recusa([&] { AtaPregao::GeraAtaPadrao(f.dm(), 1, 1); }), AtaPregao::kPastaHist);
    // Removing the blocking file lets the next generation create the folder.
    QFile::remove(f.home() + "hist");

    // The opener now reports failure. The minutes are still written, the user is told the native
    // path, and then the usual success message follows.
    a.abre = false;
    const QString caminho = AtaPregao::GeraAtaPadrao(f.dm(), 1, 1);
    QCOMPARE(f.prompt.texts(),
             QStringList({QString("Nenhum programa do computador abriu a ata. Ela foi gravada em "
                                  "\"%1\".")
                              .arg(QDir::toNativeSeparators(caminho)),
                          AtaPregao::kAtaGerada}));
    // fins is 1 after three calls, so neither refusal above reached finish.
    QCOMPARE(a.progresso.fins, 1);
  }

  // The template is placed in a new program directory, never over the user's.
  void modeloInstalado() {
    TestFixture f;
    QVERIFY(!QFileInfo::exists(f.home() + "docs"));
    // With no docs folder in the home, the template is placed in it.
    AtaPregao::InstalaModeloEmPastaNova();
    QVERIFY(QFileInfo(AtaPregao::CaminhoModelo()).isFile());
    QFile::remove(AtaPregao::CaminhoModelo());
    // Once docs exists, a removed template is not put back.
    AtaPregao::InstalaModeloEmPastaNova();  // docs exists: the user removed it
    QVERIFY(!QFileInfo::exists(AtaPregao::CaminhoModelo()));
    QFile proprio(AtaPregao::CaminhoModelo());
    QVERIFY(proprio.open(QIODevice::WriteOnly));
    proprio.write("do usuario");
    proprio.close();
    QString erro;
    // Installation reports success but must keep a file the user already has, byte for byte.
    QVERIFY(AtaPregao::InstalaModeloPadrao(&erro));
    QVERIFY(proprio.open(QIODevice::ReadOnly));
    QCOMPARE(proprio.readAll(), QByteArray("do usuario"));
  }

  // The customer's edition: its opening with the date and time spelled out, tables even when
  // empty, the variation in percent, the winners with their items and totals, no message.
  void edicaoCliente_data() {
    QTest::addColumn<QString>("hora");
    QTest::addColumn<QString>("falado");
    // Whole hours are spoken as hours alone, while 09:05 adds the minutes, with the hour and
    // minute words in bold.
    QTest::newRow("14:00") << "14:00" << "14:00 (quatorze horas)";
    QTest::newRow("09:05") << "09:05" << "09:05 (nove horas e cinco minutos)";
  }
  void edicaoCliente() {
    QFETCH(QString, hora);
    QFETCH(QString, falado);
    Ambiente a;
    TestFixture& f = a.f;
    semeia(f, "Telum/QD-TV Regional");
    f.db().exec("UPDATE PREGAO SET DATAPREGAO = '2013-03-05', HORAPREGAO = :H", {{"H", hora}});
    // Supplier 1 wins item 1 (3 at 10,00) and item 7 (1 at 5,50).
    f.db().exec("UPDATE PREGAOLANCE SET VALORLANCE = 10 WHERE SITUACAOLANCE = 'AD' AND CODIGOITEM = 1");
    f.db().exec("UPDATE PREGAOLANCE SET VALORLANCE = 5.5, CODIGOFORNECEDOR = 1 WHERE "
                "SITUACAOLANCE = 'AD' AND CODIGOITEM = 7");
    // Worked variation: (100,50 − 100,00) / 100,00 = 0,5 %, expected as ",50" beside supplier 2
    // and empty for the best proposal.
    f.db().exec("UPDATE PREGAOPROPOSTA SET VALORPROPOSTA = 100.5 WHERE CODIGOITEM = 1 AND "
                "CODIGOFORNECEDOR = 2");
    // Moves item 7's proposal to supplier 1 with a new brand, so the winners table shows MARCA Z
    // for item 7.
    f.db().exec("UPDATE PREGAOPROPOSTA SET NOMEMARCA = 'MARCA Z', CODIGOFORNECEDOR = 1, "
                "SITUACAOPROPOSTA = 1 WHERE CODIGOITEM = 7 AND CODIGOFORNECEDOR = 2");
    f.db().exec("DELETE FROM PREGAOPROPOSTA WHERE CODIGOITEM = 7 AND SITUACAOPROPOSTA = 99");
    const QString caminho = AtaPregao::GeraAtaCliente(f.dm(), 1, 1);
    // The customer's edition prompts nothing, unlike the standard minutes.
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(a.abertos, QStringList({caminho}));
    const DocxLido d = leDocx(caminho);
    QVERIFY2(d.ok, qPrintable(d.erro));
    // The body name is written in capitals inside the fixed heading lines. The process and pregão
    // numbers follow "N.º" with no space.
    QCOMPARE(d.ordem.mid(2, 9),
             QStringList({"ATA DA SESSÃO DA COMISSÃO PERMANENTE DE LICITAÇÃO DO",
                          "KORVANDIA - TELUM/QD-TV PARA ABERTURA DOS ENVELOPES E",
                          "JULGAMENTO DAS PROPOSTAS REFERENTES AO EDITAL/PREGÃO, PUBLICADO EM",
                          "JORNAL DE GRANDE CIRCULAÇÃO.", "", "PROCESSO N.º123/2026",
                          "PREGÃO N.º007/2026", "", "Objeto: AQUISIÇÃO DE MATERIAL"}));
    const DocxLido::Paragrafo* abertura = d.comeca("Aos 5 (cinco) dias do mês de março");
    QVERIFY(abertura);
    QCOMPARE(abertura->alinhamento, QString("both"));
    // Day and year are spelled out in parentheses. Two spaces precede the year, and the address
    // joins place, street, district, city and state.
    QVERIFY2(abertura->texto.startsWith("Aos 5 (cinco) dias do mês de março do ano de  2013 (dois "
                                        "mil e treze) às " + falado + ", na SALA DE REUNIÕES, RUA XV, "
                                        "CENTRO, CURITIBA, PR, reuniram-se o(a) Pregoeiro(a) ANA SOUZA"),
             qPrintable(abertura->texto));
    // <DATA_PUBLICACAO> is kept literally in the text, while the newspaper name comes from the
    // pregão.
    QVERIFY(abertura->texto.contains("edital publicado no dia <DATA_PUBLICACAO> em jornal de "
                                     "grande circulação, DIÁRIO OFICIAL (Anexo"));
    QVERIFY(abertura->texto.contains("Licitações e Contratos do Telum/QD-TV Regional e demais"));
    QStringList negritos;
    for (const auto& t : abertura->trechos)
      if (t.negrito) negritos << t.texto;
    QCOMPARE(negritos, QStringList({"5 (cinco)", "março", "2013 (dois mil e treze)", falado,
                                    "AQUISIÇÃO DE MATERIAL"}));

    // Credentialing with the identity document; every row centred vertically.
    const DocxLido::Tabela& cred = d.tabelas[0];
    // Four columns here instead of three, the last holding the DOCUMENTOCREDENCIAL seeded as "RG
    // n".
    QCOMPARE(cred.larguras, QList<int>({2400, 2000, 2400, 2000}));
    QCOMPARE(linhaDaTabela(cred, 1),
             QStringList({"Proponente", "CNPJ", "Representante", "Doc. Identificação"}));
    QCOMPARE(cred.at(2, 4).texto, QString("RG 1"));
    QVERIFY(cred.at(1, 1).centroVertical && cred.at(3, 4).centroVertical);

    // Proposals: the percentage above the best; item 2's table holds its heading alone.
    const DocxLido::Tabela& p1 = d.tabelas[1];
    QCOMPARE(linhaDaTabela(p1, 2), QStringList({"FORNECEDOR 1", "100,00", "Classificado", ""}));
    QCOMPARE(linhaDaTabela(p1, 3), QStringList({"FORNECEDOR 2", "100,50", "Classificado", ",50"}));
    // tabelas[2] is item 2's proposals table, which keeps only its heading row. The standard
    // minutes write no table there at all.
    QCOMPARE(d.tabelas[2].linhas.size(), 1);
    const DocxLido::Paragrafo* desclassificado = d.comeca("Desclassificado: ");
    QVERIFY(desclassificado);
    QVERIFY(desclassificado->trechos[0].negrito);
    QVERIFY(desclassificado->texto.endsWith("Contratos do Telum/QD-TV Regional, Resolução nº 1/2006"));

    // Bids: item 2's table has its heading and one empty row.
    const DocxLido::Tabela& l2 = d.tabelas[5];
    QCOMPARE(l2.larguras, QList<int>({4000, 2200, 2600}));
    QCOMPARE(linhaDaTabela(l2, 1), QStringList({"Proponente", "Lance", "Situação"}));
    QCOMPARE(linhaDaTabela(l2, 2), QStringList({"", "", ""}));
    QCOMPARE(l2.linhas.size(), 2);
    // tabelas[4] is item 1's bids, whose first body row is the "Propostas Escritas" title with two
    // empty cells.
    QCOMPARE(linhaDaTabela(d.tabelas[4], 2), QStringList({"Propostas Escritas", "", ""}));

    // Winners: the notice's own number, the items with their totals.
    const DocxLido::Paragrafo* habilitacao = d.comeca("Em seguida foi solicitada");
    // The expected text keeps a comma after the single winner's name.
    QVERIFY(habilitacao->texto.contains("por item: FORNECEDOR 1,. Encerrada"));
    QVERIFY(habilitacao->texto.contains("exigências do Edital Pregão nº 007/2026 e do Regulamento"));
    // The text must carry the pregão's own number and not a different fixed one.
    QVERIFY(!d.xml.contains("014/2011"));
    // The winner's name just before the closing paragraph is followed by its items table. The
    // earlier searches count it as the eighth table.
    const int vencedor = d.ordem.lastIndexOf("FORNECEDOR 1", d.indice("E nada mais havendo"));
    QCOMPARE(d.ordem[vencedor + 1], QString("[tabela 8]"));
    const DocxLido::Tabela& v = d.tabelas[7];
    QCOMPARE(v.larguras, QList<int>({800, 2800, 800, 2000, 1200, 1200}));
    QCOMPARE(linhaDaTabela(v, 2), QStringList({"1", "ITEM 1", "3", "MARCA A", "10,00", "30,00"}));
    QCOMPARE(linhaDaTabela(v, 3), QStringList({"7", "ITEM 7", "1", "MARCA Z", "5,50", "5,50"}));
    // The totals row leaves the first four cells empty, puts "TOTAL:" in the fifth and the sum in
    // the sixth, both bold.
    QCOMPARE(linhaDaTabela(v, 4), QStringList({"", "", "", "", "TOTAL:", "35,50"}));
    QVERIFY(v.at(4, 5).negrito && v.at(4, 6).negrito);
    QCOMPARE(v.at(4, 6).alinhamento, QString("right"));
    QVERIFY(!v.at(2, 1).negrito);
    QVERIFY(d.comeca("E nada mais havendo a ser consignado, foi encerrado este ato formal de "
                     "procedimento licitatório. Eu, <RESPONSAVEL_ATA>, <RESPONSAVEL_CARGO>, lavrei "
                     "a presente ata, que segue devidamente assinada"));
    const int assinaturas = d.indice("Ana Souza", d.indice("E nada mais havendo"));
    // The signature here gives the title "Pregoeiro", not the CARGO-based one.
    QCOMPARE(d.ordem.mid(assinaturas, 2), QStringList({"Ana Souza", "Pregoeiro"}));
    QCOMPARE(d.paragrafos.last().alinhamento, QString("center"));
    QCOMPARE(a.progresso.passos.last(), QString("Pronto!!!"));
    QCOMPARE(a.progresso.fins, 1);
  }

  // The written minutes open without complaint in the office suite: converted to PDF, their
  // texts are there.
  void abreNoLibreOffice() {
    // The test is skipped where soffice is not found.
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
    Ambiente a;
    semeia(a.f);
    const QString caminho = AtaPregao::GeraAtaPadrao(a.f.dm(), 1, 1);
    QTemporaryDir saida;
    QProcess p;
    // A profile inside the temporary folder keeps the conversion away from the user's settings. It
    // also lets the conversion run while another instance is open.
    p.start(soffice, {"-env:UserInstallation=file://" + saida.filePath("perfil"), "--headless",
                      "--convert-to", "pdf", "--outdir", saida.path(), caminho});
    // Conversion is slow to start, so it may take up to three minutes.
    QVERIFY(p.waitForFinished(180000));
    QCOMPARE(p.exitCode(), 0);
    // The PDF takes the docx base name inside the output folder. When it is missing, the
    // converter's error output explains why.
    const QString pdf = saida.filePath(QFileInfo(caminho).completeBaseName() + ".pdf");
    QVERIFY2(QFileInfo::exists(pdf), p.readAllStandardError().constData());
    QProcess texto;
    // "-" sends pdftotext's text to standard output, which is read below.
    texto.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(texto.waitForFinished(60000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char* esperado :
         {"REGISTRO DO PROCEDIMENTO LICITATÓRIO", "Item: 007 ITEM 7", "1.234,50",
          "Propostas Escritas", "2a. Rodada de lances", "CURITIBA, 23 de março de 2026."})
      QVERIFY2(t.contains(esperado), qPrintable(esperado));
  }

  void dialogoSozinho() {
    TdlgPregaoAtaSaida d;
    d.show();
    d.activateWindow();
    // The window must be active before the Alt shortcut is sent.
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    Teclado::alt(d, 'a');
    // Alt+A selects the assistant option on its own.
    QCOMPARE(d.escolha(), TdlgPregaoAtaSaida::Assistente);
  }

  // The command of the pregão window at the keyboard: not for an unsaved pregão; the choice
  // dialog's Enter gives the word-processor minutes, Esc nothing; a customer body gets its
  // edition without the dialog.
  void comando() {
    Ambiente a;
    TestFixture& f = a.f;
    semeia(f);
    RoteiroDialogos roteiro;
    roteiro.instala(f.dm());
    RecordSet& rs = f.dm().cds("cdsPregao");
    rs.setParam("P_CODIGOORGAO", 1);
    // Code 0 opens an empty set, so Novo works on a pregão that is not yet saved.
    rs.setParam("P_CODIGOPREGAO", 0);
    rs.open();
    {
      TdlgPregao dlg(f.dm());
      dlg.Novo();
      dlg.show();
      Teclado::filho<QPushButton>(dlg, "cmdAta")->click();
      // The unsaved pregão is refused with a request to save it first, and no dialog is opened.
      QCOMPARE(f.prompt.last(), TdlgPregao::kSalveCadastro);
      QVERIFY(roteiro.abertos.isEmpty());
    }
    rs.close();
    rs.setParam("P_CODIGOPREGAO", 1);
    rs.open();
    {
      TdlgPregao dlg(f.dm());
      dlg.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dlg));
      QString foco;
      // The callback handles the next dialog shown and returns its result.
      roteiro.depois([&](QDialog& d) {
        foco = Teclado::focado(d);
        // Esc cancels, so neither a document nor any later dialog appears.
        QTest::keyClick(Teclado::foco(d), Qt::Key_Escape);
        return d.result();
      });
      Teclado::filho<QPushButton>(dlg, "cmdAta")->click();
      QCOMPARE(roteiro.abertos, QStringList({"TdlgPregaoAtaSaida"}));
      // rbtWord has the initial focus, so Enter alone picks the word-processor minutes.
      QCOMPARE(foco, QString("rbtWord"));
      QVERIFY(a.abertos.isEmpty());
      roteiro.depois([&](QDialog& d) {
        QTest::keyClick(Teclado::foco(d), Qt::Key_Return);
        return d.result();
      });
      Teclado::filho<QPushButton>(dlg, "cmdAta")->click();
      QCOMPARE(a.abertos.size(), 1);
      QCOMPARE(f.prompt.last(), AtaPregao::kAtaGerada);
      // The assistant: Alt+A, Alt+O opens it; no document.
      bool assistente = false;
      roteiro.depois([&](QDialog& d) {
        auto* rb = Teclado::filho<QRadioButton>(d, "rbtAssistente");
        QTest::keyClick(Teclado::foco(d), Qt::Key_A, Qt::AltModifier);
        // Waits up to two seconds for the shortcut to check the assistant button before confirming
        // with Alt+O.
        assistente = QTest::qWaitFor([rb] { return rb->isChecked(); }, 2000);
        Teclado::alt(d, 'o');
        return d.result();
      });
      Teclado::filho<QPushButton>(dlg, "cmdAta")->click();
      QVERIFY(assistente);
      // The first two entries come from the Esc and Enter clicks. This click adds the choice
      // dialog and then the assistant, and the opener count stays at 1.
      QCOMPARE(roteiro.abertos.mid(2), QStringList({"TdlgPregaoAtaSaida", "TdlgPregaoAtaAssistente"}));
      QCOMPARE(a.abertos.size(), 1);
    }
    rs.close();
    // A lower-case customer name is still recognised, so the edition is chosen without the dialog.
    // The new login reloads the name.
    f.db().exec("UPDATE ORGAO SET NOMEORGAO = 'telum/qd-tv regional'");
    f.dm().loginAs(1, 1);
    rs.open();
    {
      TdlgPregao dlg(f.dm());
      dlg.show();
      roteiro.abertos.clear();
      Teclado::filho<QPushButton>(dlg, "cmdAta")->click();
      QVERIFY(roteiro.abertos.isEmpty());
      QCOMPARE(a.abertos.size(), 2);
      // The second opened file is the customer's edition, recognised by its heading text.
      QVERIFY(leDocx(a.abertos.last()).comeca("KORVANDIA - TELUM/QD-TV"));
    }
    rs.close();
  }
};

QTEST_MAIN(TstAtaPregao)
#include "tst_atapregao.moc"
