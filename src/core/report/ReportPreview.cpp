#include "core/report/ReportPreview.h"

#include <QAction>
#include <QPrinter>

#include "core/db/TmodVESTRA.h"
#include "core/report/Report.h"

std::unique_ptr<QPrintPreviewDialog> ReportPreview::create(Report& report, QWidget* parent) {
  auto dialog = std::make_unique<QPrintPreviewDialog>(parent);
  dialog->setObjectName(QStringLiteral("dlgPreview"));
  if (!report.documentTitle().isEmpty()) dialog->setWindowTitle(report.documentTitle());
  QPrinter* printer = dialog->printer();
  printer->setResolution(600);
  printer->setFullPage(true);
  printer->setPageLayout(report.pageSetup().pageLayout());
  printer->setDocName(report.documentTitle());
  QObject::connect(
      dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
      [&report](QPrinter* target) {
        const QPageLayout chosen = target->pageLayout();
        ReportPageSetup& setup = report.pageSetup();
        if (chosen.orientation() != setup.orientation || chosen.pageSize().id() != setup.pageSize) {
          setup.orientation = chosen.orientation();
          if (chosen.pageSize().id() != QPageSize::Custom) setup.pageSize = chosen.pageSize().id();
          report.invalidate();
        }
        report.print(*target);
      });
  dialog->setWindowState(dialog->windowState() | Qt::WindowMaximized);
  if (auto* fitWidth = dialog->findChild<QAction*>(QStringLiteral("fitWidthAction")))
    fitWidth->trigger();
  return dialog;
}

int ReportPreview::exec(Report& report, QWidget* parent) {
  const std::unique_ptr<QPrintPreviewDialog> dialog = create(report, parent);
  if (TmodVESTRA::exists()) return TmodVESTRA::instance().ui().exec(*dialog);
  return dialog->exec();
}
