/*
 * Installs a validator on a line edit. It changes the typed text to the case its kind needs and
 * refuses any text that contains a character outside the allowed set, so the key that added that
 * character has no effect.
 */
#include "core/ui/KeyFilter.h"

#include <QLineEdit>

KeyFilter* KeyFilter::apply(QLineEdit* editor, Kind kind) {
  auto* filter = new KeyFilter(kind, editor);
  editor->setValidator(filter);
  return filter;
}

QValidator::State KeyFilter::validate(QString& input, int&) const {
  switch (m_kind) {
    case Kind::LowerCase:
      input = input.toLower();
      return Acceptable;
    case Kind::CnpjCpf:
      input = input.toUpper();
      for (const QChar c : input)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
          return Invalid;
      return Acceptable;
    case Kind::Digits:
      // Digits falls through to the digit-only check below.
      break;
  }
  for (const QChar c : input)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
  return Acceptable;
}
