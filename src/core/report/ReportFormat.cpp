/*
 * Turns values into report text in the Brazilian locale. format looks at the variant's type: dates
 * and times go through QLocale patterns, and numbers with a pattern go to number. number splits
 * the pattern on ';' into positive, negative and zero sections, parses the chosen section into a
 * Section with parse, and writes the digits with digits. Numbers without a pattern, and all other
 * values, fall back to their own text.
 */
#include "core/report/ReportFormat.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <cmath>

namespace {
// Only these variant types count as numbers, so a numeric string or a bool is written by format as
// plain text and ignores the pattern.
bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

// One section of a numeric pattern: text before the digits, the digit mask, text after.
struct Section {
  QString prefix;
  QString suffix;
  // True when the integer part of the mask holds a comma anywhere, not only every three digits.
  bool grouped = false;
  // Digits always written before the point: the count of '0' in the integer mask.
  int minInt = 0;
  int minFrac = 0;
  // At most this many decimals: every '0' plus every '#' after the point.
  int maxFrac = 0;
};

// Characters of "#0,." form the mask only until the suffix begins. Quoted text and any other
// character go to the prefix while the mask is still empty, and to the suffix after it. For "R$
// #,##0.00" the prefix is "R$ ", grouped is true, minInt is 1, minFrac is 2 and maxFrac is 2.
Section parse(const QString& pattern) {
  Section s;
  QString mask;
  bool inQuote = false;
  QChar quote;
  for (const QChar c : pattern) {
    if (inQuote) {
      if (c == quote)
        inQuote = false;
      else
        (mask.isEmpty() ? s.prefix : s.suffix) += c;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      inQuote = true;
      quote = c;
    } else if (QStringLiteral("#0,.").contains(c) && s.suffix.isEmpty()) {
      mask += c;
    } else {
      (mask.isEmpty() ? s.prefix : s.suffix) += c;
    }
  }
  // Only the first point splits the mask; a later point stays in fracPart but counts as neither
  // '0' nor '#'.
  const int point = static_cast<int>(mask.indexOf(QLatin1Char('.')));
  const QString intPart = point < 0 ? mask : mask.left(point);
  const QString fracPart = point < 0 ? QString() : mask.mid(point + 1);
  s.grouped = intPart.contains(QLatin1Char(','));
  s.minInt = static_cast<int>(intPart.count(QLatin1Char('0')));
  s.minFrac = static_cast<int>(fracPart.count(QLatin1Char('0')));
  s.maxFrac = s.minFrac + static_cast<int>(fracPart.count(QLatin1Char('#')));
  return s;
}

QString digits(double magnitude, const Section& s) {
  const QLocale pt = ReportFormat::locale();
  // QString::number rounds to maxFrac decimals with a plain '.' and no grouping, so the digits can
  // be reshaped before the locale's separators go in.
  const QString fixed = QString::number(magnitude, 'f', s.maxFrac);
  const int point = static_cast<int>(fixed.indexOf(QLatin1Char('.')));
  QString intDigits = point < 0 ? fixed : fixed.left(point);
  QString fracDigits = point < 0 ? QString() : fixed.mid(point + 1);
  while (fracDigits.size() > s.minFrac && fracDigits.endsWith(QLatin1Char('0'))) fracDigits.chop(1);
  // A lone zero is dropped when the mask asks for no integer digit, so "#.00" writes 0.5 as ",50".
  if (intDigits == QLatin1String("0") && s.minInt == 0) intDigits.clear();
  while (intDigits.size() < s.minInt) intDigits.prepend(QLatin1Char('0'));
  // Separators go in from the right every three digits: 1234567 becomes "1234.567", then
  // "1.234.567".
  if (s.grouped)
    for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
      intDigits.insert(i, pt.groupSeparator());
  return fracDigits.isEmpty() ? intDigits : intDigits + pt.decimalPoint() + fracDigits;
}
}  // namespace

// A second section formats negatives on their absolute value and adds no minus of its own; a third
// section formats zero. Otherwise the first section serves every value and a minus is added. With
// "0.00;(0.00)", -5 gives "(5,00)".
QString ReportFormat::number(double value, const QString& pattern) {
  const QStringList sections = pattern.split(QLatin1Char(';'));
  if (value < 0 && sections.size() > 1) {
    const Section s = parse(sections.at(1));
    return s.prefix + digits(-value, s) + s.suffix;
  }
  if (value == 0 && sections.size() > 2) {
    const Section s = parse(sections.at(2));
    return s.prefix + digits(0, s) + s.suffix;
  }
  const Section s = parse(sections.at(0));
  const QString text = digits(std::fabs(value), s);
  // No minus sign on a value that rounds to zero.
  const bool negative = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
  return s.prefix + (negative ? QStringLiteral("-") : QString()) + text + s.suffix;
}

QString ReportFormat::format(const QVariant& value, const QString& pattern) {
  // An invalid or null variant gives empty text before its type is looked at.
  if (!value.isValid() || value.isNull()) return QString();
  const QLocale pt = locale();
  switch (value.typeId()) {
    case QMetaType::QDate:
      return pattern.isEmpty() ? date(value.toDate()) : pt.toString(value.toDate(), pattern);
    case QMetaType::QTime:
      return pt.toString(value.toTime(), pattern.isEmpty() ? QStringLiteral("hh:mm:ss") : pattern);
    case QMetaType::QDateTime: {
      const QDateTime moment = value.toDateTime();
      if (!pattern.isEmpty()) return pt.toString(moment, pattern);
      // A moment at midnight is a plain date.
      if (moment.time() == QTime(0, 0)) return date(moment.date());
      return date(moment.date()) + QLatin1Char(' ') +
             moment.time().toString(QStringLiteral("hh:mm:ss"));
    }
    default:
      break;
  }
  // Values that are neither dates, times nor numbers, strings included, come back through
  // QVariant::toString and ignore the pattern.
  if (!isNumber(value)) return value.toString();
  if (!pattern.isEmpty()) return number(value.toDouble(), pattern);
  // Without a pattern, doubles and floats get the shortest decimals that read back to the same
  // value, with a comma and no grouping, so 1234.5 gives "1234,5". Integer types use toString, so
  // they are not grouped either.
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    QLocale plain = pt;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
  }
  return value.toString();
}
