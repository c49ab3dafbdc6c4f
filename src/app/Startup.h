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
// ended the program (connection or login given up, or a termination signal).
std::unique_ptr<TfrmMainVESTRA> start(TmodVESTRA& dm);
// What a termination signal (SIGTERM, SIGINT, SIGHUP) does: the open edits of every record
// set are cancelled, the database is closed, the open dialogs are closed and the event loops
// asked to end with exitCode.
void endNow(TmodVESTRA& dm, int exitCode);
bool endRequested();
}  // namespace Startup
