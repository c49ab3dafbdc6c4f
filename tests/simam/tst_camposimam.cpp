// The field encodings and the record writers of the audit court's files, against lines
// written out by hand.
#include <QTest>

#include "simam/CampoSimam.h"
#include "simam/RegistrosSimam.h"

using namespace CampoSimam;

// Each encoding case is evaluated while its data row is built, so a failing case shows its own row
// name. The record tests build rows with LinhaSimam::de and check both the field count and the
// exact bytes that registro produces.
class TestCampoSimam : public QObject {
  Q_OBJECT

 private slots:
  void encodings_data() {
    QTest::addColumn<QString>("obtido");
    QTest::addColumn<QString>("esperado");
    // pad
    QTest::newRow("pad short") << pad(12, 4) << "0012";
    // Too long a value is cut, not refused, keeping its leftmost characters: nine digits at width
    // 7 lose "89".
    QTest::newRow("pad cut to its first n") << pad(QStringLiteral("123456789"), 7) << "1234567";
    // A null value and an empty text both become a run of zeros of the full width.
    QTest::newRow("pad empty") << pad(QVariant(), 3) << "000";
    QTest::newRow("pad empty text") << pad(QString(), 2) << "00";
    // A whole double is written without decimals before padding, so 6.0 gives "06".
    QTest::newRow("pad whole double") << pad(6.0, 2) << "06";
    // digits and the procurement number
    QTest::newRow("digits") << digitos(QStringLiteral("12.345.678/0001-90")) << "12345678000190";
    // The trailing "/year" is removed only when it matches the given year, and leading zeros go:
    // "0012/2005" for 2005 gives "12", while for 2006 only the slash goes, giving "122005";
    // "012/05" does not match 2005, so it becomes "1205".
    QTest::newRow("number with year") << numeroLicitacao(QStringLiteral("0012/2005"), 2005) << "12";
    QTest::newRow("number short year") << numeroLicitacao(QStringLiteral("012/05"), 2005) << "1205";
    QTest::newRow("number other year") << numeroLicitacao(QStringLiteral("0012/2005"), 2006)
                                       << "122005";
    // A number with no slash is kept whole even when it equals the year.
    QTest::newRow("number is the year") << numeroLicitacao(QStringLiteral("2005"), 2005) << "2005";
    QTest::newRow("number of an undated") << numeroLicitacao(QStringLiteral("7/1899"), 1899) << "7";
    // dates
    QTest::newRow("date") << data(QDate(2005, 3, 7)) << "2005-03-07";
    // A null date is empty unless the second argument is true, which writes 1899-12-30 instead.
    QTest::newRow("date empty") << data(QVariant()) << "";
    QTest::newRow("date empty always") << data(QVariant(), true) << "1899-12-30";
    // general numbers
    QTest::newRow("general whole") << geral(1500.0, 2) << "1500";
    QTest::newRow("general decimals") << geral(1234.5, 2) << "1234,5";
    QTest::newRow("general small") << geral(0.25, 3) << "0,25";
    QTest::newRow("general negative") << geral(-3.75, 2) << "-3,75";
    QTest::newRow("general zero") << geral(0.0, 2) << "0";
    QTest::newRow("general empty") << geral(QVariant(), 3) << "0";
    QTest::newRow("general 13 digits") << geral(1234567890123.0, 2) << "1234567890123";
    // At most 13 significant digits are kept, which hides the binary error of 0.1 + 0.2 and cuts
    // 12.3456789012345678 to 12,34567890123.
    QTest::newRow("general rounded to 13") << geral(0.1 + 0.2, 2) << "0,3";
    QTest::newRow("general 13 significant") << geral(12.3456789012345678, 2) << "12,34567890123";
    // A 14-digit whole number switches to exponent form with a 13-digit mantissa; in these rows
    // the second argument only shows as the exponent's minimum digit count, so E13 keeps two
    // digits.
    QTest::newRow("general 14 digits") << geral(12345678901234.0, 2) << "1,234567890123E13";
    QTest::newRow("general smallest fixed") << geral(0.00001, 2) << "0,00001";
    // Below 0.00001 the value goes to exponent form: 0.000001234 with 3 gives E-006, and 0.000005
    // with 2 gives E-06.
    QTest::newRow("general tiny") << geral(0.000001234, 3) << "1,234E-006";
    QTest::newRow("general tiny 2") << geral(0.000005, 2) << "5E-06";
    // grouped numbers
    QTest::newRow("grouped") << agrupado(1234.5) << "1.234,500";
    QTest::newRow("grouped millions") << agrupado(1234567.891) << "1.234.567,891";
    QTest::newRow("grouped small") << agrupado(12.0) << "12,000";
    QTest::newRow("grouped zero") << agrupado(QVariant()) << "0,000";
    QTest::newRow("grouped rounds") << agrupado(0.0005) << "0,001";
    QTest::newRow("grouped negative") << agrupado(-1000.0) << "-1.000,000";
    // texts
    QTest::newRow("text breaks") << texto(QStringLiteral("A\r\nB\rC\nD")) << "A B C D";
    QTest::newRow("text bar") << texto(QStringLiteral("A|B")) << "A/B";
    QTest::newRow("text kept") << texto(QStringLiteral(" Ação  ; \"x\" ")) << " Ação  ; \"x\" ";
    QTest::newRow("text empty") << texto(QVariant()) << "";
  }
  void encodings() {
    QFETCH(QString, obtido);
    QFETCH(QString, esperado);
    QCOMPARE(obtido, esperado);
  }

