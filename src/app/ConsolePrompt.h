#pragma once
#include <QTextStream>

#include "core/Prompt.h"

// The prompt of the administrator's commands: every text is printed, questions are answered
// No and input boxes are cancelled, so nothing waits for a person.
class ConsolePrompt : public Prompt {
 public:
  ConsolePrompt();
  void inform(const QString& text) override;
  void warn(const QString& text) override;
  void error(const QString& text) override;
  bool confirm(const QString& text) override;
  bool inputText(const QString& caption, const QString& label, QString& value,
                 bool password = false) override;

 private:
  void print(const QString& text);
  QTextStream m_out;
};
