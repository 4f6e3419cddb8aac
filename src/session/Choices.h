#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace plinkora {

// The choices the session offers beyond the play mode, each one on or off.
enum class Choice { ShuffleEachOnce, Resume, StopAfterTrack, MatchLoudness };

// One choice as the user sees it, and where it is kept.
struct ChoiceRow {
  Choice choice;
  // Its item in the window's menu of choices.
  std::string_view caption;
  // Its key in the settings ("1" on, "0" off, off when absent); empty for a choice that lasts
  // only as long as what it is about (the track playing).
  std::string_view key;
};

// Every choice, in the order of the menu. The menu shows each row as a checkable item; a row of
// its own is all a new choice needs there.
inline constexpr std::array kChoices{
    ChoiceRow{Choice::ShuffleEachOnce, "Shuffle Each Track Once", "Shuffle Each Once"},
    ChoiceRow{Choice::Resume, "Resume Where I Left Off", "Resume"},
    ChoiceRow{Choice::StopAfterTrack, "Stop After This Track", ""},
    ChoiceRow{Choice::MatchLoudness, "Match Loudness", "Match Loudness"},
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
