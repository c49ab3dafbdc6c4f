/*
 * Qt Test cases for the register lists that RegisterCatalogue::createList builds by class name,
 * driven through their named child controls. A test seeds rows with RegisterSeed, opens a list,
 * sets the chooser entry, the expression and the em-partes box, and clicks "btnPesquisar". It then
 * reads the rows from selecao().result(), the five-digit counterText and the grid model. Replies
 * to questions are queued on f.prompt beforehand, and editing or including runs through a UI
 * driver that fills, saves and closes the dialog. Wait hooks and per-class dialog factories are
 * replaced where needed, and cleanup resets them for every catalogue class.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "RegisterSeed.h"
#include "TestFixture.h"
#include "core/db/RecordSet.h"
#include "core/ui/FieldBinding.h"
#include "core/ui/RecordSetModel.h"
#include "registers/ObterClasses.h"
#include "registers/RegisterCatalogue.h"
#include "registers/RegisterHooks.h"
#include "registers/RegistersSetup.h"
#include "registers/SearchIndexes.h"
#include "registers/TbrwSelecao.h"
#include "registers/TdlgCadastro.h"

using namespace RegisterSeed;

namespace {
// Messages compared with what the prompt shows, kept here because several data rows share them.
const QString kSemPesquisa =
    QStringLiteral("Não existe pesquisa selecionada para manutenção de registros!");
const QString kSemRegistros = QStringLiteral("Não existem registros selecionados!");
const QString kDependencias =
    QStringLiteral("Não foi possível excluir o registro, verifique suas dependências!");

// A supplier dialog reduced to two bound editors, standing in for the register's own.
class TdlgFornecedorTeste : public TdlgCadastro {
 public:
  // Each editor's object name is the field it is bound to, which is how the drivers find it with
  // findChild; setRecordSet comes after the bindings.
  explicit TdlgFornecedorTeste(TmodVESTRA& dm, QWidget* parent) : TdlgCadastro(dm, parent) {
    setCaption(QStringLiteral("Fornecedor"));
    RecordSet& rs = dm.cds(QStringLiteral("cdsFornecedor"));
    auto* layout = new QVBoxLayout(dataPanel());
    for (const char* field : {"RAZAOSOCIAL", "CIDADE", "CNPJCPF"}) {
      auto* e = new QLineEdit(dataPanel());
      e->setObjectName(QString::fromLatin1(field));
      layout->addWidget(e);
      FieldBinding::bind(e, rs, QString::fromLatin1(field), dm.prompt());
    }
    setRecordSet(rs);
  }
};

// The unique_ptr owns the list, so delete-on-close is switched off; otherwise closing through
// "btnFechar" would delete a widget the pointer still holds.
std::unique_ptr<TbrwSelecao> openList(TestFixture& f, const QString& className) {
  std::unique_ptr<TbrwSelecao> list(RegisterCatalogue::createList(className, f.dm()));
  list->setAttribute(Qt::WA_DeleteOnClose, false);
  list->show();
  return list;
}

template <typename T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  // qFatal ends the whole run with the control's name, instead of a crash on a null pointer at the
  // caller.
  if (!c) qFatal("no control %s", name);
  return c;
}

// Clicks the button found by object name with the left mouse button, as a user would.
void click(QWidget* w, const char* name) {
  QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

// entry is the chooser index: on the supplier list 0 is "Código", 1 "Nome", 2 "Telefone" and 3
// "CNPJ/CPF", as everyListShowsItsSettings lists them.
void search(TbrwSelecao* list, int entry, const QString& expression, bool emPartes = false) {
  child<QComboBox>(list, "cbxCampo")->setCurrentIndex(entry);
  child<QLineEdit>(list, "edtExpressao")->setText(expression);
  child<QCheckBox>(list, "chkEmPartes")->setChecked(emPartes);
  click(list, "btnPesquisar");
}

// Collects one field from each row of the current result, in result order.
QVariantList column(TbrwSelecao* list, const QString& field) {
  QVariantList values;
  RecordSet& rs = list->selecao().result();
  for (int r = 0; r < rs.rowCount(); ++r) values << rs.value(r, field);
  return values;
}

// Wraps codes as QVariants so that they compare with the QVariantList that column returns.
QVariantList ints(std::initializer_list<int> codes) {
  QVariantList v;
  for (int c : codes) v << c;
  return v;
}
}  // namespace

class TestBrowse : public QObject {
  Q_OBJECT

 private slots:
  // Hooks and dialog factories are global; cleanup clears them for every class in the catalogue so
  // that nothing carries into the next test.
  void cleanup() {
    RegisterHooks::showWait = nullptr;
    RegisterHooks::closeWait = nullptr;
    for (const QString& name : RegisterCatalogue::classNames())
      RegisterCatalogue::setDialog(name, nullptr);
  }

  // Opening and closing without a search leaves the result closed, the grid empty, the counter at
  // "00000" and the wait window unshown.
  void aListOpenedAndClosedWithoutSearchingNeverQueriesItsTable() {
    TestFixture f;
    addSuppliers(f);
    int waits = 0;
    RegisterHooks::showWait = [&](const QString&) { ++waits; };
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    QCOMPARE(list->objectName(), QStringLiteral("TbrwFornecedor"));
    QCOMPARE(list->windowTitle(), QStringLiteral("Fornecedor"));
    QCOMPARE(list->counterText(), QStringLiteral("00000"));
    QCOMPARE(child<QComboBox>(list.get(), "cbxCampo")->currentText(), QStringLiteral("Nome"));
    click(list.get(), "btnFechar");
    QVERIFY(!list->isVisible());
    QVERIFY(!list->selecao().result().isOpen());
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(waits, 0);
  }

  // Creating the representative list restores the placeholder row before anything is searched.
  void creatingAListRunsTheBeforeOpenOfItsRecordSet() {
    TestFixture f;
    // Row 0 is removed first, so a row 0 read afterwards can only have come from opening the list.
    f.db().exec(QStringLiteral("DELETE FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 0"));
    auto list = openList(f, QStringLiteral("TbrwRepresentante"));
    QCOMPARE(f.db()
                 .scalar(QStringLiteral("SELECT NOMEREPRESENTANTE FROM REPRESENTANTE\n"
                                        "  WHERE CODIGOREPRESENTANTE = 0"))
                 .toString(),
             QStringLiteral("<< Sem Representante >>"));
  }

  // An old database without the search indexes gets them when a list opens, if the table is small.
  void openingAListBuildsMissingSearchIndexesOfASmallTable() {
    TestFixture f;
    addSuppliers(f);
    f.db().exec(QStringLiteral("DROP INDEX IX_FORNECEDOR_RAZAOSOCIAL_UP"));
    auto indexes = [&] {
      return f.db()
          .scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES\n"
                                 "  WHERE RDB$INDEX_NAME = 'IX_FORNECEDOR_RAZAOSOCIAL_UP'"))
          .toInt();
    };
    // With a limit of 5, ensure returns 0 for the seven suppliers and builds nothing; opening the
    // list then builds the index, and a name search still finds "BETA".
    QCOMPARE(SearchIndexes::ensure(f.db(), QStringLiteral("FORNECEDOR"), 5), 0);  // too big
    QCOMPARE(indexes(), 0);
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    QCOMPARE(indexes(), 1);
    search(list.get(), 1, QStringLiteral("BETA"));
    QCOMPARE(list->counterText(), QStringLiteral("00001"));
  }

  // Name searches match a prefix unless em partes is ticked, so "DISTRIB" finds nothing alone but
  // finds 1 and 7 with it. "alfa" returns 1 before 2 because "ALFA " sorts before "ALFAI".
  void searchesTheSupplierList_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("emPartes");
    QTest::addColumn<QVariantList>("codes");
    QTest::newRow("name prefix, in name order") << 1 << "alfa" << false << ints({1, 2});
    QTest::newRow("name prefix is not found inside") << 1 << "DISTRIB" << false << ints({});
    QTest::newRow("em partes finds it anywhere") << 1 << "DISTRIB" << true << ints({1, 7});
    // The key is trimmed, so " 3 " finds 3, and em partes is ignored for the key.
    QTest::newRow("key equality") << 0 << " 3 " << false << ints({3});
    QTest::newRow("key ignores em partes") << 0 << "1" << true << ints({1});
    // An empty key lists every supplier, in code order.
    QTest::newRow("empty key lists all, by code")
        << 0 << "" << false << ints({1, 2, 3, 4, 5, 6, 7});
    QTest::newRow("phone prefix") << 2 << "45" << false << ints({5, 6});
    QTest::newRow("cnpj prefix") << 3 << "444" << false << ints({4});
  }
  void searchesTheSupplierList() {
    QFETCH(int, entry);
    QFETCH(QString, expression);
    QFETCH(bool, emPartes);
    QFETCH(QVariantList, codes);
    TestFixture f;
    addSuppliers(f);
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    search(list.get(), entry, expression, emPartes);
    QCOMPARE(column(list.get(), QStringLiteral("CODIGOFORNECEDOR")), codes);
    // The counter is the row count padded to five digits, for example 2 as "00002".
    QCOMPARE(list->counterText(), QStringLiteral("%1").arg(codes.size(), 5, 10, QLatin1Char('0')));
    QCOMPARE(list->model()->rowCount(), codes.size());
    QVERIFY(f.prompt.shown().isEmpty());
  }

  // Column 1 holds the name and column 7 the CNPJ. An empty name search lists everyone, with "100%
  // ALGODAO CONFECCOES" first because digits sort before letters.
  void theGridShowsTheListsColumnsAndSortsByHeading() {
    TestFixture f;
    addSuppliers(f);
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    RecordSetModel* m = list->model();
    QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Razão Social"));
    QCOMPARE(m->headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("CNPJ / CPF"));
    search(list.get(), 1, QString());
    QCOMPARE(m->data(m->index(0, 1), Qt::DisplayRole).toString(),
             QStringLiteral("100% ALGODAO CONFECCOES"));
    QVERIFY(list->grid()->alternatingRowColors());
    // Heading "Cidade", then again for the other direction.
    QTest::mouseClick(list->grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list->grid()->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    // The click lands 5 pixels inside the "Cidade" heading, column 2. The first click sorts
    // ascending with CASCAVEL first; the second click, below, reverses it to TOLEDO first.
    QStringList cities;
    for (int r = 0; r < m->rowCount(); ++r)
      cities << m->data(m->index(r, 2), Qt::DisplayRole).toString();
    QStringList sorted = cities;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(cities, sorted);
    QCOMPARE(cities.first(), QStringLiteral("CASCAVEL"));
    QTest::mouseClick(list->grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list->grid()->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    QCOMPARE(m->data(m->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("TOLEDO"));
  }

  // The em-partes box is disabled only while the key entry, index 0, is chosen.
  void emPartesIsEnabledOnlyOffTheKey() {
    TestFixture f;
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    auto* campo = child<QComboBox>(list.get(), "cbxCampo");
    auto* emPartes = child<QCheckBox>(list.get(), "chkEmPartes");
    QVERIFY(emPartes->isEnabled());
    campo->setCurrentIndex(0);
    QVERIFY(!emPartes->isEnabled());
    campo->setCurrentIndex(3);
    QVERIFY(emPartes->isEnabled());
  }

  // Enter in an empty expression box does not search, while the button with an empty name lists
  // everyone, as in the grid test.
  void enterSearchesOnlyWithAnExpression() {
    TestFixture f;
    addSuppliers(f);
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    auto* expressao = child<QLineEdit>(list.get(), "edtExpressao");
    QTest::keyClick(expressao, Qt::Key_Return);
    QVERIFY(!list->selecao().searched());
    QTest::keyClicks(expressao, QStringLiteral("BETA"));
    QTest::keyClick(expressao, Qt::Key_Return);
    QCOMPARE(list->counterText(), QStringLiteral("00001"));
  }

  // The placeholder row 0 is left out: the empty key search gives 1 and 2, and the placeholder's
  // "<<" prefix finds nothing.
  void theRepresentativeListHidesThePlaceholder() {
    TestFixture f;
    addRepresentative(f, 1, QStringLiteral("JOAO DA SILVA"), QStringLiteral("12345678909"));
    addRepresentative(f, 2, QStringLiteral("MARIA SOUZA"), QStringLiteral("98765432100"));
    auto list = openList(f, QStringLiteral("TbrwRepresentante"));
    search(list.get(), 0, QString());
    QCOMPARE(column(list.get(), QStringLiteral("CODIGOREPRESENTANTE")), ints({1, 2}));
    search(list.get(), 1, QStringLiteral("<<"));
    QCOMPARE(list->counterText(), QStringLiteral("00000"));
  }

  // Classes are inserted out of order and come back in code order. The key must match a whole
  // code: "001.001" finds nothing, "001.001.000" finds one row, and 200 zeros, longer than any
  // code, return no row and no message.
  void theClassListNeedsTheExactCodeAndKeepsTreeOrder() {
    TestFixture f;
    addClass(f, QStringLiteral("002.000.000"), QStringLiteral("SERVIÇOS COMUNS"));
    addClass(f, QStringLiteral("001.001.000"), QStringLiteral("Bens de Consumo"));
    addClass(f, QStringLiteral("001.000.000"), QStringLiteral("BENS COMUNS"));
    addClass(f, QStringLiteral("001.001.002"), QStringLiteral("Combustível e lubrificante"));
    auto list = openList(f, QStringLiteral("TbrwClasse"));
    QCOMPARE(child<QComboBox>(list.get(), "cbxCampo")->currentText(), QStringLiteral("Código"));
    QVERIFY(list->findChild<QPushButton*>(QStringLiteral("btnObterClasses")));
    search(list.get(), 0, QString());
    QCOMPARE(column(list.get(), QStringLiteral("CODIGOCLASSE")),
             (QVariantList{QStringLiteral("001.000.000"), QStringLiteral("001.001.000"),
                           QStringLiteral("001.001.002"), QStringLiteral("002.000.000")}));
    search(list.get(), 0, QStringLiteral("001.001"));
    QCOMPARE(list->counterText(), QStringLiteral("00000"));
    search(list.get(), 0, QStringLiteral("001.001.000"));
    QCOMPARE(list->counterText(), QStringLiteral("00001"));
    search(list.get(), 0, QString(200, QLatin1Char('0')));
    QCOMPARE(list->counterText(), QStringLiteral("00000"));
    QVERIFY(f.prompt.shown().isEmpty());
    search(list.get(), 1, QStringLiteral("lubrif"), true);
    QCOMPARE(column(list.get(), QStringLiteral("CODIGOCLASSE")),
             QVariantList{QStringLiteral("001.001.002")});
  }

  // Unlike classes, a unit key matches as a prefix in either case: "cx" finds CX and CX12 but not
  // UN.
  void theUnitListMatchesTheKeyAsAPrefix() {
    TestFixture f;
    addUnit(f, QStringLiteral("CX"), QStringLiteral("CAIXA"));
    addUnit(f, QStringLiteral("CX12"), QStringLiteral("CAIXA COM 12"));
    addUnit(f, QStringLiteral("UN"), QStringLiteral("UNIDADE"));
    auto list = openList(f, QStringLiteral("TbrwUnidade"));
    search(list.get(), 0, QStringLiteral("cx"));
    QCOMPARE(column(list.get(), QStringLiteral("CODIGOUNIDADE")),
             (QVariantList{QStringLiteral("CX"), QStringLiteral("CX12")}));
  }

  // Results come in name order, CADERNO before CANETA AZUL, and column 3 shows the class name
  // rather than its code.
  void theProductListShowsTheClassName() {
    TestFixture f;
    addClass(f, QStringLiteral("001.000.000"), QStringLiteral("BENS COMUNS"));
    addUnit(f, QStringLiteral("UN"), QStringLiteral("UNIDADE"));
    addProduct(f, 1, QStringLiteral("CANETA AZUL"), QStringLiteral("001.000.000"),
               QStringLiteral("UN"));
    addProduct(f, 2, QStringLiteral("CADERNO"), QStringLiteral("001.000.000"),
               QStringLiteral("UN"));
    auto list = openList(f, QStringLiteral("TbrwProduto"));
    search(list.get(), 1, QStringLiteral("ca"));
    QCOMPARE(column(list.get(), QStringLiteral("NOMEPRODUTO")),
             (QVariantList{QStringLiteral("CADERNO"), QStringLiteral("CANETA AZUL")}));
    RecordSetModel* m = list->model();
    QCOMPARE(m->data(m->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("BENS COMUNS"));
  }

  // A code with anything but digits is refused with a message before any wait window or query, and
  // all seven rows remain.
  void aNonNumericCodeIsRefusedWithoutAQuery() {
    TestFixture f;
    addSuppliers(f);
    int waits = 0;
    RegisterHooks::showWait = [&](const QString&) { ++waits; };
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    search(list.get(), 0, QStringLiteral("1; DELETE FROM FORNECEDOR"));
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Informe somente números para pesquisar pelo código!"));
    QVERIFY(!list->selecao().searched());
    QCOMPARE(waits, 0);
    QCOMPARE(count(f, QStringLiteral("FORNECEDOR")), 7);
  }

  // With no entry chosen, index -1, the search is refused.
  void aSearchWithoutAChosenFieldIsRefused() {
    TestFixture f;
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    child<QComboBox>(list.get(), "cbxCampo")->setCurrentIndex(-1);
    click(list.get(), "btnPesquisar");
    QCOMPARE(f.prompt.last(), QStringLiteral("Selecione o campo a ser filtrado!"));
  }

  // Whatever is typed is searched for as text: quotes, wildcards and statement pieces alike.
  void typedTextIsSearchedForAsText_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("emPartes");
    QTest::addColumn<QVariantList>("codes");
    // With em partes off the text must start the name, in either case; with it on it may occur
    // anywhere. No name starts with "%" or "_", so only the em-partes rows find 5 and 6.
    QTest::newRow("quote") << "O'BRIEN" << false << ints({4});
    QTest::newRow("quote, lower case") << "o'brien imp" << false << ints({4});
    QTest::newRow("percent at the start") << "%" << false << ints({});
    QTest::newRow("percent anywhere") << "%" << true << ints({5});
    QTest::newRow("underscore at the start") << "_" << false << ints({});
    QTest::newRow("underscore anywhere") << "_" << true << ints({6});
    QTest::newRow("backslash") << "\\" << true << ints({});
    // Statement fragments find nothing, and afterwards the table still has seven rows with row 4's
    // name intact.
    QTest::newRow("or-always-true") << "' OR 1=1 --" << true << ints({});
    QTest::newRow("second statement") << "1; DELETE FROM FORNECEDOR" << true << ints({});
    // 200 characters exceed the column; the search returns nothing and shows no error message.
    QTest::newRow("longer than the column") << QString(200, QLatin1Char('%')) << false << ints({});
    QTest::newRow("longer than the column, anywhere")
        << QString(200, QLatin1Char('_')) << true << ints({});
    // Upper-casing makes each of these three characters long.
    QTest::newRow("lengthened by upper case") << QString(200, QChar(0xFB03)) << false << ints({});
    QTest::newRow("lengthened by upper case, anywhere")
        << QString(200, QChar(0xFB03)) << true << ints({});
  }
  // After every row: no message, seven suppliers, and row 4's quoted name unchanged.
  void typedTextIsSearchedForAsText() {
    QFETCH(QString, expression);
    QFETCH(bool, emPartes);
    QFETCH(QVariantList, codes);
    TestFixture f;
    addSuppliers(f);
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    search(list.get(), 1, expression, emPartes);
    QCOMPARE(column(list.get(), QStringLiteral("CODIGOFORNECEDOR")), codes);
    QVERIFY(f.prompt.shown().isEmpty());
    QCOMPARE(count(f, QStringLiteral("FORNECEDOR")), 7);
    QCOMPARE(f.db()
                 .scalar(QStringLiteral("SELECT RAZAOSOCIAL FROM FORNECEDOR\n"
                                        "  WHERE CODIGOFORNECEDOR = 4"))
                 .toString(),
             QStringLiteral("O'BRIEN IMPORTACAO"));
  }

  // What the user meets on each list: caption, field chooser and its preselected entry, grid
  // headings and the wait message of a search.
  void everyListShowsItsSettings_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("chooser");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("wait");
    // Splits a "|"-separated literal into the expected list.
    const auto l = [](const char* text) { return QString::fromUtf8(text).split(QLatin1Char('|')); };
    // Only the class list preselects entry 0; every other list preselects entry 1.
    QTest::newRow("bodies") << "TbrwOrgao" << QString::fromUtf8("Seleção de Registros")
                            << l("Código|Nome do Orgão") << 1
                            << l("Código|Nome Orgão|Departamento|Cidade|UF|Telefone|Fax")
                            << QString::fromUtf8("Cadastro de Orgão");
    QTest::newRow("support team") << "TbrwEquipeApoio" << QString::fromUtf8("Seleção de Registros")
                                  << l("Código|Nome|Telefone") << 1
                                  << l("Código|Nome|Cidade|UF|Telefone|Celular|Pregoeiro|Cargo")
                                  << QString::fromUtf8("Cadastro de Equipe de Apoio");
    QTest::newRow("suppliers") << "TbrwFornecedor" << QString::fromUtf8("Fornecedor")
                               << l("Código|Nome|Telefone|CNPJ/CPF") << 1
                               << l("Código|Razão Social|Cidade|UF|Telefone|Celular|Telefax|"
                                    "CNPJ / CPF")
                               << QString::fromUtf8("Cadastro de Fornecedor");
    QTest::newRow("representatives")
        << "TbrwRepresentante" << QString::fromUtf8("Representante") << l("Código|Nome|Telefone")
        << 1 << l("Código|Representante|Cidade|UF|Telefone|Telefax|CPF / CNPJ")
        << QString::fromUtf8("Cadastro de Representante");
    QTest::newRow("units") << "TbrwUnidade" << QString::fromUtf8("Unidade") << l("Código|Nome") << 1
                           << l("Unidade|Nome Unidade") << QString::fromUtf8("Cadastro de Unidade");
    QTest::newRow("classes") << "TbrwClasse" << QString::fromUtf8("Seleção de Registros")
                             << l("Código|Nome") << 0 << l("Código|Nome|Tipo|Grupo|Sub-grupo")
                             << QString::fromUtf8("Cadastro de Classe");
    QTest::newRow("products") << "TbrwProduto" << QString::fromUtf8("Produto") << l("Código|Nome")
                              << 1 << l("Código|Nome Produto|Unidade|Classe")
                              << QString::fromUtf8("Cadastro de Produto");
  }
  // The caption appears both as the window title and in "lblTitulo"; a search with an empty
  // expression shows the list's wait message once and no prompt.
  void everyListShowsItsSettings() {
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QStringList, chooser);
    QFETCH(int, preselected);
    QFETCH(QStringList, headings);
    QFETCH(QString, wait);
    TestFixture f;
    QStringList shown;
    RegisterHooks::showWait = [&](const QString& m) { shown << m; };
    auto list = openList(f, className);
    QCOMPARE(list->windowTitle(), caption);
    QCOMPARE(child<QLabel>(list.get(), "lblTitulo")->text(), caption);
    auto* campo = child<QComboBox>(list.get(), "cbxCampo");
    QStringList entries;
    for (int i = 0; i < campo->count(); ++i) entries << campo->itemText(i);
    QCOMPARE(entries, chooser);
    QCOMPARE(campo->currentIndex(), preselected);
    QStringList titles;
    for (int c = 0; c < list->model()->columnCount(); ++c)
      titles << list->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(titles, headings);
    QCOMPARE(list->counterText(), QStringLiteral("00000"));
    click(list.get(), "btnPesquisar");
    QCOMPARE(shown, QStringList{wait});
    QVERIFY(f.prompt.shown().isEmpty());
  }

  // The text keys are deleted by their own value, not by a number.
  void deletingARowOfATextKeyList_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kept");
    QTest::newRow("unit") << "TbrwUnidade"
                          << "UNIDADE"
                          << "CX"
                          << "UN";
    // A class key must be whole, so "001.001.000" selects exactly one row; the unit "CX" also
    // selects one, since no other unit here starts with it.
    QTest::newRow("class") << "TbrwClasse"
                           << "CLASSE"
                           << "001.001.000"
                           << "001.000.000";
  }
  void deletingARowOfATextKeyList() {
    QFETCH(QString, className);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, kept);
    TestFixture f;
    addUnit(f, QStringLiteral("CX"), QStringLiteral("CAIXA"));
    addUnit(f, QStringLiteral("UN"), QStringLiteral("UNIDADE"));
    addClass(f, QStringLiteral("001.000.000"), QStringLiteral("BENS COMUNS"));
    addClass(f, QStringLiteral("001.001.000"), QStringLiteral("BENS DE CONSUMO"));
    auto list = openList(f, className);
    search(list.get(), 0, key);
    QCOMPARE(list->counterText(), QStringLiteral("00001"));
    f.prompt.answerConfirm(true);
    click(list.get(), "btnExcluir");
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("Excluir o registro corrente?")});
    // The key column depends on the table; the kept row of each table shows that the delete was
    // made by the key value.
    const QString column = table == QLatin1String("UNIDADE") ? QStringLiteral("CODIGOUNIDADE")
                                                             : QStringLiteral("CODIGOCLASSE");
    const auto has = [&](const QString& code) {
      return f.db()
          .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :C").arg(table, column),
                  {{QStringLiteral("C"), code}})
          .toInt();
    };
    QCOMPARE(has(key), 0);
    QCOMPARE(has(kept), 1);
    // The deleted row is gone from the grid, leaving it empty.
    QCOMPARE(list->model()->rowCount(), 0);
  }

  // Every search shows the wait window with the list's message and then closes it.
  void theWaitWindowSurroundsEverySearch() {
    TestFixture f;
    addSuppliers(f);
    QStringList events;
    RegisterHooks::showWait = [&](const QString& m) { events << QStringLiteral("show ") + m; };
    RegisterHooks::closeWait = [&] { events << QStringLiteral("close"); };
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    search(list.get(), 1, QStringLiteral("ALFA"));
    QCOMPARE(events,
             (QStringList{QStringLiteral("show Cadastro de Fornecedor"), QStringLiteral("close")}));
    // A failing query closes it too.
    events.clear();
    // With the database closed the search fails; the window is still shown and closed, and exactly
    // one error message appears.
    f.db().close();
    search(list.get(), 1, QStringLiteral("ALFA"));
    QCOMPARE(events.size(), 2);
    QCOMPARE(f.prompt.shown().size(), 1);
  }

  // Before any search, editing and deleting give kSemPesquisa; after a search with no rows they
  // give kSemRegistros.
  void editingAndDeletingNeedASearchWithRows_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("searchFirst");
    QTest::addColumn<QString>("message");
    QTest::newRow("edit before a search") << "btnEditar" << false << kSemPesquisa;
    QTest::newRow("delete before a search") << "btnExcluir" << false << kSemPesquisa;
    QTest::newRow("edit, empty result") << "btnEditar" << true << kSemRegistros;
    QTest::newRow("delete, empty result") << "btnExcluir" << true << kSemRegistros;
  }
  // The dialog factory is set but must never be called, and no row is deleted.
  void editingAndDeletingNeedASearchWithRows() {
    QFETCH(QString, button);
    QFETCH(bool, searchFirst);
    QFETCH(QString, message);
    TestFixture f;
    addSuppliers(f);
    bool opened = false;
    RegisterCatalogue::setDialog(QStringLiteral("TbrwFornecedor"), [&](QWidget* parent) {
      opened = true;
      return new TdlgFornecedorTeste(f.dm(), parent);
    });
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    if (searchFirst) search(list.get(), 1, QStringLiteral("NINGUEM"));
    click(list.get(), button.toLatin1().constData());
    QCOMPARE(f.prompt.texts(), QStringList{message});
    QVERIFY(!opened);
    QCOMPARE(count(f, QStringLiteral("FORNECEDOR")), 7);
  }

  // Declining leaves both "ALFA" rows. The second one, supplier 2, is then made current and
  // deleted. The grid drops it while the counter keeps "00002" until the next search shows
  // "00001".
  void deletingAsksAndRemovesTheRowButNotTheCount() {
    TestFixture f;
    addSuppliers(f);
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    search(list.get(), 1, QStringLiteral("ALFA"));
    f.prompt.answerConfirm(false);
    click(list.get(), "btnExcluir");
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("Excluir o registro corrente?")});
    QCOMPARE(count(f, QStringLiteral("FORNECEDOR")), 7);
    QCOMPARE(list->model()->rowCount(), 2);

    list->selecao().result().moveTo(1);
    f.prompt.answerConfirm(true);
    click(list.get(), "btnExcluir");
    QCOMPARE(count(f, QStringLiteral("FORNECEDOR")), 6);
    QCOMPARE(
        f.db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR WHERE CODIGOFORNECEDOR = 2"))
            .toInt(),
        0);
    QCOMPARE(column(list.get(), QStringLiteral("CODIGOFORNECEDOR")), ints({1}));
    QCOMPARE(list->counterText(), QStringLiteral("00002"));
    search(list.get(), 1, QStringLiteral("ALFA"));
    QCOMPARE(list->counterText(), QStringLiteral("00001"));
  }

  // The channel row that refers to supplier 3 makes the delete fail with kDependencias; the row
  // stays in the table and in the list.
  void aDeleteTheDatabaseRefusesLeavesTheListAsItWas() {
    TestFixture f;
    addSuppliers(f);
    addRepresentative(f, 1, QStringLiteral("JOAO"), QStringLiteral("12345678909"));
    f.db().exec(
        QStringLiteral("INSERT INTO CANALREPRESENTACAO (CODIGOFORNECEDOR, CODIGOREPRESENTANTE)\n"
                       "  VALUES (3, 1)"));
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    search(list.get(), 0, QStringLiteral("3"));
    f.prompt.answerConfirm(true);
    click(list.get(), "btnExcluir");
    QCOMPARE(f.prompt.last(), kDependencias);
    QCOMPARE(count(f, QStringLiteral("FORNECEDOR")), 7);
    QCOMPARE(column(list.get(), QStringLiteral("CODIGOFORNECEDOR")), ints({3}));
  }

  void theLastBodyAndTheLastMemberCannotBeDeleted_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    QTest::newRow("body") << "TbrwOrgao"
                          << "ORGAO"
                          << "Você deve manter ao menos 1 registro no cadastro de orgão, esta "
                             "deleção não é possível!";
    QTest::newRow("member")
        << "TbrwEquipeApoio"
        << "EQUIPEAPOIO"
        << "Você deve manter ao menos 1 registro no cadastro de equipe de apoio, "
           "esta deleção não é possível!";
  }
  // The fixture starts with one body and one member, as the empty key search shows; that last row
  // cannot be deleted and stays.
  void theLastBodyAndTheLastMemberCannotBeDeleted() {
    QFETCH(QString, className);
    QFETCH(QString, table);
    QFETCH(QString, message);
    TestFixture f;
    auto list = openList(f, className);
    search(list.get(), 0, QString());
    QCOMPARE(list->counterText(), QStringLiteral("00001"));
    click(list.get(), "btnExcluir");
    QCOMPARE(f.prompt.texts(), QStringList{message});  // refused before the question
    QCOMPARE(count(f, table), 1);
  }

  // "chkAtivos" starts ticked and hides member 2, whose ATIVO is 'N'. Unticking does not search
  // again, so the counter stays "00001" until the next search lists 1 and 2.
  void ativosHidesInactiveMembersWhileTicked() {
    TestFixture f;
    f.db().exec(
        QStringLiteral("INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF,\n"
                       "  ATIVO, ATODESIGNACAO, DATAATODESIGNACAO) VALUES\n"
                       "  (2, 'ANA INATIVA', '', 'N', '', CURRENT_DATE)"));
    auto list = openList(f, QStringLiteral("TbrwEquipeApoio"));
    auto* ativos = child<QCheckBox>(list.get(), "chkAtivos");
    QVERIFY(ativos->isChecked());
    search(list.get(), 0, QString());
    QCOMPARE(column(list.get(), QStringLiteral("CODIGOEQUIPEAPOIO")), ints({1}));
    ativos->setChecked(false);
    QCOMPARE(list->counterText(), QStringLiteral("00001"));  // only the next search shows them
    search(list.get(), 0, QString());
    QCOMPARE(column(list.get(), QStringLiteral("CODIGOEQUIPEAPOIO")), ints({1, 2}));
  }

  // The driver stands in for the user: it names the new supplier, saves, closes and reports
  // Rejected. The list then repeats its "ALFA" search, so the new record shows between the two old
  // ones in name order and is the current row; cdsFornecedor is closed afterwards.
  void incluirSearchesAgainAndStopsOnTheNewRecord() {
    TestFixture f;
    addSuppliers(f);
    RegisterCatalogue::setDialog(QStringLiteral("TbrwFornecedor"), [&](QWidget* parent) {
      return new TdlgFornecedorTeste(f.dm(), parent);
    });
    f.dm().ui().setDriver([](QDialog& d) {
      // The cast holds because the factory set above creates a TdlgFornecedorTeste.
      auto* dlg = static_cast<TdlgCadastro*>(&d);
      d.findChild<QLineEdit*>(QStringLiteral("RAZAOSOCIAL"))->setText(QStringLiteral("ALFA NOVA"));
      d.findChild<QLineEdit*>(QStringLiteral("CNPJCPF"))->setText(QStringLiteral("11222333000181"));
      dlg->btnSalvarClick();
      dlg->btnFecharClick();
      return int(QDialog::Rejected);
    });
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    search(list.get(), 1, QStringLiteral("ALFA"));
    click(list.get(), "btnIncluir");
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(column(list.get(), QStringLiteral("RAZAOSOCIAL")),
             (QVariantList{QStringLiteral("ALFA DISTRIBUIDORA LTDA"), QStringLiteral("ALFA NOVA"),
                           QStringLiteral("ALFAIATARIA CENTRAL")}));
    // 8 is one above the highest seeded code, 7.
    QCOMPARE(list->selecao().result().value(QStringLiteral("CODIGOFORNECEDOR")).toInt(), 8);
    QCOMPARE(list->counterText(), QStringLiteral("00003"));
    QVERIFY(!f.dm().cds(QStringLiteral("cdsFornecedor")).isOpen());
  }

  // Between the search and the edit, the table's city and CNPJ are changed directly. Closing
  // without saving leaves the row at MARINGA. After a saved edit the row takes the new name and
  // the table's city CASTRO but keeps its old CNPJ, so only some columns are copied back, and only
  // after a change.
  void editarCopiesOnlyTheRefreshedColumnsAndOnlyAfterAChange() {
    TestFixture f;
    addSuppliers(f);
    RegisterCatalogue::setDialog(QStringLiteral("TbrwFornecedor"), [&](QWidget* parent) {
      return new TdlgFornecedorTeste(f.dm(), parent);
    });
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    search(list.get(), 0, QStringLiteral("3"));
    // Someone else changed the city and the number meanwhile.
    f.db().exec(
        QStringLiteral("UPDATE FORNECEDOR SET CIDADE = 'CASTRO', CNPJCPF = '99999999000199'\n"
                       "  WHERE CODIGOFORNECEDOR = 3"));
    f.dm().ui().setDriver([](QDialog& d) {
      // First edit: the dialog is closed without saving anything.
      static_cast<TdlgCadastro&>(d).btnFecharClick();
      return int(QDialog::Rejected);
    });
    click(list.get(), "btnEditar");
    RecordSet& rows = list->selecao().result();
    QCOMPARE(rows.value(QStringLiteral("CIDADE")).toString(), QStringLiteral("MARINGA"));

    f.dm().ui().setDriver([](QDialog& d) {
      auto& dlg = static_cast<TdlgCadastro&>(d);
      d.findChild<QLineEdit*>(QStringLiteral("RAZAOSOCIAL"))->setText(QStringLiteral("BETA NOVA"));
      dlg.btnSalvarClick();
      dlg.btnFecharClick();
      return int(QDialog::Rejected);
    });
    click(list.get(), "btnEditar");
    QCOMPARE(rows.value(QStringLiteral("RAZAOSOCIAL")).toString(), QStringLiteral("BETA NOVA"));
    QCOMPARE(rows.value(QStringLiteral("CIDADE")).toString(), QStringLiteral("CASTRO"));
    QCOMPARE(rows.value(QStringLiteral("CNPJCPF")).toString(), QStringLiteral("33333333000133"));
    QCOMPARE(
        f.db()
            .scalar(QStringLiteral("SELECT RAZAOSOCIAL FROM FORNECEDOR WHERE CODIGOFORNECEDOR = 3"))
            .toString(),
        QStringLiteral("BETA NOVA"));
  }

  // The lists with their own dialogs: closing without a change leaves the row as it was; a
  // saved change of the name reaches the row.
  void editarWithTheRegistersOwnDialog_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("nameField");
    QTest::newRow("bodies") << "TbrwOrgao"
                            << "1"
                            << "NOMEORGAO";
    QTest::newRow("support team") << "TbrwEquipeApoio"
                                  << "1"
                                  << "NOMEEQUIPEAPOIO";
    QTest::newRow("suppliers") << "TbrwFornecedor"
                               << "3"
                               << "RAZAOSOCIAL";
    QTest::newRow("representatives") << "TbrwRepresentante"
                                     << "1"
                                     << "NOMEREPRESENTANTE";
    QTest::newRow("units") << "TbrwUnidade"
                           << "CX"
                           << "NOMEUNIDADE";
    QTest::newRow("classes") << "TbrwClasse"
                             << "001.000.000"
                             << "NOMECLASSE";
    QTest::newRow("products") << "TbrwProduto"
                              << "1"
                              << "NOMEPRODUTO";
  }
  // After Registers::install, the name editor is looked up in whatever dialog opens as "edt" plus
  // the field name, for example "edtNOMEORGAO".
  void editarWithTheRegistersOwnDialog() {
    QFETCH(QString, className);
    QFETCH(QString, key);
    QFETCH(QString, nameField);
    TestFixture f;
    Registers::install(f.dm());
    addSuppliers(f);
    addRepresentative(f, 1, QStringLiteral("JOAO"), QStringLiteral("12345678909"));
    addUnit(f, QStringLiteral("CX"), QStringLiteral("CAIXA"));
    addClass(f, QStringLiteral("001.000.000"), QStringLiteral("BENS COMUNS"));
    addProduct(f, 1, QStringLiteral("CANETA"), QStringLiteral("001.000.000"), QStringLiteral("CX"));
    // What saving asks for otherwise: the member's CPF, the representative's channel.
    f.db().exec(QStringLiteral(
        "UPDATE EQUIPEAPOIO SET CNPJCPF = '12345678909', ATODESIGNACAO = 'PORTARIA 1',\n"
        "  DATAATODESIGNACAO = CURRENT_DATE WHERE CODIGOEQUIPEAPOIO = 1"));
    f.db().exec(QStringLiteral(
        "INSERT INTO CANALREPRESENTACAO (CODIGOFORNECEDOR, CODIGOREPRESENTANTE) VALUES (3, 1)"));
    auto list = openList(f, className);
    search(list.get(), 0, key);
    QCOMPARE(list->counterText(), QStringLiteral("00001"));
    RecordSet& rows = list->selecao().result();
    const QVariant before = rows.value(nameField);

    // Shown, then closed unchanged: the row must still equal the value read before.
    f.dm().ui().setDriver([](QDialog& d) {
      d.show();
      static_cast<TdlgCadastro&>(d).btnFecharClick();
      return int(QDialog::Rejected);
    });
    click(list.get(), "btnEditar");
    QCOMPARE(rows.value(nameField), before);

    f.dm().ui().setDriver([&](QDialog& d) {
      d.show();
      auto* e = d.findChild<QLineEdit*>(QStringLiteral("edt") + nameField);
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QStringLiteral("NOVO NOME"));
      static_cast<TdlgCadastro&>(d).btnSalvarClick();
      static_cast<TdlgCadastro&>(d).btnFecharClick();
      return int(QDialog::Rejected);
    });
    // After the name is typed over and saved, no message is shown, the row holds "NOVO NOME" and
    // the counter still reads one row.
    click(list.get(), "btnEditar");
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(rows.value(nameField).toString(), QStringLiteral("NOVO NOME"));
    QCOMPARE(list->counterText(), QStringLiteral("00001"));
  }

  // With no dialog set for TbrwFornecedor, including and editing open nothing: the driver is never
  // called and cdsFornecedor stays closed.
  void withoutADialogIncluirAndEditarDoNothing() {
    TestFixture f;
    addSuppliers(f);
    bool driven = false;
    f.dm().ui().setDriver([&](QDialog&) {
      driven = true;
      return 0;
    });
    auto list = openList(f, QStringLiteral("TbrwFornecedor"));
    search(list.get(), 1, QStringLiteral("ALFA"));
    click(list.get(), "btnIncluir");
    click(list.get(), "btnEditar");
    QVERIFY(!driven);
    QVERIFY(f.prompt.shown().isEmpty());
    QVERIFY(!f.dm().cds(QStringLiteral("cdsFornecedor")).isOpen());
  }

  // Run twice with two yeses each to show that the load can be repeated. Each time there are two
  // questions and no closing message, 71 classes, one more than the 70 of classificacaoPadrao, and
  // both products under "001.000.000", CANETA included.
  void obterClassesLoadsTheStandardClassification() {
    TestFixture f;
    addClass(f, QStringLiteral("001.000.000"), QStringLiteral("BENS"));
    addClass(f, QStringLiteral("003.000.000"), QStringLiteral("ANTIGA"));
    addUnit(f, QStringLiteral("UN"), QStringLiteral("UNIDADE"));
    addProduct(f, 1, QStringLiteral("CANETA"), QStringLiteral("003.000.000"), QStringLiteral("UN"));
    addProduct(f, 2, QStringLiteral("LAPIS"), QStringLiteral("001.000.000"), QStringLiteral("UN"));
    auto list = openList(f, QStringLiteral("TbrwClasse"));
    for (int run = 0; run < 2; ++run) {
      f.prompt.clear();
      f.prompt.answerConfirm(true);
      f.prompt.answerConfirm(true);
      click(list.get(), "btnObterClasses");
      QCOMPARE(f.prompt.shown().size(), 2);  // the two questions, nothing at the end
      QCOMPARE(count(f, QStringLiteral("CLASSE")), 71);
      QCOMPARE(f.db()
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO\n"
                                          "  WHERE CODIGOCLASSE = '001.000.000'"))
                   .toInt(),
               2);
    }
    // The existing "BENS" takes the standard name.
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                     "SELECT NOMECLASSE FROM CLASSE WHERE CODIGOCLASSE = '001.000.000'"))
                 .toString(),
             QStringLiteral("BENS COMUNS"));
    QSqlQuery q = f.db().exec(
        QStringLiteral("SELECT TIPOCLASSE, GRUPOCLASSE, SUBGRUPOCLASSE, NOMECLASSE FROM CLASSE\n"
                       "  WHERE CODIGOCLASSE = '001.002.005'"));
    QVERIFY(q.next());
    // The three stored parts together give the code without its dots.
    QCOMPARE(q.value(0).toString() + q.value(1).toString() + q.value(2).toString(),
             QStringLiteral("001002005"));
    QCOMPARE(q.value(3).toString(),
             QStringLiteral("Microcomputador de mesa ou portátil ('notebook'), "
                            "monitor de vídeo e impressora."));
    QCOMPARE(ObterClasses::classificacaoPadrao().size(), 70);
    // The load does not refresh the list; the counter changes only at the next search.
    QCOMPARE(list->counterText(), QStringLiteral("00000"));  // shown at the next search
  }

  // first is the reply to the first question; the second reply is always no.
  void refusingAQuestionOfObterClassesChangesNothing_data() {
    QTest::addColumn<bool>("first");
    QTest::newRow("first question") << false;
    QTest::newRow("second question") << true;
  }
  void refusingAQuestionOfObterClassesChangesNothing() {
    QFETCH(bool, first);
    TestFixture f;
    addClass(f, QStringLiteral("001.000.000"), QStringLiteral("BENS"));
    auto list = openList(f, QStringLiteral("TbrwClasse"));
    f.prompt.answerConfirm(first);
    f.prompt.answerConfirm(false);
    click(list.get(), "btnObterClasses");
    QCOMPARE(f.prompt.last(), QStringLiteral("Procedimento de geração de classificação abortado!"));
    // A first "no" shows that question and the abort message; a yes followed by a no shows both
    // questions and the message. The single class remains.
    QCOMPARE(f.prompt.shown().size(), first ? 3 : 2);
    QCOMPARE(count(f, QStringLiteral("CLASSE")), 1);
  }

  // Inside someone else's transaction the statements join it: nothing is committed on their own.
  void obterClassesJoinsAnOpenTransaction() {
    TestFixture f;
    addClass(f, QStringLiteral("001.000.000"), QStringLiteral("BENS"));
    f.prompt.answerConfirm(true);
    f.prompt.answerConfirm(true);
    // A transaction is open before executar runs and is still open afterwards; rolling it back
    // leaves only the original class.
    f.db().begin();
    ObterClasses::executar(f.dm());
    QVERIFY(f.db().inTransaction());
    f.db().rollback();
    QCOMPARE(count(f, QStringLiteral("CLASSE")), 1);
  }
};

QTEST_MAIN(TestBrowse)
#include "tst_browse.moc"
