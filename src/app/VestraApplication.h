#pragma once
#include <QApplication>
#include <functional>

// The desktop application. An exception that leaves an event handler or a slot (an action
// that no guard caught) never reaches Qt's event loop: the user sees its message and the
// program goes on.
class VestraApplication : public QApplication {
 public:
  VestraApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the message of an exception caught here; the message boxes by default.
  std::function<void(const QString&)> showError;
  // The text shown for an exception: its own message, or a plain sentence for one the
  // program does not know.
  static QString messageOf(std::exception_ptr error);
};
