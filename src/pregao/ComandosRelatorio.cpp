/*
 * Commands behind the pregão reports: each one asks where the output goes, builds the report
 * object, then shows it in a preview, writes it as a PDF under the program's relatorios folder and
 * opens it, or exports the winners to a spreadsheet. pastaRelatorios creates that folder and shows
 * its own error, and the commands check it before building a report, so a failure stops them
 * before any work. classificacao, credenciados and pregoesRealizados only preview.
 */
#include "pregao/ComandosRelatorio.h"

#include <QDir>
#include <QVariant>
#include <QWidget>

#include "core/AbreArquivo.h"
#include "core/Prompt.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/report/ReportPreview.h"
#include "pregao/ExportaVencedores.h"
#include "pregao/RelatoriosPregao.h"
#include "pregao/TdlgPregaoRelSituacaoLance.h"
#include "pregao/TdlgSaidaRelatorio.h"

namespace ComandosRelatorio {

namespace {
// The output dialog returns the index of the option picked, matched against these values; a
// negative index means it was cancelled.
enum Saida { Visualizar = 0, Pdf = 1, Excel = 2 };

// Only two outputs are offered, so Excel cannot be picked where this list is used.
const QStringList kVisualizarPdf = {QStringLiteral("&Visualizar"), QStringLiteral("&PDF")};
}  // namespace

QString pastaRelatorios(TmodVESTRA& dm) {
  const QString pasta = ProgramDir::file(QStringLiteral("relatorios"));
  // mkpath also succeeds when the folder already exists; on failure the user sees the error and
  // the empty path tells the caller to stop.
  if (!QDir().mkpath(pasta)) {
    dm.prompt().error(kPastaRelatorios);
    return QString();
  }
  return pasta;
}

bool gravaPdf(TmodVESTRA& dm, Report& report, const QString& arquivo) {
  const QString pasta = pastaRelatorios(dm);
  if (pasta.isEmpty()) return false;
  const QString caminho = QDir(pasta).filePath(arquivo);
  QString erro;
  // Errors are shown to the user here; false tells the caller that nothing was opened.
  if (!report.replacePdf(caminho, &erro)) {
    dm.prompt().error(erro);
    return false;
  }
  // Failing to open the PDF only warns; the file is written and true is still returned.
  abrePdf(dm, caminho);
  return true;
}

void abrePdf(TmodVESTRA& dm, const QString& caminho) {
  if (!AbreArquivo(caminho))
    dm.prompt().warn(QStringLiteral("Nenhum programa do computador abriu o PDF. Ele foi gravado "
                                    "em \"%1\".")
                         .arg(QDir::toNativeSeparators(caminho)));
}

void historico(TmodVESTRA& dm, int orgao, int pregao, QWidget* janela) {
  const TdlgSaidaRelatorio::Resultado r =
      TdlgSaidaRelatorio::pergunta(dm.ui(), kVisualizarPdf, true, janela);
  if (r.escolha < 0) return;
  // The folder is checked before the report is built; gravaPdf checks it again when writing.
  if (r.escolha == Pdf && pastaRelatorios(dm).isEmpty()) return;
  // The header size chosen in the dialog is passed as ten times its centimetres, e.g. 2.5 gives
  // 25.
  TrelPregaoHistorico rel(dm, orgao, pregao, r.cabecalhoCm * 10);
  if (r.escolha == Visualizar)
    ReportPreview::exec(rel, janela);
  else
    gravaPdf(dm, rel, QStringLiteral("historico_pregao_%1.pdf").arg(pregao));
}

void vencedores(TmodVESTRA& dm, int orgao, int pregao, bool porFornecedor, QWidget* janela) {
  const QString situacao = TdlgPregaoRelSituacaoLance::pergunta(dm.ui(), janela);
  // An empty situation means none was chosen; the user is told and nothing else happens.
  if (situacao.isEmpty()) {
    dm.prompt().inform(TdlgPregaoRelSituacaoLance::kInformeSituacao);
    return;
  }
  const TdlgSaidaRelatorio::Resultado r =
      TdlgSaidaRelatorio::pergunta(dm.ui(), TdlgSaidaRelatorio::kPadrao, false, janela);
  if (r.escolha < 0) return;
  // Both PDF and Excel output need the reports folder here.
  if (r.escolha != Visualizar && pastaRelatorios(dm).isEmpty()) return;
  std::unique_ptr<TrelPregaoPadrao> rel;
  // Both report kinds are used through the TrelPregaoPadrao base, so one code path serves them.
  if (porFornecedor)
    rel = std::make_unique<TrelPregaoAdjudicadoFornec>(dm, orgao, pregao, situacao);
  else
    rel = std::make_unique<TrelPregaoAdjudicado>(dm, orgao, pregao, situacao);
  if (r.escolha == Visualizar) {
    ReportPreview::exec(*rel, janela);
  } else if (r.escolha == Pdf) {
    gravaPdf(dm, *rel,
             porFornecedor ? QStringLiteral("fornecedor_vencedores.pdf")
                           : QStringLiteral("item_vencedores.pdf"));
  } else {
    // Each export of the same window gets the next sheet name.
    int n = 1;
    if (janela) {
      // A window without the property reads as 0, so its first export is Plan1, the next Plan2;
      // with no window the name is always Plan1.
      n = janela->property("vestraExportacoes").toInt() + 1;
      janela->setProperty("vestraExportacoes", n);
    }
    // The base name carries the pregão number, e.g. pregão 12 by item gives
    // "item_vencedores_pregao_12".
    ExportaVencedores::exporta(dm, rel->rows(),
                               porFornecedor ? ExportaVencedores::camposPorFornecedor()
                                             : ExportaVencedores::camposPorItem(),
                               QStringLiteral("Plan%1").arg(n),
                               QStringLiteral("%1_pregao_%2")
                                   .arg(porFornecedor ? QStringLiteral("fornecedor_vencedores")
                                                      : QStringLiteral("item_vencedores"))
                                   .arg(pregao));
  }
}

void classificacao(TmodVESTRA& dm, int orgao, int pregao, QWidget* janela) {
  // No output dialog: this report is only previewed.
  TrelPregaoClassificacao rel(dm, orgao, pregao);
  ReportPreview::exec(rel, janela);
}

void registroPrecos(TmodVESTRA& dm, int orgao, int pregao, QWidget* janela) {
  const TdlgSaidaRelatorio::Resultado r =
      TdlgSaidaRelatorio::pergunta(dm.ui(), kVisualizarPdf, false, janela);
  if (r.escolha < 0) return;
  if (r.escolha == Pdf && pastaRelatorios(dm).isEmpty()) return;
  // A PDF of pregão 7 is written as "srp_pregao_7.pdf".
  TrelPregaoSRP rel(dm, orgao, pregao);
  if (r.escolha == Visualizar)
    ReportPreview::exec(rel, janela);
  else
    gravaPdf(dm, rel, QStringLiteral("srp_pregao_%1.pdf").arg(pregao));
}

void credenciados(TmodVESTRA& dm, int orgao, int pregao, QWidget* janela) {
  // Like classificacao, shown only in the preview.
  TrelPregaoFornecedor rel(dm, orgao, pregao);
  ReportPreview::exec(rel, janela);
}

void pregoesRealizados(TmodVESTRA& dm, QWidget* janela) {
  // Takes no órgão or pregão and is only previewed.
  TrelPregao rel(dm);
  ReportPreview::exec(rel, janela);
}

}  // namespace ComandosRelatorio
