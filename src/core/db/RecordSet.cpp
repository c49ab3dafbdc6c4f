/*
 * Turns SQL type text into field definitions and back, and implements RecordSet, an in-memory copy
 * of rows that a parameterised select loads and whose edits are written to the database as soon as
 * they are posted. open() fills each row with two value vectors: current, which edits change, and
 * original, which holds the values as loaded or last posted. Navigation moves one cursor index.
 * edit() and append() switch the state, setValue coerces values into the current row, post()
 * checks required fields and issues an INSERT or UPDATE, and remove() issues a DELETE. The
 * optional hooks run around these steps.
 */
#include "core/db/RecordSet.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <algorithm>

#include "core/Refusal.h"
#include "core/db/Database.h"
#include "core/ui/Formats.h"

// The label starts as the name. The type is trimmed and upper-cased first, so "varchar(20)" and
// "VARCHAR(20)" both give String with size 20. Text that matches no branch keeps the FieldDef
// defaults, which are String with size 0.
FieldDef fieldFromSqlType(const QString& name, const QString& sqlType) {
  FieldDef f;
  f.name = name;
  f.label = name;
  const QString t = sqlType.trimmed().toUpper();
  // Matches CHAR(n) or VARCHAR(n) at the start of the text; capture 2 is n.
  static const QRegularExpression sized(QStringLiteral("^(VAR)?CHAR\\((\\d+)\\)"));
  const auto m = sized.match(t);
  if (m.hasMatch()) {
    f.type = FieldType::String;
    f.size = m.captured(2).toInt();
  } else if (t.startsWith(QStringLiteral("INTEGER"))) {
    f.type = FieldType::Integer;
  } else if (t.startsWith(QStringLiteral("SMALLINT"))) {
    f.type = FieldType::SmallInt;
  } else if (t.startsWith(QStringLiteral("DOUBLE")) || t.startsWith(QStringLiteral("FLOAT"))) {
    f.type = FieldType::Float;
  } else if (t.startsWith(QStringLiteral("DATE"))) {
    f.type = FieldType::Date;
  } else if (t.startsWith(QStringLiteral("TIMESTAMP"))) {
    f.type = FieldType::DateTime;
  } else if (t.startsWith(QStringLiteral("TIME"))) {
    f.type = FieldType::Time;
  } else if (t.startsWith(QStringLiteral("BLOB"))) {
    f.type = FieldType::Memo;
  }
  return f;
}

// Inverse of fieldFromSqlType, so the text it returns maps back to the same type. For example,
// String with size 20 gives "VARCHAR(20)" and then String with size 20 again. A size of 0 or less
// gives VARCHAR(1) because of qMax.
QString sqlTypeOf(const FieldDef& f) {
  switch (f.type) {
    case FieldType::String:
      return QStringLiteral("VARCHAR(%1)").arg(qMax(1, f.size));
    case FieldType::SmallInt:
      return QStringLiteral("SMALLINT");
    case FieldType::Integer:
      return QStringLiteral("INTEGER");
    case FieldType::Float:
      return QStringLiteral("DOUBLE PRECISION");
    case FieldType::Date:
      return QStringLiteral("DATE");
    case FieldType::Time:
      return QStringLiteral("TIME");
    case FieldType::DateTime:
      return QStringLiteral("TIMESTAMP");
    case FieldType::Memo:
      return QStringLiteral("BLOB SUB_TYPE 1 SEGMENT SIZE 80");
  }
  // Reached only for a value outside the enumerators; callers then get an empty type.
  return QString();
}

namespace {
// The QMetaType id a loaded value is expected to have. open() keeps a driver value that already
// has this type and coerces any other. SmallInt and Integer share Int, and Memo shares QString
// with String.
int naturalType(FieldType t) {
  switch (t) {
    case FieldType::String:
    case FieldType::Memo:
      return QMetaType::QString;
    case FieldType::SmallInt:
    case FieldType::Integer:
      return QMetaType::Int;
    case FieldType::Float:
      return QMetaType::Double;
    case FieldType::Date:
      return QMetaType::QDate;
    case FieldType::Time:
      return QMetaType::QTime;
    case FieldType::DateTime:
      return QMetaType::QDateTime;
  }
  return QMetaType::UnknownType;
}
}  // namespace

