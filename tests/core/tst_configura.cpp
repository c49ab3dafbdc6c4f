/*
 * Drives the configuration dialog through its named controls, against a fixture's database and
 * program INI. The tests check what the dialog loads from both INI files, how its spin boxes
 * clamp, how the connection string is built from the address, port and path boxes, and what
 * "&Salvar", "Fechar", "Testar" and the template button write or show. Helpers find controls by
 * object name and end the run when one is missing. Files are read back through IniFile with
 * "<ausente>" marking an absent key, and every message is checked through the fixture's scripted
 * prompt.
 */
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "TestFixture.h"
#include "app/TdlgConfigura.h"
#include "core/db/IniFile.h"
#include "core/db/ProgramDir.h"
#include "core/db/PropostaIni.h"

namespace {
const QString kSucesso = QStringLiteral("As informações foram salvas com sucesso!");
// The server's error text follows the final "\r".
const QString kFalhaConexao = QStringLiteral(
    "Não foi possivel estabelecer uma conexão com os parâmetros informados!\rO servidor "
    "apresentou o(s) seguinte(s) erro(s):\r");

template <typename T>
T* child(QWidget& dialog, const QString& name) {
  T* w = dialog.findChild<T*>(name);
  // qFatal rather than a test macro, since the helper must return a pointer.
  if (!w) qFatal("no control %s", qPrintable(name));
  return w;
}

QString text(QWidget& d, const QString& name) { return child<QLineEdit>(d, name)->text(); }

void setText(QWidget& d, const QString& name, const QString& value) {
  child<QLineEdit>(d, name)->setText(value);
}

void click(QWidget& d, const QString& name) {
  QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton);
}

QString iniValue(const QString& path, const QString& section, const QString& key) {
  IniFile ini(path);
  ini.load();
  // "<ausente>" lets a comparison tell an absent key from an empty value.
  return ini.value(section, key, QStringLiteral("<ausente>"));
}

QString cellOf(QWidget& d, const QString& grid, const QString& key) {
  auto* g = child<QTableWidget>(d, grid);
  for (int row = 0; row < g->rowCount(); ++row)
    if (g->item(row, 0)->text() == key) return g->item(row, 1)->text();
  return QStringLiteral("<ausente>");
}
}  // namespace

// The configuration screen driven through its controls.
class TestConfigura : public QObject {
  Q_OBJECT

