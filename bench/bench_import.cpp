// Times the register import of another system's workbooks: 20 groups, 200 subgroups and a
// workbook of 50,000 products using 12 units that are not registered yet, read and imported
// through the import dialog's logic with the progress window. The product import (one
// transaction per product: existence test, units, insertion) is set against the same product
// and unit inserts done with Qt SQL on a fresh database, one transaction per row; "ratio" is
// the import's time over that loop's. Reading the workbook is timed on its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "TestFixture.h"
#include "core/office/PlanilhaEscrita.h"
#include "core/office/PlanilhaLeitura.h"
#include "core/ui/TfrmAguarde.h"
#include "interchange/ImportaCadastros.h"
#include "registers/ObterClasses.h"

using namespace ImportaCadastros;

namespace {
// BENCH_PRODUTOS gives another count, for a quick look.
const int kProdutos = qEnvironmentVariableIsSet("BENCH_PRODUTOS")
                          ? qEnvironmentVariableIntValue("BENCH_PRODUTOS")
                          : 50000;
// Groups 1 to 20, each with subgroups 1 to 10; produto's codes stay in these ranges.
constexpr int kGrupos = 20;
constexpr int kSubgrupos = 10;  // per group
// Units U0 to U11; none are in the fresh database until the import or the direct loop creates
// them.
constexpr int kUnidades = 12;

struct Produto {
  int codigo, grupo, subgrupo;
  QString nome, unidade, especificacao, compra, armazenagem;
  double quantidade;
};

// Builds row i deterministically. For i = 25: code 26, group 25 % 20 + 1 = 6, subgroup (25 / 20) %
// 10 + 1 = 2, units U1, U2 and U3 for base, purchase and storage, quantity 1 + 25 % 7 = 5.
// insercoesDiretas calls it too, so both paths insert the same values.
Produto produto(int i) {
  const int g = i % kGrupos + 1;
  const int s = (i / kGrupos) % kSubgrupos + 1;
  return {i + 1,
          g,
          s,
          QStringLiteral("PRODUTO %1 DE CONSUMO").arg(i + 1, 6, 10, QLatin1Char('0')),
          QStringLiteral("U%1").arg(i % kUnidades),
          QStringLiteral("Especificação do produto %1, embalagem com 12 unidades").arg(i + 1),
          QStringLiteral("U%1").arg((i + 1) % kUnidades),
          QStringLiteral("U%1").arg((i + 2) % kUnidades),
          1 + i % 7};
}

QString escreveProdutos(const QString& pasta) {
  PlanilhaEscrita w;
  // The argument equals the header row plus kProdutos rows, times the ten columns.
  w.reserva((kProdutos + 1) * 10);
  const QStringList titulos = {"CODIGO",     "CODGRUPO", "CODSUBGRUPO", "DESCRICAOPRODUTO",
                               "CDUNIDBAS",  "DESCCOMPL", "CDUNIDCOMP", "ATIVO",
                               "QTUNIT",     "CDUNIDARMZ"};
  for (int c = 0; c < titulos.size(); ++c) w.valor(1, c + 1, titulos.at(c));
  for (int i = 0; i < kProdutos; ++i) {
    const Produto p = produto(i);
    // Row 1 holds the titles, so product i goes on row i + 2.
    const int l = i + 2;
    w.valor(l, 1, p.codigo);
    w.valor(l, 2, p.grupo);
    w.valor(l, 3, p.subgrupo);
    w.valor(l, 4, p.nome);
    w.valor(l, 5, p.unidade);
    w.valor(l, 6, p.especificacao);
    w.valor(l, 7, p.compra);
    w.valor(l, 8, QStringLiteral("S"));
    w.valor(l, 9, p.quantidade);
    w.valor(l, 10, p.armazenagem);
  }
  const QString caminho = pasta + QStringLiteral("/produtos.xlsx");
  QString erro;
  if (!w.salva(caminho, &erro)) qFatal("%s", qPrintable(erro));
  return caminho;
}

// With sub false it writes 20 rows of group code and name to g.xlsx. With sub true it writes 200
// rows of group, subgroup and name to sub.xlsx.
QString escreveGrupos(const QString& pasta, bool sub) {
  PlanilhaEscrita w;
  w.valor(1, 1, QStringLiteral("CODGRUPO"));
  w.valor(1, 2, sub ? QStringLiteral("CODSUBGRUPO") : QStringLiteral("NOMEGRUPO"));
  if (sub) w.valor(1, 3, QStringLiteral("NOMESUBGRUPO"));
  int l = 2;
  for (int g = 1; g <= kGrupos; ++g) {
    if (!sub) {
      w.valor(l, 1, g);
      w.valor(l++, 2, QStringLiteral("GRUPO %1").arg(g, 3, 10, QLatin1Char('0')));
      continue;
    }
    for (int s = 1; s <= kSubgrupos; ++s) {
      w.valor(l, 1, g);
      w.valor(l, 2, s);
      w.valor(l++, 3, QStringLiteral("SUBGRUPO %1.%2").arg(g).arg(s, 3, 10, QLatin1Char('0')));
    }
  }
  const QString caminho = pasta + (sub ? QStringLiteral("/sub.xlsx") : QStringLiteral("/g.xlsx"));
  QString erro;
  if (!w.salva(caminho, &erro)) qFatal("%s", qPrintable(erro));
  return caminho;
}

// The same rows inserted with Qt SQL, one transaction per row, units first.
double insercoesDiretas(TestFixture& f) {
  Database& db = f.db();
  QElapsedTimer t;
  t.start();
  for (int u = 0; u < kUnidades; ++u) {
    db.begin();
    QSqlQuery q(db.sql());
    q.prepare(QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES (:C, :N)"));
    q.bindValue(QStringLiteral(":C"), QStringLiteral("U%1").arg(u));
    q.bindValue(QStringLiteral(":N"), QStringLiteral("U%1").arg(u));
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    db.commit();
  }
  for (int i = 0; i < kProdutos; ++i) {
    const Produto p = produto(i);
    db.begin();
    QSqlQuery q(db.sql());
    q.prepare(QStringLiteral(
        "INSERT INTO PRODUTO (CODIGOPRODUTO, CODIGOCLASSE, NOMEPRODUTO, CODIGOUNIDADE, "
        "ESPECIFICACAO, TIPOPRODUTO, ATIVO, CODIGOINTERNO, CODIGOGRUPO, CODIGOSUBGRUPO, "
        "CODIGOUNIDADECOMP, QTDUNITARIA, CODIGOUNIDADEARMZ) VALUES (:P, '001.000.000', :N, :U, "
        ":E, 'M', 'S', :I, :G, :S, :C, :Q, :A)"));
    q.bindValue(QStringLiteral(":P"), i + 1);
    q.bindValue(QStringLiteral(":N"), p.nome);
    q.bindValue(QStringLiteral(":U"), p.unidade);
    q.bindValue(QStringLiteral(":E"), p.especificacao);
    q.bindValue(QStringLiteral(":I"), p.codigo);
    q.bindValue(QStringLiteral(":G"), p.grupo);
    q.bindValue(QStringLiteral(":S"), p.subgrupo);
    q.bindValue(QStringLiteral(":C"), p.compra);
    q.bindValue(QStringLiteral(":Q"), p.quantidade);
    q.bindValue(QStringLiteral(":A"), p.armazenagem);
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    db.commit();
  }
  return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Line-buffered stdout, so each figure shows as soon as it is printed.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  QTemporaryDir pasta;
  QElapsedTimer t;
  t.start();
  const QString produtos = escreveProdutos(pasta.path());
  const QString grupos = escreveGrupos(pasta.path(), false);
  const QString subgrupos = escreveGrupos(pasta.path(), true);
  std::printf("workbook of %d products written in %.0f ms\n", kProdutos, t.nsecsElapsed() / 1e6);

  // The reader alone.
  t.restart();
  // The reader opened straight on the products workbook; its time covers only the opening of the
  // file.
  QString erro;
  const auto planilha = PlanilhaLeitura::abre(produtos, &erro);
  if (!planilha) qFatal("%s", qPrintable(erro));
  std::printf("reader: %d rows x %d columns in %.0f ms (goal under 3000 ms)\n",
              planilha->ultimaLinha(), planilha->ultimaColuna(), t.nsecsElapsed() / 1e6);

  double leitura = 0, importacao = 0;
  {
    TestFixture f;
    TmodVESTRA& dm = f.dm();
    TfrmAguarde aguarde;
    // The progress window is attached unless BENCH_SEM_JANELA is set.
    if (!qEnvironmentVariableIsSet("BENCH_SEM_JANELA")) dm.setProgressSink(&aguarde);
    // Groups and subgroups are read and imported first, untimed, before any product.
    for (const auto& [p, caminho] : {std::pair{Pagina::Grupo, grupos}, {Pagina::SubGrupo, subgrupos}}) {
      Tabela tabela(p);
      LePlanilha(dm, caminho, tabela, definicao(p).mapeamento);
      Importa(dm, tabela);
    }
    Tabela tabela(Pagina::Produto);
    t.restart();
    // Reading the workbook into the table is timed apart from the import.
    const Leitura lida = LePlanilha(dm, produtos, tabela, definicao(Pagina::Produto).mapeamento);
    leitura = t.nsecsElapsed() / 1e6;
    int historico = 0;
    t.restart();
    // The callback counts each history line the import reports.
    const Resultado r = Importa(dm, tabela, 0, [&](const QString&) { ++historico; });
    importacao = t.nsecsElapsed() / 1e6;
    dm.setProgressSink(nullptr);
    // The run ends unless every product was read and inserted and no failure was recorded.
    if (lida.registros != kProdutos || r.incluidos != kProdutos || !r.falhas.isEmpty())
      qFatal("import incomplete: %d read, %d inserted, %s", lida.registros, r.incluidos,
             qPrintable(r.falhas.value(0)));
    std::printf("reading the workbook into the table: %.0f ms (goal under 3000 ms)\n", leitura);
    std::printf("import of %d products (%d units created): %.0f ms, %d history lines\n",
                kProdutos,
                f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM UNIDADE")).toInt(),
                importacao, historico);
    std::printf("whole import (reading and inserting): %.0f rows/s\n",
                kProdutos / ((leitura + importacao) / 1000.0));
  }
  double direto = 0;
  {
    // A second fixture, so the direct inserts start from a database that holds the groups and
    // subgroups but none of the imported units or products.
    TestFixture f;
    for (const auto& [p, caminho] : {std::pair{Pagina::Grupo, grupos}, {Pagina::SubGrupo, subgrupos}}) {
      Tabela tabela(p);
      LePlanilha(f.dm(), caminho, tabela, definicao(p).mapeamento);
      Importa(f.dm(), tabela);
    }
    ObterClasses::garanteBensComuns(f.db());  // as the import does before its first product
    direto = insercoesDiretas(f);
    std::printf("same inserts with Qt SQL, a transaction per row: %.0f ms (%.0f rows/s)\n", direto,
                kProdutos / (direto / 1000.0));
  }
  // The import's time over the direct loop's time.
  std::printf("ratio: %.2f\n", importacao / direto);
  return 0;
}
