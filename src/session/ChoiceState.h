#pragma once

#include <QObject>

#include <array>

#include "common/SettingsStore.h"
#include "playback/PlayQueue.h"
#include "session/Choices.h"
#include "session/FolderFollowing.h"
#include "session/ListEdits.h"
#include "session/MatchedLoudness.h"
#include "session/SavedState.h"

namespace plinkora {

// The user's choices beyond the lists: the play mode and each choice of kChoices, kept in the
// settings as they are made ("Option1", "Option2", the keys of kChoices), and what each does to
// the parts of the session. The player's own changes come back as choices too (the mark of "Stop
// After This Track" goes when the track ends).
//
// UI thread only; what it is given must outlive it.
class ChoiceState : public QObject {
  Q_OBJECT

 public:
  ChoiceState(SettingsStore& settings, PlayQueue& queue, ListEdits& lists,
              MatchedLoudness& loudness, SavedState& saved, FolderFollowing& following,
              QObject* parent = nullptr);

  PlayMode Mode() const { return queue_.Rules().mode; }
  void ChooseMode(PlayMode mode);  // saved at once
  // Turns the mode on when its setting (settings_key::kRandom, kInOrder) is 1.
  void RestoreMode(PlayMode mode);

  bool IsChosen(Choice choice) const;
  // Turns a choice on or off; one kept in the settings is saved at once.
  void Choose(Choice choice, bool on);
  // Turns on the choices kept on in the settings.
  void Restore();
  // The choices that the start-up's first rebuild already needs ("Follow Folder Changes"), at
  // once and without a rebuild of their own.
  void RestoreEarly();

 signals:
  void ModeChanged(PlayMode mode);
  void ChoiceChanged(Choice choice, bool on);

 private:
  // Records the choice; false when it was so already.
  bool SetChosen(Choice choice, bool on);
  // What a choice does.
  void Apply(Choice choice, bool on);

  SettingsStore& settings_;
  PlayQueue& queue_;
  ListEdits& lists_;
  MatchedLoudness& loudness_;
  SavedState& saved_;
  FolderFollowing& following_;
  std::array<bool, kChoices.size()> chosen_{};
};

}  // namespace plinkora
