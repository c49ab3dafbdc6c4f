#pragma once
#include <QString>
#include <stdexcept>

// A rule refused what the user asked for; the message is shown as it stands.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(const QString& message)
      : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const { return m_message; }

 private:
  QString m_message;
};

// A database statement failed; carries the engine's own text.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message)
      : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const { return m_message; }

 private:
  QString m_message;
};

// Ends the current user action silently (a "No" to a question that needs no message).
class Abort : public std::exception {
 public:
  const char* what() const noexcept override { return "abort"; }
};
