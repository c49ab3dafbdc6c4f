#pragma once
#include <QWidget>

class QLabel;
class QTimer;

// The wait window shown around the queries of lists and searches: a message line, the text
// "Aguarde o processamento..." and a looping animation. Not modal; closing frees it.
class TfrmAnimate : public QWidget {
  Q_OBJECT

 public:
  // Creates the window when needed, shows it with the message and repaints.
  static TfrmAnimate* showMessage(const QString& message);
  static void closeWindow();
  static TfrmAnimate* current();

  bool isAnimating() const;
  QString message() const;

  // Shows the window for its lifetime: closed also when the query throws. Nested scopes share
  // the window, which closes with the outermost.
  class Scope {
   public:
    explicit Scope(const QString& message);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TfrmAnimate();
  QLabel* m_message;
  QWidget* m_spinner;
  QTimer* m_timer;
};
