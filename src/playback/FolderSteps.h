#pragma once

#include <QString>

#include <functional>

#include "playback/PlayListIndex.h"
#include "playback/PlayPlace.h"
#include "playback/RandomSource.h"

namespace plinkora {

// Whether a file is there to play.
using FileCheck = std::function<bool(const QString& path)>;

// The steps of whole-folder shuffle: a folder of the play list (see FolderIndex) is picked at
// random and its files play through in list order, then another folder, never the same one twice
// in a row while there are two or more. With `eachOnce`, every folder plays once per round (the
// place's round of folders, matched with the list's folders) before any plays again. Previous
// walks back through the tracks heard, across folders; Next after Previous walks forward along
// them again, then goes on as before.
//
// Functions of where the folders stand, the list and the draws: they move the place they are
// given (a copy, in NextEntry) and keep nothing. Positions are the list's, 0 for none.
struct FolderSteps {
  FolderPlace& place;
  const PlayListIndex& list;
  RandomSource& draws;
  const FileCheck& exists;
  bool eachOnce;

  // The entry that follows `current` without a choice of the user's (the end of a track, Next).
  int Next(int current);
  // Previous: one back along the tracks heard.
  int Previous(int current);
  // A start afresh: the first file of another folder.
  int NewFolder(int current);
  // A position started playing, by whatever way.
  void Played(int position);

 private:
  // The position heard `steps` after the entry under the cursor, when the cursor is on `current`
  // and the tracks heard go on that far; else 0.
  int HeardAfter(int current, qsizetype steps) const;
  // The folder's next file, skipping the files that went missing when `from`'s did too.
  int InFolderAfter(int from) const;
  // The first file of the folder that follows the folder of `from` (not that one, while there
  // are two or more).
  int NextFolderFirst(int from);
  int RandomFolderBesides(int folder);
};

}  // namespace plinkora