// The record set starts Inactive with no rows. m_db is held by reference, so the Database must
// outlive it.
RecordSet::RecordSet(Database& db, const QString& name, const QString& table,
                     const QString& selectSql, const QList<FieldDef>& fields, QObject* parent)
    : QObject(parent),
      m_db(db),
      m_name(name),
      m_table(table),
      m_select(selectSql),
      m_fields(fields) {
  setObjectName(name);
}

// Throws Refusal for an unknown name. The reference points into m_fields, and a later addField may
// move the list's storage.
FieldDef& RecordSet::field(const QString& name) { return m_fields[requireField(name)]; }

int RecordSet::requireField(const QString& name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw Refusal(QStringLiteral("%1: campo '%2' não encontrado").arg(m_name, name));
  return i;
}

const FieldDef* RecordSet::findField(const QString& name) const {
  const int i = fieldIndex(name);
  return i < 0 ? nullptr : &m_fields[i];
}

// A linear, case-insensitive search; when two fields share a name, the first one wins.
int RecordSet::fieldIndex(const QString& name) const {
  for (int i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Allowed only while closed, because open() sizes every row by the field count at that moment.
void RecordSet::addField(const FieldDef& f) {
  if (isOpen())
    throw Refusal(
        QStringLiteral("%1: campos só podem ser definidos com o conjunto fechado").arg(m_name));
  m_fields.append(f);
}

// Names are given without the colon. A new value takes effect at the next open() or refresh().
void RecordSet::setParam(const QString& name, const QVariant& value) {
  m_params.insert(name, value);
}

// Null or invalid input always gives a null QVariant. Text input is parsed and checked: blank text
// becomes null for numbers, dates and times, and text that does not parse throws a Refusal with
// that text. Non-text input is converted with QVariant's own conversions and no check. DateTime is
// always converted directly, text included.
QVariant RecordSet::coerce(const FieldDef& f, const QVariant& v) const {
  if (!v.isValid() || v.isNull()) return QVariant();
  switch (f.type) {
    case FieldType::String:
    case FieldType::Memo: {
      const QString s = v.toString();
      return s;
    }
    case FieldType::SmallInt:
    case FieldType::Integer: {
      if (v.typeId() == QMetaType::QString) {
        if (v.toString().trimmed().isEmpty()) return QVariant();
        bool ok = false;
        // Surrounding blanks are dropped first, so " 42 " gives 42, while "4x" fails and is
        // refused.
        const int n = v.toString().trimmed().toInt(&ok);
        if (!ok)
          throw Refusal(QStringLiteral("'%1' não é um número inteiro válido.").arg(v.toString()));
        return n;
      }
      return v.toInt();
    }
    case FieldType::Float: {
      if (v.typeId() == QMetaType::QString) {
        if (v.toString().trimmed().isEmpty()) return QVariant();
        double d = 0;
        if (!Formats::parseNumber(v.toString(), &d))
          throw Refusal(QStringLiteral("'%1' não é um valor numérico válido.").arg(v.toString()));
        return d;
      }
      return v.toDouble();
    }
    case FieldType::Date: {
      if (v.typeId() == QMetaType::QString) {
        if (v.toString().trimmed().isEmpty()) return QVariant();
        const QDate d = Formats::parseDate(v.toString());
        if (!d.isValid())
          throw Refusal(QStringLiteral("'%1' não é uma data válida.").arg(v.toString()));
        return d;
      }
      return v.toDate();
    }
    case FieldType::Time: {
      if (v.typeId() == QMetaType::QString) {
        // Typed as hh:mm or hh:mm:ss; nothing typed is no time.
        const QString typed = v.toString().trimmed();
        if (typed.isEmpty()) return QVariant();
        // Tries with seconds first. "9:05" fails that pattern and matches H:mm, while "25:00"
        // fails both and is refused.
        QTime t = QTime::fromString(typed, QStringLiteral("H:mm:ss"));
        if (!t.isValid()) t = QTime::fromString(typed, QStringLiteral("H:mm"));
        if (!t.isValid())
          throw Refusal(QStringLiteral("'%1' não é uma hora válida.").arg(v.toString()));
        return t;
      }
      return v.toTime();
    }
    case FieldType::DateTime:
      return v.toDateTime();
  }
  return v;
}

// Does nothing when already open. beforeOpen runs before the placeholders are checked, so it can
// still set the parameters.
void RecordSet::open() {
  if (isOpen()) return;
  if (beforeOpen) beforeOpen(*this);
  // A parameter left unset or null selects no row ("X = NULL" is never true). The driver
  // would send a null compared with a NOT NULL column as 0, so the query is not run at all.
  static const QRegularExpression placeholders(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
  // When this is set, the query is neither prepared nor run. q.record() is then empty, every
  // source index is -1, no row is read, and the set opens in Browse with no rows.
  bool selectsNothing = false;
  for (auto it = placeholders.globalMatch(m_select); it.hasNext();) {
    const QVariant v = m_params.value(it.next().captured(1));
    if (!v.isValid() || v.isNull()) selectsNothing = true;
  }
  QSqlQuery q(m_db.sql());
  q.setForwardOnly(true);
  if (!selectsNothing) {
    if (!q.prepare(m_select)) throw DatabaseError(Database::errorText(q.lastError()));
    // Binds only the parameters whose placeholder appears in the select, matched
    // case-insensitively; other stored parameters are ignored.
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
      const QString placeholder = QLatin1Char(':') + it.key();
      if (m_select.contains(placeholder, Qt::CaseInsensitive)) q.bindValue(placeholder, it.value());
    }
    if (!q.exec()) throw DatabaseError(Database::errorText(q.lastError()));
  }
  const QSqlRecord rec = q.record();
  // Maps each field to its column in the result. Calculated fields and fields with no matching
  // column keep -1, so their values stay invalid until onCalcFields sets them.
  QVector<int> source(m_fields.size(), -1);
  for (int i = 0; i < m_fields.size(); ++i)
    if (!m_fields[i].calculated) source[i] = rec.indexOf(m_fields[i].name);
  // The type each field holds; a value the driver already gives in it is kept as it is.
  QVector<int> natural(m_fields.size(), QMetaType::UnknownType);
  for (int i = 0; i < m_fields.size(); ++i) natural[i] = naturalType(m_fields[i].type);
  m_rows.clear();
  while (!selectsNothing && q.next()) {
    Row row;
    row.current.resize(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
      if (source[i] < 0) continue;
      QVariant v = q.value(source[i]);
      if (v.isNull()) {
        row.current[i] = QVariant();
        continue;
      }
      // The driver pads a CHAR(n) of a UTF8 database to four bytes a character; the column
      // holds n characters, so the extra blanks go.
      const FieldDef& f = m_fields[i];
      // Example: a CHAR(10) column that arrives as 40 characters, with only blanks after the
      // tenth, is cut to its first 10. Text with anything but blanks past n is kept whole.
      if (f.type == FieldType::String && f.size > 0 && v.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(v.constData());
        if (text.size() > f.size && text.mid(f.size).trimmed().isEmpty()) v = text.left(f.size);
      }
      // A value already in the field's type is moved in unchanged. Any other, for example an
      // integer column that arrives as text, goes through coerce.
      row.current[i] = v.typeId() == natural[i] ? std::move(v) : coerce(f, v);
    }
    // The original copy is the baseline that oldValue() returns.
    row.original = row.current;
    m_rows.append(std::move(row));
  }
  // Runs only after every row is loaded, so onCalcFields can read other rows.
  for (int r = 0; r < m_rows.size(); ++r) calculate(r);
  // The cursor is on the first row, or -1 when nothing was selected.
  m_current = m_rows.isEmpty() ? -1 : 0;
  m_eof = m_rows.isEmpty();
  // Listeners see the new state, then the reset, then the cursor, and afterOpen runs last.
  setState(State::Browse);
  emit dataReset();
  emit currentChanged(m_current);
  if (afterOpen) afterOpen(*this);
}

// Drops all rows, including any change not yet posted, without writing it. Fields, parameters and
// the select are kept for the next open().
void RecordSet::close() {
  if (!isOpen()) return;
  m_rows.clear();
  m_current = -1;
  m_eof = true;
  m_insertedAt = -1;
  setState(State::Inactive);
  emit dataReset();
}

// Saves the current row's key values, reopens, and searches for them. QVariantMap keys() and
// values() come out in the same order, so the pairs line up. When the row is gone, or no field is
// in the key, the cursor stays on the first row.
void RecordSet::refresh() {
  QVariantMap key;
  if (m_current >= 0)
    for (const FieldDef& f : m_fields)
      if (f.inKey) key.insert(f.name, value(f.name));
  close();
  open();
  if (!key.isEmpty()) locate(key.keys(), key.values());
}

// Emits stateChanged only on an actual change.
void RecordSet::setState(State s) {
  if (m_state == s) return;
  m_state = s;
  emit stateChanged(s);
}

// Does nothing without a handler or for a row out of range.
void RecordSet::calculate(int row) {
  if (onCalcFields && row >= 0 && row < m_rows.size()) onCalcFields(*this, row);
}

// Posts a pending edit first; if post() throws, the cursor does not move. The index is clamped, so
// with 3 rows moveTo(-5) goes to 0 and moveTo(99) goes to 2. An empty set emits no currentChanged.
void RecordSet::moveTo(int row) {
  if (isEditing()) post();
  if (m_rows.isEmpty()) {
    m_current = -1;
    m_eof = true;
    return;
  }
  m_current = std::clamp(row, 0, int(m_rows.size()) - 1);
  m_eof = false;
  emit currentChanged(m_current);
}

// On the last row it sets eof and returns false without moving; moveTo clears eof on every
// successful move.
bool RecordSet::next() {
  if (m_current < 0 || m_current + 1 >= m_rows.size()) {
    m_eof = true;
    return false;
  }
  moveTo(m_current + 1);
  return true;
}

// Leaves eof untouched.
bool RecordSet::prior() {
  if (m_current <= 0) return false;
  moveTo(m_current - 1);
  return true;
}

// An unknown field name returns false without moving. With an empty name list the first row
// matches, so the cursor goes to row 0. A value list shorter than the name list compares the
// missing values as null.
bool RecordSet::locate(const QStringList& names, const QVariantList& values, bool caseInsensitive,
                       bool partial) {
  QVector<int> idx;
  for (const QString& n : names) {
    const int i = fieldIndex(n);
    if (i < 0) return false;
    idx << i;
  }
  for (int r = 0; r < m_rows.size(); ++r) {
    bool match = true;
    for (int k = 0; k < idx.size() && match; ++k) {
      const QVariant& have = m_rows[r].current[idx[k]];
      const QVariant& want = values.value(k);
      // Text fields compare as strings, so a null value counts as "". With partial set, "AB"
      // matches "ABC".
      if (m_fields[idx[k]].type == FieldType::String || m_fields[idx[k]].type == FieldType::Memo) {
        const QString a = have.toString();
        const QString b = want.toString();
        const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        match = partial ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
      } else if (have.isNull() || !want.isValid() || want.isNull()) {
        // For non-text fields a null matches only a null.
        match = have.isNull() && (!want.isValid() || want.isNull());
      } else {
        // The wanted value is coerced to the field's type first, so "12" finds the integer 12.
        // Text that does not parse throws a Refusal out of locate.
        match = coerce(m_fields[idx[k]], want) == have;
      }
    }
    if (match) {
      moveTo(r);
      return true;
    }
  }
  return false;
}

// Ignored for an unknown field or while editing. The key of the current row is taken before the
// sort so that the cursor can follow the row. Without key fields the cursor index stays where it
// was, on whatever row now sits there.
void RecordSet::sortBy(const QString& fieldName, bool ascending) {
  const int i = fieldIndex(fieldName);
  if (i < 0 || isEditing()) return;
  QVariantMap key;
  for (const FieldDef& f : m_fields)
    if (f.inKey && m_current >= 0) key.insert(f.name, value(f.name));
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
    const QVariant& x = a.current[i];
    const QVariant& y = b.current[i];
    // Nulls sort first when ascending and last when descending.
    if (x.isNull() != y.isNull()) return ascending ? x.isNull() : y.isNull();
    // Values that cannot be ordered against each other, such as different types, count as equal,
    // and stable_sort then keeps their earlier order.
    const QPartialOrdering c = QVariant::compare(x, y);
    return ascending ? c == QPartialOrdering::Less : c == QPartialOrdering::Greater;
  });
  emit dataReset();
  if (!key.isEmpty()) locate(key.keys(), key.values());
}

