#pragma once

#include "playback/PlayPlace.h"
#include "playback/RandomSource.h"

namespace plinkora {

// Everything the choice by the play mode depends on. Positions are 1-based; 0 means none.
struct TrackRequest {
  int count = 0;    // entries in the play list
  int current = 0;  // the current entry
  int picked = 0;   // the entry the user clicked in the file list
  PlayMode mode = PlayMode::Random;
  bool keepCurrent = false;  // in order: play the current entry instead of moving on
  bool goBack = false;       // in order: step backwards
  bool operator==(const TrackRequest&) const = default;
};

// The entry that the play mode alone chooses: the position that becomes current; 0 when there is
// none (an empty list, or nothing current to keep). A picked entry wins over the play mode; a
// picked position outside the list is dropped and the current entry stays. In random mode the
// current entry is never drawn again while the list has another one (one draw from `random`). In
// order wraps around at both ends.
int ChooseByMode(const TrackRequest& request, RandomSource& random);

// 1..count: the integer part of fraction x count, plus 1.
int RandomIndex(int count, double fraction);

}  // namespace plinkora
