#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "common/ErrorReport.h"

namespace plinkora {

// How a tree scan treats a found dot-file whose attributes cannot be read (it went away
// meanwhile, say): the commands that carry an error report report it under their own name and
// still take the file; a drop has no report and leaves it out.
enum class UnreadableFile { ReportAndTake, LeaveOut };

// What a tree scan takes: the names that match one of the patterns ("*.mp3", "*.*"), in pattern
// order per folder. Names that begin with "~" and plain hidden files are always left out.
struct TreeFilter {
  QStringList patterns;
  UnreadableFile unreadable = UnreadableFile::LeaveOut;
  QString reportLocation;  // the error report's location for ReportAndTake
};

// The file-system walks of the play list: the folders of a tree, level by level, and the files
// of one folder. A scanner keeps no state between walks and touches no widget, so it may run on
// any thread; its reports go to the sink, on the walking thread.
class FolderScanner {
 public:
  // Called between the steps of a walk (each folder opened, each entry read); when it answers
  // true the walk ends there, with what it found so far. Runs on the walking thread.
  using WalkStep = std::function<bool()>;

  explicit FolderScanner(ReportSink report, WalkStep step = {})
      : report_(std::move(report)), step_(std::move(step)) {}

  // Appends to folders every folder below the folders it holds (each text ends in "/"), level
  // by level: all direct sub-folders first, grouped by parent in the order of their parents,
  // then the next level, and so on; only the direct sub-folders when recursive is false. A
  // sub-folder is written as its parent's text, its name and "/", sub-folders of one parent in
  // name order. Left out, with everything below them: trash folders, names that are not valid
  // UTF-8 or hold control characters, folders that cannot be listed, and any folder already
  // entered in this call (so links that loop end the walk). A starting folder that cannot be
  // listed because it is missing or forbidden is removed; no message is shown for any of these.
  void CollectSubfolders(QStringList& folders, bool recursive);

  // The names of the regular files (after following links) in folder that match pattern
  // ("*.mp3", "*.*"; case-insensitive), in name order. Empty when none match or the folder
  // cannot be listed. A name that is not valid UTF-8 is taken too, its stray bytes kept in its
  // text (PathText.h).
  QStringList GetFiles(const QString& folder, const QString& pattern);

  // Receives the files taken from one folder, folder by folder.
  using FilesTaken = std::function<void(QStringList paths)>;

  // The files that the add commands, drops and the rebuild take from a tree: the folders of
  // CollectSubfolders seeded with root + "/", in order, and from each, pattern by pattern,
  // the files GetFiles(folder, pattern) gives that the filter takes, each as the normalised
  // folder/name path. Each folder is read once.
  void TakeTreeFiles(const QString& root, const TreeFilter& filter, const FilesTaken& taken);

  // True when the walk was ended by its step.
  bool Stopped() const { return stopped_; }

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
  bool IsLeftOut(const QString& path, const TreeFilter& filter);
  // Runs the step; true once the walk is to end.
  bool Step();

  ReportSink report_;
  WalkStep step_;
  bool stopped_ = false;
};

}  // namespace plinkora
