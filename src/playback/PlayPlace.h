#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "playback/ListEntry.h"
#include "playback/ShuffleRound.h"

namespace plinkora {

enum class PlayMode { Random, InOrder, Neither };

// The choices that steer what plays next.
struct PlayRules {
  PlayMode mode = PlayMode::Neither;
  bool eachOnce = false;      // "Shuffle Each Track Once"
  bool wholeFolders = false;  // "Shuffle Whole Folders"

  // Random play draws from the round of tracks...
  bool UsesRound() const { return eachOnce && mode == PlayMode::Random && !wholeFolders; }
  // ...or picks folders, each played through in list order.
  bool UsesFolders() const { return wholeFolders && mode == PlayMode::Random; }
  // With whole folders, each once per round of folders.
  bool UsesFolderRound() const { return UsesFolders() && eachOnce; }

  bool operator==(const PlayRules&) const = default;
};

// Where whole-folder shuffle stands: the tracks heard, for Previous and Next along them, the
// folder of the last track played and the round of folders (each folder once per round, with
// "Shuffle Each Track Once").
struct FolderPlace {
  QList<ListEntry> heard = {};  // oldest first
  qsizetype cursor = 0;         // the track playing or walked back to
  QString lastFolder = {};
  ShuffleRound round = {};  // its entries are folders (FolderOfPath), copy 0
};

// Where play stands in the play list: a value that the choice of what comes next takes in and
// hands out anew (see NextEntry). Positions are 1-based; 0 is none.
struct PlayPlace {
  int current = 0;
  // The current entry left the list: `current` is the entry that followed it (count + 1 when it
  // was the last), which an in-order step forward plays next.
  bool currentLeft = false;
  int picked = 0;                          // the entry the user clicked: the next start plays it
  bool keepCurrent = false;                // in order, the next start plays the current entry
  std::optional<ResumePoint> resume = {};  // the next Start plays this entry from there
  ShuffleRound round = {};                 // the round of tracks ("Shuffle Each Track Once")
  FolderPlace folders = {};
};

}  // namespace plinkora
