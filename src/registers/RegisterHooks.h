#pragma once
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

// Shared windows of the main program that the register screens use without depending on the
// program's entry: the shade behind maintenance dialogs, the wait window around queries and
// the main window's client area. The entry installs them; unset hooks do nothing.
struct RegisterHooks {
  static std::function<void()> showShade;
  // A maintenance dialog is gone; the shade stays only when the window active again is itself
  // a maintenance dialog.
  static std::function<void(QWidget* activeAgain)> releaseShade;
  static std::function<void(const QString& message)> showWait;
  static std::function<void()> closeWait;
  // In global coordinates; empty when there is no main window.
  static std::function<QRect()> clientArea;
};

// Shows the wait window for its lifetime, so it closes also when the query throws.
class WaitScope {
 public:
  explicit WaitScope(const QString& message);
  ~WaitScope();
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;
};
