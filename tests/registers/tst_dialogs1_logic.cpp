/*
 * Checks two pieces of logic without widgets. ClasseTree turns CLASSE rows into a flat node list
 * in code order, where each node points to its parent by index. ProdutoQuery builds the product
 * statement with bound parameters, fills its result record set and reports a zero-padded count; in
 * the PesquisarExpressao mode it only moves the current row within rows already read. The helpers
 * seed classes from "code|name|type|group|subgroup" strings and a fixed catalogue. describe
 * flattens a tree into strings so a whole tree is checked by one comparison.
 */
#include <QSqlQuery>
#include <QTest>

#include "TestFixture.h"
#include "core/db/RecordSet.h"
#include "registers/ClasseTree.h"
#include "registers/ProdutoQuery.h"

namespace {
using Nivel = ClasseTree::Nivel;

// Stores the code and its three parts exactly as given, so rows whose code disagrees with its
// parts can be tested.
void insertClasse(Database& db, const QString& codigo, const QString& nome, const QString& t,
                  const QString& g, const QString& s) {
  db.exec(QStringLiteral("INSERT INTO CLASSE (CODIGOCLASSE, NOMECLASSE, TIPOCLASSE, GRUPOCLASSE, "
                         "SUBGRUPOCLASSE) VALUES (:C, :N, :T, :G, :S)"),
          {{QStringLiteral("C"), codigo},
           {QStringLiteral("N"), nome},
           {QStringLiteral("T"), t},
           {QStringLiteral("G"), g},
           {QStringLiteral("S"), s}});
}

// Rows "code|name|t|g|s".
void insertClasses(Database& db, const QStringList& rows) {
  for (const QString& row : rows) {
    // Each row must split into five parts. An empty last part, as in "1.2|Grupo|1|2|", still
    // yields five, with p[4] empty.
    const QStringList p = row.split(QLatin1Char('|'));
    insertClasse(db, p[0], p[1], p[2], p[3], p[4]);
  }
}

// Each node as "code name <parent code>", in tree order.
QStringList describe(const ClasseTree& tree) {
  // A negative pai marks a root and prints as "<>", so "001.001.000 Consumo <001.000.000>" reads
  // as Consumo under BENS.
  QStringList out;
  for (const ClasseTree::No& n : tree.nos())
    out << n.codigo + QLatin1Char(' ') + n.nome + QStringLiteral(" <") +
               (n.pai < 0 ? QString() : tree.no(n.pai).codigo) + QLatin1Char('>');
  return out;
}

// Unit 'UN' and type 'M' are fixed; catalogue inserts unit UN before any product.
void insertProduto(Database& db, int codigo, const QString& nome, const QString& classe,
                   const QString& ativo) {
  db.exec(QStringLiteral("INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE, "
                         "CODIGOUNIDADE, TIPOPRODUTO, ATIVO) VALUES (:P, :N, :C, 'UN', 'M', :A)"),
          {{QStringLiteral("P"), codigo},
           {QStringLiteral("N"), nome},
           {QStringLiteral("C"), classe},
           {QStringLiteral("A"), ativo}});
}

// A small catalogue: two types, three groups, three subgroups, seven products.
void catalogue(Database& db) {
  // Classes are inserted in code order, giving node indexes 0 to 7 with SERVIÇOS at 6. Products 5,
  // 6 and 7 carry '%', '_' and a quote in their names, so the searches can show those characters
  // are matched as text. Product 2 is the only inactive one. Sorted by name the catalogue reads 5,
  // 6, 1, 2, 3, 4, 7, because "100%" and "CAMISA" come before "CANETA".
  insertClasses(db, {"001.000.000|BENS|001|000|000", "001.001.000|Consumo|001|001|000",
                     "001.001.001|Água|001|001|001", "001.001.002|Gás|001|001|002",
                     "001.002.000|Permanentes|001|002|000", "001.002.001|Mobiliário|001|002|001",
                     "002.000.000|SERVIÇOS|002|000|000", "002.001.000|Apoio|002|001|000"});
  db.exec(
      QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UNIDADE')"));
  insertProduto(db, 1, QStringLiteral("CANETA AZUL"), QStringLiteral("001.001.001"),
                QStringLiteral("S"));
  insertProduto(db, 2, QStringLiteral("LAPIS PRETO"), QStringLiteral("001.001.002"),
                QStringLiteral("N"));
  insertProduto(db, 3, QStringLiteral("PAPEL A4 CANETA"), QStringLiteral("001.002.001"),
                QStringLiteral("S"));
  insertProduto(db, 4, QStringLiteral("SERVIÇO DE LIMPEZA"), QStringLiteral("002.001.000"),
                QStringLiteral("S"));
  insertProduto(db, 5, QStringLiteral("100% ALGODÃO"), QStringLiteral("001.001.001"),
                QStringLiteral("S"));
  insertProduto(db, 6, QStringLiteral("CAMISA_POLO"), QStringLiteral("001.001.001"),
                QStringLiteral("S"));
  insertProduto(db, 7, QStringLiteral("X' OR 1=1 -- ETIQUETA"), QStringLiteral("001.002.001"),
                QStringLiteral("S"));
}

QList<int> codes(RecordSet& rs) {
  QList<int> out;
  for (int r = 0; r < rs.rowCount(); ++r)
    out << rs.value(r, QStringLiteral("CODIGOPRODUTO")).toInt();
  return out;
}
}  // namespace

class TestDialogs1Logic : public QObject {
  Q_OBJECT

