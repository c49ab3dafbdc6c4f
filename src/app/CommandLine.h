#pragma once
#include <QStringList>

// The administrator's commands that run without screens. Each returns the process exit code,
// or -1 when the arguments name none of them and the program should start normally.
namespace CommandLine {
int run(const QStringList& arguments);
// Value following an option ("--home DIR"), or empty.
QString option(const QStringList& arguments, const QString& name);
}  // namespace CommandLine
