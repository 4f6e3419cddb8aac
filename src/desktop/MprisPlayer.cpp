#include "desktop/MprisPlayer.h"

#include <QTimer>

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
  return TrackMetadata(player_.TrackFile());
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
  QTimer::singleShot(0, &player_, &Form1Player::Play);
}

void MprisPlayer::Pause() {
  QTimer::singleShot(0, &player_, &Form1Player::Pause);
}

void MprisPlayer::PlayPause() {
  QTimer::singleShot(0, &player_, &Form1Player::PlayPause);
}

void MprisPlayer::Stop() {
  QTimer::singleShot(0, &player_, &Form1Player::Stop);
}

void MprisPlayer::Next() {
  QTimer::singleShot(0, &player_, &Form1Player::Next);
}

void MprisPlayer::Previous() {
  QTimer::singleShot(0, &player_, &Form1Player::Previous);
}

void MprisPlayer::Seek(qlonglong) {}

void MprisPlayer::SetPosition(const QDBusObjectPath&, qlonglong) {}

void MprisPlayer::OpenUri(const QString&) {}

}  // namespace plinkora
