#include "playback/PlayQueue.h"

#include <algorithm>
#include <utility>

#include "playlist/PathList.h"

namespace plinkora {

namespace {

// The entries after the current one that a replaced list is searched for, when the current one
// is gone from it.
constexpr int kFollowersHeld = 8;

}  // namespace

PlayQueue::PlayQueue(const PathList& list, std::unique_ptr<RandomSource> random, FileCheck exists,
                     QObject* parent)
    : QObject(parent),
      list_(list),
      index_(list),
      random_(std::move(random)),
      exists_(std::move(exists)) {}

PlayQueue::~PlayQueue() = default;

Step PlayQueue::Decide(const PlayPlace& from, Move move) {
  Sync();
  return NextEntry(from, rules_, move, index_, *random_, exists_);
}

void PlayQueue::PlayedHere(int position) {
  Sync();
  CountPlayed(place_, rules_, position, index_, *random_, exists_);
}

void PlayQueue::Sync() {
  if (rules_.UsesRound() && !roundMatched_) {
    place_.round.Match(index_.Entries(), *random_);
    roundMatched_ = true;
  }
  if (rules_.UsesFolderRound() && !folderRoundMatched_) {
    place_.folders.round.Match(index_.Folders().FolderEntries(), *random_);
    folderRoundMatched_ = true;
  }
}

void PlayQueue::ListChanged() {
  index_.Changed();
  roundMatched_ = false;
  folderRoundMatched_ = false;
}

void PlayQueue::EndChanges() {
  if (--changing_ == 0 && std::exchange(changedMeanwhile_, false)) {
    Changed();
  }
}

void PlayQueue::Changed() {
  if (changing_ > 0) {
    changedMeanwhile_ = true;
    return;
  }
  next_.reset();
  afterNext_.reset();
  start_.reset();
  ChooseAhead();
  ReportRounds();  // also what matching the rounds with a changed list did
}

void PlayQueue::ChooseAhead() {
  if (underway_ && !stopAfter_ && !replacing_ && index_.Count() > 0) {
    if (!next_) {
      next_ = Decide(place_, Move::TrackEnd);
    }
    // The entry after the next one, as the end of the next one would choose it: a short track
    // that follows is itself followed without waiting for its own turn here.
    if (!afterNext_ && next_->entry != 0) {
      afterNext_ = Decide(next_->place, Move::TrackEnd);
    }
  } else {
    next_.reset();
    afterNext_.reset();
  }
  Publish();
}

void PlayQueue::Publish() {
  const auto queued = [this](const std::optional<Step>& step) {
    return step && step->entry != 0 ? QueuedTrack{index_.Item(step->entry), 0, step->entry}
                                    : QueuedTrack{};
  };
  ahead_ = UpNext(queued(next_), queued(afterNext_));
  emit NextChanged();
}

void PlayQueue::Commit(PlayPlace place) {
  place_ = std::move(place);
  ReportRounds();
}

void PlayQueue::ReportRounds() {
  if (place_.round.Serial() != roundReported_) {
    roundReported_ = place_.round.Serial();
    emit RoundChanged();
  }
  if (place_.folders.round.Serial() != folderRoundReported_) {
    folderRoundReported_ = place_.folders.round.Serial();
    emit FolderRoundChanged();
  }
}

void PlayQueue::SetMode(PlayMode mode) {
  rules_.mode = mode;
  Changed();
}

void PlayQueue::SetShuffleEachOnce(bool on) {
  if (rules_.eachOnce == on) {
    return;
  }
  rules_.eachOnce = on;
  place_.round.Clear();
  place_.folders.round.Clear();
  place_.folders.lastFolder.clear();  // the folder playing counts in the new round
  roundMatched_ = false;
  folderRoundMatched_ = false;
  if (on && underway_ && place_.current != 0 && !place_.currentLeft) {
    PlayedHere(place_.current);
  }
  Changed();
}

void PlayQueue::SetShuffleFolders(bool on) {
  if (rules_.wholeFolders == on) {
    return;
  }
  rules_.wholeFolders = on;
  if (underway_ && place_.current != 0 && !place_.currentLeft) {
    PlayedHere(place_.current);
  }
  Changed();
}

void PlayQueue::SetStopAfterTrack(bool on) {
  if (stopAfter_ == on) {
    return;
  }
  stopAfter_ = on;
  // What was chosen to follow goes with the mark, and comes back without it.
  Changed();
  emit StopAfterTrackChanged(on);
}

void PlayQueue::Pick(int position) {
  place_.picked = position;
  place_.keepCurrent = true;
  Changed();
}

void PlayQueue::KeepCurrentEntry() {
  place_.keepCurrent = true;
  Changed();
}

void PlayQueue::ResumeAt(const ResumePoint& point) {
  place_.resume = point;
  SelectResumed();
  Changed();
}

void PlayQueue::SelectResumed() {
  if (!place_.resume) {
    return;
  }
  const ListEntry& entry = place_.resume->entry;
  if (const int position = list_.PositionOf(entry.path, entry.copy); position != 0) {
    place_.current = position;
    place_.currentLeft = false;
  }
}

void PlayQueue::EntriesAdded(int at, int count) {
  if (place_.current >= at) {
    place_.current += count;
  }
  if (place_.picked >= at) {
    place_.picked += count;
  }
  ListChanged();
  Changed();
}

void PlayQueue::EntriesRemoved(int at, int count) {
  const int end = at + count;
  if (place_.current >= end) {
    place_.current -= count;
  } else if (place_.current >= at) {
    place_.current = at;  // the entry that followed it now stands there
    place_.currentLeft = true;
  }
  if (place_.picked >= end) {
    place_.picked -= count;
  } else if (place_.picked >= at) {
    place_.picked = 0;
  }
  ListChanged();
  Changed();
}

void PlayQueue::EntriesSwapped(int a, int b) {
  if (place_.current == a) {
    place_.current = b;
  } else if (place_.current == b) {
    place_.current = a;
  }
  ListChanged();
  Changed();
}

void PlayQueue::Replacing() {
  if (replacing_) {
    return;  // a replacement dropped half-way: the list has not been whole since the first one
  }
  held_.clear();
  if (place_.current != 0) {
    const int first = place_.current;
    const int last = std::min(list_.Count(), first + kFollowersHeld);
    for (int position = first; position <= last; ++position) {
      held_.emplace_back(list_.Item(position), list_.CopyAt(position));
    }
  }
  replacing_ = true;
  Changed();
}

void PlayQueue::Replaced() {
  replacing_ = false;
  ListChanged();
  const bool left = place_.currentLeft;
  place_.current = 0;
  place_.currentLeft = false;
  // The current entry where it is now; where it is gone, the first of those that followed it.
  for (std::size_t i = 0; i < held_.size() && place_.current == 0; ++i) {
    place_.current = list_.PositionOf(held_[i].first, held_[i].second);
    place_.currentLeft = place_.current != 0 && (i > 0 || left);
  }
  if (place_.current == 0 && list_.Count() > 0) {
    place_.current = 1;  // from the top
    place_.currentLeft = !held_.empty();
  }
  held_.clear();
  SelectResumed();
  Changed();
}

Chosen PlayQueue::Take(Move move) {
  Step step;
  if (move == Move::TrackEnd && next_) {
    step = std::move(*next_);
  } else if (move == Move::Start && start_) {
    step = std::move(*start_);
  } else {
    step = Decide(place_, move);
  }
  underway_ = false;
  Commit(std::move(step.place));
  Changed();
  return {step.entry, index_.Item(step.entry), step.startAt};
}

void PlayQueue::SetUnderway(bool underway) {
  if (underway_ == underway) {
    return;
  }
  underway_ = underway;
  ChooseAhead();
}

bool PlayQueue::AheadStarted(int entry, const QString& file) {
  if (!next_ || next_->entry != entry || index_.Item(entry) != file) {
    return false;
  }
  Commit(std::move(next_->place));
  // The entry after it is on its way in the media object already: it stays chosen.
  next_ = std::exchange(afterNext_, std::nullopt);
  start_.reset();
  ChooseAhead();
  return true;
}

Chosen PlayQueue::PeekStart() {
  if (!start_) {
    start_ = Decide(place_, Move::Start);
  }
  return {start_->entry, index_.Item(start_->entry), start_->startAt};
}

ListEntry PlayQueue::CurrentEntry() const {
  if (place_.currentLeft || place_.current < 1 || place_.current > list_.Count()) {
    return {};
  }
  return {list_.Item(place_.current), list_.CopyAt(place_.current)};
}

bool PlayQueue::RestoreRound(RoundState state) {
  if (!rules_.eachOnce || !place_.round.IsEmpty()) {
    return false;
  }
  place_.round.Restore(std::move(state));
  roundMatched_ = false;
  Changed();
  return true;
}

bool PlayQueue::RestoreFolderRound(RoundState state) {
  if (!rules_.eachOnce || !place_.folders.round.IsEmpty()) {
    return false;
  }
  place_.folders.round.Restore(std::move(state));
  folderRoundMatched_ = false;
  Changed();
  return true;
}

}  // namespace plinkora
