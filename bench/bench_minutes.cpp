// Times the standard minutes of a pregão of 1,000 items, 30 credentialed suppliers, 10 written
// proposals and 10 bids per item (bench/PregaoGrande.h), written as a .docx, against the time
// the office suite (LibreOffice) takes to convert that file once to .docx, and the minutes
// assistant's PDF of the same pregão. The last line is "ratio: X" = minutes time / conversion
// time (goal at most 0.2).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "PregaoGrande.h"
#include "TestFixture.h"
#include "core/AbreArquivo.h"
#include "core/ui/TfrmAguarde.h"
#include "pregao/AtaAssistente.h"
#include "pregao/AtaPregao.h"
#include "pregao/TrelPregaoAta.h"

namespace {
constexpr int kItems = 1000;
constexpr int kSuppliers = 30;
constexpr int kPerItem = 10;  // proposals and bids of each item
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is known
  QApplication app(argc, argv);
  TestFixture f;
  TmodVESTRA& dm = f.dm();
  QElapsedTimer semeadura;
  semeadura.start();
  SemeiaPregaoGrande(f.db(), kItems, kSuppliers, kPerItem);
  std::printf("seeded %d items, %d suppliers, %d proposals, %d bids in %.0f ms\n", kItems,
              kSuppliers, f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOPROPOSTA")).toInt(),
              f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE")).toInt(),
              semeadura.nsecsElapsed() / 1e6);
  QString erro;
  if (!AtaPregao::InstalaModeloPadrao(&erro)) qFatal("%s", qPrintable(erro));
  dm.config.DECIMAIS = 2;
  DefineAbridorDeArquivos([](const QString&) { return true; });  // nothing is opened

  // The standard minutes, with the program's progress window, as the command runs them.
  TfrmAguarde aguarde;
  dm.setProgressSink(&aguarde);
  QElapsedTimer t;
  t.start();
  const QString docx = AtaPregao::GeraAtaPadrao(dm, 1, 1);
  const double ataMs = t.nsecsElapsed() / 1e6;
  dm.setProgressSink(nullptr);
  std::printf("standard minutes (.docx): %.0f ms, %lld bytes\n", ataMs, QFileInfo(docx).size());

  // The office suite converting the written file once, with a profile of its own.
  double sofficeMs = 0;
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) {
    std::printf("soffice not found: install LibreOffice (apt-get install libreoffice-writer)\n");
  } else {
    QTemporaryDir saida;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    t.restart();
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + saida.filePath("perfil"),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      QStringLiteral("docx"), QStringLiteral("--outdir"), saida.filePath("docx"),
                      docx});
    if (!p.waitForFinished(1800000) || p.exitCode() != 0)
      qFatal("soffice failed: %s", p.readAll().constData());
    sofficeMs = t.nsecsElapsed() / 1e6;
    std::printf("LibreOffice --convert-to docx of that file: %.0f ms\n", sofficeMs);
  }

  // The minutes assistant's report (TrelPregaoAta) to PDF for the same pregão, with the
  // standard texts.
  AtaAssistente::TextosAta textos = AtaAssistente::TextosPadroes(QStringLiteral("F"), false);
  AtaAssistente::GravaTextos(dm, textos);
  t.restart();
  if (!AtaPdf::Gera(dm, 1, 1, AtaPdf::Caminho(1), &erro)) qFatal("%s", qPrintable(erro));
  const double pdfMs = t.nsecsElapsed() / 1e6;
  std::printf("assistant report PDF: %.0f ms, %lld bytes (goal under 5000 ms)\n", pdfMs,
              QFileInfo(AtaPdf::Caminho(1)).size());

  if (sofficeMs > 0)
    std::printf("ratio: %.3f\n", ataMs / sofficeMs);
  else
    std::printf("ratio: n/a\n");
  return 0;
}
