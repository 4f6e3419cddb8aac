#pragma once

#include <QHash>
#include <QString>

#include <vector>

#include "playback/ListEntry.h"
#include "playback/RandomSource.h"
#include "playback/ShuffleRound.h"

namespace plinkora {

class PathList;

// The shuffle round over the playable list: positions in and out (1-based; 0 for none), entries
// inside. It matches the round with the list at its first use after a change of the list, and
// whenever an entry is not where it was (two files traded places).
//
// UI thread only, with the list. Matching reads every text of the list once.
class ListRound {
 public:
  ListRound(const PathList& list, RandomSource& random);

  // The list was rebuilt: read and matched again at the next use.
  void ListChanged() {
    listRead_ = false;
    roundMatched_ = false;
  }
  // The round was cleared or restored: matched with the list at the next use.
  void RoundChanged() { roundMatched_ = false; }

  int PeekNext();
  int PeekAfterNext();
  int Next();
  int Previous();
  // A position that plays other than by Next or Previous.
  void Played(int position);

  // Where the entry stands in the list; 0 when it is not listed.
  int PositionOf(const ListEntry& entry);
  // The entry at a position; empty outside the list.
  ListEntry EntryAt(int position);

  ShuffleRound& Round() { return round_; }
  const ShuffleRound& Round() const { return round_; }

 private:
  // Reads the list's texts into the lookup below, and returns its entries.
  QList<ListEntry> ReadList();
  // Matches the round with the list, when either changed since.
  void Sync();
  int Lookup(const ListEntry& entry) const;
  ListEntry EntryFromLookup(int position) const;

  const PathList& list_;
  RandomSource& random_;
  ShuffleRound round_;
  bool listRead_ = false;
  bool roundMatched_ = false;
  // The list as last read: the first position of each text, and for each position the next one
  // with the same text (0: none), so that the copies of a text are found in order.
  QHash<QString, int> first_;
  std::vector<int> nextSame_;
};

}  // namespace plinkora
