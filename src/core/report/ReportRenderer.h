#pragma once
#include <QList>
#include <QString>

#include "core/report/ReportPage.h"
#include "core/report/ReportPageSetup.h"

class QIODevice;
class QPainter;
class QPagedPaintDevice;

// Paints laid-out pages. Millimetres become device pixels at the device's own resolution, so
// the same pages go to a printer, the preview and a PDF.
class ReportRenderer {
 public:
  static void paintPage(QPainter& painter, const ReportPage& page);
  // Sets the device to the whole paper and paints every page on it. A QPrinter is switched to
  // full-page mode first. False when the device cannot be painted on.
  static bool print(const QList<ReportPage>& pages, const ReportPageSetup& setup,
                    QPagedPaintDevice& device);
  // False when the file cannot be written.
  static bool writePdf(const QList<ReportPage>& pages, const ReportPageSetup& setup,
                       const QString& path, const QString& title = {});
  static bool writePdf(const QList<ReportPage>& pages, const ReportPageSetup& setup,
                       QIODevice& device, const QString& title = {});
};
