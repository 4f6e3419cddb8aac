#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "loudness/LoudnessGains.h"
#include "playback/TrackGains.h"
#include "session/ListEdits.h"

namespace plinkora {

// "Match Loudness" in the session: where the gains come from (made at the first choice: a
// measuring thread and a cache), handed to the player's gains; while the choice is on, the play
// list is measured in the background, again after each rebuild.
//
// UI thread only; the gains and the lists must outlive it.
class MatchedLoudness {
 public:
  // `make` makes the source of gains; empty: the choice is kept but changes nothing.
  MatchedLoudness(std::function<std::unique_ptr<LoudnessGains>()> make, TrackGains& gains,
                  const ListEdits& lists);
  ~MatchedLoudness();
  MatchedLoudness(const MatchedLoudness&) = delete;
  MatchedLoudness& operator=(const MatchedLoudness&) = delete;

  // From the next track on.
  void SetOn(bool on);
  // The files of an album are those the lists take: the rule changed.
  void PlayableChanged();
  void PlayListRebuilt();
  // Files that joined the play list live, or were written anew in place: what was known of them
  // and of their albums (which changed with them) is forgotten, and each is measured as the
  // others are.
  void FilesChanged(const QStringList& files);
  // How far the play list's measuring is, while files are being decoded for it (see
  // LoudnessGains::MeasuringProgress); `changed` runs whenever that changes.
  std::optional<LoudnessGains::Progress> MeasuringProgress() const;
  void OnProgressChanged(std::function<void()> changed) { progressChanged_ = std::move(changed); }
  // One core for the measuring while on battery.
  void SetOnBattery(bool onBattery);

 private:
  std::function<std::unique_ptr<LoudnessGains>()> make_;
  TrackGains& gains_;
  const ListEdits& lists_;
  std::unique_ptr<LoudnessGains> source_;
  std::function<void()> progressChanged_;
  bool on_ = false;
  bool onBattery_ = false;
};

}  // namespace plinkora
