#include "desktop/DesktopPlayer.h"

#include <QDBusObjectPath>

#include <algorithm>
#include <cmath>

#include "desktop/TrackMetadata.h"
#include "session/Session.h"

namespace plinkora {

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

int VolumeLevelOf(double volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100));
}

DesktopPlayer::DesktopPlayer(Session& session, WindowHooks window, QObject* parent)
    : QObject(parent), session_(session), window_(std::move(window)) {
  Transport& transport = session_.Player();
  connect(&transport, &Transport::StateChanged, this, &DesktopPlayer::Changed);
  connect(&transport, &Transport::TrackStarted, this, &DesktopPlayer::Changed);
  connect(&transport, &Transport::TagsChanged, this, &DesktopPlayer::Changed);
  connect(&session_, &Session::LevelsChanged, this, &DesktopPlayer::Changed);
  connect(&session_, &Session::ModeChanged, this, &DesktopPlayer::Changed);
}

PlayStatus DesktopPlayer::Status() const {
  switch (session_.Player().State()) {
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
  return session_.Player().CurrentFile();
}

QVariantMap DesktopPlayer::TrackMetadata() const {
  Transport& transport = session_.Player();
  QString file;
  TrackTags tags;
  double length = 0;
  if (transport.HasMedia()) {
    MediaObject& music = transport.Media();
    file = music.File();
    tags = music.Tags();
    length = file.isEmpty() ? 0 : music.Duration();
  }
  if (shown_.metadata.isEmpty() || file != shown_.file || length != shown_.length ||
      tags != shown_.tags) {
    // The cover is hashed and written out only when the track or its tags change.
    shown_ = {file, tags, length, plinkora::TrackMetadata(file, tags, length)};
  }
  return shown_.metadata;
}

double DesktopPlayer::Position() const {
  return session_.Player().Position();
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
  return TrackMetadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
}

std::optional<double> DesktopPlayer::SeekBy(double offset) {
  Transport& transport = session_.Player();
  if (Status() == PlayStatus::Stopped || !transport.HasMedia() || TrackFile().isEmpty() ||
      std::isnan(offset)) {
    return std::nullopt;
  }
  const double target = std::max(transport.Position() + offset, 0.0);
  if (target > transport.Media().Duration()) {
    Next();
    return std::nullopt;
  }
  return transport.Seek(target);
}

std::optional<double> DesktopPlayer::SeekTo(const QString& trackId, double seconds) {
  Transport& transport = session_.Player();
  if (Status() == PlayStatus::Stopped || !transport.HasMedia() || TrackFile().isEmpty() ||
      trackId != TrackId() || !(seconds >= 0) || seconds > transport.Media().Duration()) {
    return std::nullopt;
  }
  return transport.Seek(seconds);
}

void DesktopPlayer::Play() {
  Transport& transport = session_.Player();
  switch (Status()) {
    case PlayStatus::Playing:
      return;
    case PlayStatus::Paused:
      transport.PauseResume();
      break;
    case PlayStatus::Stopped:
      if (transport.State() == PlayState::Armed) {
        // A start that ended at a message left the button on stop: one press brings it back to
        // idle, the next one starts.
        transport.StartStop();
      }
      transport.StartStop();
      break;
  }
}

void DesktopPlayer::Pause() {
  if (Status() != PlayStatus::Playing) {
    return;
  }
  session_.Player().PauseResume();
}

void DesktopPlayer::PlayPause() {
  if (Status() == PlayStatus::Playing) {
    Pause();
  } else {
    Play();
  }
}

void DesktopPlayer::Stop() {
  if (session_.Player().State() == PlayState::Idle) {
    return;
  }
  session_.Player().StartStop();
}

void DesktopPlayer::Next() {
  session_.Player().Next();
}

void DesktopPlayer::Previous() {
  session_.Player().Previous();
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

}  // namespace plinkora
