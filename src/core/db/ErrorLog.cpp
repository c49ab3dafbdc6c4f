/*
 * Appends one line per refusal to erros<yyyyMMdd>.log in the program directory. Each line holds
 * the time, the shown message with carriage returns turned to spaces, and the engine's text with
 * its line breaks folded into " | ".
 */
#include "core/db/ErrorLog.h"

#include <QFile>

#include "core/Clock.h"
#include "core/db/ProgramDir.h"

namespace ErrorLog {

void write(const QString& shown, const QString& engineText) {
  const QDateTime now = Clock::now();
  QFile file(ProgramDir::file(QStringLiteral("erros") + now.toString(QStringLiteral("yyyyMMdd")) +
                              QStringLiteral(".log")));
  // A log that cannot be opened is passed over, so a logging failure never adds a second error.
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  QString text = engineText;
  text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
  QString message = shown;
  message.replace(QLatin1Char('\r'), QLatin1Char(' '));
  file.write((now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" ") + message +
              QStringLiteral(" -> ") + text + QLatin1Char('\n'))
                 .toUtf8());
}

}  // namespace ErrorLog
