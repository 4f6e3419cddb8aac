#include "playback/FolderSteps.h"

#include "playback/TrackSelector.h"
#include "playlist/FolderFiles.h"

namespace plinkora {

namespace {

// The tracks heard that Previous can walk back through; the oldest go in batches.
constexpr qsizetype kHeardKept = 1000;

}  // namespace

int FolderSteps::HeardAfter(int current, qsizetype steps) const {
  if (place.heard.isEmpty() || current == 0 || list.EntryAt(current) != place.heard[place.cursor]) {
    return 0;
  }
  qsizetype found = 0;
  for (qsizetype i = place.cursor + 1; i < place.heard.size(); ++i) {
    const int position = list.PositionOf(place.heard[i]);
    if (position != 0 && ++found == steps) {
      return position;
    }
  }
  return 0;
}

int FolderSteps::InFolderAfter(int from) const {
  const FolderIndex& index = list.Folders();
  int next = index.NextInFolder(from);
  // A folder whose files went missing is passed over after the first of them.
  if (next != 0 && !exists(list.Item(from))) {
    while (next != 0 && !exists(list.Item(next))) {
      next = index.NextInFolder(next);
    }
  }
  return next;
}

int FolderSteps::RandomFolderBesides(int folder) {
  const int count = list.Folders().FolderCount();
  if (count == 0) {
    return -1;
  }
  if (folder < 0 || count == 1) {
    return RandomIndex(count, draws.NextFraction()) - 1;
  }
  const int drawn = RandomIndex(count - 1, draws.NextFraction()) - 1;
  return drawn >= folder ? drawn + 1 : drawn;
}

int FolderSteps::NextFolderFirst(int from) {
  const FolderIndex& index = list.Folders();
  const int folder = index.FolderOf(from);
  int chosen = -1;
  if (eachOnce) {
    ListEntry named = place.round.PeekNext(draws);
    // The folder playing was picked out of turn at the end of a round: never twice in a row.
    if (folder >= 0 && index.FolderCount() > 1 && named.path == index.DirectoryOf(folder)) {
      named = place.round.PeekAfterNext(draws);
    }
    chosen = index.FolderNamed(named.path);
  }
  if (chosen < 0) {
    chosen = RandomFolderBesides(folder);
  }
  return chosen < 0 ? 0 : index.FirstOf(chosen);
}

int FolderSteps::Next(int current) {
  if (list.Folders().FolderCount() == 0) {
    return 0;
  }
  if (const int heard = HeardAfter(current, 1); heard != 0) {
    return heard;
  }
  if (const int next = InFolderAfter(current); next != 0) {
    return next;
  }
  return NextFolderFirst(current);
}

int FolderSteps::NewFolder(int current) {
  if (list.Folders().FolderCount() == 0) {
    return 0;
  }
  return NextFolderFirst(current);
}

int FolderSteps::Previous(int current) {
  if (place.heard.isEmpty()) {
    return Next(current);
  }
  // From the track under the cursor, one back; from another one, the track under the cursor.
  qsizetype from = place.cursor + 1;
  if (current != 0 && list.EntryAt(current) == place.heard[place.cursor]) {
    from = place.cursor;
  }
  for (qsizetype i = from; i-- > 0;) {
    if (const int position = list.PositionOf(place.heard[i]); position != 0) {
      place.cursor = i;
      return position;
    }
  }
  // At the first track heard: that track again.
  return current != 0 ? current : Next(current);
}

void FolderSteps::Played(int position) {
  const ListEntry entry = list.EntryAt(position);
  if (entry.IsEmpty()) {
    return;
  }
  QList<ListEntry>& heard = place.heard;
  if (heard.isEmpty() || heard[place.cursor] != entry) {
    // Walking forward along the tracks heard, or on to a new one.
    qsizetype i = place.cursor + 1;
    while (i < heard.size() && list.PositionOf(heard[i]) == 0) {
      ++i;
    }
    if (i < heard.size() && heard[i] == entry) {
      place.cursor = i;
    } else {
      heard.resize(heard.isEmpty() ? 0 : place.cursor + 1);
      heard.append(entry);
      if (heard.size() > 2 * kHeardKept) {
        heard.remove(0, heard.size() - kHeardKept);
      }
      place.cursor = heard.size() - 1;
    }
  }

  const QString directory = FolderOfPath(entry.path);
  if (directory == place.lastFolder) {
    return;
  }
  place.lastFolder = directory;
  if (eachOnce) {
    // A folder still to come in this round has played now; one heard before leaves it as it is.
    const ListEntry folder{directory, 0};
    const RoundState& state = place.round.State();
    if (place.round.PeekNext(draws) == folder || state.order.indexOf(folder) >= state.next) {
      place.round.Played(folder, draws);
    }
  }
}

}  // namespace plinkora
