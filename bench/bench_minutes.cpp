// Times the standard minutes of a pregão of 1,000 items, 30 credentialed suppliers, 10 written
// proposals and 10 bids per item (rounds 0 to 2), written as a .docx, against the time the
// office suite (LibreOffice) takes to convert that file once to .docx. The last line is
// "ratio: X" = minutes time / conversion time (goal at most 0.2).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "TestFixture.h"
#include "core/AbreArquivo.h"
#include "core/ui/TfrmAguarde.h"
#include "pregao/AtaPregao.h"

namespace {
constexpr int kItems = 1000;
constexpr int kSuppliers = 30;
constexpr int kPerItem = 10;  // proposals and bids of each item

void seed(Database& db) {
  db.begin();
  db.exec(QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UN')"));
  db.exec(QStringLiteral("UPDATE ORGAO SET CIDADE = 'CURITIBA'"));
  db.exec(
      QStringLiteral("INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, "
                     "DATAPREGAO, HORAPREGAO, NUMEROPREGAO, NUMEROPROCESSO, CODIGOEQUIPEAPOIO, "
                     "OBJETO, LOCAL, CODIGOMODALIDADE) VALUES (1, 1, 2, '2026-03-23', '09:00', "
                     "'0001/2026', '123/2026', 1, 'AQUISIÇÃO DE MATERIAL DE CONSUMO', "
                     "'SALA DE LICITAÇÕES', 1)"));
  db.exec(QStringLiteral("INSERT INTO PREGAOEQUIPEAPOIO (CODIGOORGAO, CODIGOPREGAO, "
                         "CODIGOEQUIPEAPOIO) VALUES (1, 1, 1)"));
  // The block's own variables are not parameters: run as it stands, not prepared.
  QSqlQuery bloco(db.sql());
  if (!bloco.exec(
          QStringLiteral(
              "EXECUTE BLOCK AS\n"
              "  DECLARE I INTEGER = 1;\n"
              "  DECLARE K INTEGER;\n"
              "  DECLARE F INTEGER;\n"
              "BEGIN\n"
              "  F = 1;\n"
              "  WHILE (F <= %1) DO BEGIN\n"
              "    INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, CNPJCPF, "
              "ATIVO, MEEPP)\n"
              "      VALUES (:F, 'FORNECEDOR DE MATERIAIS ' || :F || ' LTDA', 'F' || :F, "
              "LPAD(:F, 14, '0'), 'S', 'N');\n"
              "    INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, CNPJCPF, "
              "EMAIL, CELULAR) VALUES (:F, 'REPRESENTANTE ' || :F, LPAD(:F, 11, '0'), "
              "'rep' || :F || '@empresa.com.br', '41999990000');\n"
              "    INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, CODIGOFORNECEDOR, "
              "CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO)\n"
              "      VALUES (1, 1, :F, :F, 'S', 'S');\n"
              "    F = F + 1;\n"
              "  END\n"
              "  WHILE (I <= %2) DO BEGIN\n"
              "    INSERT INTO PREGAOITEM (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, QUANTIDADE, "
              "CODIGOUNIDADE, PRECOREFERENCIA, PRECOFINAL, NOMEBASICO, SITUACAOITEM, "
              "ITEMCOMPOSTO, TIPOCOTACAO)\n"
              "      VALUES (1, 1, :I, 10, 'UN', 120, 110, 'MATERIAL DE CONSUMO NUMERO ' || :I, "
              "'AD', 'N', 1);\n"
              "    INSERT INTO PREGAOSESSAO (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, CODIGOSESSAO, "
              "SITUACAOSESSAO, DATASESSAO, HORAINICIO) VALUES (1, 1, :I, :I, 'AD', '2026-03-23', "
              "'09:00');\n"
              "    K = 0;\n"
              "    WHILE (K < %3) DO BEGIN\n"
              "      F = MOD(:I + :K, %1) + 1;\n"
              "      INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, HORAPROPOSTA, "
              "CODIGOREPRESENTANTE, SITUACAOPROPOSTA, NOMEMARCA, OBSERVACAO)\n"
              "        VALUES (1, 1, :I, :F, (:I - 1) * %3 + :K + 1, 1000 + :K * 12.5, "
              "'2026-03-23', '09:00', :F, IIF(:K < 8, 1, 4), 'MARCA ' || :F, 'SEM RESSALVAS');\n"
              "      INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGORODADA, CODIGOFORNECEDOR, CODIGOSESSAO, DATALANCE, HORALANCE, VALORLANCE, "
              "CODIGOREPRESENTANTE, SITUACAOLANCE)\n"
              "        VALUES (1, 1, :I, :K / 4, :F, :I, '2026-03-23', DATEADD(:K SECOND TO TIME "
              "'10:00'), 1000 - :K * 7.25, :F, IIF(:K = %3 - 1, 'AD', 'LV'));\n"
              "      K = K + 1;\n"
              "    END\n"
              "    I = I + 1;\n"
              "  END\n"
              "END")
              .arg(kSuppliers)
              .arg(kItems)
              .arg(kPerItem)))
    qFatal("seed: %s", qPrintable(Database::errorText(bloco.lastError())));
  db.commit();
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TestFixture f;
  TmodVESTRA& dm = f.dm();
  QElapsedTimer semeadura;
  semeadura.start();
  seed(f.db());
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

  // The minutes assistant's report (TrelPregaoAta) to PDF for the same pregão: timed here once
  // the assistant's report is built.
  std::printf("assistant report PDF: not timed yet (the assistant's report is not built)\n");

  if (sofficeMs > 0)
    std::printf("ratio: %.3f\n", ataMs / sofficeMs);
  else
    std::printf("ratio: n/a\n");
  return 0;
}
