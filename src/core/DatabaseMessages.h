#pragma once
#include <QString>

// The engine's common refusals in plain Portuguese, chosen by the error code (SQLCODE) the
// engine reports, with its text read only to tell apart the cases one code covers.
namespace DatabaseMessages {

enum class Kind {
  Other,
  Duplicate,         // primary or unique key
  Referenced,        // other rows point at this one (delete or key change)
  MissingReference,  // the row points at one that does not exist
  Conflict,          // changed or locked by another workstation
  InUse,             // the database file is held by another program
  TooLong,           // a text longer than its column
  NullColumn,        // a column that must be filled was left empty
};

Kind classify(int code, const QString& engineText);
// The message for the user; `statement` is the SQL that failed (its first word tells a delete
// from an update), empty when unknown.
QString describe(int code, const QString& engineText, const QString& statement = QString());

// A text longer than its column: "O campo 'X' aceita no máximo N caracteres."; without a
// caption, the sentence without the field's name.
QString tooLong(const QString& caption, int width);
// The column width the engine expected ("expected length 10"), or 0 when it did not say.
int expectedLength(const QString& engineText);
// The column named by a not-null refusal ("TABLE"."COLUMN"), or empty.
QString nullColumn(const QString& engineText);

extern const QString kDuplicate;
extern const QString kDeleteReferenced;
extern const QString kConflict;
extern const QString kInUse;

}  // namespace DatabaseMessages
