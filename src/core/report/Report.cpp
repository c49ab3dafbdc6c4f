#include "core/report/Report.h"

#include "core/report/ReportEngine.h"
#include "core/report/ReportRenderer.h"
#include "core/report/TableReportSource.h"

Report::Report() : m_source(std::make_unique<TableReportSource>()) {}

Report::~Report() = default;

void Report::setSource(std::unique_ptr<ReportSource> source) {
  m_source = source ? std::move(source) : std::make_unique<TableReportSource>();
  invalidate();
}

void Report::prepare(ReportLayout&) {}

const QList<ReportPage>& Report::pages() {
  if (!m_laidOut) {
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
