#include "app/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("1");
const QByteArray kNoWindow = QByteArrayLiteral("0");
constexpr int kTimeoutMs = 5000;

QString userKey() {
#ifdef Q_OS_UNIX
  return QString::number(::getuid());
#else
  return qEnvironmentVariable("USERNAME");
#endif
}

std::optional<SingleInstance::Outcome> askServer(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kTimeoutMs)) return std::nullopt;
  socket.write(kRaise);
  socket.waitForBytesWritten(kTimeoutMs);
  // An instance that does not answer is alive but busy: still the one that runs.
  if (!socket.waitForReadyRead(kTimeoutMs)) return SingleInstance::Outcome::Raised;
  return socket.readAll().startsWith(kNoWindow) ? SingleInstance::Outcome::NoWindow
                                                : SingleInstance::Outcome::Raised;
}

QWidget* topLevelOfClass(const char* className) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits(className)) return w;
  return nullptr;
}
}  // namespace

SingleInstance::SingleInstance(const QString& programDir, QObject* parent)
    : QObject(parent), m_name(serverName(programDir)) {}

SingleInstance::~SingleInstance() {
  if (m_server) m_server->close();
}

QString SingleInstance::serverName(const QString& programDir) {
  const QByteArray dir = QDir::cleanPath(QDir(programDir).absolutePath()).toUtf8();
  const QString hash =
      QString::fromLatin1(QCryptographicHash::hash(dir, QCryptographicHash::Sha1).toHex().left(16));
  return QStringLiteral("vestra-%1-%2").arg(userKey(), hash);
}

QWidget* SingleInstance::windowToRaise() {
  if (QWidget* main = topLevelOfClass("TfrmMainVESTRA")) return main;
  return topLevelOfClass("TdlgLogin");
}

void SingleInstance::bringForward(QWidget* window) {
  // A minimised main window comes back in its former state (maximised).
  window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window->show();
  window->raise();
  window->activateWindow();
}

std::optional<SingleInstance::Outcome> SingleInstance::ask(const QString& programDir) {
  return askServer(serverName(programDir));
}

SingleInstance::Outcome SingleInstance::claim() {
  // The lock keeps two simultaneous starts from both deciding they are first. QLockFile takes
  // over a lock whose process is gone; should it time out, starting goes on regardless.
  QLockFile lock(QDir::tempPath() + QLatin1Char('/') + m_name + QStringLiteral(".lock"));
  lock.tryLock(kTimeoutMs);
  if (const std::optional<Outcome> running = askServer(m_name)) return *running;

  // Nobody answered: any socket file left is from a crashed run.
  QLocalServer::removeServer(m_name);
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (m_server->listen(m_name))
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
  return Outcome::Primary;
}

void SingleInstance::answer() {
  while (QLocalSocket* client = m_server->nextPendingConnection()) {
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QLocalSocket::readyRead, client, [client] {
      if (!client->canReadLine()) return;
      client->readAll();
      QWidget* window = windowToRaise();
      if (window) bringForward(window);
      client->write(window ? kRaised : kNoWindow);
      client->flush();
    });
  }
}
