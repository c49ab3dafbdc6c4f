#pragma once
#include <QPrintPreviewDialog>
#include <memory>

class Report;
class QWidget;

// The report's preview: maximised, at the top of page 1 zoomed to the page width, printing
// the report from its print button (Ctrl+P). Its "Salvar PDF" button (Ctrl+S) writes the PDF
// through a save dialog; Esc closes. Turning the page in the preview lays the report out again
// on the new paper.
class ReportPreview {
 public:
  // The report must outlive the dialog.
  static std::unique_ptr<QPrintPreviewDialog> create(Report& report, QWidget* parent = nullptr);
  // Shows it modally, through the data module's UI service when there is a data module.
  static int exec(Report& report, QWidget* parent = nullptr);

  // Asks where to save, starting in the program directory's relatorios folder with the
  // report's name, and writes the PDF there. False when the user gave up or the file could
  // not be written (then said to the user).
  static bool savePdf(Report& report, QWidget* parent = nullptr);
  // The file name offered: the report's title without the characters a file name cannot hold.
  static QString pdfFileName(const Report& report);
};
