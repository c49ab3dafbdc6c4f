#pragma once
#include <QPrintPreviewDialog>
#include <memory>

class Report;
class QWidget;

// The report's preview: maximised, zoomed to the page width, printing the report from its
// print button. Turning the page in the preview lays the report out again on the new paper.
class ReportPreview {
 public:
  // The report must outlive the dialog.
  static std::unique_ptr<QPrintPreviewDialog> create(Report& report, QWidget* parent = nullptr);
  // Shows it modally, through the data module's UI service when there is a data module.
  static int exec(Report& report, QWidget* parent = nullptr);
};
