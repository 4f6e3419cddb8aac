#include "desktop/MprisPlayer.h"

#include <QMetaObject>

#include <cmath>

#include "desktop/Form1Player.h"
#include "desktop/TrackMetadata.h"

namespace plinkora {

MprisPlayer::MprisPlayer(QObject* object, Form1Player& player)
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
  QMetaObject::invokeMethod(&player_, &Form1Player::Play, Qt::QueuedConnection);
}

void MprisPlayer::Pause() {
  QMetaObject::invokeMethod(&player_, &Form1Player::Pause, Qt::QueuedConnection);
}

void MprisPlayer::PlayPause() {
  QMetaObject::invokeMethod(&player_, &Form1Player::PlayPause, Qt::QueuedConnection);
}

void MprisPlayer::Stop() {
  QMetaObject::invokeMethod(&player_, &Form1Player::Stop, Qt::QueuedConnection);
}

void MprisPlayer::Next() {
  QMetaObject::invokeMethod(&player_, &Form1Player::Next, Qt::QueuedConnection);
}

void MprisPlayer::Previous() {
  QMetaObject::invokeMethod(&player_, &Form1Player::Previous, Qt::QueuedConnection);
}

void MprisPlayer::Seek(qlonglong) {}

void MprisPlayer::SetPosition(const QDBusObjectPath&, qlonglong) {}

void MprisPlayer::OpenUri(const QString&) {}

}  // namespace plinkora