 private slots:
  void opensWithTheFilesValues() {
    TestFixture f;
    // Values outside the screen's ranges and a lower-case "s", written as if edited by hand.
    f.writeIni(
        QStringLiteral("DECIMAIS=0\nDECIMAIS_QTD=12\nLIMITEPROPOSTA=7,5\n"
                       "INTERVALORODADA=8\nPRAZOEXECUCAO=N\nLC12306=s\n"
                       "PERCENTUALLANCEMAXIMO=150"));
    IniFile ini(ProgramDir::iniPath());
    ini.load();
    // A two-part server leaves the third and fourth address boxes empty.
    ini.setValue(Settings::kConnection, QStringLiteral("SERVER"), QStringLiteral("192.168"));
    ini.setValue(Settings::kConnection, QStringLiteral("Port"), QStringLiteral("3050"));
    ini.save();
    QFile proposta(PropostaIni::defaultPath());
    QVERIFY(proposta.open(QIODevice::WriteOnly));
    // Only the keys written here replace the template's defaults; the rest, such as OBJETO at C7,
    // still show their default cells.
    proposta.write("[ITENS]\r\nQUANTIDADE=D30\r\n[REPRESENTANTE]\r\nFAX=F26\r\n");
    proposta.close();

    TdlgConfigura d(f.dm());
    QCOMPARE(d.windowTitle(), QStringLiteral("Configure o  VESTRA"));
    QCOMPARE(child<QLabel>(d, QStringLiteral("lblTitulo"))->text(),
             QStringLiteral("Configurações"));
    QCOMPARE(d.property("helpContext").toInt(), 3);

    // Hand-edited values beyond the screen's limits come in clamped.
    QCOMPARE(child<QSpinBox>(d, QStringLiteral("spnDecimais"))->value(), 2);
    // The sample value shown with 2 decimals.
    QCOMPARE(child<QLabel>(d, QStringLiteral("lblExemploValor"))->text(),
             QStringLiteral("125.976,85"));
    QCOMPARE(child<QSpinBox>(d, QStringLiteral("spnDecimaisQtd"))->value(), 9);
    QCOMPARE(child<QLabel>(d, QStringLiteral("lblExemploQuantidade"))->text(),
             QStringLiteral("874.587,457894468"));
    // The comma in "7,5" is read as a decimal point.
    QCOMPARE(child<QDoubleSpinBox>(d, QStringLiteral("spnLimiteProposta"))->value(), 7.5);
    QCOMPARE(child<QSpinBox>(d, QStringLiteral("spnIntervaloRodada"))->value(), 8);
    QCOMPARE(child<QSpinBox>(d, QStringLiteral("spnLanceMaximo"))->value(), 99);
    QCOMPARE(child<QSpinBox>(d, QStringLiteral("spnLimiteMEEPP"))->value(), 5);  // default
    QVERIFY(child<QCheckBox>(d, QStringLiteral("chkValidaCNPJCPF"))->isChecked());
    QVERIFY(!child<QCheckBox>(d, QStringLiteral("chkPrazoExecucao"))->isChecked());
    // The lower-case "s" leaves this box unchecked.
    QVERIFY(!child<QCheckBox>(d, QStringLiteral("chkLC12306"))->isChecked());
    QVERIFY(child<QCheckBox>(d, QStringLiteral("chkSuplente"))->isChecked());

    QCOMPARE(text(d, QStringLiteral("edtIP1")), QStringLiteral("192"));
    QCOMPARE(text(d, QStringLiteral("edtIP2")), QStringLiteral("168"));
    QCOMPARE(text(d, QStringLiteral("edtIP3")), QString());
    QCOMPARE(text(d, QStringLiteral("edtIP4")), QString());
    QCOMPARE(text(d, QStringLiteral("edtBase")), f.databasePath());
    QCOMPARE(text(d, QStringLiteral("edtUsuario")), QStringLiteral("SYSDBA"));
    QCOMPARE(child<QLineEdit>(d, QStringLiteral("edtSenha"))->echoMode(), QLineEdit::Password);
    // The string is the four boxes joined by dots, "/" and the port, ":" and the path; the empty
    // boxes leave "192.168.." before the port.
    QCOMPARE(text(d, QStringLiteral("edtConexao")), "192.168../3050:" + f.databasePath());
    QVERIFY(child<QLineEdit>(d, QStringLiteral("edtConexao"))->isReadOnly());

    // home ends with a slash, so the default template sits directly under it.
    QCOMPARE(text(d, QStringLiteral("edtModelo")), f.home() + QStringLiteral("docs/Proposta.xlsx"));
    QCOMPARE(cellOf(d, QStringLiteral("vleItens"), QStringLiteral("QUANTIDADE")),
             QStringLiteral("D30"));
    QCOMPARE(cellOf(d, QStringLiteral("vleProposta"), QStringLiteral("OBJETO")),
             QStringLiteral("C7"));
    // The template path is not a grid row; it shows in edtModelo and is saved under ARQUIVO.
    QCOMPARE(cellOf(d, QStringLiteral("vleProposta"), QStringLiteral("ARQUIVO")),
             QStringLiteral("<ausente>"));
    QCOMPARE(cellOf(d, QStringLiteral("vleFornecedor"), QStringLiteral("EMAIL")),
             QStringLiteral("C16"));
    QCOMPARE(cellOf(d, QStringLiteral("vleRepresentante"), QStringLiteral("FAX")),
             QStringLiteral("F26"));
    QCOMPARE(child<QTableWidget>(d, QStringLiteral("vleRepresentante"))->rowCount(), 6);
  }

