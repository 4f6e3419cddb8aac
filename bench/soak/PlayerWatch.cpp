/*
 * Reads what a running player reports through its MPRIS object on the session bus by polling
 * properties with blocking calls. Connect must succeed first, since it sets service_, which every
 * Property call is sent to. The wait methods poll Status and TrackUrl every 10 ms until they match
 * or the deadline passes.
 */
#include "PlayerWatch.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QThread>
#include <QVariantMap>

namespace plinkora::bench {

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.plinkora");
constexpr int kPollMs = 10;

}  // namespace

PlayerWatch::PlayerWatch(qint64 pid) : pid_(pid), bus_(QDBusConnection::sessionBus()) {}

bool PlayerWatch::Connect(int timeoutMs) {
  QDBusConnectionInterface* names = bus_.interface();
  if (names == nullptr) {
    return false;
  }
  // The player takes the plain name, or its instance name when another player has that.
  const QStringList candidates{kName, kName + QStringLiteral(".instance%1").arg(pid_)};
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    for (const QString& name : candidates) {
      // The bus daemon says which process owns the name; only pid_ counts, so another player
      // holding the plain name is not taken.
      const QDBusReply<uint> owner = names->servicePid(name);
      if (owner.isValid() && owner.value() == pid_) {
        service_ = name;
        return true;
      }
    }
    QThread::msleep(50);
  }
  return false;
}

QVariant PlayerWatch::Property(const QString& name) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      service_, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << kPlayer << name;
  // Blocks for up to 2 s; an error reply or a time-out gives an empty QVariant.
  const QDBusMessage reply = bus_.call(call, QDBus::Block, 2000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    return {};
  }
  // Properties.Get wraps the value in a QDBusVariant, which is unwrapped here.
  return reply.arguments().front().value<QDBusVariant>().variant();
}

QString PlayerWatch::TrackUrl() {
  const QVariant metadata = Property(QStringLiteral("Metadata"));
  // Metadata arrives as a marshalled QDBusArgument that has to be cast into a map before keys can
  // be read.
  if (!metadata.canConvert<QDBusArgument>()) {
    return {};
  }
  const QVariantMap map = qdbus_cast<QVariantMap>(metadata.value<QDBusArgument>());
  return map.value(QStringLiteral("xesam:url")).toString();
}

QString PlayerWatch::Status() {
  return Property(QStringLiteral("PlaybackStatus")).toString();
}

double PlayerWatch::PositionSeconds() {
  // MPRIS gives the position in microseconds: 2,500,000 becomes 2.5; no answer gives 0.
  return Property(QStringLiteral("Position")).toLongLong() / 1e6;
}

QString PlayerWatch::WaitForOtherTrack(const QString& before, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  // do-while checks at least once, even when timeoutMs is 0.
  do {
    const QString now = TrackUrl();
    // Needing "Playing" too keeps a track that is loaded but not yet playing from being reported.
    if (!now.isEmpty() && now != before && Status() == QLatin1String("Playing")) {
      return now;
    }
    QThread::msleep(kPollMs);
  } while (!deadline.hasExpired());
  return {};
}

bool PlayerWatch::WaitForStatus(const QString& status, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  do {
    if (Status() == status) {
      return true;
    }
    QThread::msleep(kPollMs);
  } while (!deadline.hasExpired());
  return false;
}

}  // namespace plinkora::bench
