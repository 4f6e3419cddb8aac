// The volume slider and the three settings sliders: each hands its level to the session, and
// all four show the session's levels.
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

#include "app/MainWindow.h"
#include "common/Wording.h"

namespace plinkora {

void MainWindow::VolumeLevelMoved() {
  session_.SetVolumeLevel(volumeLevelSlider_->value());
}

// The volume slider and the settings' own volume slider both set the volume; the one moved last
// decides.
void MainWindow::VolumeMoved() {
  session_.SetVolume(volumeSlider_->value() - volumeSlider_->maximum());
}

void MainWindow::BalanceMoved() {
  session_.SetBalance(balanceSlider_->value());
}

void MainWindow::SpeedMoved() {
  session_.SetSpeed(speedSlider_->value() / 50.0);
}

void MainWindow::ShowVolumeLevel() {
  ShowLevelInFrame(volumeLevelSlider_->value());
}

void MainWindow::ShowLevelInFrame(int level) {
  volumeFrame_->setTitle(Shown(text::kVolumeLevel).arg(level));
}

void MainWindow::ShowLevels() {
  const auto show = [](QSlider* slider, int value) {
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
  };
  show(volumeLevelSlider_, session_.VolumeLevel());
  ShowLevelInFrame(session_.VolumeLevel());
  show(volumeSlider_, session_.Volume() + volumeSlider_->maximum());
  show(balanceSlider_, session_.Balance());
  show(speedSlider_, static_cast<int>(std::lround(session_.Speed() * 50)));
}

}  // namespace plinkora
