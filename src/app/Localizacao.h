#pragma once

class QApplication;

// The program speaks Brazilian Portuguese on any machine: Qt's own texts (standard dialogs,
// context menus, tool tips of the print preview) from Qt's pt-BR catalogue, numbers and dates
// in pt-BR formats whatever the machine's locale, and the program's icon on every window.
namespace Localizacao {

// Installs the pt-BR catalogue, the default locale and the window icon. Returns false when
// Qt's catalogue is not installed (the program then runs with Qt's English texts).
bool install(QApplication& app);

}  // namespace Localizacao
