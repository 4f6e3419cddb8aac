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
  ShowTrackChanges,
  FollowFolders
};

// One choice as the user sees it, and where it is kept.
struct ChoiceRow {
  Choice choice;
  // Its item in the window's menu of choices.
  Text caption;
  // Its key in the settings ("1" on, "0" off); null for a choice that lasts only as long as what
  // it is about (the track playing).
  const QString* key;
  // What an absent key means: off, but for the choices that were on before they could be made.
  bool onWhenAbsent = false;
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
    ChoiceRow{Choice::FollowFolders, text::kFollowFolders, &settings_key::kFollowFolders, true},
};

// Whether the choice is on by what the settings hold for it.
inline bool IsOnInSettings(const ChoiceRow& row, const QString& value) {
  return row.onWhenAbsent ? value != QLatin1String("0") : value == QLatin1String("1");
}

constexpr const ChoiceRow& RowOf(Choice choice) {
  for (const ChoiceRow& row : kChoices) {
    if (row.choice == choice) {
      return row;
    }
  }
  throw "a choice without a row in kChoices";
}

}  // namespace plinkora
