#pragma once
#include <QString>
#include <stdexcept>

// A rule refused what the user asked for; the message is shown as it stands. When the refusal
// is about one field, the screen puts the focus on that field's editor.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(const QString& message, const QString& field = QString())
      : std::runtime_error(message.toStdString()), m_message(message), m_field(field) {}
  const QString& message() const { return m_message; }
  const QString& field() const { return m_field; }

  // A required field left empty, named by the caption the user sees.
  static Refusal required(const QString& field, const QString& caption) {
    Refusal r(requiredMessage(caption), field);
    r.m_required = true;
    return r;
  }
  static QString requiredMessage(const QString& caption) {
    return QStringLiteral("O campo '%1' deve ser informado.").arg(caption);
  }
  bool isRequired() const { return m_required; }

 private:
  QString m_message;
  QString m_field;
  bool m_required = false;
};

// A database statement failed. Carries the engine's own text and its error code (the SQLCODE;
// 0 for a failure the program itself describes in plain words); the text for the user is
// chosen by the code (DatabaseMessages) unless the thrower gave one.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message, int code = 0)
      : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}
  // The engine's text (or the program's own, when code is 0).
  const QString& message() const { return m_message; }
  int code() const { return m_code; }
  // The field at fault when it is known (a duplicate key, a text too long for its column).
  const QString& field() const { return m_field; }
  void setField(const QString& field) { m_field = field; }
  // Plain Portuguese for the user; the engine's text stays in message().
  QString userMessage() const;
  void setUserMessage(const QString& text) { m_userMessage = text; }

 private:
  QString m_message;
  int m_code = 0;
  QString m_field;
  QString m_userMessage;
};

// Ends the current user action silently (a "No" to a question that needs no message).
class Abort : public std::exception {
 public:
  const char* what() const noexcept override { return "abort"; }
};
