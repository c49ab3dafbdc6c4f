#pragma once
class QApplication;

// The program entry for the desktop: single instance, data module, main window, event loop.
namespace Startup {
int run(QApplication& app);
}
