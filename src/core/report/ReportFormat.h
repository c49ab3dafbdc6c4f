#pragma once
#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

// How reports write values: Brazilian Portuguese numbers (decimal comma, grouped thousands)
// and dates dd/MM/yyyy.
class ReportFormat {
 public:
  static QLocale locale() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

  // A value as text. Numbers follow a display pattern such as "#,##0.00", "#0.00" or
  // "00000" ("," groups thousands, "0" a digit always written, "#" one written when needed,
  // text around the digits kept, an optional ";" section for negatives); dates and times take
  // a Qt pattern, by default dd/MM/yyyy and hh:mm:ss. Null is empty; other values as they are.
  static QString format(const QVariant& value, const QString& pattern = {});
  static QString number(double value, const QString& pattern);
  static QString date(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
  // The money and quantity mask: "#,##0." followed by that many zeros.
  static QString decimalMask(int decimals) {
    return QStringLiteral("#,##0.") + QString(qMax(decimals, 0), QLatin1Char('0'));
  }
};
