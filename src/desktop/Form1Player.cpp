/*
 * Offers the remote-control interface over the window's transport and its Slider1. The transport's
 * buttons are toggles (StartStop, PauseResume), so each command checks the state first and presses
 * only when the press does what its name says. The volume is the slider's value over 100. Moves of
 * the slider, as well as the transport's signals, raise Changed.
 */
#include "desktop/Form1Player.h"

#include <QSlider>

#include <algorithm>
#include <cmath>

#include "app/Form1.h"
#include "desktop/TrackMetadata.h"
#include "playback/Transport.h"

namespace plinkora {

Form1Player::Form1Player(Form1& form, QObject* parent)
    : QObject(parent), form_(form), transport_(form.Player()) {
  connect(&transport_, &Transport::StateChanged, this, &Form1Player::Changed);
  connect(&transport_, &Transport::TrackStarted, this, &Form1Player::Changed);
  connect(&transport_, &Transport::TagsChanged, this, &Form1Player::Changed);
  connect(form_.Slider1, &QSlider::valueChanged, this, &Form1Player::Changed);
}

PlayStatus Form1Player::Status() const {
  switch (transport_.State()) {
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

QString Form1Player::TrackFile() const {
  return transport_.CurrentFile();
}

QVariantMap Form1Player::TrackMetadata() const {
  // Without a media object, the metadata is built from an empty file name. An object with no file
  // reports length 0 instead of asking its duration.
  if (!transport_.HasMusic()) {
    return plinkora::TrackMetadata(QString());
  }
  MediaObject& music = transport_.Music();
  const QString file = music.FileName();
  return plinkora::TrackMetadata(file, music.Tags(), file.isEmpty() ? 0 : music.duration());
}

double Form1Player::Position() const {
  return transport_.Position();
}

double Form1Player::Volume() const {
  return form_.Slider1->value() / 100.0;
}

void Form1Player::SetVolume(double volume) {
  if (std::isnan(volume)) {
    return;
  }
  // Rounded to the slider's nearest step: 0.494 becomes 49, 0.496 becomes 50.
  form_.Slider1->setValue(static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
}

void Form1Player::Play() {
  switch (Status()) {
    case PlayStatus::Playing:
      return;
    case PlayStatus::Paused:
      transport_.PauseResume();
      break;
    case PlayStatus::Stopped:
      if (transport_.State() == PlayState::Armed) {
        // A start that ended at a message left the button on stop: one press brings it back to
        // idle, the next one starts.
        transport_.StartStop();
      }
      transport_.StartStop();
      break;
  }
}

void Form1Player::Pause() {
  if (Status() != PlayStatus::Playing) {
    return;
  }
  transport_.PauseResume();
}

void Form1Player::PlayPause() {
  // Anything not playing, paused or stopped alike, goes to Play.
  if (Status() == PlayStatus::Playing) {
    Pause();
  } else {
    Play();
  }
}

void Form1Player::Stop() {
  // Armed counts as not idle here, so Stop on it presses StartStop once, which returns it to idle
  // as in Play.
  if (transport_.State() == PlayState::Idle) {
    return;
  }
  transport_.StartStop();
}

void Form1Player::Next() {
  transport_.Next();
}

void Form1Player::Previous() {
  transport_.Previous();
}

void Form1Player::Raise() {
  if (form_.isMinimized()) {
    // Minimised the ordinary way, as happens where there is no notification area.
    form_.setWindowState(form_.windowState() & ~Qt::WindowMinimized);
  }
  form_.cSysTray1_MouseUp(0, 0);  // the tray click's own way back; it looks at neither argument
}

void Form1Player::Quit() {
  form_.close();
}

}  // namespace plinkora
