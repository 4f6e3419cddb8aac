/*
 * Exposes the DesktopPlayer on D-Bus. Property reads and the volume and shuffle writes call it at
 * once. Methods are queued to the event loop, so the D-Bus call returns before the work runs. Seek
 * results come back as Seeked in microseconds, and a URI that is not a local path is refused with
 * an error reply.
 */
#include "desktop/MprisPlayer.h"

#include <QMetaObject>

#include <cmath>
#include <utility>

#include "common/Wording.h"
#include "desktop/DesktopPlayer.h"
#include "desktop/OpenedUri.h"
#include "desktop/TrackMetadata.h"

namespace plinkora {

namespace {

// Rounded to the nearest microsecond: 1.5 s gives 1500000.
qlonglong Microseconds(double seconds) {
  return std::llround(seconds * 1e6);
}

}  // namespace

MprisPlayer::MprisPlayer(QObject* object, DesktopPlayer& player, QDBusConnection bus)
    : QDBusAbstractAdaptor(object), player_(player), bus_(std::move(bus)) {}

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

bool MprisPlayer::Shuffle() const {
  return player_.Shuffle();
}

void MprisPlayer::SetShuffle(bool on) {
  player_.SetShuffle(on);
}

qlonglong MprisPlayer::Position() const {
  return Microseconds(player_.Position());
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

void MprisPlayer::Seek(qlonglong offset) {
  // Queued on the adaptor, so the seek and its Seeked happen together after the reply; a seek that
  // did not move emits nothing.
  QMetaObject::invokeMethod(
      this,
      [this, offset] {
        // D-Bus gives microseconds: an offset of -5000000 is -5.0 s.
        if (const std::optional<double> now = player_.SeekBy(offset / 1e6)) {
          emit Seeked(Microseconds(*now));
        }
      },
      Qt::QueuedConnection);
}

void MprisPlayer::SetPosition(const QDBusObjectPath& track, qlonglong position) {
  QMetaObject::invokeMethod(
      this,
      [this, track = track.path(), position] {
        if (const std::optional<double> now = player_.SeekTo(track, position / 1e6)) {
          emit Seeked(Microseconds(*now));
        }
      },
      Qt::QueuedConnection);
}

void MprisPlayer::OpenUri(const QString& uri, const QDBusMessage& message) {
  const std::optional<QString> path = LocalPathOfUri(uri);
  if (!path) {
    // Marking the reply delayed keeps QtDBus from sending its own empty reply, so the caller gets
    // only the InvalidArgs error.
    message.setDelayedReply(true);
    bus_.send(
        message.createErrorReply(QDBusError::InvalidArgs, Shown(text::kNotALocalFile).arg(uri)));
    return;
  }
  QMetaObject::invokeMethod(
      &player_, [this, path = *path] { player_.Open(path); }, Qt::QueuedConnection);
}

}  // namespace plinkora
