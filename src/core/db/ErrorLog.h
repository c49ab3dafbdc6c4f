#pragma once
#include <QString>

// The program's error log: one line per database refusal shown to the user, with the engine's
// own text, in "erros" + yyyymmdd + ".log" of the program directory.
namespace ErrorLog {
void write(const QString& shown, const QString& engineText);
}