QVariant RecordSet::value(const QString& field) const { return value(m_current, field); }

// An unknown field throws even when the row is out of range. A row out of range, including -1 on
// an empty set, gives null.
QVariant RecordSet::value(int row, const QString& field) const {
  const int i = requireField(field);
  if (row < 0 || row >= m_rows.size()) return QVariant();
  return m_rows[row].current[i];
}

// Returns the value as loaded or last posted for the current row. Unlike value(), an unknown field
// gives null here instead of throwing.
QVariant RecordSet::oldValue(const QString& field) const {
  const int i = fieldIndex(field);
  if (i < 0 || m_current < 0) return QVariant();
  return m_rows[m_current].original[i];
}

bool RecordSet::isNull(const QString& field) const {
  const QVariant v = value(field);
  return !v.isValid() || v.isNull();
}

QString RecordSet::text(const QString& field) const { return text(m_current, field); }

// An unknown field gives an empty string. Otherwise the value is formatted through
// Formats::display with the field's displayFormat.
QString RecordSet::text(int row, const QString& field) const {
  const int i = fieldIndex(field);
  if (i < 0) return QString();
  return Formats::display(value(row, field), m_fields[i].displayFormat);
}

void RecordSet::requireEditing(const char* operation) const {
  if (!isEditing())
    throw Refusal(QStringLiteral("%1: o registro não está em edição (%2).")
                      .arg(m_name, QString::fromLatin1(operation)));
}

