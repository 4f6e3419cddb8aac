#include "desktop/MprisPlayer.h"

#include <QMetaObject>

#include <cmath>

#include "desktop/DesktopPlayer.h"
#include "desktop/TrackMetadata.h"

namespace plinkora {

MprisPlayer::MprisPlayer(QObject* object, DesktopPlayer& player)
    : QDBusAbstractAdaptor(object), player_(player) {}

QString MprisPlayer::PlaybackStatus() const {
  return PlaybackStatusText(player_);
}

QVariantMap MprisPlayer::Metadata() const {
  return player_.TrackMetadata();
}

double MprisPlayer::Volume() const {
  return player_.Volume();
}

void MprisPlayer::SetVolume(double volume) {
  player_.SetVolume(volume);
}

qlonglong MprisPlayer::Position() const {
  return std::llround(player_.Position() * 1e6);
}

void MprisPlayer::Play() {
  QMetaObject::invokeMethod(&player_, &DesktopPlayer::Play, Qt::QueuedConnection);
}

void MprisPlayer::Pause() {
  QMetaObject::invokeMethod(&player_, &DesktopPlayer::Pause, Qt::QueuedConnection);
}

void MprisPlayer::PlayPause() {
  QMetaObject::invokeMethod(&player_, &DesktopPlayer::PlayPause, Qt::QueuedConnection);
}

void MprisPlayer::Stop() {
  QMetaObject::invokeMethod(&player_, &DesktopPlayer::Stop, Qt::QueuedConnection);
}

void MprisPlayer::Next() {
  QMetaObject::invokeMethod(&player_, &DesktopPlayer::Next, Qt::QueuedConnection);
}

void MprisPlayer::Previous() {
  QMetaObject::invokeMethod(&player_, &DesktopPlayer::Previous, Qt::QueuedConnection);
}

void MprisPlayer::Seek(qlonglong) {}

void MprisPlayer::SetPosition(const QDBusObjectPath&, qlonglong) {}

void MprisPlayer::OpenUri(const QString&) {}

}  // namespace plinkora
