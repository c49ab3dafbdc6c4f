#pragma once
#include <memory>

class QApplication;
class TfrmMainVESTRA;
class TmodVESTRA;

// The program entry for the desktop: single instance, data module, main window, event loop.
namespace Startup {
int run(QApplication& app);

// The data module's hooks for the desktop: first run, configuration screen, login.
void installHooks(TmodVESTRA& dm);
// The screens of the main window's commands.
void installCommands(TfrmMainVESTRA& main, TmodVESTRA& dm);
// The data module's start-up, then the main window shown maximised; null when the start-up
// ended the program (connection or login given up).
std::unique_ptr<TfrmMainVESTRA> start(TmodVESTRA& dm);
}  // namespace Startup