  void categoriesSwitchPanelAndHeading() {
    TestFixture f;
    TdlgConfigura d(f.dm());
    auto* list = child<QListWidget>(d, QStringLiteral("lstCategorias"));
    auto* stack = child<QStackedWidget>(d, QStringLiteral("stkCategorias"));
    auto* heading = child<QLabel>(d, QStringLiteral("lblCategoria"));
    const QStringList names = {"Ambiente", "Validação", "Base de Dados", "Proposta XLS"};
    const QStringList panels = {"pnlAmbiente", "pnlValidacao", "pnlBaseDados", "pnlPropostaXLS"};
    QCOMPARE(list->count(), 4);
    QCOMPARE(heading->text(), names[0]);
    // Walking down from the last row makes every step a real change, including the return to row
    // 0, which is already current when the dialog opens.
    for (int i = 3; i >= 0; --i) {
      list->setCurrentRow(i);
      QCOMPARE(list->item(i)->text(), names[i]);
      QCOMPARE(heading->text(), names[i]);
      QCOMPARE(stack->currentWidget()->objectName(), panels[i]);
    }
  }

  void spinsAreHeldToTheirLimits_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("kept");
    QTest::newRow("decimals below 2") << "spnDecimais" << 1 << 2;
    QTest::newRow("decimals above 9") << "spnDecimais" << 12 << 9;
    QTest::newRow("quantity decimals below 2") << "spnDecimaisQtd" << 0 << 2;
    QTest::newRow("proposal limit above 99") << "spnLimiteProposta" << 150 << 99;
    // Negative values are kept at 0.
    QTest::newRow("proposal limit below 0") << "spnLimiteProposta" << -3 << 0;
    QTest::newRow("minimum bid below 0") << "spnLanceMinimo" << -1 << 0;
    QTest::newRow("maximum bid above 99") << "spnLanceMaximo" << 100 << 99;
    QTest::newRow("ME/EPP limit above 99") << "spnLimiteMEEPP" << 500 << 99;
    QTest::newRow("within limits") << "spnLimiteMEEPP" << 42 << 42;
  }
  void spinsAreHeldToTheirLimits() {
    QFETCH(QString, spin);
    QFETCH(int, typed);
    QFETCH(int, kept);
    TestFixture f;
    TdlgConfigura d(f.dm());
    auto* box = child<QAbstractSpinBox>(d, spin);
    // Only spnLimiteProposta is a QDoubleSpinBox, so the cast picks how the value is set and
    // compared.
    if (auto* s = qobject_cast<QSpinBox*>(box)) {
      s->setValue(typed);
      QCOMPARE(s->value(), kept);
    } else {
      auto* ds = qobject_cast<QDoubleSpinBox*>(box);
      ds->setValue(typed);
      QCOMPARE(ds->value(), double(kept));
    }
  }

  void examplesFollowTheDecimals() {
    TestFixture f;
    TdlgConfigura d(f.dm());
    child<QSpinBox>(d, QStringLiteral("spnDecimais"))->setValue(4);
    // With 4 decimals the same sample gains two places.
    QCOMPARE(child<QLabel>(d, QStringLiteral("lblExemploValor"))->text(),
             QStringLiteral("125.976,8535"));
    child<QSpinBox>(d, QStringLiteral("spnDecimaisQtd"))->setValue(3);
    // With 3 decimals the quantity sample is rounded: 874587,457894468 shows as 874.587,458.
    QCOMPARE(child<QLabel>(d, QStringLiteral("lblExemploQuantidade"))->text(),
             QStringLiteral("874.587,458"));
    QCOMPARE(child<QSpinBox>(d, QStringLiteral("spnLanceMinimo"))->toolTip(),
             QStringLiteral("Se o melhor lance somado ao percentual mínimo for inferior ao lance "
                            "atual \r\nfara com que o lance seja ignorado."));
    QCOMPARE(child<QSpinBox>(d, QStringLiteral("spnLimiteMEEPP"))->toolTip(),
             QStringLiteral("Limite para propostas de empresas ME e EPP"));
  }

  // Typing into the address boxes: digits only; a point or Enter moves on.
  void addressBoxesTakeDigitsAndMoveOn() {
    TestFixture f;
    TdlgConfigura d(f.dm());
    // Row 2 opens the "Base de Dados" panel, so the address boxes are visible and can take focus.
    child<QListWidget>(d, QStringLiteral("lstCategorias"))->setCurrentRow(2);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* ip1 = child<QLineEdit>(d, QStringLiteral("edtIP1"));
    ip1->setFocus();
    // Only the digits of "1a9-2" are kept.
    QTest::keyClicks(ip1, QStringLiteral("1a9-2"));
    QCOMPARE(ip1->text(), QStringLiteral("192"));
    // The point moves focus to the next box and is not typed.
    QTest::keyClick(ip1, Qt::Key_Period);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(d, QStringLiteral("edtIP2")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("168."));
    auto* ip3 = child<QLineEdit>(d, QStringLiteral("edtIP3"));
    QCOMPARE(QApplication::focusWidget(), ip3);
    QTest::keyClicks(ip3, QStringLiteral("0"));
    // Return moves on just as the point does.
    QTest::keyClick(ip3, Qt::Key_Return);
    auto* ip4 = child<QLineEdit>(d, QStringLiteral("edtIP4"));
    QCOMPARE(QApplication::focusWidget(), ip4);
    QTest::keyClicks(ip4, QStringLiteral("10x"));
    QTest::keyClick(ip4, Qt::Key_Backspace);
    QTest::keyClick(ip4, Qt::Key_Enter);
    // "10x" keeps "10", Backspace leaves "1", and Enter on the last box neither moves focus away
    // nor closes the dialog.
    QCOMPARE(ip4->text(), QStringLiteral("1"));
    QVERIFY(d.isVisible());  // Enter never closes the screen

    auto* porta = child<QLineEdit>(d, QStringLiteral("edtPorta"));
    porta->setFocus();
    // The port box drops the comma and the letter.
    QTest::keyClicks(porta, QStringLiteral("30,5a0"));
    QCOMPARE(porta->text(), QStringLiteral("3050"));
    QCOMPARE(text(d, QStringLiteral("edtConexao")),
             "192.168.0.1/3050:" + text(d, QStringLiteral("edtBase")));
  }

  void connectionIsRecomposedOnEveryChange() {
    TestFixture f;
    TdlgConfigura d(f.dm());
    // With only a path, the connection string is the path alone.
    setText(d, QStringLiteral("edtBase"), QStringLiteral("C:\\DADOS\\X.FDB"));
    QCOMPARE(text(d, QStringLiteral("edtConexao")), QStringLiteral("C:\\DADOS\\X.FDB"));
    setText(d, QStringLiteral("edtPorta"), QStringLiteral("3050"));
    // A port without any address gives "/3050:" before the path.
    QCOMPARE(text(d, QStringLiteral("edtConexao")), QStringLiteral("/3050:C:\\DADOS\\X.FDB"));
    const QStringList octets = {"192", "168", "0", "10"};
    for (int i = 0; i < 4; ++i) setText(d, QStringLiteral("edtIP%1").arg(i + 1), octets[i]);
    QCOMPARE(text(d, QStringLiteral("edtConexao")),
             QStringLiteral("192.168.0.10/3050:C:\\DADOS\\X.FDB"));
    setText(d, QStringLiteral("edtPorta"), QString());
    // Clearing the port drops both "/" and the port, leaving the address, ":" and the path.
    QCOMPARE(text(d, QStringLiteral("edtConexao")),
             QStringLiteral("192.168.0.10:C:\\DADOS\\X.FDB"));
    for (int i = 0; i < 4; ++i) setText(d, QStringLiteral("edtIP%1").arg(i + 1), QString());
    // With all four boxes empty again, the address and its ":" go as well.
    QCOMPARE(text(d, QStringLiteral("edtConexao")), QStringLiteral("C:\\DADOS\\X.FDB"));
  }

  void salvarWritesBothFilesAndRefreshesTheLiveValues() {
    TestFixture f;
    // Live values set before the dialog opens, to show which ones a save changes and which it
    // leaves alone.
    f.dm().config.INTERVALORODADA = 5000;
    f.dm().config.PRAZOEXECUCAO = true;
    f.dm().config.EQUIPEAPOIO = 4;
    TdlgConfigura d(f.dm());
    child<QSpinBox>(d, QStringLiteral("spnDecimais"))->setValue(3);
    child<QSpinBox>(d, QStringLiteral("spnDecimaisQtd"))->setValue(4);
    child<QDoubleSpinBox>(d, QStringLiteral("spnLimiteProposta"))->setValue(12.5);
    child<QSpinBox>(d, QStringLiteral("spnIntervaloRodada"))->setValue(9);
    child<QSpinBox>(d, QStringLiteral("spnLanceMinimo"))->setValue(1);
    child<QSpinBox>(d, QStringLiteral("spnLanceMaximo"))->setValue(20);
    child<QSpinBox>(d, QStringLiteral("spnLimiteMEEPP"))->setValue(5);
    child<QCheckBox>(d, QStringLiteral("chkValidaCNPJCPF"))->setChecked(false);
    child<QCheckBox>(d, QStringLiteral("chkPrazoExecucao"))->setChecked(false);
    child<QCheckBox>(d, QStringLiteral("chkSuplente"))->setChecked(false);
    setText(d, QStringLiteral("edtIP1"), QStringLiteral(" 10"));
    setText(d, QStringLiteral("edtIP2"), QStringLiteral("0"));
    setText(d, QStringLiteral("edtIP3"), QStringLiteral("0"));
    setText(d, QStringLiteral("edtIP4"), QStringLiteral("7"));
    setText(d, QStringLiteral("edtPorta"), QStringLiteral("3051"));
    setText(d, QStringLiteral("edtBase"), QStringLiteral("/srv/vestra/VESTRA.FDB"));
    setText(d, QStringLiteral("edtUsuario"), QStringLiteral("VESTRA"));
    setText(d, QStringLiteral("edtSenha"), QStringLiteral("s3gr3d0"));
    setText(d, QStringLiteral("edtModelo"), QStringLiteral("/modelos/Proposta.xls"));
    // Row 12 of the supplier grid is EMAIL, read back below as C17.
    child<QTableWidget>(d, QStringLiteral("vleFornecedor"))
        ->item(12, 1)
        ->setText(QStringLiteral("C17"));

    click(d, QStringLiteral("btnSalvar"));
    QCOMPARE(f.prompt.texts(), QStringList{kSucesso});

    const QString ini = ProgramDir::iniPath();
    const QString c = Settings::kConfigura;
    const QString n = Settings::kConnection;
    // LIMITEPROPOSTA is stored with a point, and Database is the composed connection string.
    const QList<QPair<QString, QString>> expected = {
        {c, "VALIDACNPJCPF=N"},
        {c, "PRAZOEXECUCAO=N"},
        {c, "LC12306=S"},
        {c, "SUPLENTE=N"},
        {c, "DECIMAIS=3"},
        {c, "DECIMAIS_QTD=4"},
        {c, "LIMITEPROPOSTA=12.5"},
        {c, "INTERVALORODADA=9"},
        {c, "PERCENTUALLANCEMINIMO=1"},
        {c, "PERCENTUALLANCEMAXIMO=20"},
        {c, "PERCENTUALLIMITEMEEPP=5"},
        {n, "SERVER=10.0.0.7"},
        {n, "Database=10.0.0.7/3051:/srv/vestra/VESTRA.FDB"},
        {n, "Port=3051"},
        {n, "User_Name=VESTRA"},
        {n, "Password=s3gr3d0"},
        {n, "Base=/srv/vestra/VESTRA.FDB"}};
    for (const auto& [section, line] : expected) {
      const QString key = line.section(QLatin1Char('='), 0, 0);
      // Comparing "key=value" lines makes a failure name its key.
      QCOMPARE(key + QLatin1Char('=') + iniValue(ini, section, key), line);
    }
    QCOMPARE(iniValue(PropostaIni::defaultPath(), PropostaIni::kProposta, "ARQUIVO"),
             QStringLiteral("/modelos/Proposta.xls"));
    QCOMPARE(iniValue(PropostaIni::defaultPath(), PropostaIni::kFornecedor, "EMAIL"),
             QStringLiteral("C17"));
    // An untouched key is still written with its default, F28.
    QCOMPARE(iniValue(PropostaIni::defaultPath(), PropostaIni::kItens, "VALORPROPOSTA"),
             QStringLiteral("F28"));

    const Configura& live = f.dm().config;
    QCOMPARE(live.DECIMAIS, 3);
    QCOMPARE(live.DECIMAIS_QTD, 4);
    QCOMPARE(live.LIMITEPROPOSTA, 12.5);
    // The live interval is the screen's value times 1000: 9 becomes 9000.
    QCOMPARE(live.INTERVALORODADA, 9000);
    QCOMPARE(live.PERCENTUALLANCEMINIMO, 1);
    QCOMPARE(live.PERCENTUALLANCEMAXIMO, 20);
    QCOMPARE(live.PERCENTUALLIMITEMEEPP, 5);
    QVERIFY(!live.VALIDACNPJCPF);
    QVERIFY(!live.SUPLENTE);
    QVERIFY(live.PRAZOEXECUCAO);  // only after a restart
    QCOMPARE(live.EQUIPEAPOIO, 4);
    QVERIFY(f.db().isOpen());  // the connection settings wait for the next start
    QCOMPARE(f.db().connectionString(), f.databasePath());
  }

  // The screen shows the values the program runs with, defaults included, so "&Salvar"
  // without touching a field writes them back unchanged; a typed value is what is stored.
  void salvarStoresWhatIsInEffectOrTyped_data() {
    QTest::addColumn<QString>("configura");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("stored");
    // The values the screen shows when the INI sets none of them.
    const QStringList defaults = {"PERCENTUALLIMITEMEEPP=5",
                                  "LIMITEPROPOSTA=10",
                                  "INTERVALORODADA=5",
                                  "DECIMAIS=6",
                                  "DECIMAIS_QTD=6",
                                  "VALIDACNPJCPF=S",
                                  "PRAZOEXECUCAO=S",
                                  "LC12306=S",
                                  "SUPLENTE=S",
                                  "PERCENTUALLANCEMINIMO=0"};
    // An empty configura means no INI file exists at all.
    QTest::newRow("no INI") << QString() << QString() << defaults;
    // The file exists, but only with a key the screen does not show.
    QTest::newRow("keys absent") << QStringLiteral("EQUIPEAPOIO=1") << QString() << defaults;
    // Values that are not numbers fall back to the defaults.
    QTest::newRow("not a number") << QStringLiteral("PERCENTUALLIMITEMEEPP=x\nLIMITEPROPOSTA=dez")
                                  << QString()
                                  << QStringList{"PERCENTUALLIMITEMEEPP=5", "LIMITEPROPOSTA=10"};
    // A comma value from the file is stored with a point: "7,5" becomes "7.5".
    QTest::newRow("set by hand")
        << QStringLiteral("PERCENTUALLIMITEMEEPP=8\nLIMITEPROPOSTA=7,5\nSUPLENTE=N") << QString()
        << QStringList{"PERCENTUALLIMITEMEEPP=8", "LIMITEPROPOSTA=7.5", "SUPLENTE=N"};
    QTest::newRow("typed") << QString() << QStringLiteral("12")
                           << QStringList{"PERCENTUALLIMITEMEEPP=12", "LIMITEPROPOSTA=10"};
  }

  void salvarStoresWhatIsInEffectOrTyped() {
    QFETCH(QString, configura);
    QFETCH(QString, typed);
    QFETCH(QStringList, stored);
    TestFixture f;
    // No text means no INI is written, so the dialog starts without the file.
    if (!configura.isEmpty()) f.writeIni(configura);
    TdlgConfigura d(f.dm());
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    if (!typed.isEmpty()) {
      auto* meepp = child<QSpinBox>(d, QStringLiteral("spnLimiteMEEPP"));
      meepp->setFocus();
      // Ctrl+A selects the spin box's text, so the typed digits replace it.
      QTest::keyClick(meepp, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(meepp, typed);
    }
    // Alt+S is the accelerator of "&Salvar" and goes to whichever control has focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    // A button pressed by its accelerator clicks a moment later, as on the screen.
    QTRY_COMPARE(f.prompt.texts(), QStringList{kSucesso});
    for (const QString& line : stored) {
      const QString key = line.section(QLatin1Char('='), 0, 0);
      QCOMPARE(key + QLatin1Char('=') + iniValue(ProgramDir::iniPath(), Settings::kConfigura, key),
               line);
    }
  }

  // A server that is a host name with a six-digit port, neither of which the boxes could hold as
  // typed.
  void handEditedServerIsSavedWhole() {
    TestFixture f;
    f.writeIni();
    IniFile ini(ProgramDir::iniPath());
    ini.load();
    ini.setValue(Settings::kConnection, QStringLiteral("SERVER"),
                 QStringLiteral("servidor.pmx.local.br"));
    ini.setValue(Settings::kConnection, QStringLiteral("Port"), QStringLiteral("305000"));
    ini.save();
    TdlgConfigura d(f.dm());
    // The name is split on its dots, one part per box.
    QCOMPARE(text(d, QStringLiteral("edtIP1")), QStringLiteral("servidor"));
    QCOMPARE(text(d, QStringLiteral("edtIP3")), QStringLiteral("local"));
    click(d, QStringLiteral("btnSalvar"));
    // Saving without touching the boxes writes the original server string back whole.
    QCOMPARE(iniValue(ProgramDir::iniPath(), Settings::kConnection, QStringLiteral("SERVER")),
             QStringLiteral("servidor.pmx.local.br"));
    QCOMPARE(iniValue(ProgramDir::iniPath(), Settings::kConnection, QStringLiteral("Port")),
             QStringLiteral("305000"));
  }

  void fecharLeavesTheFilesAlone() {
    TestFixture f;
    TdlgConfigura d(f.dm());
    child<QSpinBox>(d, QStringLiteral("spnDecimais"))->setValue(3);
    d.show();
    click(d, QStringLiteral("btnFechar"));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // Neither INI file exists after Fechar, since the fixture never wrote one.
    QVERIFY(!QFile::exists(ProgramDir::iniPath()));
    QVERIFY(!QFile::exists(PropostaIni::defaultPath()));
    // The live value keeps its default of 6, although the box showed 3.
    QCOMPARE(f.dm().config.DECIMAIS, 6);
    QVERIFY(f.prompt.texts().isEmpty());
  }

  void writeErrorIsShownInsteadOfSuccess_data() {
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<int>("liveDecimais");
    // A blocked program INI leaves the live value at 6, while a blocked PROPOSTA.INI leaves it at
    // 3, so the program INI is written and applied before PROPOSTA.INI.
    QTest::newRow("program INI") << "VESTRA.INI" << 6;
    QTest::newRow("PROPOSTA.INI") << "PROPOSTA.INI" << 3;
  }
  void writeErrorIsShownInsteadOfSuccess() {
    QFETCH(QString, blocked);
    QFETCH(int, liveDecimais);
    TestFixture f;
    // A folder in the file's place makes the write fail even for root.
    QVERIFY(QDir(f.home()).mkdir(blocked));
    TdlgConfigura d(f.dm());
    child<QSpinBox>(d, QStringLiteral("spnDecimais"))->setValue(3);
    click(d, QStringLiteral("btnSalvar"));
    QCOMPARE(f.prompt.shown().size(), 1);
    QCOMPARE(f.prompt.shown().first().kind, QStringLiteral("error"));
    // The error text names the file that could not be written.
    QVERIFY(f.prompt.last().contains(blocked));
    QVERIFY(!f.prompt.saw(kSucesso));
    QCOMPARE(f.dm().config.DECIMAIS, liveDecimais);
  }

  void testarOnTheDatabaseAndOnAWrongPath_data() {
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("accepted");
    // With no port and no new path, the trial uses the fixture's own database.
    QTest::newRow("fixture database") << ""
                                      << "" << true;
    QTest::newRow("wrong path") << ""
                                << "/nao/existe/VESTRA.FDB" << false;
    // A port with no address gives "/3050:" plus the path, which the server refuses.
    QTest::newRow("only a port") << "3050"
                                 << "" << false;
  }
  void testarOnTheDatabaseAndOnAWrongPath() {
    QFETCH(QString, porta);
    QFETCH(QString, base);
    QFETCH(bool, accepted);
    TestFixture f;
    // The INI makes the dialog open with the fixture's database path.
    f.writeIni();
    TdlgConfigura d(f.dm());
    setText(d, QStringLiteral("edtPorta"), porta);
    if (!base.isEmpty()) setText(d, QStringLiteral("edtBase"), base);
    click(d, QStringLiteral("btnTestar"));
    QCOMPARE(f.prompt.shown().size(), 1);
    if (accepted) {
      QCOMPARE(f.prompt.shown().first().kind, QStringLiteral("inform"));
      QCOMPARE(f.prompt.last(), QStringLiteral("A conexão foi aceita com sucesso!"));
    } else {
      QCOMPARE(f.prompt.shown().first().kind, QStringLiteral("error"));
      QVERIFY2(f.prompt.last().startsWith(kFalhaConexao), qPrintable(f.prompt.last()));
      QVERIFY(f.prompt.last().size() > kFalhaConexao.size());  // the server's own reason
    }
    // The trial never touches the program's own connection, and nothing was saved.
    QVERIFY(f.db().isOpen());
    // The template database holds exactly one ORGAO row.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ORGAO")).toInt(), 1);
    QVERIFY(!QFile::exists(PropostaIni::defaultPath()));
  }

  void modeloComesFromTheFileDialog() {
    TestFixture f;
    const QString chosen = f.home() + QStringLiteral("Outro.xls");
    // The file is created so the dialog can select one that exists.
    QFile(chosen).open(QIODevice::WriteOnly);
    QString startedIn;
    // The driver answers modal dialogs in place of the user; any dialog that is not a file dialog
    // is rejected.
    f.dm().ui().setDriver([&](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (!files) return int(QDialog::Rejected);
      startedIn = files->directory().absolutePath();
      files->selectFile(chosen);
      return int(QDialog::Accepted);
    });
    TdlgConfigura d(f.dm());
    click(d, QStringLiteral("btnModelo"));
    // absolutePath has no trailing slash while home has one, hence the added '/'.
    QCOMPARE(startedIn + QLatin1Char('/'), f.home());
    QCOMPARE(text(d, QStringLiteral("edtModelo")), chosen);

    // Cancelling the file dialog leaves the typed path as it was.
    f.dm().ui().setDriver([](QDialog&) { return int(QDialog::Rejected); });
    setText(d, QStringLiteral("edtModelo"), QStringLiteral("/fica.xls"));
    click(d, QStringLiteral("btnModelo"));
    QCOMPARE(text(d, QStringLiteral("edtModelo")), QStringLiteral("/fica.xls"));
  }
};

QTEST_MAIN(TestConfigura)
#include "tst_configura.moc"
