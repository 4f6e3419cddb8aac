#include "media/clsMusic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "media/AudioLevels.h"
#include "media/Disposal.h"
#include "media/Playbin.h"

namespace plinkora {

namespace {
constexpr double kSlowestRate = 0.1;
}  // namespace

void clsMusic::Initialize(int* argc, char*** argv) {
  GError* raw = nullptr;
  gst_init_check(argc, argv, &raw);
  gst::ErrorPtr ignored(raw);
  // The elements that a FileName write makes on the UI thread are loaded now, at start-up, rather
  // than while the first file opens.
  for (const char* name : {"playbin", "scaletempo", "audiopanorama", "volume", "audioconvert"}) {
    if (const gst::ObjectPtr factory{gst_element_factory_find(name)}) {
      const gst::ObjectPtr loaded{gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory.get()))};
    }
  }
}

clsMusic::~clsMusic() {
  Discard();  // stops the streaming threads before anything they may call goes
}

int clsMusic::Width() const {
  return graph_ && hasVideo_ ? graph_->VideoSize().width() : 0;
}

int clsMusic::Height() const {
  return graph_ && hasVideo_ ? graph_->VideoSize().height() : 0;
}

void clsMusic::Play() {
  if (fileName_.isEmpty()) {
    return;
  }
  if (Opening()) {
    requests_.Ask(OpenRequests::Step::Play);
  } else {
    if (Position() == duration()) {
      Position(0);  // played to its end: start again
    }
    if (graph_) {
      graph_->Run();
    }
  }
  state_ = kPlaying;
  placeWatch_.start();
}

void clsMusic::Pause() {
  if (!named_) {
    return;
  }
  if (Opening()) {
    requests_.Ask(OpenRequests::Step::Pause);
  } else if (graph_) {
    graph_->Hold();
  }
  state_ = kPaused;
  placeWatch_.stop();
}

void clsMusic::StopPlaying() {
  if (!named_) {
    return;
  }
  if (Opening()) {
    requests_.Ask(OpenRequests::Step::Stop);
  } else if (graph_) {
    graph_->Hold();
  }
  state_ = kStopped;
  placeWatch_.stop();
}

void clsMusic::Position(double seconds) {
  if (Opening()) {
    requests_.Ask(OpenRequests::Step::Seek, seconds);  // clamped once the length is known
    return;
  }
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
  return graph_ && !Opening() ? graph_->Position() : 0;
}

int clsMusic::State() const {
  return named_ ? state_ : kStopped;
}

double clsMusic::Speed() const {
  return graph_ ? graph_->Rate() : 0;
}

void clsMusic::Speed(double rate) {
  if (!graph_ || std::isinf(rate)) {
    return;
  }
  // NaN too becomes the slowest. While the file opens, the rate waits for the first seek, and
  // the hand-over knows at once whether a queued file may follow.
  graph_->SetRate(rate >= kSlowestRate ? rate : kSlowestRate);
}

double clsMusic::duration() const {
  return graph_ && !Opening() ? graph_->Duration() : 0;
}

int clsMusic::Volume() const {
  return hasAudio_ || opening_ ? volume_ : 0;
}

// While the file opens too: set before its first sound is made, they are in it.
void clsMusic::Volume(int hundredthsDb) {
  if (!graph_ || (!hasAudio_ && !opening_)) {
    return;
  }
  volume_ = std::clamp(hundredthsDb, -10000, 0);
  graph_->SetGain(GainOfVolume(volume_));
}

int clsMusic::Balance() const {
  return hasAudio_ || opening_ ? balance_ : 0;
}

void clsMusic::Balance(int balance) {
  if (!graph_ || (!hasAudio_ && !opening_)) {
    return;
  }
  balance_ = std::clamp(balance, -10000, 10000);
  graph_->SetPanorama(PanoramaOfBalance(balance_));
  if (opening_) {
    return;  // in the first sound already
  }
  if (balanceHeard_.isActive()) {
    balancePending_ = true;
  } else {
    graph_->HearLevelsNow();
    balanceHeard_.start();
  }
}

namespace {
constexpr double kLeastTrackGain = -60.0;
constexpr double kMostTrackGain = 20.0;  // the most the chain's volume element gives

double Clamped(double decibels) {
  return std::isnan(decibels) ? 0.0 : std::clamp(decibels, kLeastTrackGain, kMostTrackGain);
}
}  // namespace

void clsMusic::TrackGain(double decibels) {
  if (!graph_) {
    return;
  }
  trackGain_ = Clamped(decibels);
  graph_->SetTrackGain(std::pow(10.0, trackGain_ / 20.0));
}

// Also while the file opens: a short file may be decoded to its end before it has opened, and
// then the hand-over waits for the choice.
void clsMusic::QueueNext(const QString& path, double trackGainDb, quint64 entry) {
  if (graph_) {
    queuedGain_ = Clamped(trackGainDb);
    afterGain_ = 0;  // the choice after it is dropped too
    graph_->QueueNext({path, std::pow(10.0, queuedGain_ / 20.0), entry});
  }
}

void clsMusic::QueueAfterNext(const QString& path, double trackGainDb, quint64 entry) {
  if (graph_) {
    afterGain_ = Clamped(trackGainDb);
    graph_->QueueAfterNext({path, std::pow(10.0, afterGain_ / 20.0), entry});
  }
}

QString clsMusic::QueuedNext() const {
  return graph_ ? graph_->QueuedNext().path : QString();
}

quint64 clsMusic::QueuedEntry() const {
  return graph_ ? graph_->QueuedNext().entry : 0;
}

TrackTags clsMusic::Tags() const {
  return graph_ ? graph_->Tags() : TrackTags{};
}

}  // namespace plinkora
