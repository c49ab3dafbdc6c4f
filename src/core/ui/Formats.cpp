/*
 * Formats and parses numbers, dates and times in the Brazilian Portuguese locale. number reads a
 * pattern into a decimal count, a grouping choice and a trailing suffix, and display chooses a
 * formatter by the QVariant's type. The parse functions read typed text back into a double or a
 * QDate.
 */
#include "core/ui/Formats.h"

#include <QRegularExpression>
#include <cmath>

namespace Formats {

QLocale locale() {
  QLocale l(QLocale::Portuguese, QLocale::Brazil);
  // The default options keep group separators on; number switches them off per pattern.
  l.setNumberOptions(QLocale::DefaultNumberOptions);
  return l;
}

QString number(double value, const QString& pattern) {
  if (pattern.isEmpty()) return locale().toString(value, 'f', QLocale::FloatingPointShortest);
  // Decimals are the run of 0 or # right after the point. For "#,##0.00%" this gives 2 decimals,
  // with end just before the %, so "%" is appended unchanged.
  const int point = pattern.indexOf(QLatin1Char('.'));
  int decimals = 0;
  int end = pattern.size();
  if (point >= 0) {
    int i = point + 1;
    while (i < pattern.size() &&
           (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#'))) {
      ++i;
      ++decimals;
    }
    end = i;
  } else {
    // Without a point, the first run of #, 0 and comma ends the number: "#,##0 kg" keeps " kg". A
    // pattern with none of these gives end 0, so the whole pattern becomes the suffix.
    static const QRegularExpression digits(QStringLiteral("[#0,]+"));
    const auto m = digits.match(pattern);
    end = m.hasMatch() ? int(m.capturedEnd()) : 0;
  }
  // Only a comma before the point, or in the number part, turns grouping on.
  const bool grouped = pattern.left(point >= 0 ? point : end).contains(QLatin1Char(','));
  QLocale l = locale();
  if (!grouped) l.setNumberOptions(QLocale::OmitGroupSeparator);
  // A value that rounds to zero is shown without a minus sign.
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
  return l.toString(value, 'f', decimals) + pattern.mid(end);
}

QString number(double value, int decimals) {
  // Passing 3 decimals builds "#,##0.000". A negative count is treated as 0, which leaves no
  // decimals.
  return number(value, QStringLiteral("#,##0.") + QString(qMax(0, decimals), QLatin1Char('0')));
}

QString date(const QDate& d) {
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString time(const QTime& t) {
  return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString();
}

bool parseNumber(const QString& text, double* value) {
  QString t = text.trimmed();
  t.remove(QLatin1Char('%'));
  if (t.isEmpty()) return false;
  if (t.contains(QLatin1Char(','))) {
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (ok && value) *value = v;
  return ok;
}

QDate parseDate(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4}|\\d{2})$"));
  static const QRegularExpression slashed(
      QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})$"));
  // Bare digits are tried first: "01022024" is 1 February 2024. "1/2/24" matches the slashed form
  // as day 1, month 2, year 2024.
  QRegularExpressionMatch m = digits.match(t);
  if (!m.hasMatch()) m = slashed.match(t);
  if (!m.hasMatch()) return QDate();
  int year = m.captured(3).toInt();
  // Two-digit years: 00 to 69 are this century, 70 to 99 the last one.
  if (m.captured(3).size() == 2) year += year < 70 ? 2000 : 1900;
  // An impossible day or month yields an invalid QDate.
  return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

QString display(const QVariant& value, const QString& pattern) {
  if (!value.isValid() || value.isNull()) return QString();
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return number(value.toDouble(), pattern);
    case QMetaType::QDate:
      return date(value.toDate());
    case QMetaType::QTime:
      return time(value.toTime());
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default:
      return value.toString();
  }
}

}  // namespace Formats
