/*
 * Makes the source of gains only when matching is first turned on, connects its progress signal to
 * the stored callback and hands it to the player's gains; from then on the list events (playable
 * rule changed, play list rebuilt, files changed) reach the source only while one exists, and the
 * play list is measured only while on.
 */
#include "session/MatchedLoudness.h"

#include <utility>

namespace plinkora {

MatchedLoudness::MatchedLoudness(std::function<std::unique_ptr<LoudnessGains>()> make,
                                 TrackGains& gains, const ListEdits& lists)
    : make_(std::move(make)), gains_(gains), lists_(lists) {}

MatchedLoudness::~MatchedLoudness() {
  gains_.SetSource(nullptr);  // the source goes first
}

void MatchedLoudness::SetOn(bool on) {
  on_ = on;
  // Without `make_` no source is ever made, so only `on_` and the gains' matching flag change.
  if (on && !source_ && make_) {
    source_ = make_();
    QObject::connect(source_.get(), &LoudnessGains::ProgressChanged, source_.get(), [this] {
      if (progressChanged_) {
        progressChanged_();
      }
    });
    source_->SetAlbumFiles(lists_.Playable());
    source_->SetOnBattery(onBattery_);
    gains_.SetSource(source_.get());
  }
  gains_.SetMatching(on);
  if (source_) {
    // Turning off passes nullptr, so the play list stops being measured; the source stays made for
    // a later turn-on.
    source_->MeasureList(on ? &lists_.PlayList() : nullptr);
  }
}

void MatchedLoudness::SetOnBattery(bool onBattery) {
  onBattery_ = onBattery;
  if (source_) {
    source_->SetOnBattery(onBattery);
  }
}

std::optional<LoudnessGains::Progress> MatchedLoudness::MeasuringProgress() const {
  return source_ ? source_->MeasuringProgress() : std::nullopt;
}

void MatchedLoudness::PlayableChanged() {
  if (source_) {
    source_->SetAlbumFiles(lists_.Playable());
  }
}

void MatchedLoudness::PlayListRebuilt() {
  if (source_ && on_) {
    source_->MeasureList(&lists_.PlayList());  // from its first entry, after what plays next
  }
}

void MatchedLoudness::FilesChanged(const QStringList& files) {
  if (!source_) {
    return;
  }
  for (const QString& file : files) {
    source_->Forget(file);
    // Forget runs even while off, so nothing stale is kept; only while on is the file measured
    // again.
    if (on_) {
      source_->Prepare(file, LoudnessGains::Kind::Track);
    }
  }
}

}  // namespace plinkora