  // Windows-1252, CR LF after the record, "|" between fields and none around them.
  void recordBytes() {
    // Fields are joined by bars and encoded as Windows-1252: ç becomes E7, € becomes 80, and the
    // typographic dash and quotes take single bytes. An empty field leaves two adjacent bars.
    QCOMPARE(registro({QStringLiteral("Ação"), QString(), QStringLiteral("€ – “x”")}),
             QByteArray("A\xe7\xe3o||\x80 \x96 \x93x\x94\r\n"));
    // The second argument true adds one bar after the last field, before CR LF.
    QCOMPARE(registro({QStringLiteral("a"), QStringLiteral("b")}, true), QByteArray("a|b|\r\n"));
    // A character outside Windows-1252 becomes one "?", and so does the emoji even though it takes
    // two UTF-16 units.
    QCOMPARE(cp1252(QStringLiteral("Ω😀")), QByteArray("??"));
  }

  // The rows of one file share their column index, which keeps each call's answer by its place;
  // rows that ask for other columns, or in another order, must still read their own values.
  void rowsSharingTheirIndex() {
    auto indice = std::make_shared<IndiceSimam>();
    indice->insere(QStringLiteral("A"), 0);
    indice->insere(QStringLiteral("B"), 1);
    indice->insere(QStringLiteral("C"), 2);
    // Every row points to the same index and holds its values by position: A is 0, B is 1, C is 2.
    auto linha = [&] { return LinhaSimam(indice, {QStringLiteral("a"), QStringLiteral("b"), 3}); };
    const LinhaSimam um = linha();
    QCOMPARE(um[QStringLiteral("A")].toString(), QStringLiteral("a"));
    QCOMPARE(um[QStringLiteral("B")].toString(), QStringLiteral("b"));
    const LinhaSimam dois = linha();
    // The second row asks for B before A, the reverse of the first row's order.
    QCOMPARE(dois[QStringLiteral("B")].toString(), QStringLiteral("b"));
    QCOMPARE(dois[QStringLiteral("A")].toString(), QStringLiteral("a"));
    // The key is built at run time from other strings, so a lookup must match it by content.
    QCOMPARE(dois[QString(QStringLiteral("C")).toLower().toUpper()].toInt(), 3);
    // A name absent from the index reads as a null value, not as an error.
    QVERIFY(dois[QStringLiteral("D")].isNull());
    const LinhaSimam tres = linha();
    QCOMPARE(tres[QString::fromLatin1("A")].toString(), QStringLiteral("a"));
    QCOMPARE(tres[QStringLiteral("C")].toInt(), 3);
    QCOMPARE(tres[QStringLiteral("C")].toInt(), 3);
    QVERIFY(tres[QStringLiteral("D")].isNull());
  }

