#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "core/Prompt.h"

// Answers questions and input boxes from a script and records every text shown, so tests
// assert the exact messages. Unscripted questions are answered No; unscripted inputs cancel.
class ScriptedPrompt : public Prompt {
 public:
  struct Shown {
    QString kind;  // inform, warn, error, confirm, input
    QString text;
    QString details;  // an error's technical text, under the details button
  };

  void inform(const QString& text) override { record(QStringLiteral("inform"), text); }
  void warn(const QString& text) override { record(QStringLiteral("warn"), text); }
  void error(const QString& text) override { record(QStringLiteral("error"), text); }
  void errorWithDetails(const QString& text, const QString& details) override {
    m_shown.append({QStringLiteral("error"), text, details});
  }
  bool confirm(const QString& text) override;
  bool inputText(const QString& caption, const QString& label, QString& value,
                 bool password = false) override;

  void answerConfirm(bool yes) { m_confirms << yes; }
  void answerInput(const QString& text) { m_inputs << text; }
  void cancelInput() {
    m_inputs << QString();
    m_cancels << m_inputs.size() - 1;
  }

  const QList<Shown>& shown() const { return m_shown; }
  QStringList texts() const;
  QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
  bool saw(const QString& text) const { return texts().contains(text); }
  void clear() { m_shown.clear(); }

 private:
  void record(const QString& kind, const QString& text) { m_shown.append({kind, text, {}}); }
  QList<bool> m_confirms;
  QStringList m_inputs;
  QList<int> m_cancels;
  int m_inputIndex = 0;
  QList<Shown> m_shown;
};
