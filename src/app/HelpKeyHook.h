#pragma once
#include <QObject>
#include <QUrl>
#include <functional>

class QWidget;

// F1 anywhere in the program opens the help page of the active window in the program's help
// window: help/<n>.html, n being the window's "helpContext" property (0 when it has none).
// Message boxes have no help.
class HelpKeyHook : public QObject {
  Q_OBJECT

 public:
  using Opener = std::function<void(const QUrl&)>;

  // Installs the application-wide hook once; later calls do nothing.
  static void install();
  // Replaces the help window (tests record the address instead). Empty = the help window.
  static void setOpener(Opener opener);

  static int contextOf(const QWidget* window);
  static QUrl urlFor(int context);
  // Opens the page for the given window; false (and nothing opened) for a message box.
  static bool openFor(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};
