#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

#include "playback/FolderIndex.h"
#include "playback/ListEntry.h"
#include "playback/RandomSource.h"
#include "playback/ShuffleRound.h"

namespace plinkora {

class ListRound;
class PathList;

// Shuffle whole folders: a folder of the play list (see FolderIndex) is picked at random and its
// files play through in list order, then another folder, never the same one twice in a row while
// there are two or more. With the round on, every folder plays once per round (a ShuffleRound of
// folders) before any plays again. Previous walks back through the tracks heard, across folders;
// Next after Previous walks forward along them again, then goes on as before.
//
// Positions in and out (1-based, 0 for none), as the list stands. UI thread only, with the list.
// The choice of a track takes constant time; a changed list is indexed once, at its first use.
class FolderShuffle {
 public:
  // `entries` tells entries and positions apart; `exists` says whether a file is there to play.
  FolderShuffle(const PathList& list, ListRound& entries, RandomSource& random,
                std::function<bool(const QString&)> exists);

  // The list was rebuilt: indexed and matched again at the next use.
  void ListChanged();
  // Each folder once per round, or a free draw. Either way the round starts afresh.
  void SetRound(bool on);
  bool UsesRound() const { return roundOn_; }
  // The round was restored: matched with the list at the next use.
  void RoundChanged() { roundMatched_ = false; }
  ShuffleRound& Round() { return round_; }
  const ShuffleRound& Round() const { return round_; }

  // The entry that follows `current` without a choice made by the user, and the one after
  // `ahead` (the entry PeekNext named). Nothing moves on.
  int PeekNext(int current);
  int PeekAfterNext(int current, int ahead);
  // Next and Previous: along the tracks heard where there are any that way, else on. The caller
  // reports the start with Played.
  int Next(int current);
  int Previous(int current);
  // A start afresh: the first file of another folder. PeekStart names it ahead (drawn once and
  // kept until it starts), so that what it needs can be made ready while nothing plays.
  int PeekStart(int current);
  int NewFolder(int current);
  // A position that started playing, by whatever way.
  void Played(int position);

 private:
  // Builds the index and matches the round, when the list or the round changed since.
  void Sync();
  // The position heard `steps` after the entry under the cursor, when the cursor is on `current`
  // and the history goes on that far; else 0.
  int HeardAfter(int current, std::size_t steps);
  // The folder's next file, skipping the files that went missing when `from`'s did too.
  int InFolderAfter(int from);
  // The first file of the folder that follows the folder of `from` (not that one, while there
  // are two or more); `second`: the one after the folder the round names next.
  int NextFolderFirst(int from, bool second);
  int RandomFolderBesides(int folder);

  const PathList& list_;
  ListRound& entries_;
  RandomSource& random_;
  std::function<bool(const QString&)> exists_;
  FolderIndex index_;
  ShuffleRound round_;
  bool roundOn_ = false;
  bool roundMatched_ = false;
  // The tracks heard, oldest first, and the one playing or walked back to.
  std::vector<ListEntry> heard_;
  std::size_t cursor_ = 0;
  QString lastDirectory_;  // the folder of the last track played
  QString startDrawn_;     // the folder a start afresh plays, once drawn
};

}  // namespace plinkora
