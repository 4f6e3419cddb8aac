#include "playback/FolderShuffle.h"

#include <utility>

#include "playback/ListRound.h"
#include "playback/TrackSelector.h"
#include "playlist/PathList.h"

namespace plinkora {

namespace {

// The tracks heard that Previous can walk back through; the oldest go in batches.
constexpr std::size_t kHeardKept = 1000;

}  // namespace

FolderShuffle::FolderShuffle(const PathList& list, ListRound& entries, RandomSource& random,
                             std::function<bool(const QString&)> exists)
    : list_(list), entries_(entries), random_(random), exists_(std::move(exists)) {}

void FolderShuffle::ListChanged() {
  index_.Drop();
  roundMatched_ = false;
}

void FolderShuffle::SetRound(bool on) {
  roundOn_ = on;
  round_.Clear();
  roundMatched_ = false;
  lastDirectory_.clear();  // the folder playing counts in the new round once it is reported
}

void FolderShuffle::Sync() {
  if (!index_.IsBuilt()) {
    index_.Build(list_.Texts());
    roundMatched_ = false;
  }
  if (roundOn_ && !roundMatched_) {
    round_.Match(index_.FolderEntries(), random_);
    roundMatched_ = true;
  }
}

int FolderShuffle::HeardAfter(int current, std::size_t steps) {
  if (heard_.empty() || current == 0 || entries_.EntryAt(current) != heard_[cursor_]) {
    return 0;
  }
  std::size_t found = 0;
  for (std::size_t i = cursor_ + 1; i < heard_.size(); ++i) {
    const int position = entries_.PositionOf(heard_[i]);
    if (position != 0 && ++found == steps) {
      return position;
    }
  }
  return 0;
}

int FolderShuffle::InFolderAfter(int from) {
  int next = index_.NextInFolder(from);
  // A folder whose files went missing is passed over after the first of them.
  if (next != 0 && !exists_(list_.Item(from))) {
    while (next != 0 && !exists_(list_.Item(next))) {
      next = index_.NextInFolder(next);
    }
  }
  return next;
}

int FolderShuffle::RandomFolderBesides(int folder) {
  const int count = index_.FolderCount();
  if (count == 0) {
    return -1;
  }
  if (folder < 0 || count == 1) {
    return TrackSelector::RandomIndex(count, random_.NextFraction()) - 1;
  }
  const int drawn = TrackSelector::RandomIndex(count - 1, random_.NextFraction()) - 1;
  return drawn >= folder ? drawn + 1 : drawn;
}

int FolderShuffle::NextFolderFirst(int from, bool second) {
  const int folder = index_.FolderOf(from);
  int chosen = -1;
  if (roundOn_) {
    ListEntry named = second ? round_.PeekAfterNext(random_) : round_.PeekNext(random_);
    // The folder playing was picked out of turn at the end of a round: never twice in a row.
    if (!second && folder >= 0 && index_.FolderCount() > 1 &&
        named.path == index_.DirectoryOf(folder)) {
      named = round_.PeekAfterNext(random_);
    }
    chosen = index_.FolderNamed(named.path);
  }
  if (chosen < 0) {
    chosen = RandomFolderBesides(folder);
  }
  return chosen < 0 ? 0 : index_.FirstOf(chosen);
}

int FolderShuffle::PeekNext(int current) {
  Sync();
  if (index_.FolderCount() == 0) {
    return 0;
  }
  if (const int heard = HeardAfter(current, 1); heard != 0) {
    return heard;
  }
  if (const int next = InFolderAfter(current); next != 0) {
    return next;
  }
  return NextFolderFirst(current, false);
}

int FolderShuffle::PeekAfterNext(int current, int ahead) {
  Sync();
  if (ahead == 0 || index_.FolderCount() == 0) {
    return 0;
  }
  if (HeardAfter(current, 1) == ahead) {
    if (const int heard = HeardAfter(current, 2); heard != 0) {
      return heard;
    }
  }
  if (const int next = InFolderAfter(ahead); next != 0) {
    return next;
  }
  // `ahead` opens the folder the round names next: the folder after that one follows it.
  const bool opensNamedFolder = roundOn_ && index_.FolderOf(ahead) != index_.FolderOf(current);
  return NextFolderFirst(ahead, opensNamedFolder);
}

int FolderShuffle::Next(int current) {
  return PeekNext(current);
}

int FolderShuffle::PeekStart(int current) {
  Sync();
  if (roundOn_) {
    return NextFolderFirst(current, false);  // the round names it
  }
  const int drawn = index_.FolderNamed(startDrawn_);
  const int folder = index_.FolderOf(current);
  if (drawn >= 0 && (drawn != folder || index_.FolderCount() == 1)) {
    return index_.FirstOf(drawn);
  }
  const int first = NextFolderFirst(current, false);
  startDrawn_ = first != 0 ? index_.DirectoryOf(index_.FolderOf(first)) : QString();
  return first;
}

int FolderShuffle::NewFolder(int current) {
  const int first = PeekStart(current);
  startDrawn_.clear();
  return first;
}

int FolderShuffle::Previous(int current) {
  Sync();
  if (heard_.empty()) {
    return Next(current);
  }
  // From the track under the cursor, one back; from another one, the track under the cursor.
  std::size_t from = cursor_ + 1;
  if (current != 0 && entries_.EntryAt(current) == heard_[cursor_]) {
    from = cursor_;
  }
  for (std::size_t i = from; i-- > 0;) {
    if (const int position = entries_.PositionOf(heard_[i]); position != 0) {
      cursor_ = i;
      return position;
    }
  }
  // At the first track heard: that track again.
  return current != 0 ? current : Next(current);
}

void FolderShuffle::Played(int position) {
  Sync();
  const ListEntry entry = entries_.EntryAt(position);
  if (entry.IsEmpty()) {
    return;
  }
  if (heard_.empty() || heard_[cursor_] != entry) {
    // Walking forward along the tracks heard, or on to a new one.
    std::size_t i = cursor_ + 1;
    while (i < heard_.size() && entries_.PositionOf(heard_[i]) == 0) {
      ++i;
    }
    if (i < heard_.size() && heard_[i] == entry) {
      cursor_ = i;
    } else {
      heard_.resize(heard_.empty() ? 0 : cursor_ + 1);
      heard_.push_back(entry);
      if (heard_.size() > 2 * kHeardKept) {
        heard_.erase(heard_.begin(), heard_.end() - kHeardKept);
      }
      cursor_ = heard_.size() - 1;
    }
  }

  const QString& directory = index_.DirectoryOf(index_.FolderOf(position));
  if (directory == lastDirectory_) {
    return;
  }
  lastDirectory_ = directory;
  if (roundOn_) {
    // A folder still to come in this round has played now; one heard before leaves it as it is.
    const ListEntry folder{directory, 0};
    const RoundState& state = round_.State();
    if (round_.PeekNext(random_) == folder || state.order.indexOf(folder) >= state.next) {
      round_.Played(folder, random_);
    }
  }
}

}  // namespace plinkora