  void procurement() {
    // The row is built from name and value pairs holding the columns of a procurement record.
    const LinhaSimam r = LinhaSimam::de({
        {QStringLiteral("IDPESSOA"), QStringLiteral("1234")},
        {QStringLiteral("CDMODALIDADELICITACAO"), 6},
        {QStringLiteral("NRANOLICITACAO"), QStringLiteral("2005")},
        {QStringLiteral("NRLICITACAO"), QStringLiteral("0012/2005")},
        {QStringLiteral("DTCONVITE"), QVariant()},
        {QStringLiteral("DTPUBLICACAOEDITAL_DO"), QDate(2005, 2, 1)},
        {QStringLiteral("DTPUBLICACAOEDITAL"), QDate(2005, 2, 2)},
        {QStringLiteral("DSVEICULOPUBLICACAO"), QStringLiteral("Diário|Oficial")},
        {QStringLiteral("DTPUBLICACAOEDITAL2"), QVariant()},
        {QStringLiteral("DSVEICULOPUBLICACAO2"), QVariant()},
        {QStringLiteral("DTABERTURA"), QDate(2005, 3, 7)},
        {QStringLiteral("DTJULGAMENTO"), QVariant()},
        {QStringLiteral("CDTIPOAVALIACAO"), 1},
        {QStringLiteral("CDCLASSIFICACAOOBJETO"), 1},
        {QStringLiteral("CDREGIMEEXECUCAO"), QVariant()},
        {QStringLiteral("DSOBJETO"), QStringLiteral("Compra de\r\nmaterial")},
        {QStringLiteral("NRCONVIDADOS"), 3},
        {QStringLiteral("NRPARTICIPANTES"), 3},
        {QStringLiteral("NRPARTICIPANTESHABILITADOS"), 2},
        {QStringLiteral("VLMINIMO"), 0.0},
        {QStringLiteral("VLMAXIMO"), 15000.5},
        {QStringLiteral("DSCLAUSULAPROR"), QStringLiteral("Informar clausula de prorrogação!")},
        {QStringLiteral("CDNATUREZAPROCEDIMENTO"), 1},
        {QStringLiteral("IDORIGEM"), QStringLiteral("55")},
        {QStringLiteral("STLICITACAO"), QStringLiteral("H")},
        {QStringLiteral("DTCANCELAMENTO"), QVariant()},
        {QStringLiteral("DSMOTIVOCANCELA"), QVariant()},
        {QStringLiteral("CDBEMSERVICO"), QStringLiteral("30")},
    });
    // Traced: IDPESSOA 1234 is padded to 0001234, and the number 0012/2005 for 2005 gives 12. The
    // null DTCONVITE stays empty while the null DTJULGAMENTO becomes 1899-12-30, the null
    // CDREGIMEEXECUCAO gives 00, VLMINIMO 0.0 gives 0, and IDORIGEM 55 gives 0000055.
    const QStringList f = RegistrosSimam::licitacao(r, 2005);
    QCOMPARE(f.size(), 28);
    QCOMPARE(registro(f),
             QByteArray("0001234|06|2005|12||2005-02-01|2005-02-02|Di\xe1rio/Oficial|||2005-03-07|"
                        "1899-12-30|01|01|00|Compra de material|003|003|002|0|15000,5|"
                        "Informar clausula de prorroga\xe7\xe3o!|1|0000055|H|||30\r\n"));
  }

