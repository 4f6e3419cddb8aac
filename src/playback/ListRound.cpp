/*
 * Keeps a shuffle round of entries in step with a path list, and turns 1-based positions into
 * entries and back. ReadList builds a first-position hash and a chain to each next position with
 * the same text. Sync matches the round again when the list or the round is stale. Each round call
 * passes through Sync and maps its entry back to a position, reading the list again when a lookup
 * no longer agrees with the text at its position.
 */
#include "playback/ListRound.h"

#include "playlist/PathList.h"

namespace plinkora {

ListRound::ListRound(const PathList& list, RandomSource& random) : list_(list), random_(random) {}

QList<ListEntry> ListRound::ReadList() {
  const QStringList texts = list_.Texts();
  first_.clear();
  first_.reserve(texts.size());
  // Sized count + 1 so positions index it directly; 0 ends each chain.
  nextSame_.assign(texts.size() + 1, 0);
  // The last position seen of each text, to link the next copy to it.
  QHash<QString, int> last;
  QList<ListEntry> entries;
  entries.reserve(texts.size());
  for (int position = 1; position <= texts.size(); ++position) {
    const QString& text = texts[position - 1];
    int copy = 0;
    if (const auto seen = last.find(text); seen != last.end()) {
      nextSame_[*seen] = position;
      // A copy is one more than the text's previous occurrence: a text at 2 and 5 gives copies 0
      // and 1, with nextSame_[2] = 5.
      copy = entries[*seen - 1].copy + 1;
      *seen = position;
    } else {
      first_.insert(text, position);
      last.insert(text, position);
    }
    entries.append({text, copy});
  }
  listRead_ = true;
  return entries;
}

void ListRound::Sync() {
  if (!listRead_ || !roundMatched_) {
    round_.Match(ReadList(), random_);
    roundMatched_ = true;
  }
}

int ListRound::Lookup(const ListEntry& entry) const {
  int position = first_.value(entry.path, 0);
  // Follows the chain entry.copy times, ending at 0 when fewer copies are listed.
  for (int copy = 0; copy < entry.copy && position != 0; ++copy) {
    position = nextSame_[position];
  }
  return position;
}

int ListRound::PositionOf(const ListEntry& entry) {
  if (entry.IsEmpty()) {
    return 0;
  }
  if (!listRead_) {
    ReadList();
  }
  int position = Lookup(entry);
  if (position != 0 && list_.Item(position) != entry.path) {
    // The list changed under the lookup (two files traded places): read it again.
    ListChanged();
    ReadList();
    position = Lookup(entry);
  }
  return position;
}

ListEntry ListRound::EntryFromLookup(int position) const {
  const QString text = list_.Item(position);
  int copy = 0;
  // Walks the text's chain, counting copies until it reaches the position; it returns empty when
  // the chain lacks the position, which marks the lookup as stale.
  for (int p = first_.value(text, 0); p != 0; p = nextSame_[p], ++copy) {
    if (p == position) {
      return {text, copy};
    }
  }
  return {};
}

ListEntry ListRound::EntryAt(int position) {
  if (position < 1 || position > list_.Count()) {
    return {};
  }
  if (!listRead_) {
    ReadList();
  }
  ListEntry entry = EntryFromLookup(position);
  if (entry.IsEmpty()) {
    ListChanged();
    ReadList();
    entry = EntryFromLookup(position);
  }
  return entry;
}

int ListRound::PeekNext() {
  Sync();
  return PositionOf(round_.PeekNext(random_));
}

int ListRound::PeekAfterNext() {
  Sync();
  return PositionOf(round_.PeekAfterNext(random_));
}

int ListRound::Next() {
  Sync();
  return PositionOf(round_.Next(random_));
}

int ListRound::Previous() {
  Sync();
  return PositionOf(round_.Previous(random_));
}

void ListRound::Played(int position) {
  Sync();
  round_.Played(EntryAt(position), random_);
}

}  // namespace plinkora