 private slots:
  // The first case inserts rows out of order to show that nodes come back sorted by code. Rows
  // whose type or group is absent become roots. Codes are rebuilt from the parts padded to three
  // digits, so parts 1, 2 and empty give "001.002.000" whatever CODIGOCLASSE holds. An all-zero
  // row makes no node.
  void classTree_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("nodes");
    QTest::newRow("types, groups and subgroups")
        << QStringList{"002.000.000|SERVIÇOS|002|000|000", "001.001.001|Água|001|001|001",
                       "001.000.000|BENS|001|000|000",     "001.001.000|Consumo|001|001|000",
                       "002.001.000|Apoio|002|001|000",    "001.002.000|Permanentes|001|002|000"}
        << QStringList{"001.000.000 BENS <>",
                       "001.001.000 Consumo <001.000.000>",
                       "001.001.001 Água <001.001.000>",
                       "001.002.000 Permanentes <001.000.000>",
                       "002.000.000 SERVIÇOS <>",
                       "002.001.000 Apoio <002.000.000>"};
    QTest::newRow("group without any type above it")
        << QStringList{"003.001.000|Órfão|003|001|000", "003.001.001|Filho|003|001|001"}
        << QStringList{"003.001.000 Órfão <>", "003.001.001 Filho <003.001.000>"};
    // The subgroup 003.002.001 has neither its group nor its type, and it is not hung under
    // 003.001.000 just because it shares the type part.
    QTest::newRow("group whose type row is missing after another type")
        << QStringList{"001.000.000|BENS|001|000|000", "003.001.000|Órfão|003|001|000",
                       "003.002.001|Sem grupo|003|002|001"}
        << QStringList{"001.000.000 BENS <>", "003.001.000 Órfão <>", "003.002.001 Sem grupo <>"};
    QTest::newRow("codes rebuilt from the parts")
        << QStringList{"BENS|BENS|1|0|0", "1.2|Grupo|1|2|", "X|Sub|1|2|3"}
        << QStringList{"001.000.000 BENS <>", "001.002.000 Grupo <001.000.000>",
                       "001.002.003 Sub <001.002.000>"};
    QTest::newRow("row of zeros skipped")
        << QStringList{"000.000.000|Nada|000|000|000", "001.000.000|BENS|001|000|000"}
        << QStringList{"001.000.000 BENS <>"};
  }

