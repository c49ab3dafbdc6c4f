/*
 * Implements Prompt with modal QMessageBox and QInputDialog windows parented to the active window.
 * Each one blocks in exec until it is answered. Every text goes through promptText before it is
 * shown, and the buttons are relabelled in Portuguese.
 */
#include "core/ui/QtPrompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
void showBox(QMessageBox::Icon icon, const QString& title, const QString& text,
             const QString& details = QString()) {
  // With no active window, the box has no parent and is shown as a window of its own.
  QMessageBox box(icon, title, promptText(text), QMessageBox::Ok, QApplication::activeWindow());
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  // When details are given, they go into the box's expandable details area.
  if (!details.isEmpty()) box.setDetailedText(details);
  box.exec();
}
}  // namespace

void QtPrompt::inform(const QString& text) {
  showBox(QMessageBox::Information, QStringLiteral("Informação"), text);
}

void QtPrompt::warn(const QString& text) {
  showBox(QMessageBox::Warning, QStringLiteral("Aviso"), text);
}

void QtPrompt::error(const QString& text) {
  showBox(QMessageBox::Critical, QStringLiteral("Erro"), text);
}

void QtPrompt::errorWithDetails(const QString& text, const QString& details) {
  showBox(QMessageBox::Critical, QStringLiteral("Erro"), text, details);
}

bool QtPrompt::confirm(const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmação"), promptText(text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
  box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
  // No is the default button, so pressing Return without choosing declines.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool QtPrompt::inputText(const QString& caption, const QString& label, QString& value,
                         bool password) {
  QInputDialog dlg(QApplication::activeWindow());
  dlg.setWindowTitle(caption);
  dlg.setLabelText(promptText(label));
  dlg.setTextValue(value);
  dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
  dlg.setOkButtonText(QStringLiteral("OK"));
  dlg.setCancelButtonText(QStringLiteral("Cancelar"));
  // On cancel, value keeps what the caller passed in.
  if (dlg.exec() != QDialog::Accepted) return false;
  value = dlg.textValue();
  return true;
}