// Coerces, then validates, then stores. A throw from either of the first two steps leaves the row
// unchanged.
void RecordSet::setValue(const QString& field, const QVariant& value) {
  requireEditing("alteração de campo");
  const int i = requireField(field);
  const QVariant v = coerce(m_fields[i], value);
  if (m_fields[i].validate) m_fields[i].validate(v);  // throws to keep the old value
  store(i, v);
}

// Still coerces, so text that does not parse is refused here too.
void RecordSet::setValueUnchecked(const QString& field, const QVariant& value) {
  requireEditing("alteração de campo");
  const int i = requireField(field);
  store(i, coerce(m_fields[i], value));
}

// Recalculates the whole row before signalling, so listeners see calculated fields already in
// step.
void RecordSet::store(int index, const QVariant& value) {
  m_rows[m_current].current[index] = value;
  calculate(m_current);
  emit rowChanged(m_current);
  emit fieldChanged(m_fields[index].name);
}

// Needs no editing state and sends no signal or recalculation. A bad field or row is ignored
// without an error.
void RecordSet::setCalculated(int row, const QString& field, const QVariant& value) {
  const int i = fieldIndex(field);
  if (i < 0 || row < 0 || row >= m_rows.size()) return;
  m_rows[row].current[i] = value;
}

// Writes current and original together, so the change is not seen as pending and oldValue returns
// it.
void RecordSet::setRowValueLocal(int row, const QString& field, const QVariant& value) {
  const int i = fieldIndex(field);
  if (i < 0 || row < 0 || row >= m_rows.size()) return;
  m_rows[row].current[i] = coerce(m_fields[i], value);
  m_rows[row].original[i] = m_rows[row].current[i];
  calculate(row);
  emit rowChanged(row);
}

