/*
 * Prints every message, question and input label through promptText on standard output, answers
 * each question No and cancels each input without reading anything, leaving value untouched.
 */
#include "app/ConsolePrompt.h"

ConsolePrompt::ConsolePrompt() : m_out(stdout) {}

void ConsolePrompt::print(const QString& text) { m_out << promptText(text) << Qt::endl; }

void ConsolePrompt::inform(const QString& text) { print(text); }

void ConsolePrompt::warn(const QString& text) { print(text); }

void ConsolePrompt::error(const QString& text) { print(text); }

bool ConsolePrompt::confirm(const QString& text) {
  print(text + QStringLiteral(" Não"));
  return false;
}

bool ConsolePrompt::inputText(const QString&, const QString& label, QString&, bool) {
  print(label + QStringLiteral(" (cancelado)"));
  return false;
}
