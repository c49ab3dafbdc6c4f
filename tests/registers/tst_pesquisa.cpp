/*
 * Drives the supplier and representative search dialogs through Qt Test against rows seeded by
 * RegisterSeed. It covers the grid's opening order, the column widths, and moving to the first
 * match without a filter. It also covers filtering from the third character, numeric keys, Enter
 * handling and the data module's pesquisa and pesquisaTexto results. Typed quotes, wildcards and
 * SQL fragments must be matched literally. The helpers below build the dialogs, find named
 * controls and read the code column, and each test makes its own TestFixture. cleanup clears the
 * RegisterHooks wait callbacks that a test may install.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "RegisterSeed.h"
#include "TestFixture.h"
#include "core/db/RecordSet.h"
#include "core/ui/RecordSetModel.h"
#include "registers/RegisterHooks.h"
#include "registers/SearchDialogs.h"
#include "registers/TdlgPesquisa.h"
#include "registers/TdlgPesquisaTexto.h"

using namespace RegisterSeed;

namespace {
// Compared with f.prompt.texts(): the first after a search that matches nothing, the second after
// Procurar with too short a filter.
const QString kNaoEncontrado = QStringLiteral("Registro não encontrado!");
const QString kTresCaracteres =
    QStringLiteral("É necessário informar mais de 3 (três) caracteres!");

// The supplier search as the representative screens open it: text key first.
std::unique_ptr<TdlgPesquisa> supplierSearch(TestFixture& f, const QString& where = QString()) {
  // Captions pair with columns by position. The tests expect the field combo to open on "Nome",
  // the second caption, even though CNPJCPF is the first column.
  return std::make_unique<TdlgPesquisaTexto>(
      f.dm(), QStringLiteral("Pesquisa de Fornecedor"),
      QStringList{QStringLiteral("CNPJCPF"), QStringLiteral("RAZAOSOCIAL"),
                  QStringLiteral("CODIGOFORNECEDOR")},
      where, QStringLiteral("FORNECEDOR"),
      QStringList{QStringLiteral("CNPJ / CPF"), QStringLiteral("Nome"), QStringLiteral("Código")});
}

// The same table searched by its integer key.
std::unique_ptr<TdlgPesquisa> supplierByCode(TestFixture& f) {
  // The integer code is the first column here, so combo index 0 searches the numeric key.
  return std::make_unique<TdlgPesquisa>(
      f.dm(), QStringLiteral("Fornecedores"),
      QStringList{QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("RAZAOSOCIAL")}, QString(),
      QStringLiteral("FORNECEDOR"), QStringList{QStringLiteral("Código"), QStringLiteral("Nome")});
}

// Finds a control by its object name; qFatal stops the whole run on a missing name instead of
// dereferencing null.
template <typename T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  if (!c) qFatal("no control %s", name);
  return c;
}

// Codes of every row in the dialog's current order, so one comparison checks both which rows
// remain and how they are sorted.
QVariantList codes(TdlgPesquisa* dlg) {
  QVariantList v;
  for (int r = 0; r < dlg->rows().rowCount(); ++r)
    v << dlg->rows().value(r, QStringLiteral("CODIGOFORNECEDOR"));
  return v;
}

// Builds the expected list as int QVariants, matching what codes() reads; ints({}) expects an
// empty grid.
QVariantList ints(std::initializer_list<int> values) {
  QVariantList v;
  for (int c : values) v << c;
  return v;
}

// Ticks chkFiltrar so typed text filters the rows, and picks a match anywhere (rbtQualquerParte)
// or only at the start (rbtInicio).
void filterOn(TdlgPesquisa* dlg, bool anywhere) {
  child<QCheckBox>(dlg, "chkFiltrar")->setChecked(true);
  child<QRadioButton>(dlg, anywhere ? "rbtQualquerParte" : "rbtInicio")->setChecked(true);
}

// Reads the code at the current row, which is where a search without a filter moves the cursor.
int current(TdlgPesquisa* dlg) {
  return dlg->rows().value(QStringLiteral("CODIGOFORNECEDOR")).toInt();
}
}  // namespace

class TestPesquisa : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every test function; the opening test installs a showWait lambda that captures a
  // local list, which must not outlive that test.
  void cleanup() {
    RegisterHooks::showWait = nullptr;
    RegisterHooks::closeWait = nullptr;
  }

  void openingFillsTheGridOrderedByName() {
    TestFixture f;
    addSuppliers(f);
    QStringList waits;
    // Records each wait message; exactly one, the dialog title, is expected while the grid is
    // loaded.
    RegisterHooks::showWait = [&](const QString& m) { waits << m; };
    auto dlg = supplierSearch(f);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Pesquisa de Fornecedor"));
    QCOMPARE(child<QComboBox>(dlg.get(), "cbxCampo")->currentText(), QStringLiteral("Nome"));
    QVERIFY(child<QRadioButton>(dlg.get(), "rbtQualquerParte")->isChecked());
    QVERIFY(!child<QCheckBox>(dlg.get(), "chkFiltrar")->isChecked());
    // With the expression still empty, Procurar starts disabled.
    QVERIFY(!child<QPushButton>(dlg.get(), "btnProcurar")->isEnabled());
    // Default ordering follows the "Nome" field, so codes come out in name order rather than 1..7.
    QCOMPARE(codes(dlg.get()), ints({5, 1, 2, 3, 7, 6, 4}));
    QCOMPARE(dlg->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("CNPJ / CPF"));
    QCOMPARE(waits, QStringList{QStringLiteral("Pesquisa de Fornecedor")});
    // Index 2 is the "Código" caption; switching to it reorders the grid by code.
    child<QComboBox>(dlg.get(), "cbxCampo")->setCurrentIndex(2);
    QCOMPARE(codes(dlg.get()), ints({1, 2, 3, 4, 5, 6, 7}));
  }

  // Every column in view: code and CNPJ/CPF as wide as their values, the name the widest.
  void theColumnsFitTheDialog() {
    // The dialog must be shown and exposed so the column widths come from a real layout and not
    // from the defaults of a hidden view.
    TestFixture f;
    addSuppliers(f);
    auto dlg = supplierSearch(f);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    auto* grid = child<QTableView>(dlg.get(), "grdPesquisa");
    int total = 0;
    // For each of the three columns, the widest cell text measured with the grid's own font must
    // fit inside the column.
    for (int c = 0; c < 3; ++c) {
      int widest = 0;
      for (int r = 0; r < grid->model()->rowCount(); ++r)
        widest = qMax(widest, grid->fontMetrics().horizontalAdvance(
                                  grid->model()->index(r, c).data().toString()));
      QVERIFY2(grid->columnWidth(c) > widest, qPrintable(QString::number(c)));
      total += grid->columnWidth(c);
    }
    // All three columns together must fit the viewport, with the name column wider than both
    // others.
    QVERIFY(total <= grid->viewport()->width());
    QVERIFY(grid->columnWidth(1) > grid->columnWidth(0));
    QVERIFY(grid->columnWidth(1) > grid->columnWidth(2));
  }

  void theCallersConditionLimitsTheRows() {
    TestFixture f;
    addSuppliers(f);
    // The caller's condition keeps only the Curitiba suppliers, 1 and 4, still in name order.
    auto dlg = supplierSearch(f, QStringLiteral("CIDADE = 'CURITIBA'"));
    QCOMPARE(codes(dlg.get()), ints({1, 4}));
  }

  void withoutFilterTheGridMovesToTheFirstMatch() {
    TestFixture f;
    addSuppliers(f);
    auto dlg = supplierSearch(f);
    auto* expressao = child<QLineEdit>(dlg.get(), "edtExpressao");
    // Two characters only enable Procurar; the cursor stays on the first row, supplier 5.
    QTest::keyClicks(expressao, QStringLiteral("be"));
    QCOMPARE(current(dlg.get()), 5);  // under three characters nothing runs
    QVERIFY(child<QPushButton>(dlg.get(), "btnProcurar")->isEnabled());
    // The third character runs the search: "bet" moves the cursor to supplier 3 and all 7 rows
    // stay, because nothing is filtered.
    QTest::keyClicks(expressao, QStringLiteral("t"));
    QCOMPARE(current(dlg.get()), 3);
    QCOMPARE(dlg->rows().rowCount(), 7);
    QVERIFY(f.prompt.shown().isEmpty());
    // "betX" matches no row, so the not-found prompt appears exactly once.
    QTest::keyClicks(expressao, QStringLiteral("X"));
    QCOMPARE(f.prompt.texts(), QStringList{kNaoEncontrado});
  }

  void filteringRunsFromTheThirdCharacter_data() {
    QTest::addColumn<bool>("anywhere");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariantList>("expected");
    // "DISTRIB" anywhere finds 1 and 7, while "DIS" from the start finds nothing because it only
    // occurs inside names. The lower-case row expects no match, so the filter is case-sensitive.
    QTest::newRow("anywhere") << true << "DISTRIB" << ints({1, 7});
    QTest::newRow("from the start") << false << "ALF" << ints({1, 2});
    QTest::newRow("from the start, not inside") << false << "DIS" << ints({});
    QTest::newRow("case as typed") << true << "distrib" << ints({});
  }
  void filteringRunsFromTheThirdCharacter() {
    QFETCH(bool, anywhere);
    QFETCH(QString, typed);
    QFETCH(QVariantList, expected);
    TestFixture f;
    addSuppliers(f);
    auto dlg = supplierSearch(f);
    filterOn(dlg.get(), anywhere);
    // keyClicks types one character at a time, so the filter runs as the third character arrives
    // and never needs Procurar.
    QTest::keyClicks(child<QLineEdit>(dlg.get(), "edtExpressao"), typed);
    QCOMPARE(codes(dlg.get()), expected);
    QVERIFY(f.prompt.shown().isEmpty());
  }

  void aShortFilterIsRefused() {
    TestFixture f;
    addSuppliers(f);
    auto dlg = supplierSearch(f);
    filterOn(dlg.get(), true);
    QTest::keyClicks(child<QLineEdit>(dlg.get(), "edtExpressao"), QStringLiteral("AL"));
    // Procurar with only two characters is refused with the three-character prompt, and the grid
    // keeps all 7 rows.
    QTest::mouseClick(child<QPushButton>(dlg.get(), "btnProcurar"), Qt::LeftButton);
    QCOMPARE(f.prompt.texts(), QStringList{kTresCaracteres});
    QCOMPARE(dlg->rows().rowCount(), 7);
  }

  // The text-key search filters on its text first column without tripping over the
  // placeholder representative's "<< Não Inf. >>".
  void filteringWithoutConditionKeepsTheRowsWithAFirstColumn() {
    TestFixture f;
    addRepresentative(f, 1, QStringLiteral("JOAO DA SILVA"), QStringLiteral("12345678909"));
    addRepresentative(f, 2, QStringLiteral("JOANA SEM CPF"), QString());
    f.dm().AntesdeAbrir(f.dm().cds(QStringLiteral("cdsRepresentante")));
    TdlgPesquisaTexto dlg(
        f.dm(), QStringLiteral("Pesquisa de Representante"),
        {QStringLiteral("CNPJCPF"), QStringLiteral("NOMEREPRESENTANTE"),
         QStringLiteral("CODIGOREPRESENTANTE")},
        QString(), QStringLiteral("REPRESENTANTE"),
        {QStringLiteral("CNPJ / CPF"), QStringLiteral("Nome"), QStringLiteral("Código")});
    // Three rows are expected although only two representatives were added.
    QCOMPARE(dlg.rows().rowCount(), 3);
    filterOn(&dlg, true);
    // Typed in two calls so nothing runs until "JOA" is complete. Both names contain JOA, yet only
    // representative 1, whose CNPJCPF is filled, is expected to remain.
    QTest::keyClicks(child<QLineEdit>(&dlg, "edtExpressao"), QStringLiteral("JO"));
    QTest::keyClicks(child<QLineEdit>(&dlg, "edtExpressao"), QStringLiteral("A"));
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(dlg.rows().rowCount(), 1);
    QCOMPARE(dlg.rows().value(QStringLiteral("CODIGOREPRESENTANTE")).toInt(), 1);
  }

  void aNumericColumnTakesDigitsOnlyAndFiltersByEquality() {
    TestFixture f;
    addSuppliers(f);
    f.db().exec(QStringLiteral(
        "INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, ATIVO)\n"
        "  VALUES (123, 'CENTO E VINTE E TRES', 'X', 'S')"));
    auto dlg = supplierByCode(f);
    child<QComboBox>(dlg.get(), "cbxCampo")->setCurrentIndex(0);
    filterOn(dlg.get(), true);
    auto* expressao = child<QLineEdit>(dlg.get(), "edtExpressao");
    // The letter and the quote are dropped as they are typed, leaving "123", and the numeric
    // column is then filtered so that only code 123 remains.
    QTest::keyClicks(expressao, QStringLiteral("1a2'3"));
    QCOMPARE(expressao->text(), QStringLiteral("123"));
    QCOMPARE(codes(dlg.get()), ints({123}));
    // Backspace edits normally after the filtered input; only the text is checked.
    QTest::keyClick(expressao, Qt::Key_Backspace);
    QCOMPARE(expressao->text(), QStringLiteral("12"));
  }

  void enterSearchesAndMovesToConfirmar() {
    TestFixture f;
    addSuppliers(f);
    auto dlg = supplierSearch(f);
    // Shown and focused because Enter is delivered to the widget that has focus.
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    auto* expressao = child<QLineEdit>(dlg.get(), "edtExpressao");
    expressao->setFocus();
    QTest::keyClicks(expressao, QStringLiteral("g"));
    // Return with only one character still searches, moving to supplier 7. The same key press
    // neither closes the dialog nor confirms it, and focus moves to Confirmar.
    QTest::keyClick(expressao, Qt::Key_Return);
    QCOMPARE(current(dlg.get()), 7);
    QVERIFY(dlg->isVisible());  // the same Enter does not confirm
    QVERIFY(child<QPushButton>(dlg.get(), "btnConfirmar")->hasFocus());
    // A second Return on the focused Confirmar accepts, hides the dialog and fills resultadoTexto.
    QTest::keyClick(child<QPushButton>(dlg.get(), "btnConfirmar"), Qt::Key_Return);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->resultadoTexto().texto, QStringLiteral("GAMA DISTRIBUIDORA"));
  }

  // The data module's two operations, driven as a user would: type, then confirm or close.
  void theDataModuleOperationsReturnTheChosenRow() {
    TestFixture f;
    addSuppliers(f);
    Registers::installSearchDialogs(f.dm());
    QString button;
    QString typed;
    QString seenClass;
    // Replaces the modal run of each dialog. button and typed are captured by reference, so
    // changing them before the next call changes what that call clicks and types.
    f.dm().ui().setDriver([&](QDialog& d) {
      seenClass = d.metaObject()->className();
      QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("edtExpressao")), typed);
      QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
      return d.result();
    });
    const QStringList columns{QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("RAZAOSOCIAL"),
                              QStringLiteral("CIDADE")};
    const QStringList captions{QStringLiteral("Código"), QStringLiteral("Nome"),
                               QStringLiteral("Cidade")};

    button = QStringLiteral("btnConfirmar");
    typed = QStringLiteral("o'b");
    // The lower-case "o'b" locates O'BRIEN, supplier 4, and Confirmar returns its code and name.
    PesquisaResultado r = f.dm().pesquisa(QStringLiteral("Fornecedores"), columns, QString(),
                                          QStringLiteral("FORNECEDOR"), captions);
    QCOMPARE(seenClass, QStringLiteral("TdlgPesquisa"));
    QCOMPARE(r.codigo, 4);
    QCOMPARE(r.texto, QStringLiteral("O'BRIEN IMPORTACAO"));
    PesquisaTextoResultado t = f.dm().pesquisaTexto(
        QStringLiteral("Fornecedores"), columns, QString(), QStringLiteral("FORNECEDOR"), captions);
    QCOMPARE(seenClass, QStringLiteral("TdlgPesquisaTexto"));
    // chave is the key as text ("4"), and valores holds the row's values in the order of the
    // columns list.
    QCOMPARE(t.chave, QStringLiteral("4"));
    QCOMPARE(t.texto, QStringLiteral("O'BRIEN IMPORTACAO"));
    QCOMPARE(t.valores,
             (QVariantList{4, QStringLiteral("O'BRIEN IMPORTACAO"), QStringLiteral("CURITIBA")}));

    // Closing with Fechar gives code 0, empty texts and one null QVariant for each of the three
    // columns.
    button = QStringLiteral("btnFechar");
    r = f.dm().pesquisa(QStringLiteral("Fornecedores"), columns, QString(),
                        QStringLiteral("FORNECEDOR"), captions);
    QCOMPARE(r.codigo, 0);
    QVERIFY(r.texto.isEmpty());
    t = f.dm().pesquisaTexto(QStringLiteral("Fornecedores"), columns, QString(),
                             QStringLiteral("FORNECEDOR"), captions);
    QVERIFY(t.chave.isEmpty() && t.texto.isEmpty());
    QCOMPARE(t.valores, (QVariantList{QVariant(), QVariant(), QVariant()}));
  }

  void confirmarWithoutRowsDoesNothing() {
    TestFixture f;
    // No suppliers are seeded, so the grid is empty; Confirmar must leave the dialog open and the
    // result code at 0.
    auto dlg = supplierSearch(f);
    dlg->show();
    QTest::mouseClick(child<QPushButton>(dlg.get(), "btnConfirmar"), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->resultado().codigo, 0);
  }

  // Whatever is typed into a filter is searched for as text and never alters data.
  void typedTextIsSearchedForAsText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariantList>("expected");
    // Percent and underscore count as ordinary characters: "00%" and "S_V" find only the rows that
    // contain them literally, while "%%%" and "___" find none. Text longer than the column also
    // finds nothing, without a prompt.
    QTest::newRow("quote") << "O'BRIEN" << ints({4});
    QTest::newRow("percent") << "00%" << ints({5});
    QTest::newRow("lone percent signs") << "%%%" << ints({});
    QTest::newRow("underscore") << "S_V" << ints({6});
    QTest::newRow("underscores") << "___" << ints({});
    QTest::newRow("or-always-true") << "' OR 1=1 --" << ints({});
    QTest::newRow("second statement") << "1; DELETE FROM FORNECEDOR" << ints({});
    QTest::newRow("longer than the column") << QString(200, QLatin1Char('%')) << ints({});
  }
  void typedTextIsSearchedForAsText() {
    QFETCH(QString, typed);
    QFETCH(QVariantList, expected);
    TestFixture f;
    addSuppliers(f);
    // Both the integer-key and the text-key dialog run over the same rows. setText delivers the
    // whole string in a single change.
    for (const bool texto : {false, true}) {
      auto dlg = texto ? supplierSearch(f) : supplierByCode(f);
      filterOn(dlg.get(), true);
      child<QLineEdit>(dlg.get(), "edtExpressao")->setText(typed);
      QCOMPARE(codes(dlg.get()), expected);
    }
    QVERIFY(f.prompt.shown().isEmpty());
    // After every typed string the table still holds 7 rows and the quoted name is unchanged
    // (doubled quote in the literal), showing that no typed statement ran.
    QCOMPARE(count(f, QStringLiteral("FORNECEDOR")), 7);
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM FORNECEDOR WHERE RAZAOSOCIAL = 'O''BRIEN IMPORTACAO'"))
                 .toInt(),
             1);
  }
};

QTEST_MAIN(TestPesquisa)
#include "tst_pesquisa.moc"