  void classTree() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, nodes);
    TestFixture f;
    insertClasses(f.db(), rows);
    const ClasseTree tree = ClasseTree::load(f.dm());
    QCOMPARE(describe(tree), nodes);
  }

  // caminho joins names from the root with '/'. primeiroComPrefixo gives the index of the first
  // node whose code starts with the prefix, or -1; "002" finds SERVIÇOS at index 6.
  void classTreePathsAndLevels() {
    TestFixture f;
    catalogue(f.db());
    const ClasseTree tree = ClasseTree::load(f.dm());
    QCOMPARE(tree.no(2).nivel, Nivel::SubGrupo);
    QCOMPARE(tree.caminho(0), QStringLiteral("BENS"));
    QCOMPARE(tree.caminho(1), QStringLiteral("BENS/Consumo"));
    QCOMPARE(tree.caminho(2), QStringLiteral("BENS/Consumo/Água"));
    QCOMPARE(tree.primeiroComPrefixo(QStringLiteral("002")), 6);
    QCOMPARE(tree.primeiroComPrefixo(QStringLiteral("009")), -1);
  }

  // The expected text pins the statement's layout, one clause per line. The typed "caneta" is
  // upper-cased and, for a start-of-name search, gets a trailing '%', becoming "CANETA%". A group
  // filter keeps the first two code parts, so "001.001.000" becomes "001.001.%". Both values go in
  // the parameters map, not in the text.
  void productStatementKeepsItsLinesAndBindsTheValues() {
    TestFixture f;
    ProdutoQuery q(f.dm());
    q.expressao = QStringLiteral("caneta");
    q.procurar = ProdutoQuery::Procurar::APartirDoInicio;
    q.somenteAtivos = true;
    q.temClasse = true;
    q.classe = {QStringLiteral("001.001.000"), Nivel::Grupo};
    QVariantMap params;
    QCOMPARE(q.sql(&params),
             QStringLiteral("SELECT\n"
                            "  PRODUTO.*,\n"
                            "  CLASSE.NOMECLASSE\n"
                            "FROM\n"
                            "  PRODUTO\n"
                            "  LEFT JOIN CLASSE ON CLASSE.CODIGOCLASSE = PRODUTO.CODIGOCLASSE\n"
                            "WHERE\n"
                            "  PRODUTO.CODIGOPRODUTO > 0\n"
                            "  AND UPPER(PRODUTO.NOMEPRODUTO) LIKE CAST(:P_NOMEPRODUTO AS "
                            "VARCHAR(8191)) ESCAPE '\\'\n"
                            "  AND PRODUTO.ATIVO = 'S'\n"
                            "  AND PRODUTO.CODIGOCLASSE LIKE :P_CODIGOCLASSE\n"
                            "ORDER BY\n"
                            "  PRODUTO.NOMEPRODUTO"));
    QCOMPARE(params.value(QStringLiteral("P_NOMEPRODUTO")).toString(), QStringLiteral("CANETA%"));
    QCOMPARE(params.value(QStringLiteral("P_CODIGOCLASSE")).toString(),
             QStringLiteral("001.001.%"));
  }

  // classLevel travels as an int and is cast back to Nivel. current is the code of the row the
  // result ends on, or -1 when the result is empty.
  void productSearch_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("anywhere");
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<bool>("onlyActive");
    QTest::addColumn<QString>("classCode");  // empty: no class filter
    QTest::addColumn<int>("classLevel");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("current");

    const int tipo = int(Nivel::Tipo), grupo = int(Nivel::Grupo), sub = int(Nivel::SubGrupo);
    // An empty expression applies no name filter, and the first row by name, product 5, becomes
    // current.
    QTest::newRow("everything by name")
        << "" << true << false << false << "" << tipo << QList<int>{5, 6, 1, 2, 3, 4, 7} << 5;
    // "PAPEL A4 CANETA" holds the word but does not start with it, so only the anywhere search
    // finds product 3.
    QTest::newRow("prefix") << "caneta" << false << false << false << "" << tipo << QList<int>{1}
                            << 1;
    QTest::newRow("anywhere") << "caneta" << true << false << false << "" << tipo
                              << QList<int>{1, 3} << 1;
    // The typed "serviço" matches the stored "SERVIÇO DE LIMPEZA", so the cedilla survives the
    // upper-casing.
    QTest::newRow("accented name")
        << "serviço" << true << false << false << "" << tipo << QList<int>{4} << 4;
    QTest::newRow("only active") << "" << true << false << true << "" << tipo
                                 << QList<int>{5, 6, 1, 3, 4, 7} << 5;
    // A type filter takes every class under 002. A group filter takes those under 001.001 (Água
    // and Gás), and a subgroup filter only 001.001.001 itself.
    QTest::newRow("type prefix") << "" << true << false << false << "002.000.000" << tipo
                                 << QList<int>{4} << 4;
    QTest::newRow("group prefix") << "" << true << false << false << "001.001.000" << grupo
                                  << QList<int>{5, 6, 1, 2} << 5;
    QTest::newRow("subgroup equality")
        << "" << true << false << false << "001.001.001" << sub << QList<int>{5, 6, 1} << 5;
    // The same group ordered by code instead of name gives 1, 2, 5, 6, and the first of these is
    // current.
    QTest::newRow("ordered by code")
        << "" << true << true << false << "001.001.000" << grupo << QList<int>{1, 2, 5, 6} << 1;
    // The expression filters the names even when the code is the chosen field.
    QTest::newRow("code field still filters names")
        << "4" << true << true << false << "" << tipo << QList<int>{3} << 3;
    // Quote, '%' and '_' are matched as plain characters, and each finds only the one product
    // whose name contains it. As wildcards, '%' or '_' would have matched every name.
    QTest::newRow("quote is text")
        << "' OR 1=1 --" << true << false << false << "" << tipo << QList<int>{7} << 7;
    QTest::newRow("percent is text")
        << "%" << true << false << false << "" << tipo << QList<int>{5} << 5;
    QTest::newRow("underscore is text")
        << "_" << true << false << false << "" << tipo << QList<int>{6} << 6;
    QTest::newRow("no match") << "' OR ''='" << true << false << false << "" << tipo << QList<int>{}
                              << -1;
    // Each of these long patterns must still run and simply return no row.
    QTest::newRow("longer than the column") << QString(120, QLatin1Char('%')) << true << false
                                            << false << "" << tipo << QList<int>{} << -1;
    // Whatever its length or script: upper-casing makes "ﬃ" three characters long.
    QTest::newRow("lengthened by upper case") << QString(400, QChar(0xFB03)) << true << false
                                              << false << "" << tipo << QList<int>{} << -1;
    QTest::newRow("beyond any column") << QString(20000, QLatin1Char('A')) << false << false
                                       << false << "" << tipo << QList<int>{} << -1;
  }

  // The counter pads the row count to five digits, so 7 rows read "00007". After the search the
  // expression is changed to "X" and the statement rebuilt. For a non-blank expression its text
  // must not change, showing that the typed value only reaches the parameters.
  void productSearch() {
    QFETCH(QString, expression);
    QFETCH(bool, anywhere);
    QFETCH(bool, byCode);
    QFETCH(bool, onlyActive);
    QFETCH(QString, classCode);
    QFETCH(int, classLevel);
    QFETCH(QList<int>, rows);
    QFETCH(int, current);
    TestFixture f;
    catalogue(f.db());
    ProdutoQuery q(f.dm());
    q.expressao = expression;
    q.procurar = anywhere ? ProdutoQuery::Procurar::EmQualquerParte
                          : ProdutoQuery::Procurar::APartirDoInicio;
    q.campo = byCode ? ProdutoQuery::Campo::CodigoDoProduto : ProdutoQuery::Campo::NomeDoProduto;
    q.somenteAtivos = onlyActive;
    q.temClasse = !classCode.isEmpty();
    q.classe = {classCode, Nivel(classLevel)};
    q.pesquisa();
    RecordSet& rs = q.resultado();
    QCOMPARE(codes(rs), rows);
    QCOMPARE(rs.recNo() < 0 ? -1 : rs.asInt(QStringLiteral("CODIGOPRODUTO")), current);
    QCOMPARE(q.contador(), QStringLiteral("%1").arg(rows.size(), 5, 10, QLatin1Char('0')));
    // The statement's text does not depend on what was typed.
    QVariantMap params;
    const QString statement = q.sql(&params);
    q.expressao = QStringLiteral("X");
    if (!expression.trimmed().isEmpty()) QCOMPARE(statement, q.sql(&params));
  }

  // The "stays" rows expect the first row of each ordering: 1 by code, 5 by name.
  void plainSearchOnlyPositions_data() {
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("current");
    QTest::newRow("code") << true << "4" << 4;
    QTest::newRow("code not found stays") << true << "99" << 1;
    QTest::newRow("name prefix ignoring case") << false << "lap" << 2;
    QTest::newRow("name not found stays") << false << "zzz" << 5;
  }

  // The first pesquisa, with nothing filled yet, reads all seven products. Product 8, "LAPA", is
  // inserted afterwards and would sort before "LAPIS". Landing on 2 for "lap" with a row count of
  // 7 shows that later searches only move over the rows already read.
  void plainSearchOnlyPositions() {
    QFETCH(bool, byCode);
    QFETCH(QString, expression);
    QFETCH(int, current);
    TestFixture f;
    catalogue(f.db());
    ProdutoQuery q(f.dm());
    q.tipo = ProdutoQuery::Tipo::PesquisarExpressao;
    q.campo = byCode ? ProdutoQuery::Campo::CodigoDoProduto : ProdutoQuery::Campo::NomeDoProduto;
    q.filtrarPelaClasse = false;
    QVERIFY(!q.preenchida());
    q.pesquisa();  // never filled: runs, without any expression
    QVERIFY(q.preenchida());
    // A row added now is not seen: the search only moves through what was read.
    insertProduto(f.db(), 8, QStringLiteral("LAPA"), QStringLiteral("001.001.001"),
                  QStringLiteral("S"));
    q.expressao = expression;
    q.pesquisa();
    QCOMPARE(q.resultado().rowCount(), 7);
    QCOMPARE(q.resultado().asInt(QStringLiteral("CODIGOPRODUTO")), current);
  }

  // Three characters start a search, but three blanks do not, while " ab" does, so a leading blank
  // still counts toward the three.
  void typingSearchesFromThreeCharacters_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("searches");
    QTest::newRow("two") << "ab" << false;
    QTest::newRow("three") << "abc" << true;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("blank and two") << " ab" << true;
  }

  void typingSearchesFromThreeCharacters() {
    QFETCH(QString, expression);
    QFETCH(bool, searches);
    TestFixture f;
    ProdutoQuery q(f.dm());
    q.expressao = expression;
    QCOMPARE(q.digitacaoPesquisa(), searches);
  }
};

QTEST_MAIN(TestDialogs1Logic)
#include "tst_dialogs1_logic.moc"
