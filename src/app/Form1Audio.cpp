// The volume slider and the three settings sliders: each hands its level to the session, and
// all four show the session's levels.
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

#include "app/Form1.h"

namespace plinkora {

int Form1::VolumeFromSlider() const {
  return Session::VolumeOfLevel(Slider1->value());
}

void Form1::Slider1_Change() {
  session_.SetVolumeLevel(Slider1->value());
}

// Slider1 and Volume both set the volume; the one moved last decides.
void Form1::Volume_Scroll() {
  session_.SetVolume(Volume->value() - Volume->maximum());
}

void Form1::Balance_Scroll() {
  session_.SetBalance(Balance->value());
}

void Form1::Speed_Scroll() {
  session_.SetSpeed(Speed->value() / 50.0);
}

void Form1::ShowLevels() {
  const auto show = [](QSlider* slider, int value) {
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
  };
  show(Slider1, session_.VolumeLevel());
  Frame3->setTitle(QStringLiteral("Volume Level = ") + QString::number(session_.VolumeLevel()));
  show(Volume, session_.Volume() + Volume->maximum());
  show(Balance, session_.Balance());
  show(Speed, static_cast<int>(std::lround(session_.Speed() * 50)));
}

}  // namespace plinkora
