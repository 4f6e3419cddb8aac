// The volume slider and the three settings sliders: each hands its level to the session, and
// all four show the session's levels.
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

#include "app/MainWindow.h"
#include "common/Wording.h"

namespace plinkora {

int MainWindow::VolumeFromSlider() const {
  return Session::VolumeOfLevel(VolumeLevelSlider->value());
}

void MainWindow::VolumeLevelMoved() {
  session_.SetVolumeLevel(VolumeLevelSlider->value());
}

// VolumeLevelSlider and Volume both set the volume; the one moved last decides.
void MainWindow::VolumeMoved() {
  session_.SetVolume(VolumeSlider->value() - VolumeSlider->maximum());
}

void MainWindow::BalanceMoved() {
  session_.SetBalance(BalanceSlider->value());
}

void MainWindow::SpeedMoved() {
  session_.SetSpeed(SpeedSlider->value() / 50.0);
}

void MainWindow::ShowVolumeLevel(int level) {
  VolumeFrame->setTitle(Shown(text::kVolumeLevel).arg(level));
}

void MainWindow::ShowLevels() {
  const auto show = [](QSlider* slider, int value) {
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
  };
  show(VolumeLevelSlider, session_.VolumeLevel());
  ShowVolumeLevel(session_.VolumeLevel());
  show(VolumeSlider, session_.Volume() + VolumeSlider->maximum());
  show(BalanceSlider, session_.Balance());
  show(SpeedSlider, static_cast<int>(std::lround(session_.Speed() * 50)));
}

}  // namespace plinkora
