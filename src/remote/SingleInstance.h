#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>

#include "remote/RemoteRequest.h"

namespace plinkora {

// One player per settings store. The first process takes a lock file and listens on a local
// socket beside it; a later process finds the lock taken, hands the running one its request
// through the socket (show the window, run a command, take files), and steps aside. The lock (not
// the socket) decides who runs, so two players started together cannot both win, and a lock left by
// a crashed run is taken over because its owner is gone.
//
// The channel carries one RemoteRequest line per connection. Only the same user can use it: the
// socket file is the user's alone, in the user's runtime folder, and both ends check the other's
// user id on the connection itself, so a socket of another user (say in a shared /tmp) is never
// spoken to or listened to. A line too long is dropped unread, a malformed one ignored.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `key` names what two players must not share (the settings file); the lock and the socket go
  // into `folder` (the user's runtime folder when empty).
  explicit SingleInstance(const QString& key, QString folder = {}, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is the one to run. False when another player runs: it has been handed
  // `request` (or did not answer within `patience`, when it is hung).
  bool Claim(std::chrono::milliseconds patience = std::chrono::seconds(5),
             const RemoteRequest& request = RemoteRequest::Show());

  enum class Delivery { Sent, NoPlayer, NoAnswer };
  // Hands `request` to the running player without ever becoming one.
  Delivery SendToRunning(const RemoteRequest& request,
                         std::chrono::milliseconds patience = std::chrono::seconds(5));

  // The longest request line taken; a longer one is dropped with its connection.
  static constexpr qint64 kMaxRequestBytes = 16 * 1024 * 1024;

  QString SocketPath() const { return socketPath_; }
  QString LockPath() const { return lock_.fileName(); }

 signals:
  // A later start asked this player to bring its window back.
  void ShowRequested();
  // A later start asked for a transport command.
  void CommandRequested(RemoteCommand command);
  // A later start asked to drop these files (absolute paths) onto the file list and play.
  void OpenRequested(const QStringList& files);

 private:
  void Listen();
  void Accept();
  void Take(const QByteArray& line);
  bool Send(const RemoteRequest& request) const;

  QString socketPath_;
  QLockFile lock_;
  QLocalServer server_;
};

}  // namespace plinkora
