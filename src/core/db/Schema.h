#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class Database;

// The one definition of every table: new databases are created from it and the upgrade of
// old databases builds its statements from it.
struct ColumnDef {
  QString name;
  QString type;  // SQL type as written in DDL: "INTEGER", "VARCHAR(100)", "BLOB SUB_TYPE 1 SEGMENT
                 // SIZE 80"
  bool notNull = false;
  bool addedLater = false;  // not in the upgrade's creating statement; the column repair adds it
};

struct TableDef {
  QString name;
  QList<ColumnDef> columns;  // in table order
  QStringList key;           // primary-key columns in key order
  bool namedKey = false;     // key constraint named PK_<table>
  const ColumnDef* column(const QString& name) const;
};

struct ForeignKeyDef {
  QString name;  // FK_... constraint name
  QString child;
  QStringList childColumns;
  QString parent;
  QStringList parentColumns;
};

// An index the searches of the lists and search dialogs need; computed ones index an
// expression such as UPPER(RAZAOSOCIAL).
struct IndexDef {
  QString name;
  QString table;
  QString expression;  // a column, or the expression of a computed index
  bool computed = false;
};

struct FixedRows {
  QString table;
  QStringList columns;
  QList<QVariantList> rows;
};

namespace Schema {
const QList<TableDef>& tables();
const TableDef* table(const QString& name);
const QList<ForeignKeyDef>& foreignKeys();
// Rows a new database is given (modalities, audit-court codes, situations, placeholder
// representative, ATA row 1, banks); the upgrade reuses the ones it inserts.
const QList<FixedRows>& fixedRows();
const QList<IndexDef>& indexes();
QList<IndexDef> indexesOf(const QString& table);
// "CREATE INDEX I ON T (C)" or "CREATE INDEX I ON T COMPUTED BY (EXPR)".
QString indexSql(const IndexDef& index);
const FixedRows* fixedRowsOf(const QString& table);

// "CREATE TABLE T (" + one line per column + ");". The upgrade's form leaves out the columns
// that arrived later and are added by the column repair.
QString createTableSql(const TableDef& t, bool upgradeForm = false);
// "ALTER TABLE T ADD CONSTRAINT PK_T PRIMARY KEY (A, B);"
QString primaryKeySql(const TableDef& t);
QString foreignKeySql(const ForeignKeyDef& fk);
// "INSERT INTO T (A,B) VALUES (:A,:B)" for one fixed row; rowParams binds a row to it.
QString insertSql(const FixedRows& f);
QVariantMap rowParams(const FixedRows& f, const QVariantList& row);

// Builds every table, key, foreign key, index and fixed row on an empty, open database.
void createAll(Database& db);
}  // namespace Schema
