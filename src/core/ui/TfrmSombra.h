#pragma once
#include <QWidget>

// The shade: a black veil at 180/255 that covers the main window's client area while a
// maintenance dialog is open. There is at most one; closing it frees it.
class TfrmSombra : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kOpacity = 180;

  // Shows the shade over the window's client area unless it is already shown.
  static TfrmSombra* showOver(QWidget* window);
  static void hideShade();
  static TfrmSombra* current();

  // Maintenance dialogs mark themselves so that the shade knows them.
  static void markMaintenanceDialog(QWidget* dialog);
  static bool isMaintenanceDialog(const QWidget* window);
  // Called when a maintenance dialog is destroyed, with the window activation returns to (the
  // dialog's parent window): the shade stays only when that is itself a maintenance dialog,
  // that is, when one dialog was opened from another.
  static void maintenanceDialogDestroyed(const QWidget* activeAgain);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit TfrmSombra(QWidget* window);
  void fit();
};