// Ignored while editing. When the cursor was on the last row it moves back one, and it becomes -1
// when the set empties.
void RecordSet::removeRowLocal(int row) {
  if (row < 0 || row >= m_rows.size() || isEditing()) return;
  m_rows.remove(row);
  emit rowRemoved(row);
  if (m_current >= m_rows.size()) m_current = m_rows.size() - 1;
  m_eof = m_rows.isEmpty();
  emit currentChanged(m_current);
}

// Includes calculated and joined fields. The map is ordered by name, not field order, and an empty
// cursor gives all nulls.
QVariantMap RecordSet::currentRecord() const {
  QVariantMap out;
  for (const FieldDef& f : m_fields) out.insert(f.name, value(f.name));
  return out;
}

// Throws on a closed set and posts a pending edit first. The new row holds invalid values in every
// field and goes at the end. When onNewRecord throws, cancel() removes the row before the
// exception goes on. Calculation runs after the handler, so its defaults reach the calculated
// fields.
void RecordSet::append() {
  if (!isOpen())
    throw Refusal(QStringLiteral("%1: o conjunto de registros está fechado.").arg(m_name));
  if (isEditing()) post();
  Row row;
  row.current.resize(m_fields.size());
  row.original = row.current;
  m_rows.append(row);
  m_insertedAt = m_rows.size() - 1;
  m_current = m_insertedAt;
  m_eof = false;
  emit rowInserted(m_current);
  emit currentChanged(m_current);
  setState(State::Insert);
  try {
    if (onNewRecord) onNewRecord(*this);
  } catch (...) {
    cancel();
    throw;
  }
  calculate(m_current);
}