  void supplierRecords() {
    const LinhaSimam r = LinhaSimam::de({
        {QStringLiteral("IDPESSOA"), QStringLiteral("1234567")},
        {QStringLiteral("CDMODALIDADELICITACAO"), 6},
        {QStringLiteral("NRANOLICITACAO"), QStringLiteral("2005")},
        {QStringLiteral("NRLICITACAO"), QStringLiteral("012/05")},
        {QStringLiteral("TPDOCUMENTO"), QStringLiteral("CNPJ")},
        {QStringLiteral("NRDOCUMENTO"), QStringLiteral("12345678000190")},
        {QStringLiteral("NMPESSOA"), QStringLiteral("Alfa | Cia\nLtda")},
        {QStringLiteral("NRINSCRICAOESTADUAL"), QStringLiteral("123-4")},
        {QStringLiteral("SGUFINSCRICAOESTADUAL"), QStringLiteral("PR")},
        {QStringLiteral("NRCERTIFREGULARINSS"), QStringLiteral("INSS1")},
        {QStringLiteral("DTCERTIFREGULARINSS"), QDate(2005, 1, 2)},
        {QStringLiteral("DTVALCERTIFREGULARINSS"), QVariant()},
        {QStringLiteral("NRCERTIFREGULARFGTS"), QVariant()},
        {QStringLiteral("DTEMISCERTIFREGULARFGTS"), QVariant()},
        {QStringLiteral("DTVALCERTIFREGULARFGTS"), QDate(2005, 12, 31)},
        {QStringLiteral("DTCREDENCIAMENTO"), QDate(2005, 3, 7)},
        {QStringLiteral("NRLOTE"), 3},
        {QStringLiteral("NRITEM"), 1},
    });
    // IDPESSOA already has seven digits and is kept; 012/05 for 2005 gives 1205; the name's bar
    // and line break become "/" and a space.
    const QStringList p = RegistrosSimam::participacao(r, 2005);
    QCOMPARE(p.size(), 15);
    QCOMPARE(registro(p), QByteArray("1234567|06|2005|1205|CNPJ|12345678000190|Alfa / Cia Ltda|"
                                     "123-4|PR|INSS1|2005-01-02||||2005-12-31\r\n"));
    // credenciado repeats the participation fields and adds the credential date plus the lot and
    // item padded to four digits; registro then adds a final bar.
    const QStringList c = RegistrosSimam::credenciado(r, 2005);
    QCOMPARE(c.size(), 18);
    QCOMPARE(registro(c, true),
             QByteArray("1234567|06|2005|1205|CNPJ|12345678000190|Alfa / Cia Ltda|123-4|PR|INSS1|"
                        "2005-01-02||||2005-12-31|2005-03-07|0003|0001|\r\n"));
  }

  void priceMap() {
    // Builds the same proposal either quoted (S) or not (N); only the quoted one has a unit value
    // and a quantity.
    auto linha = [](const QString& cotacao) {
      return LinhaSimam::de({
          {QStringLiteral("IDPESSOA"), QStringLiteral("77")},
          {QStringLiteral("CDMODALIDADELICITACAO"), 6},
          {QStringLiteral("NRANOLICITACAO"), QStringLiteral("2026")},
          {QStringLiteral("NRLICITACAO"), QStringLiteral("0001/2026")},
          {QStringLiteral("TPDOCUMENTO"), QStringLiteral("CPF")},
          {QStringLiteral("NRDOCUMENTO"), QStringLiteral("11144477735")},
          {QStringLiteral("NRLOTE"), 12},
          {QStringLiteral("NRITEM"), 1},
          {QStringLiteral("FLCOTACAO"), cotacao},
          {QStringLiteral("DSPRODUTOSERVICO"), QStringLiteral("Caneta azul")},
          {QStringLiteral("VLUNITARIO"), cotacao == QStringLiteral("S") ? QVariant(1.5) : QVariant()},
          {QStringLiteral("NRQUANTIDADE"), cotacao == QStringLiteral("S") ? 1000.0 : 0.0},
          {QStringLiteral("DSFORMAPAGAMENTO"), QStringLiteral("A VISTA")},
          {QStringLiteral("DTVALIDADEPROPOSTA"), QDate(2026, 4, 1)},
          {QStringLiteral("DTPRAZOENTREGAEXECUCAO"), QVariant()},
      });
    };
    // Quoted: 1.5 gives 1,5, 1000.0 gives 1000, the lot 12 gives 0012, and the null delivery date
    // becomes 1899-12-30.
    const QStringList s = RegistrosSimam::mapaPreco(linha(QStringLiteral("S")), 2026);
    QCOMPARE(s.size(), 15);
    QCOMPARE(registro(s), QByteArray("0000077|06|2026|1|CPF|11144477735|0012|0001|S|Caneta azul|"
                                     "1,5|1000|A VISTA|2026-04-01|1899-12-30\r\n"));
    // Not quoted: the last five fields are written empty, the form of payment and the validity
    // date included, although the row has them.
    const QStringList n = RegistrosSimam::mapaPreco(linha(QStringLiteral("N")), 2026);
    QCOMPARE(n.size(), 15);
    QCOMPARE(registro(n), QByteArray("0000077|06|2026|1|CPF|11144477735|0012|0001|N|Caneta azul|"
                                     "||||\r\n"));
  }

