#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "common/Dialogs.h"
#include "playlist/EventLoopYield.h"

namespace plinkora {

// The file-system walks of the play list: the folders of a tree, level by level, and the
// files of one folder. Every walk yields to the event loop as it goes (see EventLoopYield), so
// other handlers may run in between; a walk keeps no state between calls.
class FolderScanner {
 public:
  // Reports of GetSubDirectories2016 go to dialogs; yield is served while walking.
  FolderScanner(Dialogs& dialogs, EventLoopYield& yield) : dialogs_(dialogs), yield_(yield) {}

  // Appends to folders every folder below the folders it holds (each text ends in "/"), level
  // by level: all direct sub-folders first, grouped by parent in the order of their parents,
  // then the next level, and so on; only the direct sub-folders when recursive is false. A
  // sub-folder is written as its parent's text, its name and "/", sub-folders of one parent in
  // name order. Left out, with everything below them: trash folders, names that are not valid
  // UTF-8 or hold control characters, folders that cannot be listed, and any folder already
  // entered in this call (so links that loop end the walk). A starting folder that cannot be
  // listed because it is missing or forbidden is removed; no message is shown for any of these.
  void GetSubDirectories2016(QStringList& folders, bool recursive);

  // The names of the regular files (after following links) in folder that match pattern
  // ("*.mp3", "*.*"; case-insensitive), in name order. Empty when none match or the folder
  // cannot be listed. Names that are not valid UTF-8 are left out: no path text can hold them.
  QStringList GetFiles(const QString& folder, const QString& pattern);

  // Decides whether the file at path (a dot-name) is a plain hidden file and is left out.
  using PlainHiddenTest = std::function<bool(const QString& path)>;
  // Receives the files taken from one folder, folder by folder.
  using FilesTaken = std::function<void(QStringList paths)>;

  // The files that the add commands take from a tree: the folders of GetSubDirectories2016
  // seeded with root + "/", in order, and from each, pattern by pattern, the files
  // GetFiles(folder, pattern) gives, without names that begin with "~" and without plain hidden
  // files, each as the normalised folder/name path. Each folder is read once.
  void TakeTreeFiles(const QString& root, const QStringList& patterns,
                     const PlainHiddenTest& isPlainHidden, const FilesTaken& taken);

 private:
  struct Walk;
  enum class Listing { LookedInto, Refused, NotLookedInto };
  // Receives a folder of the walk's result and the names of its regular files.
  using FolderVisit = std::function<void(const QString& folder, QStringList& fileNames)>;

  void WalkLevels(QStringList& folders, bool recursive, const FolderVisit* visit);
  Listing ReadFolder(const QString& folder, Walk& walk, QStringList& subFolders,
                     QStringList* fileNames);
  QStringList ReadFileNames(const QString& folder);
  bool WouldLookInto(const QString& folder);

  Dialogs& dialogs_;
  EventLoopYield& yield_;
};

}  // namespace plinkora
