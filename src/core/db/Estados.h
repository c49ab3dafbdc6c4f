#pragma once
#include <QStringList>

namespace Estados {
// The 27 state codes in alphabetical order: every "UF" box and the first-run check.
const QStringList& ufs();
}  // namespace Estados
