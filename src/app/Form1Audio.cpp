// The volume slider and the three settings sliders: each writes straight through to Music, and
// every newly opened track gets the levels the sliders show.
#include <QGroupBox>
#include <QSlider>

#include "app/Form1.h"

namespace plinkora {

int Form1::VolumeFromSlider() const {
  const int v = Slider1->value();
  if (v == 0) {
    return -10000;
  }
  if (v == 100) {
    return 0;
  }
  return (v - 100) * 10;
}

void Form1::Slider1_Change() {
  lastVolumeControl_ = VolumeControl::Slider1;
  const QString level = QString::number(Slider1->value());
  Frame3->setTitle(QStringLiteral("Volume Level = ") + level);
  services_.settings.SaveSetting(QStringLiteral("Volume Level"), level);
  if (music_) {
    music_->Volume(VolumeFromSlider());
  }
}

void Form1::Volume_Scroll() {
  lastVolumeControl_ = VolumeControl::Volume;
  if (music_) {
    music_->Volume(Volume->value() - Volume->maximum());
  }
}

void Form1::Balance_Scroll() {
  if (music_) {
    music_->Balance(Balance->value());
  }
}

void Form1::Speed_Scroll() {
  if (music_) {
    music_->Speed(Speed->value() / 50.0);
  }
}

// Each opened file starts with the media object's defaults; a listener expects the track to play
// at the level, balance and speed that the sliders show.
void Form1::ApplyAudioLevels() {
  MediaObject& music = Music();
  music.Volume(lastVolumeControl_ == VolumeControl::Volume ? Volume->value() - Volume->maximum()
                                                           : VolumeFromSlider());
  music.Balance(Balance->value());
  music.Speed(Speed->value() / 50.0);
}

}  // namespace plinkora
