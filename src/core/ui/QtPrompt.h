/*
 * Declares the Prompt that asks the user through Qt dialogs; each override returns only after its
 * dialog closes, giving the answer where one is asked.
 */
#pragma once
#include "core/Prompt.h"

// Message boxes with Portuguese buttons.
class QtPrompt : public Prompt {
 public:
  void inform(const QString& text) override;
  void warn(const QString& text) override;
  void error(const QString& text) override;
  void errorWithDetails(const QString& text, const QString& details) override;
  bool confirm(const QString& text) override;
  bool inputText(const QString& caption, const QString& label, QString& value,
                 bool password = false) override;
};
