// Times the PDF of the minutes assistant's report for a pregão of 1,000 items, 30 credentialed
// suppliers and 10 written proposals and 10 bids per item, with the standard texts: the
// report read from the database, laid out and written as docs/0000001.pdf (goal under 5 s).
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "PregaoGrande.h"
#include "TestFixture.h"
#include "core/report/Report.h"
#include "pregao/AtaAssistente.h"
#include "pregao/TrelPregaoAta.h"

namespace {
constexpr int kItems = 1000;
constexpr int kSuppliers = 30;
constexpr int kPerItem = 10;
constexpr int kRuns = 3;
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TestFixture f;
  TmodVESTRA& dm = f.dm();
  SemeiaPregaoGrande(f.db(), kItems, kSuppliers, kPerItem);
  AtaAssistente::TextosAta textos = AtaAssistente::TextosPadroes(QStringLiteral("F"), false);
  textos.titulo = QStringLiteral("ATA DA SESSÃO PÚBLICA DO PREGÃO PRESENCIAL");
  AtaAssistente::GravaTextos(dm, textos);

  const QString caminho = AtaPdf::Caminho(1);
  double melhorMs = 1e12;
  int paginas = 0;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    QString erro;
    if (!AtaPdf::Gera(dm, 1, 1, caminho, &erro)) qFatal("%s", qPrintable(erro));
    melhorMs = qMin(melhorMs, t.nsecsElapsed() / 1e6);
  }
  // Where the time goes: reading the rows, laying out the pages, writing the file.
  QElapsedTimer t;
  t.start();
  TrelPregaoAta rel(dm, 1, 1);
  const double leituraMs = t.nsecsElapsed() / 1e6;
  t.restart();
  paginas = static_cast<int>(rel.pages().size());
  const double paginasMs = t.nsecsElapsed() / 1e6;
  t.restart();
  rel.writePdf(caminho);
  const double escritaMs = t.nsecsElapsed() / 1e6;
  std::printf("minutes assistant PDF: %d items, %d suppliers, %d proposals and %d bids per item, "
              "%d pages, %.0f KB\n",
              kItems, kSuppliers, kPerItem, kPerItem, paginas,
              QFileInfo(caminho).size() / 1024.0);
  std::printf("read %.0f ms, layout %.0f ms, PDF writing %.0f ms\n", leituraMs, paginasMs,
              escritaMs);
  std::printf("pdf time: %.0f ms (best of %d; goal under 5000 ms)\n", melhorMs, kRuns);
  return 0;
}
