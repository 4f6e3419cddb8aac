#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>

#include "media/MediaObject.h"

namespace plinkora::test {

// A media object that plays nothing and moves only when told: a test sets how long each file
// is and where the position stands, and reads back what the program asked for.
class FakeMusic : public MediaObject {
 public:
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  void Window(WId window) override { window_ = window; }
  WId Window() const override { return window_; }
  QString FileName() const override { return fileName_; }
  void FileName(const QString& path) override {
    fileName_ = path;
    opened << path;
    state_ = 0;
    position_ = 0;
    duration_ = lengths.value(path, defaultLength);
    // Every file is built afresh, at full volume, centred, at normal speed.
    volume_ = 0;
    balance_ = 0;
    speed_ = 1.0;
  }
  void Play() override {
    if (fileName_.isEmpty()) {
      return;
    }
    if (position_ == duration_) {
      position_ = 0;
    }
    state_ = 1;
    ++plays;
  }
  void Pause() override {
    if (!fileName_.isEmpty()) {
      state_ = 2;
    }
  }
  void StopPlaying() override {
    if (!fileName_.isEmpty()) {
      state_ = 0;
    }
  }
  void Position(double seconds) override { position_ = std::clamp(seconds, 0.0, duration_); }
  double Position() const override { return position_; }
  int State() const override { return state_; }
  double Speed() const override { return speed_; }
  void Speed(double rate) override { speed_ = std::max(rate, 0.1); }
  double duration() const override { return duration_; }
  int Volume() const override { return volume_; }
  void Volume(int v) override { volume_ = std::clamp(v, -10000, 0); }
  int Balance() const override { return balance_; }
  void Balance(int b) override { balance_ = std::clamp(b, -10000, 10000); }
  bool HasAudio() const override { return duration_ > 0; }
  bool HasVideo() const override { return false; }

  // Puts the open track at its end, as a finished track stands.
  void FinishTrack() { position_ = duration_; }

  QMap<QString, double> lengths;  // per path; defaultLength for the others
  double defaultLength = 100.0;
  QStringList opened;
  int plays = 0;

 private:
  WId window_ = 0;
  QString fileName_;
  int state_ = 0;
  double position_ = 0;
  double duration_ = 0;
  double speed_ = 1.0;
  int volume_ = 0;
  int balance_ = 0;
};

}  // namespace plinkora::test
