#include "desktop/Form1Player.h"

#include <QSlider>

#include <algorithm>
#include <cmath>

#include "app/Captions.h"
#include "app/Form1.h"
#include "app/PushButton.h"
#include "desktop/TrackMetadata.h"

namespace plinkora {

Form1Player::Form1Player(Form1& form, QObject* parent) : QObject(parent), form_(form) {
  connect(&form_, &Form1::PlayStateChanged, this, &Form1Player::Changed);
  connect(form_.Slider1, &QSlider::valueChanged, this, &Form1Player::Changed);
}

bool Form1Player::StartButtonSaysStop() const {
  return form_.PushButton1->text() == kStopCaption;
}

PlayStatus Form1Player::Status() const {
  if (!form_.IsPlaying) {
    return PlayStatus::Stopped;
  }
  return form_.PushButton4->text() == kResumeCaption ? PlayStatus::Paused : PlayStatus::Playing;
}

QString Form1Player::TrackFile() const {
  return form_.HasMusic() ? form_.Music().FileName() : QString();
}

QVariantMap Form1Player::TrackMetadata() const {
  if (!form_.HasMusic()) {
    return plinkora::TrackMetadata(QString());
  }
  MediaObject& music = form_.Music();
  const QString file = music.FileName();
  return plinkora::TrackMetadata(file, music.Tags(), file.isEmpty() ? 0 : music.duration());
}

double Form1Player::Position() const {
  return form_.HasMusic() ? form_.Music().Position() : 0.0;
}

double Form1Player::Volume() const {
  return form_.Slider1->value() / 100.0;
}

void Form1Player::SetVolume(double volume) {
  if (std::isnan(volume)) {
    return;
  }
  form_.Slider1->setValue(static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
}

void Form1Player::Play() {
  switch (Status()) {
    case PlayStatus::Playing:
      return;
    case PlayStatus::Paused:
      form_.PushButton4_Click();
      break;
    case PlayStatus::Stopped:
      if (StartButtonSaysStop()) {
        // A start that ended at a message left the button on stop: one press brings it back to
        // idle, the next one starts.
        form_.PushButton1_Click();
      }
      form_.PushButton1_Click();
      break;
  }
}

void Form1Player::Pause() {
  if (Status() != PlayStatus::Playing) {
    return;
  }
  form_.PushButton4_Click();
}

void Form1Player::PlayPause() {
  if (Status() == PlayStatus::Playing) {
    Pause();
  } else {
    Play();
  }
}

void Form1Player::Stop() {
  if (!StartButtonSaysStop()) {
    return;
  }
  form_.PushButton1_Click();
}

void Form1Player::Next() {
  form_.PushButton7_Click();
}

void Form1Player::Previous() {
  form_.PushButton6_Click();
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
