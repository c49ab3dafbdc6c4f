#pragma once
#include <QString>

class Database;

// The search indexes of the schema for databases made before them.
namespace SearchIndexes {

// Rows up to which a missing index is built when a list opens (a fraction of a second).
constexpr int kCheapRows = 50000;

// Builds the table's missing search indexes, each in a transaction of its own, when the table
// has at most maxRows rows and no transaction is open; anything that fails is left as it was.
// Returns how many were built.
int ensure(Database& db, const QString& table, int maxRows = kCheapRows);

}  // namespace SearchIndexes
