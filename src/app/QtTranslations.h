#pragma once

// Loads Qt's own Brazilian Portuguese texts (standard buttons, file and print dialogs, edit
// menus) from the system's Qt translations, when they are installed.
namespace QtTranslations {
void install();
}
