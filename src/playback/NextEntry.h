#pragma once

#include "playback/FolderSteps.h"
#include "playback/PlayListIndex.h"
#include "playback/PlayPlace.h"
#include "playback/RandomSource.h"

namespace plinkora {

// What asks for the next entry.
enum class Move {
  Start,     // the Start button (or a pick in the file list, which acts as it)
  Next,      // the Next button
  Previous,  // the Previous button
  TrackEnd,  // the playing track ended, or is about to (the choice made ahead)
};

// What comes next, and where play stands once it plays.
struct Step {
  int entry = 0;       // the position that plays; 0 when there is none
  double startAt = 0;  // where in it (seconds): a resumed entry starts where it was left
  PlayPlace place;     // the place once the entry plays
};

// The one choice of what plays next: after the entry `from` stands at, by the rules, for the move.
// A picked entry wins; then a pending resume (a Start, or the end of a track); then "Shuffle Each
// Track Once", whole folders, and last the play mode (in order with its wraps, a random draw that
// never repeats the current entry, or neither: the current entry again). Every random number
// comes from `draws`; files are looked at only by whole-folder shuffle (`exists`, to pass over a
// folder whose files went missing). It keeps no state: the rounds in `from` must be matched with
// the list (PlayQueue does it), and the step hands out the place moved on, which the caller keeps
// once the entry plays. The same place and draws give the same step.
//
// A start, the end of a track and the choice made ahead all ask here, so they cannot disagree:
// the entry to follow the next one is NextEntry(NextEntry(from, ..., TrackEnd).place, ...).
Step NextEntry(const PlayPlace& from, const PlayRules& rules, Move move, const PlayListIndex& list,
               RandomSource& draws, const FileCheck& exists);

// The entry at `position` plays, other than by NextEntry's choice (the playing track when a
// choice is turned on): the rounds in use count it, as NextEntry counts what it chooses.
void CountPlayed(PlayPlace& place, const PlayRules& rules, int position, const PlayListIndex& list,
                 RandomSource& draws, const FileCheck& exists);

}  // namespace plinkora
