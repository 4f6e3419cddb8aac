#include "playback/NextEntry.h"

#include <utility>

#include "playback/TrackSelector.h"

namespace plinkora {

namespace {

// The play mode's request. Where the current entry left the list, `current` is the entry that
// followed it: a step forward plays that one, a step back the one before, and a random draw
// has nothing to avoid.
TrackRequest RequestOf(const PlayPlace& place, const PlayRules& rules, Move move, int count) {
  TrackRequest request{.count = count,
                       .current = place.current,
                       .picked = place.picked,
                       .mode = rules.mode,
                       .keepCurrent = place.keepCurrent,
                       .goBack = move == Move::Previous};
  if (place.currentLeft) {
    request.keepCurrent = false;
    if (rules.mode == PlayMode::Random) {
      request.current = 0;
    } else if (!request.goBack) {
      request.current = place.current - 1;  // in order, the step forward lands on `current`
    }
  }
  return request;
}

}  // namespace

Step NextEntry(const PlayPlace& from, const PlayRules& rules, Move move, const PlayListIndex& list,
               RandomSource& draws, const FileCheck& exists) {
  Step step{0, 0, from};
  PlayPlace& place = step.place;
  const std::optional<ResumePoint> resume = std::exchange(place.resume, std::nullopt);
  const int count = list.Count();
  if (count == 0) {
    return step;
  }
  draws.Reseed();
  const bool navigation = move == Move::Next || move == Move::Previous;
  if (navigation) {
    place.keepCurrent = false;
  }
  const bool byRules = place.picked == 0;
  int chosen = 0;
  bool played = false;  // the round has counted the entry already
  if (byRules && !navigation && resume) {
    chosen = list.PositionOf(resume->entry);
    step.startAt = chosen != 0 ? resume->seconds : 0;
  }
  if (chosen == 0 && byRules && rules.UsesRound()) {
    const ListEntry entry =
        move == Move::Previous ? place.round.Previous(draws) : place.round.Next(draws);
    chosen = list.PositionOf(entry);
    played = true;
  }
  if (chosen == 0 && !played && byRules && rules.UsesFolders()) {
    // Start begins another folder; Previous, Next and the end of a track go on from this one.
    FolderSteps folders{place.folders, list, draws, exists, rules.eachOnce};
    const int current = place.currentLeft ? 0 : place.current;
    switch (move) {
      case Move::Start:
        chosen = folders.NewFolder(current);
        break;
      case Move::Previous:
        chosen = folders.Previous(current);
        break;
      case Move::Next:
      case Move::TrackEnd:
        chosen = folders.Next(current);
        break;
    }
  }
  if (chosen == 0 && !played) {
    chosen = ChooseByMode(RequestOf(place, rules, move, count), draws);
  }
  if (!played) {
    CountPlayed(place, rules, chosen, list, draws, exists);
  }
  place.picked = 0;
  place.keepCurrent = false;
  place.current = chosen;
  place.currentLeft = false;
  step.entry = chosen;
  return step;
}

void CountPlayed(PlayPlace& place, const PlayRules& rules, int position, const PlayListIndex& list,
                 RandomSource& draws, const FileCheck& exists) {
  if (rules.UsesRound()) {
    place.round.Played(list.EntryAt(position), draws);
  }
  if (rules.UsesFolders()) {
    FolderSteps{place.folders, list, draws, exists, rules.eachOnce}.Played(position);
  }
}

}  // namespace plinkora