  void otherRecords() {
    const LinhaSimam r = LinhaSimam::de({
        {QStringLiteral("IDPESSOA"), QStringLiteral("77")},
        {QStringLiteral("CDMODALIDADELICITACAO"), 6},
        {QStringLiteral("NRANOLICITACAO"), QStringLiteral("2026")},
        {QStringLiteral("NRLICITACAO"), QStringLiteral("0003/2026")},
        {QStringLiteral("TPDOCUMENTO"), QStringLiteral("CNPJ")},
        {QStringLiteral("NRDOCUMENTO"), QStringLiteral("00000000000191")},
        {QStringLiteral("NRLOTE"), 2},
        {QStringLiteral("NRITEM"), 1},
        {QStringLiteral("NRCLASSIFICACAO"), 1},
        {QStringLiteral("DTHOMOLOGACAO"), QDate(2026, 3, 10)},
        {QStringLiteral("VLLICITACAO"), 2345.678},
        {QStringLiteral("NRPRAZOEXECUCAO"), 15},
        {QStringLiteral("DSUNIDADEMEDIDA"), QStringLiteral("Dias")},
        {QStringLiteral("NMPESSOA"), QStringLiteral("Dr. Parecerista")},
        {QStringLiteral("DTPARECER"), QDate(2026, 2, 20)},
        {QStringLiteral("TPPARECER"), QStringLiteral("E")},
        {QStringLiteral("NRDOCUMENTOMEMBRO"), QStringLiteral("111.444.777-35")},
        {QStringLiteral("NMMEMBRO"), QStringLiteral("Ana Pregoeira")},
        {QStringLiteral("CDCOMISSAO"), QStringLiteral("4")},
        {QStringLiteral("TPATRIBUICAO"), 6},
        {QStringLiteral("DSCARGO"), QStringLiteral("Cargo em Comissão")},
        {QStringLiteral("CDNATUREZACARGO"), 3},
        {QStringLiteral("CDCONVENIOAUXILIO"), 987},
        {QStringLiteral("DSITEM"), QStringLiteral("Papel A4\r\n75 g")},
        {QStringLiteral("VLITEM"), 1234567.5},
        {QStringLiteral("NRATONOMEACAO"), QStringLiteral("12/2026")},
        {QStringLiteral("NRANOATO"), QStringLiteral("2026")},
        {QStringLiteral("DTPUBLICACAO"), QDate(2026, 1, 5)},
        {QStringLiteral("CDTIPOCOMISSAO"), 4},
        {QStringLiteral("DTINICIOVIGENCIA"), QDate(2026, 1, 1)},
        {QStringLiteral("DTFINALVIGENCIA"), QDate(2026, 12, 31)},
    });
    // Each case pairs a record writer's fields with the count and bytes it must produce.
    struct Caso {
      QStringList campos;
      int quantos;
      QByteArray esperado;
    };
    // Traced: 0003/2026 gives 3, the classification 1 is padded to 001, and the member's formatted
    // CPF is reduced to digits. The item text's CR LF becomes a space and its value is grouped as
    // 1.234.567,500. The commission's act number 12/2026 keeps every digit as 122026 instead of
    // dropping the year.
    const QList<Caso> casos = {
        {RegistrosSimam::vencedor(r, 2026), 13,
         "0000077|06|2026|3|CNPJ|00000000000191|0002|0001|001|2026-03-10|2345,678|15|Dias\r\n"},
        {RegistrosSimam::parecer(r, 2026), 9,
         "0000077|06|2026|3|CNPJ|00000000000191|Dr. Parecerista|2026-02-20|E\r\n"},
        {RegistrosSimam::composicaoComissao(r, 2026), 10,
         "0000077|11144477735|Ana Pregoeira|06|2026|3|4|6|Cargo em Comiss\xe3o|3\r\n"},
        {RegistrosSimam::convenio(r, 2026), 5, "0000077|06|2026|3|987\r\n"},
        {RegistrosSimam::referenciaPreco(r, 2026), 8,
         "0000077|06|2026|3|0002|0001|Papel A4 75 g|1.234.567,500\r\n"},
        {RegistrosSimam::comissao(r, 2026), 8,
         "0000077|4|122026|2026|2026-01-05|4|2026-01-01|2026-12-31\r\n"},
    };
    for (const Caso& c : casos) {
      QCOMPARE(c.campos.size(), c.quantos);
      QCOMPARE(registro(c.campos), c.esperado);
    }
  }
};

// No widgets are used, so the test runs under QCoreApplication.
QTEST_GUILESS_MAIN(TestCampoSimam)
#include "tst_camposimam.moc"
