#pragma once

#include <QString>

#include <array>
#include <cstddef>

#include "common/Wording.h"

namespace plinkora {

// The choices the session offers beyond the play mode, each one on or off.
enum class Choice {
  ShuffleEachOnce,
  Resume,
  StopAfterTrack,
  MatchLoudness,
  AllAudioFormats,
  ShuffleFolders,
  ShowTrackChanges
};

// One choice as the user sees it, and where it is kept.
struct ChoiceRow {
  Choice choice;
  // Its item in the window's menu of choices.
  Text caption;
  // Its key in the settings ("1" on, "0" off, off when absent); null for a choice that lasts
  // only as long as what it is about (the track playing).
  const QString* key;
};

// Every choice, in the order of the menu. The menu shows each row as a checkable item; a row of
// its own is all a new choice needs there.
inline constexpr std::array kChoices{
    ChoiceRow{Choice::ShuffleEachOnce, text::kShuffleEachOnce, &settings_key::kShuffleEachOnce},
    ChoiceRow{Choice::Resume, text::kResumeWhereLeft, &settings_key::kResume},
    ChoiceRow{Choice::StopAfterTrack, text::kStopAfterTrack, nullptr},
    ChoiceRow{Choice::MatchLoudness, text::kMatchLoudness, &settings_key::kMatchLoudness},
    ChoiceRow{Choice::AllAudioFormats, text::kAllAudioFormats, &settings_key::kAllAudioFormats},
    ChoiceRow{Choice::ShuffleFolders, text::kShuffleFolders, &settings_key::kShuffleFolders},
    ChoiceRow{Choice::ShowTrackChanges, text::kShowTrackChanges, &settings_key::kShowTrackChanges},
};

constexpr const ChoiceRow& RowOf(Choice choice) {
  for (const ChoiceRow& row : kChoices) {
    if (row.choice == choice) {
      return row;
    }
  }
  throw "a choice without a row in kChoices";
}

}  // namespace plinkora
