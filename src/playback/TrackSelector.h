#pragma once

#include <memory>

#include "playback/RandomSource.h"

namespace plinkora {

enum class PlayMode { Random, InOrder, Neither };

// Everything the choice of the next track depends on. Positions are 1-based; 0 means none.
struct TrackRequest {
  int count = 0;    // entries in the playable list
  int current = 0;  // the current entry
  int picked = 0;   // the entry the user clicked in the file list
  PlayMode mode = PlayMode::Random;
  bool keepCurrent = false;  // in order: play the current entry instead of moving on
  bool goBack = false;       // in order: step backwards
  bool operator==(const TrackRequest&) const = default;
};

// Decides which entry of the playable list plays next. It holds no list and no window: it gets
// the state in and hands a position out.
class TrackSelector {
 public:
  explicit TrackSelector(std::unique_ptr<RandomSource> random = std::make_unique<ClockRandom>());

  // The position that becomes current; 0 when there is none (an empty list, or nothing current
  // to keep). A picked entry wins over the play mode; a picked position outside the list is
  // dropped and the current entry stays. In random mode the current entry is never drawn again
  // while the list has another one. In order wraps around at both ends.
  int Choose(const TrackRequest& request);

  void Reseed() { random_->Reseed(); }
  // Where the choices get their numbers; the shuffle round draws from it too.
  RandomSource& Random() { return *random_; }

  // 1..count: the integer part of fraction x count, plus 1.
  static int RandomIndex(int count, double fraction);

 private:
  int ChooseRandom(int count, int current);
  static int ChooseInOrder(int count, int current, bool keepCurrent, bool goBack);

  std::unique_ptr<RandomSource> random_;
};

}  // namespace plinkora
