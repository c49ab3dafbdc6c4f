/*
 * Answers questions and inputs from the queues in the order they were scripted, recording each
 * text before answering.
 */
#include "ScriptedPrompt.h"

bool ScriptedPrompt::confirm(const QString& text) {
  record(QStringLiteral("confirm"), text);
  // With nothing queued the answer is No.
  return m_confirms.isEmpty() ? false : m_confirms.takeFirst();
}

bool ScriptedPrompt::inputText(const QString&, const QString& label, QString& value, bool) {
  record(QStringLiteral("input"), label);
  if (m_inputIndex >= m_inputs.size()) return false;
  const int index = m_inputIndex++;
  // A cancelled input still uses up its slot, so the next input takes the following answer.
  if (m_cancels.contains(index)) return false;
  value = m_inputs.at(index);
  return true;
}

QStringList ScriptedPrompt::texts() const {
  QStringList out;
  for (const Shown& s : m_shown) out << s.text;
  return out;
}
