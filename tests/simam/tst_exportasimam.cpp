// The preparation of a pregão's audit-court rows and the files written from them, compared
// byte for byte with files written out by hand.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "SimamSeed.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/Refusal.h"
#include "core/db/ProgramDir.h"
#include "simam/ExportaSimam.h"
#include "simam/PreparaSimam.h"

namespace {
// Reads a whole file from the folder; a file that cannot be opened yields "<ausente>", so a
// missing file never compares equal to an existing empty one (QByteArray()).
QByteArray le(const QString& pasta, const QString& nome) {
  QFile f(QDir(pasta).filePath(nome));
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<ausente>");
  return f.readAll();
}

// Lists regular files only, sorted by name, so two listings of the same folder compare equal
// element by element and removeAll on a copy keeps that order.
QStringList presentes(const QString& pasta) {
  return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

// Counts the rows of a table by passing a COUNT(*) statement built from the table name to scalar.
int conta(TestFixture& f, const QString& tabela) {
  return f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

// Returns the single value of a one-row, one-column query; a NULL result stays a null QVariant,
// which refusalsWriteNothing checks with isNull.
QVariant valor(TestFixture& f, const QString& sql) { return f.db().scalar(sql); }

// Expected price map: three suppliers for each of the two lots. Only the row marked S carries
// price, quantity, payment and dates; the other rows leave those fields empty. Every line ends in
// CR LF. It is compared after both exports to the same folder, so a second export must rewrite the
// file, not append to it.
const QByteArray kMapa =
    "0001234|06|2005|12|CNPJ|12345678000190|0001|0001|S|ITEM 1|2|10|A VISTA|2026-04-09|2026-04-09\r\n"
    "0001234|06|2005|12|CNPJ|98765432000110|0001|0001|N|ITEM 1|||||\r\n"
    "0001234|06|2005|12|CPF|11144477735|0001|0001|N|ITEM 1|||||\r\n"
    "0001234|06|2005|12|CNPJ|12345678000190|0002|0001|N|Papel A4 75 g|||||\r\n"
    "0001234|06|2005|12|CNPJ|98765432000110|0002|0001|S|Papel A4 75 g|1200|1|30 DIAS|2005-04-01|"
    "2026-04-09\r\n"
    "0001234|06|2005|12|CPF|11144477735|0002|0001|N|Papel A4 75 g|||||\r\n";
}  // namespace

// Each slot builds its own TestFixture, so no rows carry over between slots; only the clock is
// shared and is reset around every slot.
class TestExportaSimam : public QObject {
  Q_OBJECT

 private slots:
  // Fixing the clock at 2026-03-10 14:00 makes "today" predictable; pregaoWithoutDate relies on it
  // for the opening and judgement dates.
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(14, 0))); }
  // Passes a null QDateTime to setFixed after every slot, so the next slot starts from init's
  // fixed time again.
  void cleanup() { Clock::setFixed(QDateTime()); }

  // A closed pregão prepared and exported with the default check boxes, then again into the
  // same folder with the credentials: every file as the court reads it, never duplicated.
  void preparedAndExported() {
    TestFixture f;
    // Seeds the closed pregão that prepara(f.dm(), 1, 1) reads.
    SimamSeed::pregaoFechado(f);
    // The body's commission in force, kept between preparations.
    SimamSeed::exec(f, QStringLiteral(
        "INSERT INTO AMM_COMISSAO (IDPESSOA, CDCOMISSAO, NRATONOMEACAO, NRANOATO, DTPUBLICACAO, "
        "CDTIPOCOMISSAO, DTINICIOVIGENCIA, DTFINALVIGENCIA) VALUES ('1234', '4', '12/2026', "
        "'2026', '2026-01-05', 4, '2026-01-01', '2026-12-31')"));
    // The key's number keeps the four-digit, zero-padded form with the year ("0012/2005"); the
    // files below write it as "12".
    const ChaveSimam chave = PreparaSimam::prepara(f.dm(), 1, 1);
    // The identity is kept as typed ("1234"), while every exported file pads it to seven digits
    // ("0001234").
    QCOMPARE(chave.idPessoa, QStringLiteral("1234"));
    QCOMPARE(chave.ano, QStringLiteral("2005"));
    QCOMPARE(chave.numero, QStringLiteral("0012/2005"));
    // The body's identity was copied into the pregão.
    QCOMPARE(valor(f, QStringLiteral("SELECT AMM_IDPESSOA FROM PREGAO")).toString(),
             QStringLiteral("1234"));
    // What the user completes in the dialog: an opinion, an agreement.
    SimamSeed::exec(f, QStringLiteral(
        "INSERT INTO AMM_PARECER (IDPESSOA, CDMODALIDADELICITACAO, NRANOLICITACAO, NRLICITACAO, "
        "TPDOCUMENTO, NRDOCUMENTO, NMPESSOA, DTPARECER, TPPARECER) VALUES (1234, 6, '2005', "
        "'0012/2005', 'CPF', '33344455566', 'DR. PARECERISTA', '2005-02-20', 'E')"));
    // The agreement uses the same four-part procurement key as the opinion.
    SimamSeed::exec(f, QStringLiteral(
        "INSERT INTO AMM_CONVENIO (IDPESSOA, CDMODALIDADELICITACAO, NRANOLICITACAO, NRLICITACAO, "
        "CDCONVENIOAUXILIO) VALUES ('1234', 6, '2005', '0012/2005', 987)"));

    // With the opening 2005-03-07 and the number "0012/2005", the default folder is the home
    // folder plus SIMAM/2005/12.
    const QString pasta = ExportaSimam::pastaPadrao(QDate(2005, 3, 7), chave.numero);
    // Comparing absolute paths keeps the check independent of separators and of how the home path
    // was written.
    QCOMPARE(QDir(pasta).absolutePath(), QDir(f.home() + QStringLiteral("SIMAM/2005/12")).absolutePath());
    QStringList andamento;
    // The callback collects each progress text in order, so the first and last messages can be
    // checked.
    ExportaSimam::exporta(f.db(), chave, pasta, OpcoesSimam(),
                          [&](const QString& t) { andamento << t; });
    QCOMPARE(andamento.first(), QStringLiteral("Exportando arquivo de licitações ..."));
    QCOMPARE(andamento.last(), QStringLiteral("Exportado arquivo ammLicitacao.txt !!!"));

    // Numbers use a decimal comma ("1500,5"), and the clause text is written as single-byte
    // Latin-1 (\xe7\xe3), not UTF-8.
    QCOMPARE(le(pasta, QStringLiteral("ammLicitacao.txt")),
             QByteArray("0001234|06|2005|12|||||||2005-03-07|2005-03-08|00|01|00|Compra de "
                        "material / escolar|003|003|001|0|1500,5|Informar clausula de "
                        "prorroga\xe7\xe3o!|1|0001234|H|||30\r\n"));
    QCOMPARE(le(pasta, QStringLiteral("ammMapaPrecosLicitacao.txt")), kMapa);
    QCOMPARE(le(pasta, QStringLiteral("ammVencedorLicitacao.txt")),
             QByteArray("0001234|06|2005|12|CNPJ|12345678000190|0001|0001|001|2005-03-08|2|1|"
                        "Dias\r\n"));
    QCOMPARE(le(pasta, QStringLiteral("ammParticipacaoEmLicitacao.txt")),
             QByteArray("0001234|06|2005|12|CNPJ|12345678000190|FORNECEDOR 1|123-4|PR|INSS1|"
                        "2026-01-02||||\r\n"
                        "0001234|06|2005|12|CNPJ|98765432000110|FORNECEDOR 3||||||||\r\n"
                        "0001234|06|2005|12|CPF|11144477735|FORNECEDOR 2||SC||||||\r\n"));
    QCOMPARE(le(pasta, QStringLiteral("ammComposicaoComissaoLicitacao.txt")),
             QByteArray("0001234|11144477735|ADMINISTRADOR|06|2005|12|4|6|Cargo em Comiss\xe3o|3\r\n"
                        "0001234|22233344405|BRUNO DE APOIO|06|2005|12|4|2|Servidor Efetivo|1\r\n"));
    QCOMPARE(le(pasta, QStringLiteral("ammParecerLicitacao.txt")),
             QByteArray("0001234|06|2005|12|CPF|33344455566|DR. PARECERISTA|2005-02-20|E\r\n"));
    QCOMPARE(le(pasta, QStringLiteral("ammLicitacaoXConvenio.txt")),
             QByteArray("0001234|06|2005|12|987\r\n"));
    // The appointment act "12/2026" is written without its slash, as "122026".
    QCOMPARE(le(pasta, QStringLiteral("ammComissaoLicitacao.txt")),
             QByteArray("0001234|4|122026|2026|2026-01-05|4|2026-01-01|2026-12-31\r\n"));
    // A pregão (modality 6) writes no lot references; credentials only when asked.
    for (const char* vazio :
         {"ammReferenciaPreco.txt", "ammCredenciadoEmLicitacao.txt",
          "ammLicitacaoXFuncionalProgramatica.txt", "ammCertificadoRegularidade2007.txt"})
      QCOMPARE(le(pasta, QString::fromLatin1(vazio)), QByteArray());
    // Twelve files in total, counting the four empty ones.
    QCOMPARE(presentes(pasta).size(), 12);

    // A second export into the same folder, this time with credentials.
    OpcoesSimam comCredenciados;
    comCredenciados.credenciados = true;
    ExportaSimam::exporta(f.db(), chave, pasta, comCredenciados);
    // The price map is byte-identical to the first export, so rewriting a file does not duplicate
    // its rows.
    QCOMPARE(le(pasta, QStringLiteral("ammMapaPrecosLicitacao.txt")), kMapa);
    // Each credential takes the opening date 2005-03-07, followed by its lot and item.
    QCOMPARE(le(pasta, QStringLiteral("ammCredenciadoEmLicitacao.txt")),
             QByteArray("0001234|06|2005|12|CNPJ|12345678000190|FORNECEDOR 1|123-4|PR|INSS1|"
                        "2026-01-02|||||2005-03-07|0001|0001|\r\n"
                        "0001234|06|2005|12|CPF|11144477735|FORNECEDOR 2||SC|||||||2005-03-07|"
                        "0001|0001|\r\n"
                        "0001234|06|2005|12|CNPJ|98765432000110|FORNECEDOR 3|||||||||2005-03-07|"
                        "0002|0001|\r\n"));
    // Still twelve, because the credentials file already existed, empty, from the first export.
    QCOMPARE(presentes(pasta).size(), 12);
  }

  // Each check box leaves out its files, also those an earlier export wrote there.
  void checkBoxesLeaveOutFiles_data() {
    // Name of the one option to clear; it must be a key of the marcas hash in the test.
    QTest::addColumn<QString>("desmarcada");
    // Files expected to disappear when that option is cleared.
    QTest::addColumn<QStringList>("ausentes");
    // Clearing lots and items also drops the map, the winners, the references and the credentials.
    QTest::newRow("lots") << "lotesItens"
                          << QStringList{"ammCredenciadoEmLicitacao.txt", "ammMapaPrecosLicitacao.txt",
                                         "ammReferenciaPreco.txt", "ammVencedorLicitacao.txt"};
    QTest::newRow("maps") << "mapas" << QStringList{"ammMapaPrecosLicitacao.txt"};
    QTest::newRow("winners") << "vencedores" << QStringList{"ammVencedorLicitacao.txt"};
    QTest::newRow("participation") << "participacao"
                                   << QStringList{"ammParticipacaoEmLicitacao.txt"};
    // Clearing opinions also drops the agreements file.
    QTest::newRow("opinions") << "pareceres"
                              << QStringList{"ammLicitacaoXConvenio.txt", "ammParecerLicitacao.txt"};
    QTest::newRow("members") << "composicao"
                             << QStringList{"ammComposicaoComissaoLicitacao.txt"};
    QTest::newRow("agreements") << "convenios" << QStringList{"ammComissaoLicitacao.txt"};
  }
  void checkBoxesLeaveOutFiles() {
    QFETCH(QString, desmarcada);
    QFETCH(QStringList, ausentes);
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    const ChaveSimam chave = PreparaSimam::prepara(f.dm(), 1, 1);
    // The temporary folder and its files are removed when the test ends.
    QTemporaryDir pasta;
    // A full export runs first, so the second one has to remove files it wrote earlier, not just
    // skip them.
    ExportaSimam::exporta(f.db(), chave, pasta.path(), OpcoesSimam());
    const QStringList todos = presentes(pasta.path());
    QCOMPARE(todos.size(), 12);
    OpcoesSimam o;
    // Maps each option name to its flag in o; only the flag named by the row is cleared, and the
    // others keep OpcoesSimam's defaults.
    const QHash<QString, bool*> marcas = {
        {QStringLiteral("lotesItens"), &o.lotesItens},   {QStringLiteral("mapas"), &o.mapas},
        {QStringLiteral("vencedores"), &o.vencedores},   {QStringLiteral("participacao"), &o.participacao},
        {QStringLiteral("pareceres"), &o.pareceres},     {QStringLiteral("composicao"), &o.composicao},
        {QStringLiteral("convenios"), &o.convenios}};
    *marcas.value(desmarcada) = false;
    // Re-exports into the same folder with one option off.
    ExportaSimam::exporta(f.db(), chave, pasta.path(), o);
    QStringList esperados = todos;
    for (const QString& a : ausentes) esperados.removeAll(a);
    // Because both lists are name-sorted and removeAll keeps order, equality means exactly the
    // listed files went away.
    QCOMPARE(presentes(pasta.path()), esperados);
  }

  // Modality 8 writes its lot references, values grouped.
  void lotReferencesOfModality8() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    ChaveSimam chave = PreparaSimam::prepara(f.dm(), 1, 1);
    // Both tables and the key must say modality 8; otherwise the export would not find these rows
    // under the key.
    for (const char* tabela : {"AMM_LICITACAO", "AMM_REFERENCIAPRECO"})
      SimamSeed::exec(f, QStringLiteral("UPDATE %1 SET CDMODALIDADELICITACAO = 8")
                             .arg(QString::fromLatin1(tabela)));
    chave.modalidade = 8;
    QTemporaryDir pasta;
    ExportaSimam::exporta(f.db(), chave, pasta.path(), OpcoesSimam());
    // Values have three decimals with a dot for thousands: 25 becomes "25,000" and 1234.5 becomes
    // "1.234,500".
    QCOMPARE(le(pasta.path(), QStringLiteral("ammReferenciaPreco.txt")),
             QByteArray("0001234|08|2005|12|0001|0001|ITEM 1|25,000\r\n"
                        "0001234|08|2005|12|0002|0001|Papel A4 75 g|1.234,500\r\n"));
  }

  // Field 24 is the editable origin identity; field 1 stays the body's identity.
  void originIdentityIsField24() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    const ChaveSimam chave = PreparaSimam::prepara(f.dm(), 1, 1);
    // Only the origin changes; the body's identity stays "1234".
    SimamSeed::exec(f, QStringLiteral("UPDATE AMM_LICITACAO SET IDORIGEM = '99'"));
    QTemporaryDir pasta;
    ExportaSimam::exporta(f.db(), chave, pasta.path(), OpcoesSimam());
    const QList<QByteArray> campos =
        le(pasta.path(), QStringLiteral("ammLicitacao.txt")).chopped(2).split('|');
    QCOMPARE(campos.size(), 28);
    QCOMPARE(campos.at(0), QByteArray("0001234"));
    // The origin is padded to seven digits like field 1: "99" becomes "0000099".
    QCOMPARE(campos.at(23), QByteArray("0000099"));
  }

  // Without a date the opening is today while the key year is that of an empty date; the
  // credentials take the opening; empty limits become 0 and long names are cut.
  void pregaoWithoutDate() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    // Clears both dates and the maximum value, and gives the number a year part of 1899.
    SimamSeed::exec(f, QStringLiteral("UPDATE PREGAO SET DATAPREGAO = NULL, DATAJULGAMENTO = NULL, "
                                      "VALORMAXIMO = NULL, NUMEROPREGAO = '7/1899'"));
    SimamSeed::exec(f, QStringLiteral("UPDATE EQUIPEAPOIO SET NOMEEQUIPEAPOIO = :N WHERE "
                                      "CODIGOEQUIPEAPOIO = 2"),
                    {{QStringLiteral("N"), QString(100, QLatin1Char('B'))}});
    const ChaveSimam chave = PreparaSimam::prepara(f.dm(), 1, 1);
    QCOMPARE(chave.ano, QStringLiteral("1899"));
    // With no pregão date, the opening takes the fixed clock date.
    QCOMPARE(valor(f, QStringLiteral("SELECT DTABERTURA FROM AMM_LICITACAO")).toDate(),
             QDate(2026, 3, 10));
    QCOMPARE(valor(f, QStringLiteral("SELECT DTJULGAMENTO FROM AMM_LICITACAO")).toDate(),
             QDate(2026, 3, 10));
    // A NULL maximum is stored as 0.
    QCOMPARE(valor(f, QStringLiteral("SELECT VLMAXIMO FROM AMM_LICITACAO")).toDouble(), 0.0);
    QCOMPARE(valor(f, QStringLiteral("SELECT MIN(DTCREDENCIAMENTO) FROM AMM_CREDENCIADO")).toDate(),
             QDate(2026, 3, 10));
    // The 100-character name is stored cut to 80 characters.
    QCOMPARE(valor(f, QStringLiteral("SELECT NMMEMBRO FROM AMM_COMPOSICAOCOMISSAO WHERE "
                                     "NRDOCUMENTOMEMBRO = '22233344405'"))
                 .toString(),
             QString(80, QLatin1Char('B')));
    // The folder follows the opening's year, the number drops that year only.
    const QString pasta = ExportaSimam::pastaPadrao(QDate(2026, 3, 10), chave.numero);
    // Opening 2026 and number "7/1899" give SIMAM/2026/71899.
    QVERIFY(pasta.endsWith(QStringLiteral("SIMAM/2026/71899")));
  }

  // A second preparation asks first: No keeps every completion, Yes rebuilds the procedure's
  // rows and keeps what the user typed in the procurement row.
  void rebuildAsksFirst() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    // A second proposal of supplier 1 for item 1 updates its price-map row.
    SimamSeed::exec(f, QStringLiteral(
        "INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, CODIGOFORNECEDOR, "
        "CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, HORAPROPOSTA, CODIGOREPRESENTANTE, "
        "SITUACAOPROPOSTA) VALUES (1, 1, 1, 1, 9, 1.75, '2026-03-02', '09:00', 0, 2)"));
    // The first preparation asks nothing; the lines after it stand in for edits the user makes in
    // the dialog.
    PreparaSimam::prepara(f.dm(), 1, 1);
    SimamSeed::exec(f, QStringLiteral("UPDATE AMM_LICITACAO SET DTCONVITE = '2005-01-10'"));
    SimamSeed::exec(f, QStringLiteral("UPDATE AMM_MAPAPRECO SET DSFORMAPAGAMENTO = 'EDITADO'"));
    // Answers No to the confirmation that the next prepara asks.
    f.prompt.answerConfirm(false);
    PreparaSimam::prepara(f.dm(), 1, 1);
    // The message uses \r as its line break.
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Já houve uma exportação deste pregão!\rDeseja atualizar?"));
    // After No, all six map rows keep the edit.
    QCOMPARE(valor(f, QStringLiteral("SELECT COUNT(*) FROM AMM_MAPAPRECO WHERE DSFORMAPAGAMENTO "
                                     "= 'EDITADO'")).toInt(),
             6);
    // Answers Yes this time, with the pregão's situation changed to 4 before rebuilding.
    f.prompt.answerConfirm(true);
    SimamSeed::exec(f, QStringLiteral("UPDATE PREGAO SET CODIGOSITUACAOPREGAO = 4"));
    PreparaSimam::prepara(f.dm(), 1, 1);
    // Rebuilding discards the edits to the map rows.
    QCOMPARE(valor(f, QStringLiteral("SELECT COUNT(*) FROM AMM_MAPAPRECO WHERE DSFORMAPAGAMENTO "
                                     "= 'EDITADO'")).toInt(),
             0);
    // Still six rows: the second proposal updates the existing row for supplier 1, lot 1, and adds
    // none.
    QCOMPARE(conta(f, QStringLiteral("AMM_MAPAPRECO")), 6);
    // Either price is accepted, but exactly one row must exist for that supplier and lot.
    QCOMPARE(valor(f, QStringLiteral("SELECT COUNT(*) FROM AMM_MAPAPRECO WHERE NRLOTE = 1 AND "
                                     "NRDOCUMENTO = '12345678000190' AND VLUNITARIO IN (1.75, 2)"))
                 .toInt(),
             1);
    QCOMPARE(conta(f, QStringLiteral("AMM_LICITACAO")), 1);
    // The invitation date typed into the procurement row survives the rebuild.
    QCOMPARE(valor(f, QStringLiteral("SELECT DTCONVITE FROM AMM_LICITACAO")).toDate(),
             QDate(2005, 1, 10));
    QCOMPARE(valor(f, QStringLiteral("SELECT STLICITACAO FROM AMM_LICITACAO")).toString(),
             QStringLiteral("A"));
  }

  // Refusals that write nothing: a body without identity; a pregão identity that is not a
  // whole number, even after the rebuild was confirmed.
  void refusalsWriteNothing() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    // An identity made only of spaces is refused as if it were absent.
    SimamSeed::exec(f, QStringLiteral("UPDATE ORGAO SET AMM_IDPESSOA = '  '"));
    try {
      PreparaSimam::prepara(f.dm(), 1, 1);
      QFAIL("no identity was accepted");
    } catch (const Refusal& r) {
      QCOMPARE(r.message(), QStringLiteral("É necessário informar a IDENTIFICAÇÃO da ENTIDADE no "
                                           "cadastro de orgão!"));
    }
    QCOMPARE(conta(f, QStringLiteral("AMM_LICITACAO")), 0);
    // The pregão is not given the identity either, so the refusal leaves the database as it found
    // it.
    QVERIFY(valor(f, QStringLiteral("SELECT AMM_IDPESSOA FROM PREGAO")).isNull());

    // A non-numeric identity, together with procurement and reference rows already completed,
    // shows that a refused rebuild keeps them.
    SimamSeed::exec(f, QStringLiteral("UPDATE ORGAO SET AMM_IDPESSOA = '12A'"));
    SimamSeed::exec(f, QStringLiteral("UPDATE PREGAO SET AMM_IDPESSOA = '12A'"));
    SimamSeed::exec(f, QStringLiteral(
        "INSERT INTO AMM_LICITACAO (IDPESSOA, CDMODALIDADELICITACAO, NRANOLICITACAO, "
        "NRLICITACAO, DTABERTURA, CDCLASSIFICACAOOBJETO, DSOBJETO, NRCONVIDADOS, NRPARTICIPANTES, "
        "NRPARTICIPANTESHABILITADOS, VLMINIMO, VLMAXIMO, DSCLAUSULAPROR, CDNATUREZAPROCEDIMENTO, "
        "IDORIGEM, STLICITACAO) VALUES ('12A', 6, '2005', '0012/2005', '2005-03-07', 1, 'X', 0, "
        "0, 0, 0, 0, 'X', 1, '12', 'T')"));
    SimamSeed::exec(f, QStringLiteral(
        "INSERT INTO AMM_REFERENCIAPRECO (IDPESSOA, CDMODALIDADELICITACAO, NRANOLICITACAO, "
        "NRLICITACAO, NRLOTE, NRITEM, DSITEM, VLITEM) VALUES ('12A', 6, '2005', '0012/2005', 1, "
        "1, 'COMPLETADO', 1)"));
    // Confirming the rebuild in advance places the refusal after the question.
    f.prompt.answerConfirm(true);
    try {
      PreparaSimam::prepara(f.dm(), 1, 1);
      QFAIL("a non-numeric identity was accepted");
    } catch (const Refusal& r) {
      QVERIFY2(r.message().startsWith(QStringLiteral("'12A' não é um valor inteiro válido.")),
               qPrintable(r.message()));
    }
    // The completed reference row is untouched, and no map rows were created.
    QCOMPARE(valor(f, QStringLiteral("SELECT DSITEM FROM AMM_REFERENCIAPRECO")).toString(),
             QStringLiteral("COMPLETADO"));
    QCOMPARE(conta(f, QStringLiteral("AMM_MAPAPRECO")), 0);
  }

  // The export refuses an empty destination and writes nothing anywhere.
  void emptyDestinationRefused() {
    TestFixture f;
    SimamSeed::pregaoFechado(f);
    const ChaveSimam chave = PreparaSimam::prepara(f.dm(), 1, 1);
    // The current folder is saved and moved to a temporary folder, so any write to a relative or
    // empty path would show up there.
    const QString antes = QDir::currentPath();
    QTemporaryDir trabalho;
    QDir::setCurrent(trabalho.path());
    try {
      ExportaSimam::exporta(f.db(), chave, QString(), OpcoesSimam());
      QFAIL("an empty destination was accepted");
    } catch (const Refusal& r) {
      QVERIFY(r.message().startsWith(QStringLiteral("Não foi possível criar o diretório de destino:\r")));
    }
    // Restores the working folder before checking that nothing was written into the temporary one.
    QDir::setCurrent(antes);
    QVERIFY(presentes(trabalho.path()).isEmpty());
  }
};

// QTEST_MAIN creates the application object and runs every private slot, with init and cleanup
// around each.
QTEST_MAIN(TestExportaSimam)
#include "tst_exportasimam.moc"
