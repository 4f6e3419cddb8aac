/*
 * Groups the list's positions by folder in one pass, so later questions are answered by indexing.
 * Build fills the folders in first-appearance order and records, for each position, its folder and
 * its file's place inside it; FolderOf and NextInFolder read only those tables.
 */
#include "playback/FolderIndex.h"

#include "playlist/FolderFiles.h"

namespace plinkora {

void FolderIndex::Build(const QStringList& texts) {
  folders_.clear();
  byDirectory_.clear();
  // Sized one past the list so positions index directly from 1.
  folderOf_.assign(texts.size() + 1, -1);
  placeInside_.assign(texts.size() + 1, 0);
  // A path lies in one directory only: its first place in its folder serves every copy.
  QHash<QString, int> placeOfPath;
  placeOfPath.reserve(texts.size());
  for (int position = 1; position <= texts.size(); ++position) {
    const QString& text = texts[position - 1];
    const QString directory = FolderOfPath(text);
    auto named = byDirectory_.find(directory);
    if (named == byDirectory_.end()) {
      named = byDirectory_.insert(directory, static_cast<int>(folders_.size()));
      folders_.push_back({directory, {}});
    }
    Folder& folder = folders_[*named];
    folderOf_[position] = *named;
    const auto seen = placeOfPath.constFind(text);
    // A repeated path takes its first copy's place: for the list a, b, a in one folder, positions
    // holds {1, 2}, position 3 gets place 0, and NextInFolder(3) returns 2.
    if (seen != placeOfPath.cend()) {
      placeInside_[position] = *seen;
      continue;
    }
    const int place = static_cast<int>(folder.positions.size());
    placeOfPath.insert(text, place);
    placeInside_[position] = place;
    folder.positions.push_back(position);
  }
  built_ = true;
}

int FolderIndex::FolderOf(int position) const {
  if (position < 1 || position >= static_cast<int>(folderOf_.size())) {
    return -1;
  }
  return folderOf_[position];
}

int FolderIndex::NextInFolder(int position) const {
  const int folder = FolderOf(position);
  if (folder < 0) {
    return 0;
  }
  const std::vector<int>& positions = folders_[folder].positions;
  const auto next = static_cast<std::size_t>(placeInside_[position]) + 1;
  // Past the folder's last file this gives 0.
  return next < positions.size() ? positions[next] : 0;
}

QList<ListEntry> FolderIndex::FolderEntries() const {
  QList<ListEntry> entries;
  entries.reserve(static_cast<qsizetype>(folders_.size()));
  for (const Folder& folder : folders_) {
    entries.append({folder.directory, 0});
  }
  return entries;
}

}  // namespace plinkora
