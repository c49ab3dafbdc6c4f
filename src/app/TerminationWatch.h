#pragma once
#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP delivered to the event loop as requested(). The signals are
// blocked in every thread (blockSignals, at the very start of the program, so that the threads
// of Qt and of the database engine inherit the block) and read from a signalfd: no handler runs
// asynchronously, and the Firebird client's own SIGINT/SIGTERM handling (an engine shutdown
// from a thread of its own, which deadlocks with the program's own detach) never runs.
class TerminationWatch : public QObject {
  Q_OBJECT
 public:
  explicit TerminationWatch(QObject* parent = nullptr);
  ~TerminationWatch() override;

  // Blocks the three signals in the calling thread and in every thread it starts afterwards.
  static void blockSignals();

 signals:
  void requested(int signalNumber);

 private:
  void read();
  int m_fd = -1;
  QSocketNotifier* m_notifier = nullptr;
};
