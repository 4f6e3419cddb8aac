/*
 * Presents the session to the desktop's remote controls. Reads go straight to the session,
 * commands run the session's own commands, and five session signals are relayed as one Changed.
 * Metadata is kept in the mutable shown_, so repeated reads do not hash the cover again. Volumes
 * are converted between the session's hundredths of a dB and MPRIS's 0..1.
 */
#include "desktop/DesktopPlayer.h"

#include <QDBusObjectPath>

#include <algorithm>
#include <cmath>

#include "desktop/TrackMetadata.h"
#include "session/Session.h"

namespace plinkora {

// Worked values: 0 gives 1.0, -500 gives 0.5 and -990 gives 0.01. -5000 lies below the slider and
// gives 0.01 × 5000 / 9010 ≈ 0.0055. -10000 and below give 0.0, and positive values are capped at
// 1.0.
double VolumeShown(int hundredthsDb) {
  if (hundredthsDb <= -10000) {
    return 0.0;
  }
  // The slider's levels 1..100 are -990..0 in steps of 10: level / 100 = 1 + dB / 1000.
  if (hundredthsDb >= -990) {
    return std::min(1.0, 1.0 + hundredthsDb / 1000.0);
  }
  // Quieter than the slider's first level, yet not silent: between 0 and 0.01.
  return 0.01 * (hundredthsDb + 10000) / (10000 - 990);
}

// The result is always 0..100: 0.555 becomes 56, 1.7 becomes 100 and -0.2 becomes 0. Callers
// filter NaN first, as SetVolume does.
int VolumeLevelOf(double volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100));
}

DesktopPlayer::DesktopPlayer(Session& session, WindowHooks window, QObject* parent)
    : QObject(parent), session_(session), window_(std::move(window)) {
  connect(&session_, &Session::StateChanged, this, &DesktopPlayer::Changed);
  connect(&session_, &Session::TrackStarted, this, &DesktopPlayer::Changed);
  connect(&session_, &Session::TagsChanged, this, &DesktopPlayer::Changed);
  connect(&session_, &Session::LevelsChanged, this, &DesktopPlayer::Changed);
  connect(&session_, &Session::ModeChanged, this, &DesktopPlayer::Changed);
}

PlayStatus DesktopPlayer::Status() const {
  switch (session_.State()) {
    case PlayState::Playing:
      return PlayStatus::Playing;
    case PlayState::Paused:
      return PlayStatus::Paused;
    case PlayState::Idle:
    case PlayState::Armed:
      break;
  }
  return PlayStatus::Stopped;
}

QString DesktopPlayer::TrackFile() const {
  return session_.PlayingFile();
}

QVariantMap DesktopPlayer::TrackMetadata() const {
  const QString file = session_.PlayingFile();
  const TrackTags tags = session_.Tags();
  const double length = session_.Length();
  // An empty cached map forces the first build; after that, any change of file, length or tags
  // rebuilds it.
  if (shown_.metadata.isEmpty() || file != shown_.file || length != shown_.length ||
      tags != shown_.tags) {
    // The cover is hashed and written out only when the track or its tags change.
    shown_ = {file, tags, length, plinkora::TrackMetadata(file, tags, length)};
  }
  return shown_.metadata;
}

double DesktopPlayer::Position() const {
  return session_.Position();
}

double DesktopPlayer::Volume() const {
  return VolumeShown(session_.Volume());
}

void DesktopPlayer::SetVolume(double volume) {
  if (std::isnan(volume)) {
    return;
  }
  session_.SetVolumeLevel(VolumeLevelOf(volume));
}

bool DesktopPlayer::Shuffle() const {
  return session_.Mode() == PlayMode::Random;
}

void DesktopPlayer::SetShuffle(bool on) {
  session_.ChooseMode(on ? PlayMode::Random : PlayMode::InOrder);
}

QString DesktopPlayer::TrackId() const {
  // Taken from the same metadata the remote received, so an id handed back to SetPosition compares
  // equal.
  return TrackMetadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
}

std::optional<double> DesktopPlayer::SeekBy(double offset) {
  if (Status() == PlayStatus::Stopped || TrackFile().isEmpty() || std::isnan(offset)) {
    return std::nullopt;
  }
  // Clamped to the start: at 5 s, an offset of -10 lands at 0. Past the end, say 10 s on from 195
  // of 200 s, it runs Next and reports nothing, so no Seeked follows.
  const double target = std::max(session_.Position() + offset, 0.0);
  if (target > session_.Length()) {
    Next();
    return std::nullopt;
  }
  return session_.Seek(target);
}

std::optional<double> DesktopPlayer::SeekTo(const QString& trackId, double seconds) {
  // The negated comparison also refuses NaN; exactly the track's length is still accepted.
  if (Status() == PlayStatus::Stopped || TrackFile().isEmpty() || trackId != TrackId() ||
      !(seconds >= 0) || seconds > session_.Length()) {
    return std::nullopt;
  }
  return session_.Seek(seconds);
}

void DesktopPlayer::Play() {
  session_.Play();
}

void DesktopPlayer::Pause() {
  session_.Pause();
}

void DesktopPlayer::PlayPause() {
  session_.PlayPause();
}

void DesktopPlayer::Stop() {
  session_.Stop();
}

void DesktopPlayer::Next() {
  session_.Run(Command::Next);
}

void DesktopPlayer::Previous() {
  session_.Run(Command::Previous);
}

void DesktopPlayer::Raise() {
  if (window_.raise) {
    window_.raise();
  }
}

void DesktopPlayer::Quit() {
  if (window_.quit) {
    window_.quit();
  }
}

void DesktopPlayer::Open(const QString& path) {
  if (open_) {
    open_({path});
  } else {
    session_.OpenAndPlay({path});
  }
}

}  // namespace plinkora
