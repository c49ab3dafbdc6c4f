// The price-registration list used at the keyboard: field chosen, expression typed, Enter, and
// then what the grid shows.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "PregaoSeed.h"
#include "TestFixture.h"
#include "core/db/RecordSet.h"
#include "pregao/TbrwSRP.h"
#include "registers/RegisterHooks.h"

using namespace PregaoSeed;

namespace {
// Runs a statement on the fixture's database with named parameters.
void exec(TestFixture& f, const QString& sql, const QVariantMap& p = {}) { f.db().exec(sql, p); }

// Every item is seeded as "AD", and its name and quotation type are set afterwards. The type
// defaults to 1; the seed passes 2 only for the item its comment calls a discount item.
void addItemNamed(TestFixture& f, int orgao, int pregao, int item, const QString& nome,
                  int tipoCotacao = 1) {
  addItem(f, orgao, pregao, item, QStringLiteral("AD"));
  exec(f,
       QStringLiteral("UPDATE PREGAOITEM SET NOMEBASICO = :N, TIPOCOTACAO = :T WHERE "
                      "CODIGOORGAO = :O AND CODIGOPREGAO = :P AND CODIGOITEM = :I"),
       {{QStringLiteral("N"), nome},
        {QStringLiteral("T"), tipoCotacao},
        {QStringLiteral("O"), orgao},
        {QStringLiteral("P"), pregao},
        {QStringLiteral("I"), item}});
}

// An item with a proposal and bids of each supplier given (values in bidding order).
void lances(TestFixture& f, int orgao, int pregao, int item,
            const QList<QPair<int, QList<double>>>& porFornecedor) {
  // Each item gets one session, code 1, and each supplier gets a proposal with brand "marca N" for
  // supplier N, which the brand searches rely on.
  addSessao(f, orgao, pregao, item, 1, QStringLiteral("AD"));
  for (const auto& [fornecedor, valores] : porFornecedor) {
    addProposta(f, orgao, pregao, item, fornecedor, QStringLiteral("marca %1").arg(fornecedor));
    // Rounds restart at 0 for each supplier: supplier 1's bids of 10 and 8 are rounds 0 and 1, and
    // supplier 2's single 9 is round 0.
    int rodada = 0;
    for (double v : valores)
      addLance(f, orgao, pregao, item, 1, rodada++, fornecedor, v, QStringLiteral("LV"));
  }
}

// Body 1: pregão 12 "0012/2026" (PISO CERÂMICO; Piso vinílico, a discount item; DESCONTO 50%
// TABELA; DESCONTO 500 REAIS; CABO A_B; CABO AXB) and pregão 5 "0005/2026" (revestimento
// cerâmico; CAIXA D'AGUA 500L). Body 2: pregão 12 "0012/2026" (CIMENTO). Supplier 3 bid on PISO
// CERÂMICO without a written proposal.
void seed(TestFixture& f) {
  addBasics(f, 3);
  // The representative and the second body are inserted directly; body 2 refers to support team 1.
  exec(f, QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, "
                         "CNPJCPF) VALUES (1, 'JOSE DA SILVA', '11144477735')"));
  exec(f, QStringLiteral("INSERT INTO ORGAO (CODIGOORGAO, NOMEORGAO, CODIGOEQUIPEAPOIO) VALUES "
                         "(2, 'OUTRO ORGAO', 1)"));
  addPregao(f, 1, 12);
  addPregao(f, 1, 5);
  addPregao(f, 2, 12);
  exec(f, QStringLiteral("UPDATE PREGAO SET OBJETO = 'PISOS E CABOS' WHERE CODIGOORGAO = 1 AND "
                         "CODIGOPREGAO = 12"));
  exec(f, QStringLiteral("UPDATE PREGAO SET OBJETO = 'CIMENTO' WHERE CODIGOORGAO = 2"));
  addItemNamed(f, 1, 12, 1, QStringLiteral("PISO CERÂMICO"));
  lances(f, 1, 12, 1, {{1, {10, 8}}, {2, {9}}});
  // Supplier 3 bids 5 on PISO CERÂMICO without a proposal. The "name, any case" row still expects
  // only suppliers 1 and 2 for that item, so a bid alone does not make a row.
  addLance(f, 1, 12, 1, 1, 0, 3, 5, QStringLiteral("LV"));
  // The discount item: supplier 1 bids 10 then 14, and the expected row shows 14, the highest,
  // ahead of supplier 2's 12.
  addItemNamed(f, 1, 12, 2, QStringLiteral("Piso vinílico"), 2);
  lances(f, 1, 12, 2, {{1, {10, 14}}, {2, {12}}});
  // These names differ only where % and _ could act as wildcards: "50%" must not find "DESCONTO
  // 500 REAIS", and "a_b" must not find "CABO AXB".
  addItemNamed(f, 1, 12, 3, QStringLiteral("DESCONTO 50% TABELA"));
  lances(f, 1, 12, 3, {{1, {3}}});
  addItemNamed(f, 1, 12, 4, QStringLiteral("DESCONTO 500 REAIS"));
  lances(f, 1, 12, 4, {{1, {4}}});
  addItemNamed(f, 1, 12, 5, QStringLiteral("CABO A_B"));
  lances(f, 1, 12, 5, {{2, {5}}});
  addItemNamed(f, 1, 12, 6, QStringLiteral("CABO AXB"));
  lances(f, 1, 12, 6, {{2, {6}}});
  addItemNamed(f, 1, 5, 1, QStringLiteral("revestimento cerâmico"));
  lances(f, 1, 5, 1, {{3, {20}}});
  // The apostrophe is stored through a bound parameter, and the "d'agua" row searches for it as
  // text.
  addItemNamed(f, 1, 5, 2, QStringLiteral("CAIXA D'AGUA 500L"));
  lances(f, 1, 5, 2, {{3, {150}}});
  // Body 2 reuses pregão code 12, so a search by pregão code has to list rows from both bodies.
  addItemNamed(f, 2, 12, 1, QStringLiteral("CIMENTO"));
  lances(f, 2, 12, 1, {{2, {30}}});
}

