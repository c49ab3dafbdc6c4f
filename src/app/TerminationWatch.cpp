#include "app/TerminationWatch.h"

#include <fcntl.h>
#include <cerrno>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace {
int pipeEnds[2] = {-1, -1};
constexpr int kWatched[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
  errno = saved;
}
}  // namespace

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent) {
  if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatch::read);
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : kWatched) sigaction(number, &action, nullptr);
}

TerminationWatch::~TerminationWatch() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int number : kWatched) {
    struct sigaction current {};
    sigaction(number, nullptr, &current);
    // Only this watch's own handler goes back to the default.
    if (current.sa_handler == onSignal) sigaction(number, &action, nullptr);
  }
}

void TerminationWatch::read() {
  unsigned char byte = 0;
  while (::read(pipeEnds[0], &byte, 1) == 1) emit requested(byte);
}
