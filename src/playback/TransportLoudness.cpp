// Matched loudness: the gain each file starts with, and the gain of the file queued ahead.
#include "playback/Transport.h"
#include "playlist/FileChecks.h"
#include "playlist/PathList.h"

#include <algorithm>

namespace plinkora {

void Transport::SetLoudness(LoudnessGains* gains) {
  if (gains_ != nullptr) {
    disconnect(gains_, nullptr, this, nullptr);
  }
  gains_ = gains;
  if (gains_ != nullptr) {
    connect(gains_, &LoudnessGains::GainKnown, this, &Transport::OnGainKnown);
  }
}

// The playing track keeps its level; the file queued to follow takes the new choice.
void Transport::SetMatchLoudness(bool on) {
  matchLoudness_ = on;
  PrepareStart();
  if (AheadStillQueued()) {
    QueueAhead();
  }
}

// In order, and with whole folders shuffled, an album keeps its own dynamics: the files of a
// folder share one gain.
LoudnessGains::Kind Transport::GainKind() const {
  return mode_ == PlayMode::InOrder || UsesFolders() ? LoudnessGains::Kind::Album
                                                     : LoudnessGains::Kind::Track;
}

std::optional<double> Transport::KnownGain(const QString& file) const {
  const LoudnessGains::Kind kind = GainKind();
  std::optional<double> gain = gains_->Gain(file, kind);
  if (!gain) {
    gains_->Prepare(file, kind);
  }
  return gain;
}

// A file queued before its gain is known waits with the fallback; its own gain replaces it when
// it comes in time (see OnGainKnown).
void Transport::QueueAhead() {
  aheadGainKnown_ = true;
  upNext_.SetGains([this](const QString& file) {
    if (!Matching()) {
      return 0.0;
    }
    const std::optional<double> known = KnownGain(file);
    aheadGainKnown_ = aheadGainKnown_ && known.has_value();
    return known.value_or(gains_->FallbackGain());
  });
  UpNext queued = upNext_;
  if (!queued.After().IsEmpty() && (!FileExists(queued.After().path) ||
                                    !media_->MissingDecoder(queued.After().path).isEmpty())) {
    queued.DropAfter();  // it is not queued: its turn shows the missing file's box
  }
  media_->Queue(queued);
}

bool Transport::AheadStillQueued() const {
  const QueuedTrack& ahead = upNext_.Ahead();
  if (!media_ || ahead.IsEmpty()) {
    return false;
  }
  const QueuedTrack queued = media_->Queued().Ahead();
  return queued.entry == ahead.entry && queued.path == ahead.path;
}

void Transport::PrepareStart() {
  if (!Matching() || IsPlaying() || playable_.Count() == 0) {
    return;
  }
  if (UsesFolders()) {
    // The folder a start begins has its gain worked out before it starts.
    if (const int first = folders_.PeekStart(playable_.SelectedIndex()); first != 0) {
      KnownGain(playable_.Item(first));
    }
    return;
  }
  if (mode_ != PlayMode::InOrder) {
    return;
  }
  const int current = std::max(playable_.SelectedIndex(), 1);
  const int entry = keepCurrentEntry_ ? current : current % playable_.Count() + 1;
  const QString file = playable_.Item(entry);
  if (!file.isEmpty()) {
    KnownGain(file);
  }
}

void Transport::OnGainKnown(const QString& path, LoudnessGains::Kind kind) {
  if (!Matching() || aheadGainKnown_ || kind != GainKind() || !media_ || upNext_.IsEmpty()) {
    return;
  }
  // A gain belongs to the file: every entry of it takes the new one.
  if (upNext_.Holds(path) && AheadStillQueued()) {
    QueueAhead();  // until their streams start, the media object takes the new gains
  }
}

}  // namespace plinkora
