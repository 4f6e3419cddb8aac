#include "media/clsMusic.h"

#include <algorithm>
#include <cmath>

#include "media/AudioLevels.h"

namespace plinkora {

namespace {
constexpr int kStopped = 0;
constexpr int kPlaying = 1;
constexpr int kPaused = 2;
constexpr double kSlowestRate = 0.1;
}  // namespace

void clsMusic::Initialize(int* argc, char*** argv) {
  GError* raw = nullptr;
  gst_init_check(argc, argv, &raw);
  gst::ErrorPtr ignored(raw);
}

clsMusic::clsMusic(MediaSinks sinks) : sinks_(std::move(sinks)) {}

clsMusic::~clsMusic() = default;

int clsMusic::Width() const {
  return graph_ && hasVideo_ ? graph_->VideoSize().width() : 0;
}

int clsMusic::Height() const {
  return graph_ && hasVideo_ ? graph_->VideoSize().height() : 0;
}

void clsMusic::FileName(const QString& path) {
  fileName_ = path;
  graph_.reset();  // stops the previous file and releases its whole pipeline
  opened_ = true;
  state_ = kStopped;
  volume_ = 0;
  balance_ = 0;
  graph_ = Playbin::Open(path, sinks_, window_);
  SetHasAudio(graph_ && graph_->HasAudio());
  SetHasVideo(graph_ && graph_->HasVideo());
  // A video file shows its first frame already: the pipeline is prerolled at 0 in the window.
}

void clsMusic::Play() {
  if (fileName_.isEmpty()) {
    return;
  }
  if (Position() == duration()) {
    Position(0);  // played to its end: start again
  }
  if (graph_) {
    graph_->Run();
  }
  state_ = kPlaying;
}

void clsMusic::Pause() {
  if (!opened_) {
    return;
  }
  if (graph_) {
    graph_->Hold();
  }
  state_ = kPaused;
}

void clsMusic::StopPlaying() {
  if (!opened_) {
    return;
  }
  if (graph_) {
    graph_->Hold();
  }
  state_ = kStopped;
}

void clsMusic::Position(double seconds) {
  if (!graph_) {
    return;
  }
  if (!(seconds > 0)) {
    seconds = 0;  // also NaN
  } else {
    seconds = std::min(seconds, graph_->Duration());
  }
  graph_->Seek(seconds);
}

double clsMusic::Position() const {
  return graph_ ? graph_->Position() : 0;
}

int clsMusic::State() const {
  return opened_ ? state_ : kStopped;
}

double clsMusic::Speed() const {
  return graph_ ? graph_->Rate() : 0;
}

void clsMusic::Speed(double rate) {
  if (!graph_ || std::isinf(rate)) {
    return;
  }
  graph_->SetRate(rate >= kSlowestRate ? rate : kSlowestRate);  // NaN too becomes the slowest
}

double clsMusic::duration() const {
  return graph_ ? graph_->Duration() : 0;
}

int clsMusic::Volume() const {
  return hasAudio_ ? volume_ : 0;
}

void clsMusic::Volume(int hundredthsDb) {
  if (!graph_ || !hasAudio_) {
    return;
  }
  volume_ = std::clamp(hundredthsDb, -10000, 0);
  graph_->SetGain(GainOfVolume(volume_));
}

int clsMusic::Balance() const {
  return hasAudio_ ? balance_ : 0;
}

void clsMusic::Balance(int balance) {
  if (!graph_ || !hasAudio_) {
    return;
  }
  balance_ = std::clamp(balance, -10000, 10000);
  graph_->SetPanorama(PanoramaOfBalance(balance_));
}

}  // namespace plinkora
