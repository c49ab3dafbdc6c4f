/*
 * Builds and shows the report's print preview, and saves the report as PDF. create sets up a
 * QPrintPreviewDialog whose paintRequested handler prints the report, first laying it out again
 * when the dialog's paper or orientation differs from the report's setup. It then reaches into
 * Qt's preview widgets to zoom to the page width, anchor the view at the top left, and add Ctrl+P
 * and a Salvar PDF action. exec and savePdf show their dialogs through run. The connected lambdas
 * hold the report by reference.
 */
#include "core/report/ReportPreview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "core/Prompt.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/report/Report.h"

namespace {
// Goes through the data module's UI service when one exists, and otherwise runs a plain modal
// exec.
int run(QDialog& dialog) {
  if (TmodVESTRA::exists()) return TmodVESTRA::instance().ui().exec(dialog);
  return dialog.exec();
}

// Looks inside Qt's preview widget for its graphics view. It returns null when none is found, and
// callers then skip their adjustments.
QGraphicsView* pageView(const QPrintPreviewDialog& dialog) {
  auto* widget = dialog.findChild<QPrintPreviewWidget*>();
  return widget ? widget->findChild<QGraphicsView*>() : nullptr;
}

void toTopOfFirstPage(QPrintPreviewDialog& dialog) {
  QGraphicsView* view = pageView(dialog);
  if (!view) return;
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
}

// Brings the view to the top of page 1 each time the dialog is shown, once Qt's preview has
// laid out its pages and fitted them to the final (maximised) width.
class FirstPageOnShow : public QObject {
 public:
  // Parented to the dialog, so it is deleted with the dialog; the filter stays installed for every
  // later show.
  explicit FirstPageOnShow(QPrintPreviewDialog* dialog) : QObject(dialog), m_dialog(dialog) {
    dialog->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The scroll waits for a zero timer so that it runs after the show has been handled and the
    // preview has laid out its pages. Returning false lets the show event go on.
    if (watched == m_dialog && event->type() == QEvent::Show)
      QTimer::singleShot(0, m_dialog, [d = m_dialog] { toTopOfFirstPage(*d); });
    return false;
  }

 private:
  QPrintPreviewDialog* m_dialog;
};
}  // namespace

