#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "../pregao/PregaoSeed.h"
#include "TestFixture.h"
#include "core/office/PlanilhaModelo.h"

// Pregão 7 of body 1 with items 1, 2 and 4 in progress and item 3 awarded, one supplier in the
// register; and the proposal workbook as a supplier fills it.
namespace PropostaSeed {

inline const QString kCnpj = QStringLiteral("11222333000181");
inline const QString kCpf = QStringLiteral("52998224725");

inline void pregao7(TestFixture& f) {
  PregaoSeed::addBasics(f, 1);
  PregaoSeed::addPregao(f, 1, 7);
  PregaoSeed::addItem(f, 1, 7, 1, QStringLiteral("AN"), 10);
  PregaoSeed::addItem(f, 1, 7, 2, QStringLiteral("AN"), 5);
  PregaoSeed::addItem(f, 1, 7, 3, QStringLiteral("AD"), 3);
  PregaoSeed::addItem(f, 1, 7, 4, QStringLiteral("AN"), 2);
}

inline int conta(TestFixture& f, const QString& tabela) {
  return f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

// The rows of every table an import writes, to show that a refused import wrote nothing.
inline QList<int> contagens(TestFixture& f) {
  QList<int> r;
  for (const char* t : {"FORNECEDOR", "REPRESENTANTE", "CANALREPRESENTACAO", "PREGAOFORNECEDOR",
                        "PREGAOPROPOSTA"})
    r << conta(f, QString::fromLatin1(t));
  return r;
}

// The supplier's answers on the standard cells: the CNPJ typed as a number (as a spreadsheet
// keeps it), formatted CPF and CEP, prices for items 1 and 4 (the second as a Brazilian text),
// none for item 2.
inline void preenche(const QString& exportado, const QString& destino) {
  QString erro;
  auto p = PlanilhaModelo::abre(exportado, &erro);
  QVERIFY2(p, qPrintable(erro));
  p->valor(10, 1, 11222333000181.0);
  p->valor(10, 3, QStringLiteral("ACME COMÉRCIO LTDA"));
  p->valor(12, 1, QStringLiteral("123.456"));
  p->valor(14, 1, QStringLiteral("RUA DAS FLORES"));
  p->valor(14, 4, 100);
  p->valor(16, 1, QStringLiteral("CENTRO"));
  p->valor(16, 3, QStringLiteral("CURITIBA"));
  p->valor(16, 4, QStringLiteral("pr"));
  p->valor(16, 5, QStringLiteral("80.010-010"));
  p->valor(18, 1, QStringLiteral("(41) 3333-4444"));
  p->valor(20, 6, QStringLiteral("N"));
  p->valor(23, 1, QStringLiteral("529.982.247-25"));
  p->valor(23, 3, QStringLiteral("JOÃO DA SILVA"));
  p->valor(25, 3, QStringLiteral("joao@acme.com.br"));
  p->valor(28, 2, QStringLiteral("MARCA A"));
  p->valor(28, 6, 10.5);
  p->valor(30, 2, QStringLiteral("MARCA B"));
  p->valor(30, 6, QStringLiteral("1.234,5"));
  QVERIFY2(p->salva(destino, &erro), qPrintable(erro));
}

// LibreOffice (headless, with a profile of its own) converts the workbook into pasta as
// formato ("xlsx", or "csv" of the first sheet in UTF-8); the new file's path, empty when
// LibreOffice is not installed or failed.
inline QString libreOffice(const QString& arquivo, const QString& formato, const QString& pasta) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) return QString();
  QTemporaryDir perfil;
  // Formulas calculated on loading, as when the supplier types a price.
  QDir().mkpath(perfil.filePath(QStringLiteral("user")));
  QFile registro(perfil.filePath(QStringLiteral("user/registrymodifications.xcu")));
  if (registro.open(QIODevice::WriteOnly))
    registro.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
        "xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop "
        "oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\"><value>0</value></prop></item>\n"
        "</oor:items>\n");
  registro.close();
  QProcess p;
  const QString filtro = formato == QLatin1String("csv")
                             ? QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1")
                             : formato;
  p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + perfil.path(),
                    QStringLiteral("--headless"), QStringLiteral("--norestore"),
                    QStringLiteral("--convert-to"), filtro, QStringLiteral("--outdir"), pasta,
                    arquivo});
  if (!p.waitForFinished(240000)) {
    p.kill();
    p.waitForFinished();
    return QString();
  }
  const QString saida = QDir(pasta).filePath(QFileInfo(arquivo).completeBaseName() +
                                             QLatin1Char('.') + formato);
  return QFileInfo::exists(saida) ? saida : QString();
}

}  // namespace PropostaSeed
