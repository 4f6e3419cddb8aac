#include "media/clsMusic.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <cstdio>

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

clsMusic::~clsMusic() {
  graph_.reset();  // stops the streaming threads before anything they may call goes
}

int clsMusic::Width() const {
  return graph_ && hasVideo_ ? graph_->VideoSize().width() : 0;
}

int clsMusic::Height() const {
  return graph_ && hasVideo_ ? graph_->VideoSize().height() : 0;
}

void clsMusic::FileName(const QString& path) {
  const int serial = ++openSerial_;
  fileName_ = path;
  graph_.reset();  // stops the previous file and releases its whole pipeline
  opened_ = true;
  state_ = kStopped;
  volume_ = 0;
  balance_ = 0;
  errorReported_ = false;
  SetHasAudio(false);
  SetHasVideo(false);
  QString error;
  // The window's events run while the file opens, so a later write may have come meanwhile.
  std::unique_ptr<Playbin> graph = Playbin::Open(
      path, sinks_, window_, [this] { Wake(); }, &error);
  if (serial != openSerial_) {
    return;
  }
  graph_ = std::move(graph);
  if (!graph_ && !path.isEmpty()) {
    ReportError(error);
  }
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

namespace plinkora {

void clsMusic::QueueNext(const QString& path) {
  if (graph_) {
    graph_->QueueNext(path);
  }
}

QString clsMusic::QueuedNext() const {
  return graph_ ? graph_->QueuedNext() : QString();
}

TrackTags clsMusic::Tags() const {
  return graph_ ? graph_->Tags() : TrackTags{};
}

void clsMusic::Wake() {
  if (!wakePosted_.exchange(true)) {
    QMetaObject::invokeMethod(this, &clsMusic::Deliver, Qt::QueuedConnection);
  }
}

void clsMusic::Deliver() {
  wakePosted_ = false;
  if (!graph_) {
    return;
  }
  const int serial = openSerial_;
  for (const PlaybinEvent& event : graph_->TakeEvents()) {
    if (serial != openSerial_) {
      return;  // a receiver opened another file: the rest was about the old one
    }
    switch (event.kind) {
      case PlaybinEvent::Kind::Ended:
        emit Ended();
        break;
      case PlaybinEvent::Kind::Failed:
        ReportError(event.text);
        emit Failed(event.text);
        break;
      case PlaybinEvent::Kind::NextStarted:
        fileName_ = event.text;
        errorReported_ = false;
        emit NextStarted(event.text);
        break;
      case PlaybinEvent::Kind::TagsChanged:
        emit TagsChanged();
        break;
    }
  }
}

void clsMusic::ReportError(const QString& error) {
  if (errorReported_) {
    return;
  }
  errorReported_ = true;
  std::fprintf(stderr, "plinkora: %s: %s\n", qPrintable(fileName_),
               qPrintable(error.isEmpty() ? QStringLiteral("cannot be played") : error));
}

}  // namespace plinkora
