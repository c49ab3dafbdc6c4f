/*
 * Builds the SQL text and parameter map of the browse-list searches (search) and the search-dialog
 * queries (pesquisa); reopen then applies such a Statement to a record set. Typed text never
 * enters the SQL text: each value goes into a named parameter P_<column>, cast by boundText to a
 * VARCHAR of kMaxBound characters, and textParam turns a text longer than that into null. Prefix
 * searches use STARTING WITH with the raw text, and anywhere searches use LIKE with the escaped
 * %text% pattern from likePattern. A numeric key goes through keyNumber, which throws Refusal
 * before any statement is returned.
 */
#include "registers/BrowseQuery.h"

#include "core/Refusal.h"
#include "core/db/RecordSet.h"

namespace BrowseQuery {

QString boundText(const QString& holder) {
  // Example: the holder P_NOME gives "CAST(:P_NOME AS VARCHAR(8191))".
  return QStringLiteral("CAST(:%1 AS VARCHAR(%2))").arg(holder).arg(kMaxBound);
}

QVariant textParam(const QString& text) {
  // Characters, not UTF-16 units: a text of astral characters is not refused early.
  if (text.size() > kMaxBound && text.toUcs4().size() > kMaxBound) return QVariant();
  return text;
}

QString textTest(const QString& holder, bool anywhere) {
  // Only the LIKE form needs the ESCAPE clause, since STARTING WITH has no wildcards.
  return anywhere ? QStringLiteral("LIKE ") + boundText(holder) + likeEscape()
                  : QStringLiteral("STARTING WITH ") + boundText(holder);
}

QString textValue(const QString& text, bool anywhere) {
  // A prefix value stays raw because STARTING WITH compares it literally.
  return anywhere ? likePattern(text, true) : text;
}

QString likePattern(const QString& text, bool anywhere) {
  QString escaped;
  escaped.reserve(text.size() + 4);
  for (const QChar c : text) {
    // Example: "10%_a" becomes "10\%\_a", and with anywhere the result is "%10\%\_a%".
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
      escaped += QLatin1Char('\\');
    escaped += c;
  }
  // Without anywhere only the trailing % is added, so the pattern matches at the start of the
  // value.
  return (anywhere ? QStringLiteral("%") : QString()) + escaped + QLatin1Char('%');
}

int keyNumber(const QString& expression) {
  bool ok = false;
  // " 42 " gives 42; "4a", an empty text and a number beyond the int range all fail the
  // conversion.
  const int n = expression.trimmed().toInt(&ok);
  if (!ok) throw Refusal(QStringLiteral("Informe somente números para pesquisar pelo código!"));
  return n;
}

Statement search(const RegisterList& list, int entry, const QString& expression, bool emPartes,
                 const QStringList& extraConditions, const QVariantMap& extraParams) {
  const QString t = list.table;
  Statement st;
  st.params = list.baseParams;
  // A parameter named in both maps takes the value from extraParams.
  st.params.insert(extraParams);
  QStringList lines{QStringLiteral("SELECT")};
  lines << (list.selectColumns.isEmpty() ? QStringList{QStringLiteral("  %1.*").arg(t)}
                                         : list.selectColumns);
  lines << QStringLiteral("FROM") << QStringLiteral("  ") + t;
  lines << list.joins;
  // The base condition follows WHERE directly, so the extra conditions and the typed line each
  // start with AND.
  lines << QStringLiteral("WHERE") << list.baseCondition;
  lines << extraConditions;

  // The entry must be a valid index into the chooser; it also chooses the ORDER BY when nothing
  // was typed.
  const ChooserEntry& chosen = list.chooser.at(entry);
  const QString typed = expression.trimmed();
  // A blank expression adds no test, so the whole list is selected.
  if (!typed.isEmpty()) {
    const QString holder = QStringLiteral("P_") + chosen.column;
    const QString column = t + QLatin1Char('.') + chosen.column;
    // Entry 0 is the key. Example: with Equality, "12" binds the integer 12, while "abc" throws
    // Refusal.
    if (entry == 0 && list.keyTest == KeyTest::Equality) {
      lines << QStringLiteral("  AND %1 = :%2").arg(column, holder);
      st.params.insert(holder, keyNumber(typed));
    } else if (entry == 0 && list.keyTest == KeyTest::QuotedEquality) {
      // The quoted key is compared with the trimmed text as typed, without upper-casing.
      lines << QStringLiteral("  AND %1 = ").arg(column) + boundText(holder);
      st.params.insert(holder, textParam(typed));
    } else {
      // "Em partes" looks anywhere in the value; it does not apply to the key.
      const bool anywhere = emPartes && entry != 0;
      lines << QStringLiteral("  AND UPPER(%1) ").arg(column) + textTest(holder, anywhere);
      // Example: with emPartes on entry 2, "ab%" gives the value "%AB\%%" against
      // UPPER(table.column) LIKE ... ESCAPE '\'.
      st.params.insert(holder, textParam(textValue(typed.toUpper(), anywhere)));
    }
  }

  lines << QStringLiteral("ORDER BY");
  // Without an order of its own the entry sorts by its column.
  if (chosen.order.isEmpty())
    lines << QStringLiteral("  %1.%2").arg(t, chosen.column);
  else
    lines << chosen.order;
  st.sql = lines.join(QLatin1Char('\n'));
  return st;
}

Statement pesquisa(const QStringList& columns, const QString& table, const QString& where,
                   const QString& order, const Filtro* filtro, bool firstColumnNumeric) {
  Statement st;
  QStringList lines{QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")),
                    QStringLiteral("FROM ") + table};
  // Without a filter only the caller's condition applies, if there is one.
  if (filtro) {
    const QString first = columns.value(0);
    // Example: first column CODIGOUNIDADE, an empty condition and firstColumnNumeric false give
    // "WHERE CODIGOUNIDADE <> ''".
    lines << QStringLiteral("WHERE ") + (!where.trimmed().isEmpty() ? where
                                         : firstColumnNumeric       ? first + QStringLiteral(" > 0")
                                                              : first + QStringLiteral(" <> ''"));
    const QString holder = QStringLiteral("P_") + filtro->column;
    if (filtro->numeric) {
      lines << QStringLiteral(" AND %1 = :%2").arg(filtro->column, holder);
      // keyNumber throws Refusal on a filter text that is not a whole number.
      st.params.insert(holder, keyNumber(filtro->expression));
    } else {
      lines << QStringLiteral(" AND %1 ").arg(filtro->column) + textTest(holder, filtro->anywhere);
      st.params.insert(holder, textParam(textValue(filtro->expression, filtro->anywhere)));
    }
  } else if (!where.trimmed().isEmpty()) {
    lines << QStringLiteral("WHERE ") + where;
  }
  lines << QStringLiteral("ORDER BY ") + order;
  st.sql = lines.join(QLatin1Char('\n'));
  return st;
}

void reopen(RecordSet& rs, const Statement& st) {
  // Closed first, so the new text and values are in place for the open.
  rs.close();
  rs.setSelectSql(st.sql);
  for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
    rs.setParam(it.key(), it.value());
  rs.open();
}

}  // namespace BrowseQuery
