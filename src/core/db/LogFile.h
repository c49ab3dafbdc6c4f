#pragma once
#include <QString>

// The program's dated log files in its directory: <prefix>YYYYMMDD.log ("update", "delete").
namespace LogFile {
// Appends one line; a file that cannot be written is passed over.
void append(const QString& prefix, const QString& line);
}  // namespace LogFile