// Each row as "body/pregão/item/supplier=best".
QStringList linhas(TbrwSRP& brw) {
  // QString::arg on a double uses the shortest form, so a best price of 8 prints as "8".
  QStringList out;
  RecordSet& rs = brw.selecao().result();
  for (int r = 0; r < rs.rowCount(); ++r)
    out << QStringLiteral("%1/%2/%3/%4=%5")
               .arg(rs.value(r, "CODIGOORGAO").toInt())
               .arg(rs.value(r, "CODIGOPREGAO").toInt())
               .arg(rs.value(r, "CODIGOITEM").toInt())
               .arg(rs.value(r, "CODIGOFORNECEDOR").toInt())
               .arg(rs.value(r, "VALORMINIMO").toDouble());
  return out;
}

// The field chosen with the arrow keys, the expression typed and Enter pressed in it.
void pesquisa(TbrwSRP& brw, const QString& campo, const QString& texto) {
  // The field chooser must already hold the focus when the window opens. The entry is reached with
  // the arrow keys, Tab moves to the expression box and Enter searches, as at the keyboard.
  auto* campos = brw.findChild<QComboBox*>("cbxCampo");
  QCOMPARE(QApplication::focusWidget(), campos);
  const int alvo = campos->findText(campo);
  // A field name the chooser lacks stops here with that name in the message, before any key is
  // pressed toward index -1.
  QVERIFY2(alvo >= 0, qPrintable(campo));
  while (campos->currentIndex() < alvo) QTest::keyClick(campos, Qt::Key_Down);
  while (campos->currentIndex() > alvo) QTest::keyClick(campos, Qt::Key_Up);
  QTest::keyClick(campos, Qt::Key_Tab);
  auto* expressao = brw.findChild<QLineEdit*>("edtExpressao");
  QCOMPARE(QApplication::focusWidget(), expressao);
  // Accented letters arrive composed, as from a keyboard's dead keys.
  for (const QChar c : texto) {
    // ASCII characters are typed with keyClick; any other character, such as the "â" of
    // "Cerâmico", is sent as a key event carrying only its text.
    if (c.unicode() < 128)
      QTest::keyClick(expressao, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, expressao, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  QTest::keyClick(expressao, Qt::Key_Return);
}

// Focus is only checked inside an active window, so the window is shown, activated and waited for;
// the caller verifies the result.
bool mostra(QWidget& w) {
  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  return QTest::qWaitForWindowActive(&w);
}
}  // namespace

// m_esperas records each wait message shown and "fechada" for each close, through the
// RegisterHooks set in init.
class TestSRP : public QObject {
  Q_OBJECT

  QStringList m_esperas;

 private slots:
  // The hooks are global, so init installs fresh ones for every test and cleanup sets them back to
  // nullptr.
  void init() {
    m_esperas.clear();
    RegisterHooks::showWait = [this](const QString& m) { m_esperas << m; };
    RegisterHooks::closeWait = [this] { m_esperas << QStringLiteral("fechada"); };
  }
  void cleanup() {
    RegisterHooks::showWait = nullptr;
    RegisterHooks::closeWait = nullptr;
  }

  // Columns: the chooser entry, the text typed and the expected rows in grid order.
  void searchTypedAtTheKeyboard_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    // Within an item the best price first: the lowest, or for a discount item the highest.
    QTest::newRow("name, any case")
        << "Nome Básico"
        << "piso" << QStringList{"1/12/1/1=8", "1/12/1/2=9", "1/12/2/1=14", "1/12/2/2=12"};
    // "Cerâmico" matches both "PISO CERÂMICO" and "revestimento cerâmico", so case is ignored for
    // accented letters too, while "ceramico" without the accent matches nothing.
    QTest::newRow("accented letters in either case")
        << "Nome Básico"
        << "Cerâmico" << QStringList{"1/5/1/3=20", "1/12/1/1=8", "1/12/1/2=9"};
    QTest::newRow("accents are letters of their own") << "Nome Básico"
                                                      << "ceramico" << QStringList{};
    // "50%" finds only item 3; if % were a wildcard, item 4, "DESCONTO 500 REAIS", would match as
    // well.
    QTest::newRow("% typed is a percent sign") << "Nome Básico"
                                               << "50%" << QStringList{"1/12/3/1=3"};
    // "a_b" finds only item 5; if _ were a wildcard, it would also match "CABO AXB".
    QTest::newRow("_ typed is an underscore") << "Nome Básico"
                                              << "a_b" << QStringList{"1/12/5/2=5"};
    QTest::newRow("an apostrophe is text") << "Nome Básico"
                                           << "d'agua" << QStringList{"1/5/2/3=150"};
    // Code 12 exists under both bodies, so nine rows come back, ending with body 2's CIMENTO.
    QTest::newRow("pregão code, every body")
        << "Código do Pregão"
        << "12"
        << QStringList{"1/12/1/1=8", "1/12/1/2=9", "1/12/2/1=14", "1/12/2/2=12", "1/12/3/1=3",
                       "1/12/4/1=4", "1/12/5/2=5", "1/12/6/2=6",  "2/12/1/2=30"};
    QTest::newRow("pregão number") << "Número do Pregão"
                                   << "0005" << QStringList{"1/5/1/3=20", "1/5/2/3=150"};
    // Only supplier 3's proposals in pregão 5 come back; its bid on PISO CERÂMICO has no proposal
    // and is absent.
    QTest::newRow("supplier") << "Razão Social"
                              << "fornecedor 3" << QStringList{"1/5/1/3=20", "1/5/2/3=150"};
    // "MARCA 2" in upper case finds the brand stored as "marca 2".
    QTest::newRow("brand") << "Nome da Marca"
                           << "MARCA 2"
                           << QStringList{"1/12/1/2=9", "1/12/2/2=12", "1/12/5/2=5", "1/12/6/2=6",
                                          "2/12/1/2=30"};
  }

  // For each row: no message is shown, the rows match, and the wait window opens once with
  // "Registro de Preços" and closes.
  void searchTypedAtTheKeyboard() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    TestFixture f;
    seed(f);
    TbrwSRP brw(f.dm());
    QVERIFY(mostra(brw));
    QCOMPARE(brw.findChild<QComboBox*>("cbxCampo")->currentText(), QStringLiteral("Nome Básico"));
    pesquisa(brw, campo, texto);
    QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
    QCOMPARE(linhas(brw), esperado);
    QCOMPARE(m_esperas, (QStringList{"Registro de Preços", "fechada"}));
    // What the grid shows of the first row.
    if (esperado.isEmpty()) return;
    // Column 6 shows the best price in Brazilian Portuguese format with six decimals, for example
    // 8 as "8,000000".
    const QAbstractItemModel* m = brw.grid()->model();
    QCOMPARE(m->headerData(6, Qt::Horizontal).toString(), QStringLiteral("R$ Mínimo"));
    QCOMPARE(m->index(0, 6).data().toString(),
             QLocale(QLocale::Portuguese, QLocale::Brazil)
                 .toString(brw.selecao().result().value(0, "VALORMINIMO").toDouble(), 'f', 6));
  }

  // Refusals happen before any query: a code that is not all digits, including one that carries
  // statement text, and an expression of only spaces.
  void refusedSearchesRunNoQuery_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    const QString codigo =
        QStringLiteral("O Código do Pregão deve ser um número; informe somente algarismos.");
    QTest::newRow("letters as code") << "Código do Pregão"
                                     << "doze" << codigo;
    QTest::newRow("statement as code") << "Código do Pregão"
                                       << "12 OR 1=1" << codigo;
    QTest::newRow("blank") << "Nome Básico"
                           << "   " << QStringLiteral("Informe alguma expressão de pesquisa");
  }

  // Exactly one message, no search marked as run, no wait window, and the focus back in the
  // expression box for retyping.
  void refusedSearchesRunNoQuery() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    TestFixture f;
    seed(f);
    TbrwSRP brw(f.dm());
    QVERIFY(mostra(brw));
    pesquisa(brw, campo, texto);
    QCOMPARE(f.prompt.texts(), QStringList{mensagem});
    QVERIFY(!brw.selecao().searched());
    QVERIFY(m_esperas.isEmpty());
    QCOMPARE(QApplication::focusWidget(), brw.findChild<QLineEdit*>("edtExpressao"));
  }

  // Read-only: no maintenance buttons; "+" on the grid shows the row's pregão, which follows
  // the current row, and "-" hides it.
  void expandedRowShowsItsPregao() {
    TestFixture f;
    seed(f);
    TbrwSRP brw(f.dm());
    QVERIFY(mostra(brw));
    // None of the maintenance buttons exist, and the em-partes box is hidden on this list.
    for (const char* b : {"btnIncluir", "btnEditar", "btnExcluir"})
      QVERIFY(!brw.findChild<QPushButton*>(b));
    QVERIFY(!brw.findChild<QWidget*>("chkEmPartes")->isVisible());
    pesquisa(brw, QStringLiteral("Nome da Marca"), QStringLiteral("marca 2"));
    // The same RecordSet is kept for the whole test: it stays closed until a row is expanded and
    // then follows the current row.
    RecordSet& pregao = brw.pregaoDaLinha();
    QVERIFY(!pregao.isOpen());
    brw.grid()->setFocus();
    QTest::keyClick(brw.grid(), Qt::Key_Plus);
    QVERIFY(brw.expandido());
    QVERIFY(brw.findChild<QWidget*>("pnlPregao")->isVisible());
    QCOMPARE(pregao.rowCount(), 1);
    QCOMPARE(pregao.value("OBJETO").toString(), QStringLiteral("PISOS E CABOS"));
    // Ctrl+End moves to the last row, body 2's pregão 12, and the expanded record set now shows
    // that pregão's object.
    QTest::keyClick(brw.grid(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(brw.selecao().result().value("CODIGOORGAO").toInt(), 2);
    QCOMPARE(pregao.value("OBJETO").toString(), QStringLiteral("CIMENTO"));
    const QAbstractItemModel* m = brw.gridPregao()->model();
    // The pregão grid's column 5 shows the pregão number, "0012/2026" for this row.
    QCOMPARE(m->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Nº Licitação/Pregão"));
    QCOMPARE(m->index(0, 5).data().toString(), QStringLiteral("0012/2026"));
    QTest::keyClick(brw.grid(), Qt::Key_Minus);
    QVERIFY(!brw.expandido());
    QVERIFY(!brw.findChild<QWidget*>("pnlPregao")->isVisible());
    // Shift+Tab leaves the grid for the search bar.
    QTest::keyClick(brw.grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), brw.findChild<QPushButton*>("btnPesquisar"));
  }
};

QTEST_MAIN(TestSRP)
#include "tst_srp.moc"