// Takes a snapshot into m_saved, which cancel() restores and applyUpdate compares with. Calling it
// while already editing keeps the first snapshot.
void RecordSet::edit() {
  if (isEditing()) return;
  if (!isOpen() || m_current < 0)
    throw Refusal(QStringLiteral("Não existem registros para editar."));
  m_saved = m_rows[m_current];
  setState(State::Edit);
}

// In Insert it removes the appended row and puts the cursor on the same index or the new last row.
// In Edit it restores the snapshot. In Browse it does nothing.
void RecordSet::cancel() {
  if (m_state == State::Insert) {
    const int at = m_insertedAt;
    m_rows.remove(at);
    m_insertedAt = -1;
    m_current = m_rows.isEmpty() ? -1 : qMin(at, int(m_rows.size()) - 1);
    m_eof = m_rows.isEmpty();
    setState(State::Browse);
    emit rowRemoved(at);
    emit currentChanged(m_current);
  } else if (m_state == State::Edit) {
    m_rows[m_current] = m_saved;
    setState(State::Browse);
    emit rowChanged(m_current);
    emit currentChanged(m_current);
  }
}

// A blank String or Memo counts as empty only when it has no characters, so text made only of
// spaces passes. The message names the label, or the name when the label is empty.
void RecordSet::checkRequired() const {
  for (int i = 0; i < m_fields.size(); ++i) {
    const FieldDef& f = m_fields[i];
    if (!f.required || f.calculated) continue;
    const QVariant& v = m_rows[m_current].current[i];
    const bool empty =
        !v.isValid() || v.isNull() ||
        ((f.type == FieldType::String || f.type == FieldType::Memo) && v.toString().isEmpty());
    if (empty)
      throw Refusal(QStringLiteral("O campo '%1' deve ser informado.")
                        .arg(f.label.isEmpty() ? f.name : f.label));
  }
}

// beforePost runs first, so it can fill keys or defaults before the required check. If any step
// throws, the state stays Edit or Insert with the typed values, so the user can correct the row or
// cancel.
void RecordSet::post() {
  if (!isEditing()) return;
  if (beforePost) beforePost(*this);
  checkRequired();
  if (m_state == State::Insert)
    applyInsert();
  else
    applyUpdate();
  Row& row = m_rows[m_current];
  // After a successful write the posted values become the new baseline.
  row.original = row.current;
  m_insertedAt = -1;
  setState(State::Browse);
  emit rowChanged(m_current);
  if (afterPost) afterPost(*this);
}

// Writes every table column that is marked inUpdate, nulls included. Placeholders are named by
// field index, so field 3 binds as :V3.
void RecordSet::applyInsert() {
  QStringList names, holders;
  QVariantMap params;
  const Row& row = m_rows[m_current];
  for (int i = 0; i < m_fields.size(); ++i) {
    const FieldDef& f = m_fields[i];
    if (!f.isTableColumn() || !f.inUpdate) continue;
    names << f.name;
    holders << QStringLiteral(":V%1").arg(i);
    params.insert(QStringLiteral("V%1").arg(i), row.current[i]);
  }
  m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(m_table, names.join(QStringLiteral(", ")), holders.join(QStringLiteral(", "))),
            params);
}

