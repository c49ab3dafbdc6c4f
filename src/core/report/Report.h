#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "core/report/ReportLayout.h"
#include "core/report/ReportPage.h"
#include "core/report/ReportSource.h"

class QPagedPaintDevice;

// A layout with its rows: laid out into pages once, then printed, previewed or saved as PDF.
// Descendants fill the layout from their own settings in prepare().
class Report {
 public:
  Report();
  virtual ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  ReportLayout& layout() { return m_layout; }
  ReportPageSetup& pageSetup() { return m_layout.page; }
  void setSource(std::unique_ptr<ReportSource> source);
  ReportSource* source() const { return m_source.get(); }
  QString documentTitle() const { return m_documentTitle; }
  void setDocumentTitle(const QString& title) { m_documentTitle = title; }

  // The laid-out pages; the first call opens the source (a query runs here and may throw
  // DatabaseError).
  const QList<ReportPage>& pages();
  // Lays out again at the next use, after the layout or the rows changed.
  void invalidate() { m_laidOut = false; }

  bool print(QPagedPaintDevice& device);
  bool writePdf(const QString& path);
  // Writes the PDF into a temporary file beside the path and puts it in the path's place only
  // once complete: a failure leaves an earlier file as it was. False with the reason in error
  // (also when the earlier file cannot be replaced, as when a viewer holds it open).
  bool replacePdf(const QString& path, QString* error);

 protected:
  // Runs before each layout on a copy of layout(); the base adds nothing.
  virtual void prepare(ReportLayout& layout);

 private:
  ReportLayout m_layout;
  std::unique_ptr<ReportSource> m_source;
  QString m_documentTitle;
  QList<ReportPage> m_pages;
  bool m_laidOut = false;
};
