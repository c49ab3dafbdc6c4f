/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal. The constructor blocks them and opens a
 * non-blocking signalfd on the same set, watched by a QSocketNotifier. Each activation drains
 * every pending record into requested().
 */
#include "app/TerminationWatch.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace {
sigset_t watched() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}
}  // namespace

void TerminationWatch::blockSignals() {
  const sigset_t set = watched();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent) {
  blockSignals();
  const sigset_t set = watched();
  m_fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  // Without a descriptor no notifier is made: the signals stay blocked and requested never fires.
  if (m_fd < 0) return;
  m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatch::read);
}

TerminationWatch::~TerminationWatch() {
  delete m_notifier;
  if (m_fd >= 0) ::close(m_fd);
}

void TerminationWatch::read() {
  signalfd_siginfo info{};
  while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
    emit requested(int(info.ssi_signo));
}
