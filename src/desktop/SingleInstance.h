#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>

namespace plinkora {

// One player per settings store. The first process takes a lock file and listens on a local
// socket beside it; a later process finds the lock taken, asks the running one through the socket
// to show its window, and steps aside. The lock (not the socket) decides who runs, so two players
// started together cannot both win, and a lock left by a crashed run is taken over because its
// owner is gone.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `key` names what two players must not share (the settings file); the lock and the socket go
  // into `folder` (the user's runtime folder when empty).
  explicit SingleInstance(const QString& key, QString folder = {}, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is the one to run. False when another player runs: it has been asked
  // to show itself (or did not answer within `patience`, when it is hung).
  bool Claim(std::chrono::milliseconds patience = std::chrono::seconds(5));

  QString SocketPath() const { return socketPath_; }
  QString LockPath() const { return lock_.fileName(); }

 signals:
  // A later start asked this player to bring its window back.
  void ShowRequested();

 private:
  void Listen();
  void Accept();
  bool AskRunningToShow() const;

  QString socketPath_;
  QLockFile lock_;
  QLocalServer server_;
};

}  // namespace plinkora
