// Times the audit-court export of a pregão of 1,000 items, 30 credentialed suppliers and 10
// proposals and bids per item: (a) the preparation of the audit-court rows, with the progress
// window, and (b) the writing of every file. The export is set against a plain loop that runs
// the same queries, reads every value and writes the same bytes with QFile, one record per
// write; "ratio" is the export's time over that loop's.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

#include "PregaoGrande.h"
#include "TestFixture.h"
#include "core/ui/TfrmAguarde.h"
#include "simam/ExportaSimam.h"
#include "simam/PreparaSimam.h"

namespace {
constexpr int kItems = 1000;
constexpr int kSuppliers = 30;
constexpr int kPerItem = 10;  // proposals and bids of each item
constexpr int kRuns = 5;

QString onde(const QString& tabela) {
  return QStringLiteral("WHERE %1.IDPESSOA = '1234' AND %1.CDMODALIDADELICITACAO = 6 AND "
                        "%1.NRANOLICITACAO = '2026' AND %1.NRLICITACAO = '0001/2026'")
      .arg(tabela);
}

// The queries of the export, each with the file it feeds.
QList<std::pair<QString, QString>> consultas() {
  const QString lote = QStringLiteral("ORDER BY NRLOTE, NRITEM, TPDOCUMENTO, NRDOCUMENTO");
  auto de = [&](const QString& t, const QString& ordem) {
    return QStringLiteral("SELECT * FROM %1\n%2\n%3").arg(t, onde(t), ordem);
  };
  return {
      {QStringLiteral("ammLicitacao.txt"), de(QStringLiteral("AMM_LICITACAO"), QString())},
      {QStringLiteral("ammMapaPrecosLicitacao.txt"), de(QStringLiteral("AMM_MAPAPRECO"), lote)},
      {QStringLiteral("ammCredenciadoEmLicitacao.txt"), de(QStringLiteral("AMM_CREDENCIADO"), lote)},
      {QStringLiteral("ammVencedorLicitacao.txt"), de(QStringLiteral("AMM_VENCEDOR"), lote)},
      {QStringLiteral("ammParticipacaoEmLicitacao.txt"),
       de(QStringLiteral("AMM_PARTICIPACAO"), QStringLiteral("ORDER BY TPDOCUMENTO, NRDOCUMENTO"))},
      {QStringLiteral("ammComposicaoComissaoLicitacao.txt"),
       de(QStringLiteral("AMM_COMPOSICAOCOMISSAO"), QStringLiteral("ORDER BY NRDOCUMENTOMEMBRO"))},
  };
}

// The plain loop: the same rows read, every value touched, the same records written.
void direto(Database& db, const QString& origem, const QString& destino) {
  for (const auto& [arquivo, sql] : consultas()) {
    QFile lido(QDir(origem).filePath(arquivo));
    if (!lido.open(QIODevice::ReadOnly)) qFatal("no %s", qPrintable(arquivo));
    const QList<QByteArray> linhas = lido.readAll().split('\n');
    QFile saida(QDir(destino).filePath(arquivo));
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write");
    QSqlQuery q = db.exec(sql);
    const int n = q.record().count();
    int i = 0;
    qint64 soma = 0;
    while (q.next()) {
      for (int c = 0; c < n; ++c) soma += q.value(c).isNull() ? 0 : 1;
      const QByteArray& l = linhas.at(i++);
      saida.write(l.constData(), l.size());
      saida.write("\n", 1);
    }
    if (soma < 0) qFatal("never");
    saida.close();
  }
  // The files without records.
  for (const char* vazio : {"ammReferenciaPreco.txt", "ammParecerLicitacao.txt",
                            "ammLicitacaoXConvenio.txt", "ammComissaoLicitacao.txt",
                            "ammLicitacaoXFuncionalProgramatica.txt",
                            "ammCertificadoRegularidade2007.txt"}) {
    QFile saida(QDir(destino).filePath(QString::fromLatin1(vazio)));
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write");
  }
}

QByteArray conteudo(const QString& pasta) {
  QByteArray tudo;
  for (const QString& nome : QDir(pasta).entryList(QDir::Files, QDir::Name)) {
    QFile f(QDir(pasta).filePath(nome));
    f.open(QIODevice::ReadOnly);
    tudo += nome.toLatin1() + '\0' + f.readAll();
  }
  return tudo;
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TestFixture f;
  TmodVESTRA& dm = f.dm();
  QElapsedTimer t;
  t.start();
  f.db().exec(QStringLiteral("UPDATE ORGAO SET AMM_IDPESSOA = '1234'"));
  SemeiaPregaoGrande(f.db(), kItems, kSuppliers, kPerItem);
  std::printf("seeded %d items, %d proposals, %d bids, %d suppliers in %.0f ms\n", kItems,
              f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOPROPOSTA")).toInt(),
              f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE")).toInt(), kSuppliers,
              t.nsecsElapsed() / 1e6);

  // (a) The preparation, first and then rebuilt, as the user sees it.
  TfrmAguarde aguarde;
  dm.setProgressSink(&aguarde);
  t.restart();
  const ChaveSimam chave = PreparaSimam::prepara(dm, 1, 1);
  const double primeiraMs = t.nsecsElapsed() / 1e6;
  f.prompt.answerConfirm(true);
  t.restart();
  PreparaSimam::prepara(dm, 1, 1);
  const double refeitaMs = t.nsecsElapsed() / 1e6;
  dm.setProgressSink(nullptr);
  std::printf("preparation: %d price-map rows, first %.0f ms, rebuilt %.0f ms (goal under 5000 ms)\n",
              f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AMM_MAPAPRECO")).toInt(),
              primeiraMs, refeitaMs);

  // (b) The export against the plain loop, taking turns; the best run of each counts.
  QTemporaryDir programa, plano;
  OpcoesSimam opcoes;
  opcoes.credenciados = true;
  double exportaMs = 1e12, diretoMs = 1e12;
  for (int i = 0; i < kRuns; ++i) {
    t.restart();
    ExportaSimam::exporta(f.db(), chave, programa.path(), opcoes);
    exportaMs = qMin(exportaMs, t.nsecsElapsed() / 1e6);
    t.restart();
    direto(f.db(), programa.path(), plano.path());
    diretoMs = qMin(diretoMs, t.nsecsElapsed() / 1e6);
  }
  if (conteudo(programa.path()) != conteudo(plano.path()))
    qFatal("the plain loop did not write the same bytes");
  qint64 bytes = 0;
  for (const QFileInfo& i : QDir(programa.path()).entryInfoList(QDir::Files)) bytes += i.size();
  std::printf("export: 12 files, %lld bytes, program %.1f ms, same queries and bytes with a plain "
              "QFile loop %.1f ms\n",
              bytes, exportaMs, diretoMs);
  std::printf("ratio: %.2f\n", exportaMs / diretoMs);
  return 0;
}
