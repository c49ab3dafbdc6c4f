#pragma once
#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

// Numbers and dates as the program shows them: Brazilian Portuguese, decimal comma, grouped
// thousands, dd/MM/yyyy.
namespace Formats {
QLocale locale();
// A pattern like "#,##0.000000" or "#,##0.00%": grouping when it has a comma, as many decimals
// as zeros after the point; any text after the digits (such as %) is kept as written.
QString number(double value, const QString& pattern);
QString number(double value, int decimals);  // grouped, fixed decimals
QString date(const QDate& d);                // dd/MM/yyyy, empty for an invalid date
QString time(const QTime& t);                // hh:mm:ss
// Reads a number typed the Brazilian way ("1.234,56") or with a point ("1234.56").
bool parseNumber(const QString& text, double* value);
// A date typed as dd/MM/yyyy, d/M/yyyy, ddMMyyyy or with a two-digit year (00 to 69 are
// 2000 to 2069); an invalid QDate for anything else or an impossible date (31/02/2024).
QDate parseDate(const QString& text);
// Display text of any value by its type and an optional number pattern.
QString display(const QVariant& value, const QString& pattern = QString());
}  // namespace Formats
