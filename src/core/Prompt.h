#pragma once
#include <QString>

// Every message, question and input box of the program goes through here, so that tests can
// answer from a script and read back the exact texts shown.
class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual void inform(const QString& text) = 0;
  virtual void warn(const QString& text) = 0;
  virtual void error(const QString& text) = 0;
  // An error in plain words with the technical text (the engine's) kept under a details
  // button; a prompt without one shows the plain words alone.
  virtual void errorWithDetails(const QString& text, const QString& details) {
    (void)details;
    error(text);
  }
  virtual bool confirm(const QString& text) = 0;  // Yes / No
  // Returns false when the user cancels; otherwise the typed text is in value.
  virtual bool inputText(const QString& caption, const QString& label, QString& value,
                         bool password = false) = 0;
};

// Messages written with a carriage return as line break are shown with a line feed.
QString promptText(const QString& text);
