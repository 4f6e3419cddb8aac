#include "session/ChoiceState.h"

#include "common/NumberText.h"
#include "common/Wording.h"

namespace plinkora {

namespace {

QString OptionKey(PlayMode mode) {
  return mode == PlayMode::Random ? settings_key::kRandom : settings_key::kInOrder;
}

std::size_t IndexOf(Choice choice) {
  return static_cast<std::size_t>(&RowOf(choice) - kChoices.data());
}

QString OneOrZero(bool on) {
  return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

ChoiceState::ChoiceState(SettingsStore& settings, PlayQueue& queue, ListEdits& lists,
                         MatchedLoudness& loudness, SavedState& saved, FolderFollowing& following,
                         QObject* parent)
    : QObject(parent),
      settings_(settings),
      queue_(queue),
      lists_(lists),
      loudness_(loudness),
      saved_(saved),
      following_(following) {
  connect(&queue_, &PlayQueue::StopAfterTrackChanged, this,
          [this](bool on) { SetValue(Choice::StopAfterTrack, on ? 1 : 0); });
}

void ChoiceState::ChooseMode(PlayMode mode) {
  queue_.SetMode(mode);
  settings_.SaveSetting(settings_key::kRandom, OneOrZero(mode == PlayMode::Random));
  settings_.SaveSetting(settings_key::kInOrder, OneOrZero(mode == PlayMode::InOrder));
  emit ModeChanged(mode);
}

void ChoiceState::RestoreMode(PlayMode mode) {
  const QString fallback = OneOrZero(mode == PlayMode::Random);
  if (StrictNumber(settings_.GetSetting(OptionKey(mode), fallback)) == 1) {
    queue_.SetMode(mode);
    emit ModeChanged(mode);
  }
}

int ChoiceState::Value(Choice choice) const {
  return values_[IndexOf(choice)];
}

bool ChoiceState::SetValue(Choice choice, int value) {
  int& kept = values_[IndexOf(choice)];
  if (kept == value) {
    return false;
  }
  kept = value;
  emit ChoiceChanged(choice, value != 0);
  emit ChoiceValueChanged(choice, value);
  return true;
}

void ChoiceState::ChooseValue(Choice choice, int value) {
  if (const ChoiceRow& row = RowOf(choice); row.key != nullptr) {
    settings_.SaveSetting(*row.key, StoredValue(row, value));
  }
  SetValue(choice, value);
  Apply(choice, value);
}

void ChoiceState::Restore() {
  for (const ChoiceRow& row : kChoices) {
    if (row.key == nullptr) {
      continue;
    }
    if (const int value = ValueInSettings(row, settings_.GetSetting(*row.key)); value != 0) {
      SetValue(row.choice, value);
      Apply(row.choice, value);
    }
  }
}

void ChoiceState::RestoreEarly() {
  const ChoiceRow& row = RowOf(Choice::FollowFolders);
  const bool on = ValueInSettings(row, settings_.GetSetting(*row.key)) != 0;
  SetValue(row.choice, on ? 1 : 0);
  following_.SetOn(on, false);
}

void ChoiceState::Apply(Choice choice, int value) {
  const bool on = value != 0;
  switch (choice) {
    case Choice::ShuffleEachOnce:
      queue_.SetShuffleEachOnce(on);
      break;
    case Choice::Resume:
      // Used at the close and at the next start.
      if (!on) {
        saved_.ForgetResumePoint();
      }
      break;
    case Choice::StopAfterTrack:
      queue_.SetStopAfterTrack(on);
      break;
    case Choice::ShuffleFolders:
      queue_.SetShuffleFolders(on);
      break;
    case Choice::ShowTrackChanges:
      break;  // the front ends that tell the track read it
    case Choice::MatchLoudness:
      loudness_.SetOn(on);
      break;
    case Choice::FollowFolders:
      following_.SetOn(on, true);  // turned on, one rebuild brings the play list up to date
      break;
    case Choice::Crossfade:
      queue_.SetCrossfade(value);
      break;
    case Choice::AllAudioFormats:
      if (lists_.SetPlayable(on ? AudioFiles::AllFormats() : AudioFiles::Mp3())) {
        loudness_.PlayableChanged();
      }
      break;
  }
}

}  // namespace plinkora
