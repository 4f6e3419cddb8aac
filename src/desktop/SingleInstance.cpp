#include "desktop/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace plinkora {

namespace {

const QByteArray kShowRequest = "show\n";

QString InstanceFolder(QString folder) {
  if (folder.isEmpty()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  }
  if (folder.isEmpty()) {
    folder = QDir::tempPath();  // names below still carry the key, which holds the user's home
  }
  QDir().mkpath(folder);
  return folder;
}

// Short and fixed in length: a socket path must stay well below the system's 108 bytes.
QString InstanceName(const QString& key) {
  const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("plinkora-") + QString::fromLatin1(hash.toHex().left(16));
}

}  // namespace

SingleInstance::SingleInstance(const QString& key, QString folder, QObject* parent)
    : QObject(parent),
      socketPath_(QDir(InstanceFolder(std::move(folder))).filePath(InstanceName(key))),
      lock_(socketPath_ + QStringLiteral(".lock")) {
  lock_.setStaleLockTime(0);  // stale only when its owner has gone, however old
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
}

SingleInstance::~SingleInstance() {
  server_.close();  // removes the socket file before the lock is given up
}

bool SingleInstance::Claim(std::chrono::milliseconds patience) {
  const QDeadlineTimer deadline(patience);
  for (;;) {
    if (lock_.tryLock(0)) {
      Listen();
      return true;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
      // The folder cannot hold a lock (read-only, full): run rather than refuse to start.
      std::fprintf(stderr, "plinkora: cannot take %s; running without the one-player check\n",
                   qPrintable(lock_.fileName()));
      return true;
    }
    if (AskRunningToShow()) {
      return false;
    }
    if (deadline.hasExpired()) {
      std::fprintf(stderr, "plinkora: another Plinkora holds %s but does not answer\n",
                   qPrintable(lock_.fileName()));
      return false;
    }
    // The owner has the lock but is not listening yet, or has just quit: look again shortly.
    QThread::msleep(20);
  }
}

void SingleInstance::Listen() {
  // Whatever socket file is there was left by a run that no longer holds the lock.
  QLocalServer::removeServer(socketPath_);
  if (!server_.listen(socketPath_)) {
    std::fprintf(stderr, "plinkora: cannot listen on %s: %s\n", qPrintable(socketPath_),
                 qPrintable(server_.errorString()));
  }
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    socket->setParent(this);
    auto read = [this, socket] {
      if (!socket->canReadLine()) {
        return;
      }
      const bool show = socket->readLine() == kShowRequest;
      socket->disconnectFromServer();
      if (show) {
        emit ShowRequested();
      }
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    read();  // the request may have come in with the connection
  }
}

bool SingleInstance::AskRunningToShow() const {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(1000)) {
    return false;
  }
  // The request waits in the socket until the running player's event loop reads it, so this
  // process need not wait for that.
  socket.write(kShowRequest);
  const bool sent = socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
  return sent;
}

}  // namespace plinkora