std::unique_ptr<QPrintPreviewDialog> ReportPreview::create(Report& report, QWidget* parent) {
  auto dialog = std::make_unique<QPrintPreviewDialog>(parent);
  dialog->setObjectName(QStringLiteral("dlgPreview"));
  if (!report.documentTitle().isEmpty()) dialog->setWindowTitle(report.documentTitle());
  QPrinter* printer = dialog->printer();
  // Full-page mode at a high resolution: items carry positions from the paper's corner, so no
  // printer margin is added to them.
  printer->setResolution(600);
  printer->setFullPage(true);
  printer->setPageLayout(report.pageSetup().pageLayout());
  printer->setDocName(report.documentTitle());
  QObject::connect(
      dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
      [&report](QPrinter* target) {
        const QPageLayout chosen = target->pageLayout();
        ReportPageSetup& setup = report.pageSetup();
        // Only a change of paper or orientation lays the report out again. A custom size from the
        // dialog keeps the report's own paper id but still takes the new orientation. invalidate
        // runs before print so that print works from the new setup.
        if (chosen.orientation() != setup.orientation || chosen.pageSize().id() != setup.pageSize) {
          setup.orientation = chosen.orientation();
          if (chosen.pageSize().id() != QPageSize::Custom) setup.pageSize = chosen.pageSize().id();
          report.invalidate();
        }
        report.print(*target);
      });
  // The window is marked maximised before the fit-width action fires. That action is found by Qt's
  // object name and is skipped if it is absent.
  dialog->setWindowState(dialog->windowState() | Qt::WindowMaximized);
  if (auto* fitWidth = dialog->findChild<QAction*>(QStringLiteral("fitWidthAction")))
    fitWidth->trigger();
  // Zooming keeps the top left corner where it is (Qt keeps the centre), so the fit to the
  // maximised width does not carry the view into the middle of the page.
  if (QGraphicsView* view = pageView(*dialog)) {
    view->setTransformationAnchor(QGraphicsView::NoAnchor);
    view->setResizeAnchor(QGraphicsView::NoAnchor);
  }
  // Owned by the dialog through its QObject parent; nothing else keeps the pointer.
  new FirstPageOnShow(dialog.get());

  // Qt names few of the preview's actions; its print action is found by its caption, in
  // whatever language Qt speaks.
  const QString printCaption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  // Every action whose caption matches gets Ctrl+P; WindowShortcut makes it work anywhere in the
  // preview window.
  for (QAction* action : dialog->findChildren<QAction*>()) {
    if (action->text() != printCaption) continue;
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    action->setShortcutContext(Qt::WindowShortcut);
  }
  auto* save = new QAction(dialog->style()->standardIcon(QStyle::SP_DialogSaveButton),
                           QStringLiteral("Salvar PDF"), dialog.get());
  save->setObjectName(QStringLiteral("actSalvarPDF"));
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  save->setShortcutContext(Qt::WindowShortcut);
  save->setToolTip(QStringLiteral("Salvar PDF (Ctrl+S)"));
  // The dialog is both the connection's context and savePdf's parent, so the connection ends when
  // the dialog is destroyed.
  QObject::connect(save, &QAction::triggered, dialog.get(),
                   [&report, d = dialog.get()] { savePdf(report, d); });
  // Without a toolbar the action is added to the dialog itself, so its Ctrl+S shortcut still
  // works.
  if (auto* tools = dialog->findChild<QToolBar*>()) {
    tools->addSeparator();
    tools->addAction(save);
    // Shown with its caption: the one command a user looks for by name.
    if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(save)))
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  } else {
    dialog->addAction(save);
  }
  return dialog;
}

// The dialog is destroyed as soon as run returns, when the unique_ptr goes out of scope.
int ReportPreview::exec(Report& report, QWidget* parent) {
  const std::unique_ptr<QPrintPreviewDialog> dialog = create(report, parent);
  return run(*dialog);
}

QString ReportPreview::pdfFileName(const Report& report) {
  // Backslash, slash, colon, star, question mark, double quote, angle brackets, bar and control
  // characters each become a dash, before trimming. A title "A/B: C" gives "A-B- C.pdf", and a
  // title that trims to nothing gives "relatorio.pdf".
  static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
  QString name = report.documentTitle();
  name.replace(forbidden, QStringLiteral("-"));
  name = name.trimmed();
  if (name.isEmpty()) name = QStringLiteral("relatorio");
  return name + QStringLiteral(".pdf");
}

bool ReportPreview::savePdf(Report& report, QWidget* parent) {
  const QString folder = ProgramDir::file(QStringLiteral("relatorios"));
  // The folder is created, with any missing parents, before the dialog opens in it.
  QDir().mkpath(folder);
  QFileDialog dialog(parent, QStringLiteral("Salvar PDF"), folder,
                     QStringLiteral("Arquivos PDF (*.pdf)"));
  dialog.setObjectName(QStringLiteral("dlgSalvarPDF"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The default suffix adds ".pdf" when the user types a name without an extension.
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(QDir(folder).filePath(pdfFileName(report)));
  if (run(dialog) != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  const QString path = chosen.first();
  // A write failure is reported to the user only when a data module exists; either way savePdf
  // returns false.
  if (report.writePdf(path)) return true;
  const QString message =
      QStringLiteral(
          "Não foi possível gravar o arquivo PDF:\r%1\rVerifique se a pasta existe e "
          "se o arquivo não está aberto em outro programa.")
          .arg(QDir::toNativeSeparators(path));
  if (TmodVESTRA::exists()) TmodVESTRA::instance().prompt().error(message);
  return false;
}
