/*
 * Validates field text: CnpjCpf upper-cases the input and passes digits or A–Z, while Digitos
 * passes digits only. Any other character makes it Invalid, and empty text is Acceptable.
 */
#include "registers/ValidadorCampo.h"

ValidadorCampo::ValidadorCampo(Tipo tipo, QObject* parent) : QValidator(parent), m_tipo(tipo) {}

QValidator::State ValidadorCampo::validate(QString& input, int&) const {
  if (m_tipo == Tipo::CnpjCpf) input = input.toUpper();
  for (const QChar c : input) {
    const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool letra = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    if (!digito && !(letra && m_tipo == Tipo::CnpjCpf)) return Invalid;
  }
  return Acceptable;
}
