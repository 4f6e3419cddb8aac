// The volume slider and the three settings sliders: each hands its level to the transport, which
// writes it straight through to the open file and gives it to every file opened later.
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
  const QString level = QString::number(Slider1->value());
  Frame3->setTitle(QStringLiteral("Volume Level = ") + level);
  services_.settings.SaveSetting(QStringLiteral("Volume Level"), level);
  transport_.SetVolume(VolumeFromSlider());
}

// Slider1 and Volume both set the volume; the one moved last decides.
void Form1::Volume_Scroll() {
  transport_.SetVolume(Volume->value() - Volume->maximum());
}

void Form1::Balance_Scroll() {
  transport_.SetBalance(Balance->value());
}

void Form1::Speed_Scroll() {
  transport_.SetSpeed(Speed->value() / 50.0);
}

}  // namespace plinkora
