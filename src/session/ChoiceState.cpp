/*
 * Keeps the play mode and the user's choices. Each choice is saved to the settings as it is made
 * and applied to the queue, the lists, the loudness matching, the saved state or the folder
 * following. chosen_ holds one flag per kChoices row. SetChosen is its only writer and emits
 * ChoiceChanged only on a real change. At start-up, Restore and RestoreEarly read the settings
 * back; RestoreEarly does so only for folder following and without a rebuild.
 */
#include "session/ChoiceState.h"

#include "common/NumberText.h"
#include "common/Wording.h"

namespace plinkora {

namespace {

QString OptionKey(PlayMode mode) {
  return mode == PlayMode::Random ? settings_key::kRandom : settings_key::kInOrder;
}

// The row's position in kChoices, found by pointer difference, so RowOf must return a reference
// into kChoices itself.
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
  // The queue clears stop-after-track itself when the track ends, so only the mark changes here;
  // the setting and the queue are left alone.
  connect(&queue_, &PlayQueue::StopAfterTrackChanged, this,
          [this](bool on) { SetChosen(Choice::StopAfterTrack, on); });
}

void ChoiceState::ChooseMode(PlayMode mode) {
  queue_.SetMode(mode);
  // Both keys are written, one "1" and the other "0", so only one mode reads as on.
  settings_.SaveSetting(settings_key::kRandom, OneOrZero(mode == PlayMode::Random));
  settings_.SaveSetting(settings_key::kInOrder, OneOrZero(mode == PlayMode::InOrder));
  emit ModeChanged(mode);
}

void ChoiceState::RestoreMode(PlayMode mode) {
  // With nothing stored, Random counts as on and InOrder as off: on a fresh settings file,
  // RestoreMode(Random) turns Random on.
  const QString fallback = OneOrZero(mode == PlayMode::Random);
  if (StrictNumber(settings_.GetSetting(OptionKey(mode), fallback)) == 1) {
    queue_.SetMode(mode);
    emit ModeChanged(mode);
  }
}

bool ChoiceState::IsChosen(Choice choice) const {
  return chosen_[IndexOf(choice)];
}

bool ChoiceState::SetChosen(Choice choice, bool on) {
  // No signal when nothing changes, which also keeps the queue's own stop-after-track signal from
  // echoing back and forth.
  if (chosen_[IndexOf(choice)] == on) {
    return false;
  }
  chosen_[IndexOf(choice)] = on;
  emit ChoiceChanged(choice, on);
  return true;
}

void ChoiceState::Choose(Choice choice, bool on) {
  // A choice without a key is not kept; it is only marked and applied for this run.
  if (const ChoiceRow& row = RowOf(choice); row.key != nullptr) {
    settings_.SaveSetting(*row.key, OneOrZero(on));
  }
  SetChosen(choice, on);
  // Apply runs even when the mark was already so, so the part it drives is set again.
  Apply(choice, on);
}

void ChoiceState::Restore() {
  for (const ChoiceRow& row : kChoices) {
    // Only the choices stored as on are touched; one stored as off keeps its current mark, and its
    // part is left as it is.
    if (row.key != nullptr && IsOnInSettings(row, settings_.GetSetting(*row.key))) {
      SetChosen(row.choice, true);
      Apply(row.choice, true);
    }
  }
}

void ChoiceState::RestoreEarly() {
  const ChoiceRow& row = RowOf(Choice::FollowFolders);
  // Unlike Restore, this sets the mark on or off from the setting. It passes false so that no
  // rebuild runs, and it dereferences the key, so the FollowFolders row must have one.
  const bool on = IsOnInSettings(row, settings_.GetSetting(*row.key));
  SetChosen(row.choice, on);
  following_.SetOn(on, false);
}

void ChoiceState::Apply(Choice choice, bool on) {
  switch (choice) {
    case Choice::ShuffleEachOnce:
      queue_.SetShuffleEachOnce(on);
      break;
    case Choice::Resume:
      // Used at the close and at the next start.
      if (!on) {
        // Turning it off drops the stored resume point at once; turning it on leaves nothing to do
        // until the close.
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
    case Choice::AllAudioFormats:
      // The loudness part is told only when SetPlayable reports that the playable formats changed.
      if (lists_.SetPlayable(on ? AudioFiles::AllFormats() : AudioFiles::Mp3())) {
        loudness_.PlayableChanged();
      }
      break;
  }
}

}  // namespace plinkora
