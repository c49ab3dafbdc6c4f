/*
 * Prints each step and each detail as its own line on standard output; start and finish do
 * nothing, so no counts are shown.
 */
#include "app/ConsoleProgress.h"

ConsoleProgress::ConsoleProgress() : m_out(stdout) {}

void ConsoleProgress::start(int, int, int) {}

void ConsoleProgress::step(const QString& text) { m_out << text << Qt::endl; }

void ConsoleProgress::detail(const QString& line1, const QString& line2) {
  m_out << line1 << Qt::endl;
  if (!line2.isEmpty()) m_out << line2 << Qt::endl;
}

void ConsoleProgress::finish() {}
