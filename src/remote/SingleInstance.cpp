#include "remote/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace plinkora {

namespace {

// Whether the other end of a connected local socket runs as this process's user.
bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                   &size) != 0 ||
      size != sizeof peer) {
    return false;
  }
  return peer.uid == ::geteuid();
}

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

bool SingleInstance::Claim(std::chrono::milliseconds patience, const RemoteRequest& request) {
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
    if (Send(request)) {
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

SingleInstance::Delivery SingleInstance::SendToRunning(const RemoteRequest& request,
                                                       std::chrono::milliseconds patience) {
  const QDeadlineTimer deadline(patience);
  for (;;) {
    if (lock_.tryLock(0)) {
      lock_.unlock();  // nobody runs; this process does not mean to
      return Delivery::NoPlayer;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
      return Delivery::NoPlayer;
    }
    if (Send(request)) {
      return Delivery::Sent;
    }
    if (deadline.hasExpired()) {
      return Delivery::NoAnswer;
    }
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
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(*socket)) {
      std::fprintf(stderr, "plinkora: refused a request from another user\n");
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto read = [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequestBytes) {
          socket->abort();  // no request is that long
        }
        return;
      }
      const QByteArray line = socket->readLine(kMaxRequestBytes + 1);
      socket->disconnectFromServer();
      Take(line);
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    read();  // the request may have come in with the connection
  }
}

void SingleInstance::Take(const QByteArray& line) {
  const std::optional<RemoteRequest> request = RemoteRequest::Decode(line);
  if (!request) {
    std::fprintf(stderr, "plinkora: ignored a malformed request\n");
    return;
  }
  switch (request->kind) {
    case RemoteRequest::Kind::Show:
      emit ShowRequested();
      break;
    case RemoteRequest::Kind::Command:
      emit CommandRequested(request->command);
      break;
    case RemoteRequest::Kind::Open:
      emit OpenRequested(request->files);
      break;
  }
}

bool SingleInstance::Send(const RemoteRequest& request) const {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(1000)) {
    return false;
  }
  if (!PeerIsThisUser(socket)) {
    std::fprintf(stderr, "plinkora: %s belongs to another user; not using it\n",
                 qPrintable(socketPath_));
    return false;
  }
  // The request waits in the socket until the running player's event loop reads it, so this
  // process need not wait for that.
  socket.write(request.Encode());
  bool sent = true;
  while (sent && socket.bytesToWrite() > 0) {
    sent = socket.waitForBytesWritten(1000);
  }
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) {
    socket.waitForDisconnected(1000);
  }
  return sent;
}

}  // namespace plinkora
