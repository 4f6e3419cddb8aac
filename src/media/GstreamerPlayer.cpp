#include "media/GstreamerPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/TrackGain.h"
#include "media/AudioLevels.h"
#include "media/DecoderCheck.h"
#include "media/Disposal.h"
#include "media/Playbin.h"

namespace plinkora {

namespace {
constexpr double kSlowestRate = 0.1;
}  // namespace

void GstreamerPlayer::Initialize(int* argc, char*** argv) {
  GError* raw = nullptr;
  gst_init_check(argc, argv, &raw);
  gst::ErrorPtr ignored(raw);
  // The elements that opening a file makes on the UI thread are loaded now, at start-up, rather
  // than while the first file opens.
  for (const char* name : {"playbin", "scaletempo", "audiopanorama", "volume", "audioconvert"}) {
    if (const gst::ObjectPtr factory{gst_element_factory_find(name)}) {
      const gst::ObjectPtr loaded{gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory.get()))};
    }
  }
  // MP3s are decoded by mpg123 also where libav's decoders are installed: they share one rank,
  // and GStreamer would then take libav's by the order of their names.
  if (const gst::ObjectPtr mpg123{gst_element_factory_find("mpg123audiodec")}) {
    gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(mpg123.get()), GST_RANK_PRIMARY);
  }
}

GstreamerPlayer::~GstreamerPlayer() {
  Discard();  // stops the streaming threads before anything they may call goes
}

int GstreamerPlayer::VideoWidth() const {
  return graph_ && hasVideo_ ? graph_->VideoSize().width() : 0;
}

int GstreamerPlayer::VideoHeight() const {
  return graph_ && hasVideo_ ? graph_->VideoSize().height() : 0;
}

void GstreamerPlayer::Play() {
  if (fileName_.isEmpty()) {
    return;
  }
  if (Opening()) {
    requests_.Ask(OpenRequests::Step::Play);
  } else {
    if (Position() == Duration()) {
      Seek(0);  // played to its end: start again
    }
    if (graph_) {
      graph_->Run();
    }
  }
  state_ = MediaState::Playing;
  WatchEnd();
}

void GstreamerPlayer::Pause() {
  Hold(MediaState::Paused, OpenRequests::Step::Pause);
}

void GstreamerPlayer::Stop() {
  Hold(MediaState::Stopped, OpenRequests::Step::Stop);
}

// Paused and stopped differ only in what they tell; the pipeline holds either way.
void GstreamerPlayer::Hold(MediaState state, OpenRequests::Step whileOpening) {
  if (!named_) {
    return;
  }
  if (Opening()) {
    requests_.Ask(whileOpening);
  } else if (graph_) {
    graph_->Hold();
  }
  state_ = state;
  endWatch_.stop();
}

void GstreamerPlayer::Seek(double seconds) {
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
  WatchEnd();
}

double GstreamerPlayer::Position() const {
  return graph_ && !Opening() ? graph_->Position() : 0;
}

MediaState GstreamerPlayer::State() const {
  return named_ ? state_ : MediaState::Stopped;
}

double GstreamerPlayer::Rate() const {
  return graph_ ? graph_->Rate() : 0;
}

void GstreamerPlayer::SetRate(double rate) {
  if (!graph_ || std::isinf(rate)) {
    return;
  }
  // NaN too becomes the slowest. While the file opens, the rate waits for the first seek, and
  // the hand-over knows at once whether a queued file may follow.
  graph_->SetRate(rate >= kSlowestRate ? rate : kSlowestRate);
  WatchEnd();
}

double GstreamerPlayer::Duration() const {
  return graph_ && !Opening() ? graph_->Duration() : 0;
}

int GstreamerPlayer::Volume() const {
  return hasAudio_ || opening_ ? volume_ : 0;
}

// While the file opens too: set before its first sound is made, they are in it.
void GstreamerPlayer::SetVolume(int hundredthsDb) {
  if (!graph_ || (!hasAudio_ && !opening_)) {
    return;
  }
  volume_ = std::clamp(hundredthsDb, -10000, 0);
  graph_->SetGain(GainOfVolume(volume_));
}

int GstreamerPlayer::Balance() const {
  return hasAudio_ || opening_ ? balance_ : 0;
}

void GstreamerPlayer::SetBalance(int balance) {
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
double Clamped(double decibels) {
  return std::isnan(decibels) ? 0.0 : std::clamp(decibels, kLeastTrackGainDb, kMostTrackGainDb);
}
}  // namespace

void GstreamerPlayer::SetTrackGain(double decibels) {
  if (!graph_) {
    return;
  }
  trackGain_ = Clamped(decibels);
  graph_->SetTrackGain(std::pow(10.0, trackGain_ / 20.0));
}

// Also while the file opens: a short file may be decoded to its end before it has opened, and
// then the hand-over waits for the choice.
void GstreamerPlayer::Queue(const UpNext& next) {
  if (graph_) {
    const auto clamped = [](QueuedTrack track) {
      track.gainDb = Clamped(track.gainDb);
      return track;
    };
    graph_->Queue(UpNext(clamped(next.Ahead()), clamped(next.After())));
  }
}

QString GstreamerPlayer::MissingDecoder(const QString& path) const {
  return MissingDecoderPackage(path);
}

UpNext GstreamerPlayer::Queued() const {
  return graph_ ? graph_->Queued() : UpNext();
}

TrackTags GstreamerPlayer::Tags() const {
  return graph_ ? graph_->Tags() : TrackTags{};
}

}  // namespace plinkora
