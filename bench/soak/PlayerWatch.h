#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace plinkora::bench {

// What the player says it plays, read over the session bus through its MPRIS object, the way a
// desktop's media controls see it.
class PlayerWatch {
 public:
  explicit PlayerWatch(qint64 pid);

  // Waits until the process `pid` owns its player name on the bus.
  bool Connect(int timeoutMs);

  // The open track as a file:// URL; empty when none is open.
  QString TrackUrl();
  // "Playing", "Paused" or "Stopped"; empty when the player did not answer.
  QString Status();
  // Where the open track stands, in seconds.
  double PositionSeconds();

  // Waits until a track other than `before` plays; returns its URL, or empty on time-out.
  QString WaitForOtherTrack(const QString& before, int timeoutMs);
  // Waits until the player reports `status`.
  bool WaitForStatus(const QString& status, int timeoutMs);

 private:
  QVariant Property(const QString& name);

  qint64 pid_;
  QDBusConnection bus_;
  QString service_;
};

}  // namespace plinkora::bench
