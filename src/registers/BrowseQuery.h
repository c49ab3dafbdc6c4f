#pragma once
#include <QString>
#include <QVariantMap>

#include "registers/RegisterList.h"

class RecordSet;

// The statements of the browse lists and search dialogs. Their text is made of the program's
// own names only; whatever the user typed is bound as a value.
namespace BrowseQuery {

// The list's search: SELECT / FROM / WHERE base condition, the extra conditions (check boxes),
// the line of the typed expression on the chosen entry, ORDER BY. Refuses a non-numeric
// expression on a numeric key. extraParams are the values the extra conditions name.
Statement search(const RegisterList& list, int entry, const QString& expression, bool emPartes,
                 const QStringList& extraConditions = {}, const QVariantMap& extraParams = {});

// The typed filter of a search dialog.
struct Filtro {
  QString column;
  QString expression;  // trimmed, as typed (a LIKE is case-sensitive here)
  bool numeric = false;
  bool anywhere = false;
};

// The search dialogs' statement: SELECT the columns FROM the table, the caller's condition,
// the filter, ORDER BY the chosen column. Filtering without a condition keeps the rows whose
// first column is above zero (numeric) or not empty (text).
Statement pesquisa(const QStringList& columns, const QString& table, const QString& where,
                   const QString& order, const Filtro* filtro = nullptr,
                   bool firstColumnNumeric = true);

// Typed text as a value: the parameter takes its own length, not the column's, so a text
// longer than the column finds nothing instead of failing. The expression box holds at most
// kMaxTyped characters, but upper-casing may lengthen a text ("ß" gives "SS", "ﬃ" gives "FFI")
// and escaping doubles it: the parameter is as wide as the engine allows (kMaxBound
// characters), and a text longer still, which no column can hold, is bound as null by
// textParam, so it finds nothing as well.
constexpr int kMaxTyped = 200;
constexpr int kMaxBound = 8191;  // the widest UTF8 VARCHAR: 32765 bytes, 4 per character
QString boundText(const QString& holder);
QVariant textParam(const QString& text);

// The test of a column against typed text: "STARTING WITH" for a prefix (it matches the text
// literally and, unlike a bound LIKE, lets Firebird use the column's index), or
// "LIKE ... ESCAPE '\'" with the pattern "%text%" for anywhere.
QString textTest(const QString& holder, bool anywhere);
QString textValue(const QString& text, bool anywhere);

// A LIKE pattern matching the text literally (its %, _ and \ escaped for ESCAPE '\'), at the
// start of the value or, with anywhere, at any place.
QString likePattern(const QString& text, bool anywhere);
// The clause that goes after "LIKE :P_X".
inline QString likeEscape() { return QStringLiteral(" ESCAPE '\\'"); }

// The expression as a whole number; refuses anything else.
int keyNumber(const QString& expression);

// Closes the record set, gives it the statement and its values, and opens it again.
void reopen(RecordSet& rs, const Statement& st);

}  // namespace BrowseQuery
