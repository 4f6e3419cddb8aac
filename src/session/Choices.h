#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <span>

#include "common/Wording.h"

namespace plinkora {

// The choices the session offers beyond the play mode: most on or off, some picked from a few
// values.
enum class Choice {
  ShuffleEachOnce,
  Resume,
  StopAfterTrack,
  MatchLoudness,
  AllAudioFormats,
  ShuffleFolders,
  ShowTrackChanges,
  FollowFolders,
  Crossfade
};

// One of the values a choice is picked from: what it means to the program (seconds, for the
// crossfade), its radio item, and how the settings keep it.
struct ChoiceValue {
  int value;
  Text caption;
  const char* stored;
};

inline constexpr std::array kCrossfadeValues{ChoiceValue{0, text::kCrossfadeOff, "0"},
                                             ChoiceValue{2, text::kCrossfade2Seconds, "2"},
                                             ChoiceValue{5, text::kCrossfade5Seconds, "5"},
                                             ChoiceValue{10, text::kCrossfade10Seconds, "10"}};

// One choice as the user sees it, and where it is kept.
struct ChoiceRow {
  Choice choice;
  // Its item in the window's menu of choices.
  Text caption;
  // Its key in the settings ("1" on, "0" off, or the stored text of a value); null for a choice
  // that lasts only as long as what it is about (the track playing).
  const QString* key;
  // What an absent key means: off, but for the choices that were on before they could be made.
  bool onWhenAbsent = false;
  // A choice picked from these values, shown as a sub-menu of radio items; the first is what an
  // absent key, or one that holds anything else, means. Empty for a choice that is on or off
  // (its values are 1 and 0).
  std::span<const ChoiceValue> values = {};
};

// Every choice, in the order of the menu. The menu shows each row as a checkable item, or as a
// sub-menu where the row has values; a row of its own is all a new choice needs there.
inline constexpr std::array kChoices{
    ChoiceRow{Choice::ShuffleEachOnce, text::kShuffleEachOnce, &settings_key::kShuffleEachOnce},
    ChoiceRow{Choice::Resume, text::kResumeWhereLeft, &settings_key::kResume},
    ChoiceRow{Choice::StopAfterTrack, text::kStopAfterTrack, nullptr},
    ChoiceRow{Choice::MatchLoudness, text::kMatchLoudness, &settings_key::kMatchLoudness},
    ChoiceRow{Choice::AllAudioFormats, text::kAllAudioFormats, &settings_key::kAllAudioFormats},
    ChoiceRow{Choice::ShuffleFolders, text::kShuffleFolders, &settings_key::kShuffleFolders},
    ChoiceRow{Choice::ShowTrackChanges, text::kShowTrackChanges, &settings_key::kShowTrackChanges},
    ChoiceRow{Choice::FollowFolders, text::kFollowFolders, &settings_key::kFollowFolders, true},
    ChoiceRow{Choice::Crossfade, text::kCrossfade, &settings_key::kCrossfadeSeconds, false,
              kCrossfadeValues},
};

// The choice's value by what the settings hold for it (empty when absent): 1 or 0 for one that is
// on or off.
inline int ValueInSettings(const ChoiceRow& row, const QString& stored) {
  if (row.values.empty()) {
    const bool on = row.onWhenAbsent ? stored != QLatin1String("0") : stored == QLatin1String("1");
    return on ? 1 : 0;
  }
  for (const ChoiceValue& value : row.values) {
    if (stored == QLatin1String(value.stored)) {
      return value.value;
    }
  }
  return row.values.front().value;
}

// How the settings keep a value of the choice.
inline QString StoredValue(const ChoiceRow& row, int value) {
  for (const ChoiceValue& v : row.values) {
    if (v.value == value) {
      return QString::fromLatin1(v.stored);
    }
  }
  return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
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
