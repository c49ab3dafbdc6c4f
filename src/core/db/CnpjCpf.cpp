/*
 * Validates CPF and CNPJ check digits. Each number is left-padded with zeros and screened for
 * allowed characters, then both check digits are recomputed as weighted sums modulo 11. problem
 * chooses the test by length and turns the first failure into a message.
 */
#include "core/db/CnpjCpf.h"

namespace {
int weightSum(const QString& v, int count, const int* weights) {
  int sum = 0;
  // Subtracting 48 from the character code gives each digit its value and gives letters larger
  // values; 'A' counts as 17.
  for (int i = 0; i < count; ++i) sum += (v[i].unicode() - 48) * weights[i];
  return sum;
}

int checkDigit(int sum) {
  const int r = sum % 11;
  // Example: a sum of 105 leaves 6, which gives check digit 5; remainders of 0 and 1 give 0.
  return r < 2 ? 0 : 11 - r;
}

bool onlyDigits(const QString& v, int from, int to) {
  for (int i = from; i < to; ++i)
    if (!v[i].isDigit() || v[i].unicode() > 127) return false;
  return true;
}
}  // namespace

namespace CnpjCpf {

bool isCnpj(const QString& v) { return v.size() > 11; }

bool allRepeated(const QString& v) {
  for (const QChar c : v)
    if (c != v[0]) return false;
  // Empty text does not count as repeated.
  return !v.isEmpty();
}

bool validCpf(const QString& value) {
  if (value.size() > 11) return false;
  const QString v = value.rightJustified(11, QLatin1Char('0'));
  // Padding comes before the character test, so "123" is checked as 00000000123.
  if (!onlyDigits(v, 0, 11) || v == QStringLiteral("00000000000")) return false;
  static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  return checkDigit(weightSum(v, 9, w1)) == v[9].digitValue() &&
         checkDigit(weightSum(v, 10, w2)) == v[10].digitValue();
}

bool validCnpj(const QString& value) {
  if (value.size() > 14) return false;
  const QString v = value.rightJustified(14, QLatin1Char('0'));
  if (v == QStringLiteral("00000000000000")) return false;
  for (int i = 0; i < 12; ++i) {
    const QChar c = v[i];
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
          (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
      return false;
  }
  if (!onlyDigits(v, 12, 14)) return false;
  static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return checkDigit(weightSum(v, 12, w1)) == v[12].digitValue() &&
         checkDigit(weightSum(v, 13, w2)) == v[13].digitValue();
}

QString problem(const QString& v) {
  const bool cnpj = isCnpj(v);
  // The repeated-character test comes first, so its message takes the place of the check-digit
  // one. Both messages show the text as given, not padded.
  if (allRepeated(v))
    return cnpj ? QStringLiteral("O CNPJ %1\rtem apenas números repetidos.").arg(v)
                : QStringLiteral("O CPF %1\rtem apenas números repetidos.").arg(v);
  if (cnpj ? !validCnpj(v) : !validCpf(v))
    return cnpj ? QStringLiteral("O CNPJ %1\rinformado é inválido.").arg(v)
                : QStringLiteral("O CPF %1\rinformado é inválido.").arg(v);
  return QString();
}

}  // namespace CnpjCpf
