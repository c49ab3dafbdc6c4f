/*
 * Tests how the program's INI settings are read and written. Before each test, init points
 * ProgramDir at a temporary directory and removes both INI files, so every test starts with no
 * files. configura() writes a [CONFIGURA] section from the given lines and loads it. The
 * data-driven tests trace how Settings::readConfigura treats flags, unreadable or out-of-range
 * numbers and the console keyword. The rest check that IniFile saves keep hand-edited bytes and
 * owner-only permissions, and that ConfiguraEdit and Settings build connection strings, split and
 * join server addresses, and pick a local IPv4 address.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QTest>

#include "core/Refusal.h"
#include "core/db/ConfiguraEdit.h"
#include "core/db/IniFile.h"
#include "core/db/ProgramDir.h"
#include "core/db/PropostaIni.h"
#include "core/db/Settings.h"

namespace {
// Returns an empty array when the file cannot be opened, so the comparison against it then fails.
QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// If the open fails, QVERIFY records the failure and returns from this helper, not from the
// calling test.
void writeAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(data);
}

// True only when group and others hold no right at all and the owner can both read and write. The
// owner's execute bit is not checked.
bool ownerOnly(const QString& path) {
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
  const QFileDevice::Permissions p = QFileInfo(path).permissions();
  return (p & others) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}
}  // namespace

// Settings files: defaults, the exact-S rule, numbers, hand edits surviving a save, the
// connection string and the display pattern.
class TestSettings : public QObject {
  Q_OBJECT

  QTemporaryDir m_home;

  // Rewrites the whole file each call, with a CRLF after the section header. Callers separate
  // their own lines with CRLF as well.
  IniFile configura(const QString& lines) {
    writeAll(ProgramDir::iniPath(), "[CONFIGURA]\r\n" + lines.toUtf8());
    IniFile ini(ProgramDir::iniPath());
    ini.load();
    return ini;
  }

 private slots:
  // init runs before every test slot, so each test reads from an empty program directory.
  void init() {
    ProgramDir::set(m_home.path());
    QDir home(m_home.path());
    home.remove(QStringLiteral("VESTRA.INI"));
    home.remove(QStringLiteral("PROPOSTA.INI"));
  }

  void missingIniGivesEveryDefault() {
    IniFile ini(ProgramDir::iniPath());
    // load returns false for a missing file, yet readConfigura still fills every field with its
    // default.
    QVERIFY(!ini.load());
    const Configura c = Settings::readConfigura(ini);
    QVERIFY(c.VALIDACNPJCPF && c.PRAZOEXECUCAO && c.LC12306 && c.SUPLENTE);
    QCOMPARE(c.EQUIPEAPOIO, 0);
    QCOMPARE(c.ORGAO, 1);
    QCOMPARE(c.DECIMAIS, 6);
    QCOMPARE(c.DECIMAIS_QTD, 6);
    QCOMPARE(c.LIMITEPROPOSTA, 10.0);
    QCOMPARE(c.INTERVALORODADA, 5000);
    QCOMPARE(c.PERCENTUALLANCEMINIMO, 0);
    QCOMPARE(c.PERCENTUALLANCEMAXIMO, 0);
    QCOMPARE(c.PERCENTUALLIMITEMEEPP, 5);

    const ConnectionSettings conn = Settings::readConnection(ini);
    QVERIFY(conn.SERVER.isEmpty());
    QVERIFY(conn.Database.isEmpty());
    QVERIFY(conn.Port.isEmpty());
    QCOMPARE(conn.User_Name, QStringLiteral("SYSDBA"));
    QCOMPARE(conn.Password, Settings::defaultDatabasePassword());
    // With no file, Base defaults to DADOS/VESTRA.FDB under the directory set in init.
    QCOMPARE(conn.Base, m_home.path() + QStringLiteral("/DADOS/VESTRA.FDB"));

    // The configuration screen shows the same values the start-up uses.
    QCOMPARE(ConfiguraEdit::load().config.PERCENTUALLIMITEMEEPP, 5);
  }

  // Only the exact value S means yes, and an absent key keeps the default yes. Blanks right after
  // the equals sign are dropped, so "= S" still reads as S. A trailing blank is kept, so "S " is
  // not S.
  void flagIsYesOnlyForExactlyS_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("expected");
    QTest::newRow("S") << "VALIDACNPJCPF=S" << true;
    QTest::newRow("absent key keeps the default") << "OUTRA=N" << true;
    QTest::newRow("lower case s") << "VALIDACNPJCPF=s" << false;
    QTest::newRow("S and a blank") << "VALIDACNPJCPF=S " << false;
    QTest::newRow("blank after the equals sign") << "VALIDACNPJCPF= S" << true;
    QTest::newRow("SIM") << "VALIDACNPJCPF=SIM" << false;
    QTest::newRow("N") << "VALIDACNPJCPF=N" << false;
    QTest::newRow("empty") << "VALIDACNPJCPF=" << false;
  }
  void flagIsYesOnlyForExactlyS() {
    QFETCH(QString, line);
    QFETCH(bool, expected);
    QCOMPARE(Settings::readConfigura(configura(line)).VALIDACNPJCPF, expected);
  }

  void badNumbersTakeTheDefault_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("decimais");
    QTest::addColumn<double>("limite");
    QTest::addColumn<int>("intervalo");
    // INTERVALORODADA is written in seconds and held in milliseconds: 7 becomes 7000, and the
    // default 5000 is 5 seconds.
    QTest::newRow("valid") << "DECIMAIS=3\r\nLIMITEPROPOSTA=12.5\r\nINTERVALORODADA=7" << 3 << 12.5
                           << 7000;
    QTest::newRow("blanks around numbers")
        << "DECIMAIS= 2 \r\nINTERVALORODADA= 9" << 2 << 10.0 << 9000;
    // A decimal comma is read like a point: "2,5" gives 2.5 while the other keys keep their
    // defaults.
    QTest::newRow("decimal comma") << "LIMITEPROPOSTA=2,5" << 6 << 2.5 << 5000;
    QTest::newRow("text") << "DECIMAIS=seis\r\nLIMITEPROPOSTA=dez\r\nINTERVALORODADA=x" << 6 << 10.0
                          << 5000;
    QTest::newRow("empty values") << "DECIMAIS=\r\nLIMITEPROPOSTA=\r\nINTERVALORODADA=" << 6 << 10.0
                                  << 5000;
    // A fraction where an integer is expected is unreadable, so DECIMAIS stays at 6 rather than
    // becoming 2.
    QTest::newRow("fraction for an integer") << "DECIMAIS=2.5" << 6 << 10.0 << 5000;
    // Numbers outside the screen's ranges are held to them.
    QTest::newRow("interval too large for milliseconds")
        << "INTERVALORODADA=99999999" << 6 << 10.0 << Settings::kIntervaloRodadaMax * 1000;
    QTest::newRow("negative interval") << "INTERVALORODADA=-3" << 6 << 10.0 << 0;
    // Readable numbers are clamped: 0 rises to the minimum of 2 and two billion falls to the
    // maximum of 9. A number too long to parse as an integer is unreadable and keeps the default
    // 6.
    QTest::newRow("hand-edited 0 decimals") << "DECIMAIS=0" << 2 << 10.0 << 5000;
    QTest::newRow("two billion decimals") << "DECIMAIS=2000000000" << 9 << 10.0 << 5000;
    QTest::newRow("beyond an integer") << "DECIMAIS=99999999999999999999" << 6 << 10.0 << 5000;
    // The limit is held to 0..99. "nan" below counts as unreadable and keeps 10.
    QTest::newRow("limit above 99") << "LIMITEPROPOSTA=1e300" << 6 << 99.0 << 5000;
    QTest::newRow("negative limit") << "LIMITEPROPOSTA=-4" << 6 << 0.0 << 5000;
    QTest::newRow("limit not a number") << "LIMITEPROPOSTA=nan" << 6 << 10.0 << 5000;
    // Blanks and a tab around the equals sign are dropped for numbers too.
    QTest::newRow("blanks around the equals sign")
        << "DECIMAIS = 4\r\nLIMITEPROPOSTA =\t7" << 4 << 7.0 << 5000;
  }
  void badNumbersTakeTheDefault() {
    QFETCH(QString, lines);
    QFETCH(int, decimais);
    QFETCH(double, limite);
    QFETCH(int, intervalo);
    const Configura c = Settings::readConfigura(configura(lines));
    QCOMPARE(c.DECIMAIS, decimais);
    QCOMPARE(c.LIMITEPROPOSTA, limite);
    QCOMPARE(c.INTERVALORODADA, intervalo);
  }

  // Every other number of the section is held to its screen's range as well.
  void everyNumberWithinItsRange() {
    // Each value lands on its range's bound. 2147483648, one past the largest 32-bit int, still
    // ends at kPercentualMax, whereas the overlong DECIMAIS above fell back to its default.
    const Configura c = Settings::readConfigura(
        configura("DECIMAIS_QTD=1000000\r\nPERCENTUALLANCEMINIMO=-1\r\n"
                  "PERCENTUALLANCEMAXIMO=500\r\nPERCENTUALLIMITEMEEPP=2147483648\r\n"));
    QCOMPARE(c.DECIMAIS_QTD, ConfiguraEdit::kDecimaisMax);
    QCOMPARE(c.PERCENTUALLANCEMINIMO, ConfiguraEdit::kPercentualMin);
    QCOMPARE(c.PERCENTUALLANCEMAXIMO, ConfiguraEdit::kPercentualMax);
    QCOMPARE(c.PERCENTUALLIMITEMEEPP, ConfiguraEdit::kPercentualMax);
  }

  // The console's keyword: an empty or blank value keeps the standard one.
  void keywordNeverEmpty_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("keyword");
    // The standard keyword comes from a default-built Configura, so these rows follow any change
    // to it.
    const QString standard = Configura().PALAVRACHAVE;
    QTest::newRow("absent") << "" << standard;
    QTest::newRow("empty") << "PALAVRACHAVE=" << standard;
    QTest::newRow("blanks") << "PALAVRACHAVE=   \t" << standard;
    // Blanks around the equals sign go, but the value's own trailing blank stays.
    QTest::newRow("own keyword") << "PALAVRACHAVE = Abre Te "
                                 << "Abre Te ";
  }
  void keywordNeverEmpty() {
    QFETCH(QString, lines);
    QFETCH(QString, keyword);
    QCOMPARE(Settings::readConfigura(configura(lines)).PALAVRACHAVE, keyword);
  }

  // "User_Name = SYSDBA" is the user SYSDBA; the rest of a value is kept as written.
  void blanksAroundEqualsAreDropped() {
    writeAll(ProgramDir::iniPath(),
             "[FB_VESTRAConnection]\r\nUser_Name = SYSDBA\r\nPassword =\t a b \r\n"
             "Database=  /srv/x.fdb\r\n");
    IniFile ini(ProgramDir::iniPath());
    QVERIFY(ini.load());
    const ConnectionSettings c = Settings::readConnection(ini);
    QCOMPARE(c.User_Name, QStringLiteral("SYSDBA"));
    QCOMPARE(c.Password, QStringLiteral("a b "));
    QCOMPARE(c.Database, QStringLiteral("/srv/x.fdb"));
  }

  // Only the changed line differs after a save, whatever the file's encoding and endings.
  void handEditsSurviveASave_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The body holds a comment, a hash line, a line with no equals sign, a path with a comma and
    // backslashes, and a password with blanks. The file spells keys as "Base" and "decimais" while
    // lookups use BASE and DECIMAIS, so keys match regardless of case. The expected result shows
    // that setValue rewrites only the value, keeping the file's key spelling and the blanks around
    // the equals sign.
    const QByteArray body =
        "; feito a mao\r\n"
        "[FB_VESTRAConnection]\r\n"
        "Base = C:\\Program Files\\VESTRA\\DADOS\\BASE, 2010.FDB \r\n"
        "Password=  a,b\\c  \r\n"
        "\r\n"
        "[CONFIGURA]\r\n"
        "decimais = 4\r\n"
        "# comentario\r\n"
        "linha sem igual\r\n";
    const QByteArray changed = QByteArray(body).replace("decimais = 4", "decimais = 3");
    QTest::newRow("utf-8, CRLF") << body << changed;
    QTest::newRow("LF only") << QByteArray(body).replace("\r\n", "\n")
                             << QByteArray(changed).replace("\r\n", "\n");
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + body << "\xEF\xBB\xBF" + changed;
    QTest::newRow("latin-1 accents")
        << QByteArray(body).replace("feito a mao", "Licita\xE7\xF5\x65s")
        << QByteArray(changed).replace("feito a mao", "Licita\xE7\xF5\x65s");
  }
  void handEditsSurviveASave() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    writeAll(ProgramDir::iniPath(), before);
    IniFile ini(ProgramDir::iniPath());
    QVERIFY(ini.load());
    QCOMPARE(ini.value(Settings::kConnection, QStringLiteral("BASE")),
             QStringLiteral("C:\\Program Files\\VESTRA\\DADOS\\BASE, 2010.FDB "));
    // Reads "decimais = 4" as 4, which confirms that blanks and key case are both tolerated on
    // read.
    QCOMPARE(Settings::readConfigura(ini).DECIMAIS, 4);
    ini.setValue(Settings::kConfigura, QStringLiteral("DECIMAIS"), QStringLiteral("3"));
    QCOMPARE(ini.value(Settings::kConnection, QStringLiteral("Password")),
             QStringLiteral("a,b\\c  "));
    // Setting Password to the value it already holds must leave its line unchanged, trailing
    // blanks included.
    ini.setValue(Settings::kConnection, QStringLiteral("Password"), QStringLiteral("a,b\\c  "));
    ini.save();
    // Raw bytes are compared, so line endings, the byte-order mark and the Latin-1 bytes must all
    // come back as they were.
    QCOMPARE(readAll(ProgramDir::iniPath()), after);
  }

  // The configuration's own save writes every key it edits and leaves the rest of both files
  // as the user left them.
  void configurationSaveKeepsHandEditedValues() {
    // Besides the keys the screen edits, the file holds a comment, a Base with a comma and a
    // non-ASCII letter, a password padded with blanks and an Extra key the screen does not know.
    const QByteArray program =
        "[CONFIGURA]\r\n"
        "EQUIPEAPOIO=7\r\n"
        "; obs\r\n"
        "[FB_VESTRAConnection]\r\n"
        "SERVER=\r\n"
        "Base=D:\\Dados, Pregão\\X.FDB\r\n"
        "Password= com brancos \r\n"
        "User_Name=SYSDBA\r\n"
        "Port=\r\n"
        "Extra=C:\\a,b\r\n";
    const QByteArray proposta =
        "[PROPOSTA]\r\n"
        "ARQUIVO=E:\\Modelos\\Proposta 2024, v2.xls\r\n"
        "NOMEORGAO = B2\r\n"
        "CNPJFORNECEDOR=H9\r\n";
    writeAll(ProgramDir::iniPath(), program);
    writeAll(PropostaIni::defaultPath(), proposta);

    ConfiguraEdit edit = ConfiguraEdit::load();
    QCOMPARE(edit.connection.Base, QStringLiteral("D:\\Dados, Pregão\\X.FDB"));
    QCOMPARE(edit.proposta.cell(PropostaIni::kProposta, QStringLiteral("NOMEORGAO")),
             QStringLiteral("B2"));
    Configura live;
    edit.save(live);

    const QList<QByteArray> programLines = readAll(ProgramDir::iniPath()).split('\n');
    // Splitting on LF leaves the CR on each line, so each original line must come back byte for
    // byte.
    for (const QByteArray& line : program.split('\n')) QVERIFY2(programLines.contains(line), line);
    // The save also writes Base under the key Database, and it writes DECIMAIS with its default 6
    // even though the file had none.
    QVERIFY(programLines.contains("Database=D:\\Dados, Pregão\\X.FDB\r"));
    QVERIFY(programLines.contains("DECIMAIS=6\r"));
    const QList<QByteArray> propostaLines = readAll(PropostaIni::defaultPath()).split('\n');
    for (const QByteArray& line : proposta.split('\n'))
      QVERIFY2(propostaLines.contains(line), line);
    // EMAIL=C16 and VALORPROPOSTATOTAL=G28 were absent from the file; the save adds them from the
    // default cells.
    QVERIFY2(propostaLines.contains("EMAIL=C16\r"),
             readAll(PropostaIni::defaultPath()).constData());
    QVERIFY(propostaLines.contains("VALORPROPOSTATOTAL=G28\r"));
    QVERIFY(ownerOnly(ProgramDir::iniPath()));
    QVERIFY(ownerOnly(PropostaIni::defaultPath()));
  }

  void savedFilesAreOwnerOnly() {
    writeAll(ProgramDir::iniPath(), "[CONFIGURA]\r\nDECIMAIS=2\r\n");
    // Group and others are given read rights first, so the check below shows that a save removes
    // them from an existing file, not only from new ones.
    QFile::setPermissions(ProgramDir::iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadGroup |
                                                     QFileDevice::ReadOther);
    IniFile existing(ProgramDir::iniPath());
    existing.load();
    existing.save();
    QVERIFY(ownerOnly(ProgramDir::iniPath()));

    // A file that did not exist before gets the same owner-only rights on its first save.
    IniFile fresh(m_home.path() + QStringLiteral("/NOVO.INI"));
    fresh.setValue(Settings::kConnection, QStringLiteral("Password"), QStringLiteral("x"));
    fresh.save();
    QVERIFY(ownerOnly(fresh.path()));
  }

  void unwritableFileIsRefusedWithItsPath() {
    // The parent directories do not exist, so save cannot write the file. The refusal must begin
    // with the fixed message and include this path.
    IniFile ini(m_home.path() + QStringLiteral("/nao/existe/VESTRA.INI"));
    ini.setValue(Settings::kConfigura, QStringLiteral("DECIMAIS"), QStringLiteral("2"));
    try {
      ini.save();
      QFAIL("save did not refuse");
    } catch (const Refusal& e) {
      QVERIFY(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
      QVERIFY(e.message().contains(QStringLiteral("/nao/existe/VESTRA.INI")));
    }
  }

  void connectionString_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("expected");
    const QString base = QStringLiteral("C:\\DADOS\\X.FDB");
    QTest::newRow("address and port") << "192.168.0.10"
                                      << "3050"
                                      << "192.168.0.10/3050:" + base;
    // With a port the form is "address/port:path", and without one it is "address:path".
    QTest::newRow("address only") << "192.168.0.10"
                                  << ""
                                  << "192.168.0.10:" + base;
    // An empty server and port give the bare path, which names a local file.
    QTest::newRow("local file") << ""
                                << "" << base;
    // A port without a server still yields "/3050:" before the path.
    QTest::newRow("only a port") << ""
                                 << "3050"
                                 << "/3050:" + base;
    // A port of blanks counts as no port.
    QTest::newRow("blank port") << "10.0.0.1"
                                << "  "
                                << "10.0.0.1:" + base;
    // A server with fewer than four parts is padded to four boxes joined by points, so "192"
    // becomes "192..." and "192.168" becomes "192.168..".
    QTest::newRow("one box filled") << "192"
                                    << ""
                                    << "192...:" + base;
    QTest::newRow("two parts") << "192.168"
                               << ""
                               << "192.168..:" + base;
  }
  void connectionString() {
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(QString, expected);
    ConfiguraEdit edit;
    edit.connection.SERVER = server;
    edit.connection.Port = port;
    edit.connection.Base = QStringLiteral("C:\\DADOS\\X.FDB");
    QCOMPARE(edit.conexao(), expected);
  }

  void trimmedBoxesAreJoined() {
    QCOMPARE(Settings::joinAddress(QStringLiteral(" 192"), QStringLiteral("168 "),
                                   QStringLiteral("0"), QStringLiteral(" 10 ")),
             QStringLiteral("192.168.0.10"));
    // Boxes that are all blank join to an empty string, not to "...".
    QCOMPARE(Settings::joinAddress(QStringLiteral(" "), QString(), QString(), QString()),
             QString());
  }

  void serverSplitsIntoBoxes_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("four parts") << "192.168.0.10" << QStringList{"192", "168", "0", "10"};
    QTest::newRow("empty") << "" << QStringList{"", "", "", ""};
    QTest::newRow("no point") << "10" << QStringList{"10", "", "", ""};
    QTest::newRow("one point") << "192.168" << QStringList{"192", "168", "", ""};
    QTest::newRow("two points") << "192.168.0" << QStringList{"192", "168", "0", ""};
    // Only the first three points split the text, so the remainder "1.5" fills the fourth box.
    QTest::newRow("more than three points") << "10.0.0.1.5" << QStringList{"10", "0", "0", "1.5"};
  }
  void serverSplitsIntoBoxes() {
    QFETCH(QString, server);
    QFETCH(QStringList, boxes);
    QCOMPARE(Settings::splitAddress(server), boxes);
  }

  void displayFormat_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("pattern");
    // With zero decimals the pattern still ends in a point.
    QTest::newRow("0") << 0 << "#,##0.";
    QTest::newRow("2") << 2 << "#,##0.00";
    QTest::newRow("6") << 6 << "#,##0.000000";
  }
  void displayFormat() {
    QFETCH(int, decimals);
    QFETCH(QString, pattern);
    QCOMPARE(Settings::displayFormat(decimals), pattern);
  }

  void propostaDefaults() {
    PropostaIni ini;
    ini.load();
    // The default template is docs/Proposta.xlsx under the program directory.
    QCOMPARE(ini.arquivo(), m_home.path() + QStringLiteral("/docs/Proposta.xlsx"));
    QCOMPARE(ini.cell(PropostaIni::kProposta, QStringLiteral("OBJETO")), QStringLiteral("C7"));
    QCOMPARE(ini.cell(PropostaIni::kItens, QStringLiteral("CODIGOITEM")), QStringLiteral("A28"));
    QCOMPARE(ini.cell(PropostaIni::kFornecedor, QStringLiteral("EMAIL")), QStringLiteral("C16"));
    // EMAIL and CIDADE both default to C16.
    QCOMPARE(ini.cell(PropostaIni::kFornecedor, QStringLiteral("CIDADE")), QStringLiteral("C16"));
    QCOMPARE(ini.cell(PropostaIni::kRepresentante, QStringLiteral("CELULAR")),
             QStringLiteral("D25"));
    QCOMPARE(ini.cell(PropostaIni::kProposta, QStringLiteral("CNPJCPF"), QStringLiteral("B9")),
             QStringLiteral("B9"));
    // These are the counts of default keys in each section when no file exists.
    QCOMPARE(ini.cells(PropostaIni::kProposta).size(), 8);
    QCOMPARE(ini.cells(PropostaIni::kItens).size(), 7);
    QCOMPARE(ini.cells(PropostaIni::kFornecedor).size(), 18);
    QCOMPARE(ini.cells(PropostaIni::kRepresentante).size(), 5);
  }

  void propostaListsShowFileValuesAndExtraKeys() {
    // The section and keys are written in lower case and still match kProposta, ARQUIVO and
    // OBJETO.
    writeAll(PropostaIni::defaultPath(),
             "[proposta]\r\narquivo=/x/M.xls\r\nobjeto=C8\r\nRAZAOSOCIAL=H1\r\n");
    PropostaIni ini;
    ini.load();
    QCOMPARE(ini.arquivo(), QStringLiteral("/x/M.xls"));
    const PropostaIni::Cells cells = ini.cells(PropostaIni::kProposta);
    QCOMPARE(cells.size(), 9);
    // OBJETO keeps its default position, 7, but takes the file's value. The unknown key
    // RAZAOSOCIAL is appended as the ninth entry.
    QCOMPARE(cells[7], qMakePair(QStringLiteral("OBJETO"), QStringLiteral("C8")));
    QCOMPARE(cells[8], qMakePair(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("H1")));
  }

  void localAddressChoice_data() {
    QTest::addColumn<QStringList>("resolved");
    QTest::addColumn<QStringList>("interfaces");
    QTest::addColumn<QString>("expected");
    // Among the resolved addresses, the last IPv4 one wins and the IPv6 one is skipped. The
    // interface list is not used here.
    QTest::newRow("last of several") << QStringList{"10.0.0.5", "fe80::1", "192.168.1.20"}
                                     << QStringList{"172.16.0.1"} << "192.168.1.20";
    QTest::newRow("loopback name falls back to an interface")
        << QStringList{"127.0.1.1"} << QStringList{"127.0.0.1", "::1", "172.16.0.9", "10.1.1.1"}
        << "172.16.0.9";
    // With only loopback on offer, the result is an empty string.
    QTest::newRow("nothing") << QStringList{} << QStringList{"127.0.0.1"} << "";
  }
  void localAddressChoice() {
    QFETCH(QStringList, resolved);
    QFETCH(QStringList, interfaces);
    QFETCH(QString, expected);
    const auto addresses = [](const QStringList& texts) {
      QList<QHostAddress> out;
      for (const QString& t : texts) out << QHostAddress(t);
      return out;
    };
    QCOMPARE(ConfiguraEdit::pickIPv4(addresses(resolved), addresses(interfaces)), expected);
  }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
