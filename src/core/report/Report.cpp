/*
 * Holds a report's layout, source and title, and lays pages out lazily: pages() runs the engine
 * once on a prepared copy of the layout and caches the result until invalidate(), which setSource
 * also calls. Printing and both PDF writers go through pages(), so whichever is called first
 * triggers the layout.
 */
#include "core/report/Report.h"

#include <QDir>
#include <QSaveFile>

#include "core/report/ReportEngine.h"
#include "core/report/ReportRenderer.h"
#include "core/report/TableReportSource.h"

Report::Report() : m_source(std::make_unique<TableReportSource>()) {}

Report::~Report() = default;

void Report::setSource(std::unique_ptr<ReportSource> source) {
  // A null source becomes an empty table source, so the engine always has a source to read.
  m_source = source ? std::move(source) : std::make_unique<TableReportSource>();
  invalidate();
}

void Report::prepare(ReportLayout&) {}

const QList<ReportPage>& Report::pages() {
  if (!m_laidOut) {
    // prepare works on a copy, so what a descendant adds does not pile up in m_layout across
    // layouts.
    ReportLayout layout = m_layout;
    prepare(layout);
    m_pages = ReportEngine::run(layout, *m_source);
    m_laidOut = true;
  }
  return m_pages;
}

bool Report::print(QPagedPaintDevice& device) {
  return ReportRenderer::print(pages(), m_layout.page, device);
}

bool Report::writePdf(const QString& path) {
  return ReportRenderer::writePdf(pages(), m_layout.page, path, m_documentTitle);
}

bool Report::replacePdf(const QString& path, QString* error) {
  const QString shown = QDir::toNativeSeparators(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error)
      *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                   .arg(shown, file.errorString());
    return false;
  }
  if (!ReportRenderer::writePdf(pages(), m_layout.page, file, m_documentTitle)) {
    // Discards the temporary file, leaving any earlier file at the path as it was.
    file.cancelWriting();
    if (error) *error = QStringLiteral("Não foi possível gerar o PDF \"%1\".").arg(shown);
    return false;
  }
  if (!file.commit()) {
    if (error)
      *error = QStringLiteral(
                   "Não foi possível substituir o arquivo \"%1\". Se ele estiver aberto em "
                   "outro programa, feche-o e tente novamente.")
                   .arg(shown);
    return false;
  }
  return true;
}
