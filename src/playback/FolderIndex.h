#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "playback/ListEntry.h"

namespace plinkora {

// The play list seen as folders: the entries that share one folder (FolderOfPath), wherever in
// the list they stand, form a folder, whose files play in list order, each once (a file listed
// twice, as overlapping folders list it, counts once). Folders are numbered 0.. in the order they
// first appear; positions are the list's (1-based).
//
// Built once per version of the list (linear); every question after that takes constant time.
class FolderIndex {
 public:
  void Build(const QStringList& texts);
  bool IsBuilt() const { return built_; }
  void Drop() { built_ = false; }

  int FolderCount() const { return static_cast<int>(folders_.size()); }
  // The folder of the entry at a position; -1 outside the list.
  int FolderOf(int position) const;
  // The folder whose directory this is; -1 when none is listed.
  int FolderNamed(const QString& directory) const { return byDirectory_.value(directory, -1); }
  const QString& DirectoryOf(int folder) const { return folders_[folder].directory; }
  // The position of the folder's first file.
  int FirstOf(int folder) const { return folders_[folder].positions.front(); }
  // The position of the file that follows the entry's file in its folder; 0 at the folder's end.
  int NextInFolder(int position) const;
  // Every folder as an entry of a shuffle round (its directory), in the order they first appear.
  QList<ListEntry> FolderEntries() const;

 private:
  struct Folder {
    QString directory;
    std::vector<int> positions;  // each of its files once, at its first position
  };
  std::vector<Folder> folders_;
  std::vector<int> folderOf_;     // by position; [0] unused
  std::vector<int> placeInside_;  // by position: the index of its file in its folder's positions
  QHash<QString, int> byDirectory_;
  bool built_ = false;
};

}  // namespace plinkora
