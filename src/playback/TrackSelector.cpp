#include "playback/TrackSelector.h"

#include <algorithm>

namespace plinkora {

namespace {

bool InList(int position, int count) {
  return position >= 1 && position <= count;
}

int ChooseRandom(int count, int current, RandomSource& random) {
  random.Reseed();
  if (count == 1 || current == 0) {
    return RandomIndex(count, random.NextFraction());
  }
  // One draw among the other entries: the same odds as drawing again until the current entry is
  // missed, without a loop that depends on the source.
  const int drawn = RandomIndex(count - 1, random.NextFraction());
  return drawn >= current ? drawn + 1 : drawn;
}

int ChooseInOrder(int count, int current, bool keepCurrent, bool goBack) {
  if (keepCurrent) {
    return current;
  }
  if (goBack) {
    return current > 1 ? current - 1 : count;
  }
  return current >= 1 && current < count ? current + 1 : 1;
}

}  // namespace

int RandomIndex(int count, double fraction) {
  // Clamped so that a fraction rounding up to 1.0 cannot step past the end.
  return std::clamp(static_cast<int>(fraction * count) + 1, 1, std::max(count, 1));
}

int ChooseByMode(const TrackRequest& request, RandomSource& random) {
  if (request.count <= 0) {
    return 0;
  }
  const int current = InList(request.current, request.count) ? request.current : 0;
  if (request.picked != 0) {
    return InList(request.picked, request.count) ? request.picked : current;
  }
  switch (request.mode) {
    case PlayMode::Random:
      return ChooseRandom(request.count, current, random);
    case PlayMode::InOrder:
      return ChooseInOrder(request.count, current, request.keepCurrent, request.goBack);
    case PlayMode::Neither:
      break;
  }
  return current;
}

}  // namespace plinkora
