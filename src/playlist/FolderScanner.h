#pragma once

#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <functional>

#include "common/ErrorReport.h"
#include "playlist/FolderFiles.h"
#include "playlist/PathBatch.h"

namespace plinkora {

// The file-system walk of the play list: the folders of a tree, level by level, and the files
// the lists take from them (FolderFiles.h). A scanner keeps no state between walks and touches no
// widget, so it may run on any thread; its reports go to the sink, on the walking thread.
class FolderScanner {
 public:
  // Called between the steps of a walk (each folder opened, each entry read); when it answers
  // true the walk ends there, with what it found so far. Runs on the walking thread.
  using WalkStep = std::function<bool()>;

  explicit FolderScanner(ReportSink report, WalkStep step = {})
      : report_(std::move(report)), step_(std::move(step)) {}

  // A folder the walk is about to read, once it knows it will look into it: the walk's number
  // for it (from 0, in the order read), its parent's (-1 for a starting folder), its text, the
  // open folder and what fstat said of it. A watch set on it here sees every change made after
  // its listing began. Runs on the walking thread.
  struct OpenedFolder {
    int id;
    int parent;
    const QString& text;
    int fd;
    const struct stat& info;
  };
  // False: the walk does not look into it.
  using FolderOpened = std::function<bool(const OpenedFolder& folder)>;
  void SetFolderOpened(FolderOpened opened) { opened_ = std::move(opened); }

  // Appends to folders every folder below the folders it holds (each text ends in "/"), level
  // by level: all direct sub-folders first, grouped by parent in the order of their parents,
  // then the next level, and so on; only the direct sub-folders when recursive is false. A
  // sub-folder is written as its parent's text, its name and "/", sub-folders of one parent in
  // name order. Left out, with everything below them: trash folders, names that are not valid
  // UTF-8 or hold control characters, folders that cannot be listed, and any folder already
  // entered in this call (so links that loop end the walk). A starting folder that cannot be
  // listed because it is missing or forbidden is removed; no message is shown for any of these.
  void CollectSubfolders(QStringList& folders, bool recursive);

  // Receives the files taken from one folder, folder by folder and pattern by pattern.
  using FilesTaken = std::function<void(PathBatch paths)>;

  // The files that the add commands, drops and the rebuild take from a tree: the folders of
  // CollectSubfolders seeded with root + "/", in order, and from each the files that
  // TakeFolderFiles takes with the filter, each as the normalised folder/name path. Each folder
  // is read once.
  void TakeTreeFiles(const QString& root, const TreeFilter& filter, const FilesTaken& taken);

  // True when the walk was ended by its step.
  bool Stopped() const { return stopped_; }

 private:
  struct Walk;
  enum class Listing { LookedInto, Refused, NotLookedInto };
  // Receives a folder of the walk's result and the names of its regular files.
  using FolderVisit = std::function<void(const QString& folder, const FileNames& fileNames)>;

  void WalkLevels(QStringList& folders, bool recursive, const FolderVisit* visit);
  Listing ReadFolder(const QString& folder, int parent, Walk& walk, QStringList& subFolders,
                     FileNames* fileNames);
  bool WouldLookInto(const QString& folder);
  // Runs the step; true once the walk is to end.
  bool Step();

  ReportSink report_;
  WalkStep step_;
  FolderOpened opened_;
  bool stopped_ = false;
};

}  // namespace plinkora
