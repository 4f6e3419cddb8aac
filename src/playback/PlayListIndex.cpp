/*
 * Builds lazily, each in one pass over the list's texts, the look-ups that turn entries into
 * positions and back, and the folder index; each is built again only after Changed clears it.
 */
#include "playback/PlayListIndex.h"

#include "playlist/PathList.h"

namespace plinkora {

int PlayListIndex::Count() const {
  return list_.Count();
}

QString PlayListIndex::Item(int position) const {
  return list_.Item(position);
}

void PlayListIndex::ReadEntries() const {
  if (entriesRead_) {
    return;
  }
  const QStringList texts = list_.Texts();
  first_.clear();
  first_.reserve(texts.size());
  nextSame_.assign(texts.size() + 1, 0);
  // copyAt_ lets EntryAt and Entries read each position's copy number directly, without walking
  // chains as PositionOf does.
  copyAt_.assign(texts.size() + 1, 0);
  // The last position seen of each text, to link the next copy to it.
  QHash<QString, int> last;
  for (int position = 1; position <= texts.size(); ++position) {
    const QString& text = texts[position - 1];
    if (const auto seen = last.find(text); seen != last.end()) {
      nextSame_[*seen] = position;
      // A repeat gets one more than its previous occurrence, so the copies of a text count 0, 1, 2
      // in list order.
      copyAt_[position] = copyAt_[*seen] + 1;
      *seen = position;
    } else {
      first_.insert(text, position);
      last.insert(text, position);
    }
  }
  entriesRead_ = true;
}

int PlayListIndex::PositionOf(const ListEntry& entry) const {
  if (entry.IsEmpty()) {
    return 0;
  }
  ReadEntries();
  int position = first_.value(entry.path, 0);
  for (int copy = 0; copy < entry.copy && position != 0; ++copy) {
    position = nextSame_[position];
  }
  return position;
}

ListEntry PlayListIndex::EntryAt(int position) const {
  // The range check comes before ReadEntries, so an out-of-range position never builds the
  // look-ups.
  if (position < 1 || position > list_.Count()) {
    return {};
  }
  ReadEntries();
  return {list_.Item(position), copyAt_[position]};
}

QList<ListEntry> PlayListIndex::Entries() const {
  ReadEntries();
  QList<ListEntry> entries;
  entries.reserve(list_.Count());
  for (int position = 1; position <= list_.Count(); ++position) {
    entries.append({list_.Item(position), copyAt_[position]});
  }
  return entries;
}

const FolderIndex& PlayListIndex::Folders() const {
  // Built from the whole text list at the first use after Drop.
  if (!folders_.IsBuilt()) {
    folders_.Build(list_.Texts());
  }
  return folders_;
}

}  // namespace plinkora
