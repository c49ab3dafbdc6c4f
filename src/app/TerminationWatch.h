#pragma once
#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP turned into a Qt signal of the event loop: the handler only
// writes the number to a pipe, and requested() is emitted by the loop that reads it. Create
// it before the database engine is first used: the embedded Firebird engine installs its own
// handlers for SIGINT and SIGTERM and calls the ones it finds in place.
class TerminationWatch : public QObject {
  Q_OBJECT
 public:
  explicit TerminationWatch(QObject* parent = nullptr);
  ~TerminationWatch() override;

 signals:
  void requested(int signalNumber);

 private:
  void read();
  QSocketNotifier* m_notifier = nullptr;
};
