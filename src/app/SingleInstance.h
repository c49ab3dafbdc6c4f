#pragma once
#include <QObject>
#include <QString>
#include <optional>

class QLocalServer;
class QWidget;

// One running program per user and program directory. The first instance listens on a local
// socket; a later one asks it to bring its main window (or its login dialog) forward and ends.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Outcome {
    Primary,  // no other instance: this one now answers later starts
    Raised,   // another instance brought its window forward: end this one
    NoWindow  // another instance runs but shows neither window yet: go on starting
  };

  explicit SingleInstance(const QString& programDir, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Per user and per program directory, so different installations do not meet.
  static QString serverName(const QString& programDir);
  // The window a later start brings forward: the main window, else the login dialog.
  static QWidget* windowToRaise();
  static void bringForward(QWidget* window);

  // Asks a running instance to bring its window forward; nothing when none answers.
  static std::optional<Outcome> ask(const QString& programDir);
  // Primary when no instance runs; this object then answers later starts while it lives.
  Outcome claim();

 private:
  void answer();
  QString m_name;
  QLocalServer* m_server = nullptr;
};
