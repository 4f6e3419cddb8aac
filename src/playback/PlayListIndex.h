#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

#include "playback/FolderIndex.h"
#include "playback/ListEntry.h"

namespace plinkora {

class PathList;

// The play list as the choice of what plays next reads it: its count and texts, each entry told
// apart from the others of the same text (ListEntry), and the folders it holds (FolderIndex).
// The look-ups are built at their first use after a change of the list (Changed), each in one
// pass: plain in-order and random play never need them, so a long list costs nothing for them.
//
// UI thread only, with the list; the list must outlive it. Const in use: the look-ups it builds
// on the way change nothing that a caller can see.
class PlayListIndex {
 public:
  explicit PlayListIndex(const PathList& list) : list_(list) {}

  // The list changed: its look-ups are built again at their next use.
  void Changed() {
    entriesRead_ = false;
    folders_.Drop();
  }

  int Count() const;
  // The text of a position; empty outside the list.
  QString Item(int position) const;
  // Where the entry stands; 0 when it is not listed.
  int PositionOf(const ListEntry& entry) const;
  // The entry at a position; empty outside the list.
  ListEntry EntryAt(int position) const;
  // Every entry, in list order.
  QList<ListEntry> Entries() const;
  const FolderIndex& Folders() const;

 private:
  void ReadEntries() const;

  const PathList& list_;
  // The first position of each text, and for each position the next one with the same text
  // (0: none), so that the copies of a text are found in order.
  mutable bool entriesRead_ = false;
  mutable QHash<QString, int> first_;
  mutable std::vector<int> nextSame_;
  mutable std::vector<int> copyAt_;  // by position: which copy of its text it is
  mutable FolderIndex folders_;
};

}  // namespace plinkora
