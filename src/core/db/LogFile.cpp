/*
 * Appends one UTF-8 line to <prefix><yyyyMMdd>.log in the program directory, dated by
 * Clock::today; a file that cannot be opened is passed over.
 */
#include "core/db/LogFile.h"

#include <QFile>

#include "core/Clock.h"
#include "core/db/ProgramDir.h"

namespace LogFile {

void append(const QString& prefix, const QString& line) {
  QFile file(ProgramDir::file(prefix + Clock::today().toString(QStringLiteral("yyyyMMdd")) +
                              QStringLiteral(".log")));
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  file.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace LogFile
