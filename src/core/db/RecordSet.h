#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <functional>

#include "core/Refusal.h"

class Database;

enum class FieldType { String, SmallInt, Integer, Float, Date, Time, DateTime, Memo };

// One field of a record set: a table column (with its persistence marks), a joined display
// column (no marks, never written) or a calculated one.
struct FieldDef {
  QString name;
  FieldType type = FieldType::String;
  int size = 0;  // characters, for text
  QString label;
  bool required = false;
  bool inKey = false;    // part of the key
  bool inWhere = true;   // may locate the row on update
  bool inUpdate = true;  // written on insert and update
  bool calculated = false;
  bool joined = false;    // a display column of another table: never written, never repaired
  bool password = false;  // editors show it empty and set it only when something is typed
  QString displayFormat;  // numbers: "#,##0.00"; empty = plain
  // Runs whenever the value is set; throws Refusal to reject it (the old value stays).
  std::function<void(const QVariant& value)> validate;

  bool isTableColumn() const { return !calculated && !joined && (inUpdate || inWhere || inKey); }
  bool isNumeric() const {
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::Float;
  }
};

// Field type of an SQL type as the schema writes it ("VARCHAR(20)", "DOUBLE PRECISION", ...),
// and the SQL type a field is given when the column repair adds it to a table.
FieldDef fieldFromSqlType(const QString& name, const QString& sqlType);
QString sqlTypeOf(const FieldDef& f);

// The program's record set: rows of one table selected by a parameterised query, with joined
// read-only columns, local edit/insert/post/cancel/delete, each post and delete written to the
// database at once, updates located by the key plus the old values of the changed columns.
class RecordSet : public QObject {
  Q_OBJECT

 public:
  enum class State { Inactive, Browse, Edit, Insert };
  enum class UpdateMode { WhereChanged, KeyOnly };

  RecordSet(Database& db, const QString& name, const QString& table, const QString& selectSql,
            const QList<FieldDef>& fields, QObject* parent = nullptr);

  const QString& name() const { return m_name; }
  const QString& tableName() const { return m_table; }
  const QString& selectSql() const { return m_select; }
  void setSelectSql(const QString& sql) { m_select = sql; }
  Database& database() { return m_db; }

  // --- fields ---------------------------------------------------------------------------
  const QList<FieldDef>& fields() const { return m_fields; }
  FieldDef& field(const QString& name);
  const FieldDef* findField(const QString& name) const;
  int fieldIndex(const QString& name) const;  // -1 when absent
  void addField(const FieldDef& f);
  QString generatedKey;  // field numbered MAX+1 at post time by the data module's handler
  UpdateMode updateMode = UpdateMode::WhereChanged;

  // The caption the user sees for a field, used by refusals that name it: the screen's own
  // (captionOf, installed by the dialog that edits the record set) or the field's label.
  std::function<QString(const QString& field)> captionOf;
  QString caption(const QString& field) const;

  // --- parameters and opening -----------------------------------------------------------
  void setParam(const QString& name, const QVariant& value);
  QVariant param(const QString& name) const { return m_params.value(name); }
  const QVariantMap& params() const { return m_params; }
  void open();
  void close();
  void refresh();  // reopen with the same parameters, keeping the position when possible
  bool isOpen() const { return m_state != State::Inactive; }
  State state() const { return m_state; }
  bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

  // --- navigation -----------------------------------------------------------------------
  int rowCount() const { return m_rows.size(); }
  bool isEmpty() const { return m_rows.isEmpty(); }
  int recNo() const { return m_current; }  // -1 when empty
  void moveTo(int row);
  void first() { moveTo(0); }
  void last() { moveTo(rowCount() - 1); }
  bool next();   // false at the end
  bool prior();  // false at the start
  bool eof() const { return m_eof; }
  // Finds the first row whose fields equal the values (texts compared as typed, or without
  // case / as a prefix when asked); moves there and returns true.
  bool locate(const QStringList& fieldNames, const QVariantList& values,
              bool caseInsensitive = false, bool partial = false);
  void sortBy(const QString& fieldName, bool ascending = true);

  // --- values ---------------------------------------------------------------------------
  QVariant value(const QString& field) const;
  QVariant value(int row, const QString& field) const;
  QVariant oldValue(const QString& field) const;
  bool isNull(const QString& field) const;
  QString text(const QString& field) const;  // formatted for display
  QString text(int row, const QString& field) const;
  QString asString(const QString& field) const { return value(field).toString(); }
  int asInt(const QString& field) const { return value(field).toInt(); }
  double asFloat(const QString& field) const { return value(field).toDouble(); }
  // Sets a value in edit or insert, running the field's check first.
  void setValue(const QString& field, const QVariant& value);
  // Sets a value without the field's check (for handlers that fill defaults and keys).
  void setValueUnchecked(const QString& field, const QVariant& value);
  // Calculated fields are set from onCalcFields for the row being calculated.
  void setCalculated(int row, const QString& field, const QVariant& value);
  // Writes values into a browse row locally, nothing reaches the database (list refreshes).
  void setRowValueLocal(int row, const QString& field, const QVariant& value);
  void removeRowLocal(int row);
  QVariantMap currentRecord() const;

  // --- editing --------------------------------------------------------------------------
  void append();  // new record at the end, state insert
  void insert() { append(); }
  void edit();
  void post();  // checks, writes to the database, back to browse
  void cancel();
  void remove();  // delete the current row (after beforeDelete) from the database

  // --- events ---------------------------------------------------------------------------
  std::function<void(RecordSet&)> beforeOpen;
  std::function<void(RecordSet&)> afterOpen;
  std::function<void(RecordSet&)> onNewRecord;
  std::function<void(RecordSet&)> beforePost;
  std::function<void(RecordSet&)> afterPost;
  std::function<void(RecordSet&)> beforeDelete;  // throw Abort to cancel silently
  std::function<void(RecordSet&)> afterDelete;
  std::function<void(RecordSet&, int row)> onCalcFields;

 signals:
  void stateChanged(RecordSet::State state);
  void dataReset();          // opened, closed, refreshed, sorted
  void rowChanged(int row);  // values of one row changed
  void rowInserted(int row);
  void rowRemoved(int row);
  void currentChanged(int row);             // cursor moved
  void fieldChanged(const QString& field);  // a value of the current row was set

 private:
  struct Row {
    QVector<QVariant> current;
    QVector<QVariant> original;
  };
  void setState(State s);
  void requireEditing(const char* operation) const;
  // The field's index; refuses a name the record set does not have.
  int requireField(const QString& name) const;
  // Puts a value already coerced into the current row and tells who follows it.
  void store(int index, const QVariant& value);
  void calculate(int row);
  void checkRequired() const;
  void applyInsert();
  void applyUpdate();
  void applyDelete(const Row& row);
  // Names the field at fault in a refusal of the database met while writing the current row.
  DatabaseError explain(DatabaseError error) const;
  QVariant coerce(const FieldDef& f, const QVariant& v) const;

  Database& m_db;
  QString m_name;
  QString m_table;
  QString m_select;
  QList<FieldDef> m_fields;
  QVariantMap m_params;
  QVector<Row> m_rows;
  int m_current = -1;
  bool m_eof = true;
  State m_state = State::Inactive;
  Row m_saved;  // the row as it was before edit (for cancel)
  int m_insertedAt = -1;
};
