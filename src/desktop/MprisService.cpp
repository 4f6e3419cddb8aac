/*
 * Exposes a DesktopPlayer over D-Bus as an MPRIS media player. The constructor builds the root and
 * player objects and ties the player's Changed signal to Refresh. Publish exports those objects
 * and takes a bus name. After that, Refresh compares a fresh snapshot from Current with shown_ and
 * signals only the properties that moved; before Publish succeeds, Refresh does nothing.
 */
#include "desktop/MprisService.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "desktop/DesktopPlayer.h"
#include "desktop/MprisPlayer.h"
#include "desktop/MprisRoot.h"
#include "desktop/TrackMetadata.h"

namespace plinkora {

namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.plinkora");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

}  // namespace

MprisService::MprisService(DesktopPlayer& player, QDBusConnection bus, QObject* parent)
    : QObject(parent), player_(player), bus_(std::move(bus)) {
  // Parented to this object, so Qt deletes them with it and Publish's ExportAdaptors can expose
  // them.
  new MprisRoot(this, player_);
  new MprisPlayer(this, player_, bus_);
  connect(&player_, &DesktopPlayer::Changed, this, &MprisService::Refresh);
}

MprisService::~MprisService() {
  if (!serviceName_.isEmpty()) {
    bus_.unregisterObject(kObjectPath);
    bus_.unregisterService(serviceName_);
  }
}

bool MprisService::Publish() {
  // Without a bus this returns false; a second call after success returns true without registering
  // again.
  if (!bus_.isConnected() || !serviceName_.isEmpty()) {
    return !serviceName_.isEmpty();
  }
  if (!bus_.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
    return false;
  }
  // For pid 4242 this is org.mpris.MediaPlayer2.plinkora.instance4242, tried only when the plain
  // name is taken.
  const QString instanceName = kServiceName + QStringLiteral(".instance") +
                               QString::number(QCoreApplication::applicationPid());
  for (const QString& name : {kServiceName, instanceName}) {
    if (bus_.registerService(name)) {
      serviceName_ = name;
      // The baseline snapshot, so the first Refresh signals only what changed after publishing.
      shown_ = Current();
      return true;
    }
  }
  bus_.unregisterObject(kObjectPath);
  return false;
}

MprisService::Shown MprisService::Current() const {
  return {PlaybackStatusText(player_), player_.TrackMetadata(), player_.Volume(),
          player_.Shuffle()};
}

void MprisService::Refresh() {
  if (serviceName_.isEmpty()) {
    return;
  }
  const Shown now = Current();
  QVariantMap changed;
  if (now.status != shown_.status) {
    changed.insert(QStringLiteral("PlaybackStatus"), now.status);
  }
  if (now.metadata != shown_.metadata) {
    changed.insert(QStringLiteral("Metadata"), now.metadata);
  }
  if (now.volume != shown_.volume) {
    changed.insert(QStringLiteral("Volume"), now.volume);
  }
  if (now.shuffle != shown_.shuffle) {
    changed.insert(QStringLiteral("Shuffle"), now.shuffle);
  }
  shown_ = now;
  if (changed.isEmpty()) {
    return;
  }
  QDBusMessage signal =
      QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"));
  signal << kPlayerInterface << changed << QStringList();
  bus_.send(signal);
}

}  // namespace plinkora