namespace {
// An invalid and a null variant count as the same value; other values are compared with QVariant
// ==.
bool sameValue(const QVariant& a, const QVariant& b) {
  const bool an = !a.isValid() || a.isNull();
  const bool bn = !b.isValid() || b.isNull();
  if (an || bn) return an == bn;
  return a == b;
}

// "COL = :O1", or "COL IS NULL" for a null old value.
QString whereTerm(const QString& column, const QVariant& old, const QString& holder,
                  QVariantMap& params) {
  // Uses IS NULL because "= NULL" is never true; no parameter is added for it.
  if (!old.isValid() || old.isNull()) return column + QStringLiteral(" IS NULL");
  params.insert(holder, old);
  return column + QStringLiteral(" = :") + holder;
}
}  // namespace

// Compares the current row with m_saved, the snapshot from edit(). Key columns always enter WHERE
// with their old values, so a row whose key was changed is still found. Example: NOME changed from
// "A" to "B" on key ID 7 gives SET NOME = :V1 WHERE ID = :K0 AND NOME = :O1, with K0 = 7 and O1 =
// "A".
void RecordSet::applyUpdate() {
  const Row& row = m_rows[m_current];
  QStringList sets, where;
  QVariantMap params;
  for (int i = 0; i < m_fields.size(); ++i) {
    const FieldDef& f = m_fields[i];
    if (!f.isTableColumn()) continue;
    const bool changed = !sameValue(row.current[i], m_saved.original[i]);
    if (f.inKey)
      where << whereTerm(f.name, m_saved.original[i], QStringLiteral("K%1").arg(i), params);
    if (!changed || !f.inUpdate) continue;
    sets << QStringLiteral("%1 = :V%2").arg(f.name).arg(i);
    params.insert(QStringLiteral("V%1").arg(i), row.current[i]);
    // Memos too (object, specification, remarks): the engine compares a text blob with
    // the old text, so a memo changed meanwhile by another workstation is not overwritten.
    if (updateMode == UpdateMode::WhereChanged && f.inWhere && !f.inKey)
      where << whereTerm(f.name, m_saved.original[i], QStringLiteral("O%1").arg(i), params);
  }
  // When nothing changed no statement runs, and post() still returns the set to Browse.
  if (sets.isEmpty()) return;
  if (where.isEmpty())
    throw Refusal(QStringLiteral("%1: tabela sem chave para atualização.").arg(m_name));
  QSqlQuery q = m_db.exec(
      QStringLiteral("UPDATE %1 SET %2\n  WHERE %3")
          .arg(m_table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
      params);
  // No row matched the key plus the old values. The throw leaves the record in editing through
  // post().
  if (q.numRowsAffected() == 0)
    throw Refusal(QStringLiteral(
        "O registro não foi gravado: ele foi alterado ou excluído por outro usuário.\r"
        "Cancele a edição e pesquise o registro novamente."));
}

// Uses the row's original values, so unposted changes to key fields do not redirect the delete. It
// refuses a set with no key fields rather than deleting without a WHERE.
void RecordSet::applyDelete(const Row& row) {
  QStringList where;
  QVariantMap params;
  for (int i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].inKey)
      where << whereTerm(m_fields[i].name, row.original[i], QStringLiteral("K%1").arg(i), params);
  if (where.isEmpty())
    throw Refusal(QStringLiteral("%1: tabela sem chave para exclusão.").arg(m_name));
  m_db.exec(QStringLiteral("DELETE FROM %1\n  WHERE %2")
                .arg(m_table, where.join(QStringLiteral(" AND "))),
            params);
}

// In Insert the unsaved row is only discarded and the database is not touched. In Edit the
// snapshot is restored before the delete. If beforeDelete or the DELETE throws, the row stays in
// the list. After success the cursor stays on the same index, or moves to the new last row.
void RecordSet::remove() {
  if (m_state == State::Insert) {
    cancel();
    return;
  }
  if (m_state == State::Edit) cancel();
  if (m_current < 0) throw Refusal(QStringLiteral("Não existem registros para excluir."));
  if (beforeDelete) beforeDelete(*this);
  applyDelete(m_rows[m_current]);
  const int at = m_current;
  m_rows.remove(at);
  m_current = m_rows.isEmpty() ? -1 : qMin(at, int(m_rows.size()) - 1);
  m_eof = m_rows.isEmpty();
  emit rowRemoved(at);
  emit currentChanged(m_current);
  if (afterDelete) afterDelete(*this);
}
