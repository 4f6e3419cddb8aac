#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "common/ErrorReport.h"
#include "playlist/AudioFiles.h"
#include "playlist/FolderScanner.h"
#include "playlist/PathBatch.h"

namespace plinkora {

// What a scan gets: where its finds go, in order; where its error reports go (the texts of the
// boxes); and whether it is to stop. All are called on the scanning thread.
struct ScanContext {
  std::function<void(PathBatch found)> take;
  ReportSink report;
  std::function<bool()> stopRequested;
  // The rebuild's own: each folder of a listed folder's tree as it is opened (the listed folder's
  // place in its list, 0-based, and the folder), and the end of each listed folder's finds, in
  // order with them. Either may be empty.
  std::function<bool(int listed, const FolderScanner::OpenedFolder& folder)> folderOpened = {};
  std::function<void()> listedDone = {};
};

// The scans behind the list commands. Each reads only the file system (no list, no widget), so
// it may run on any thread; each ends early, with what it found so far, once stopRequested says
// so. Files come folder by folder, breadth-first by level, folders and files in name order;
// names that begin with "~" and plain hidden files are left out, and no folder is entered twice.
// `playable` says which files are played (AudioFiles::Mp3() in the program).

// "Add All MP3 File(s) In Folder": the playable files of the folder's tree. A dot-file whose
// attributes cannot be read is reported under `location` and still taken.
void ScanTreeFiles(const QString& folder, const QString& location, const AudioFiles& playable,
                   ScanContext& context);

// "Add All Subfolders In Folder": the folders below `folder` (which ends in "/"), each ending in
// "/", breadth-first; the folder itself is not among them.
void ScanSubfolders(const QString& folder, ScanContext& context);

// A drop: each path in turn; a folder gives every file of its tree (any name), anything else
// gives itself, as it is. What cannot be read gives nothing and reports nothing.
void ScanDrop(const QStringList& paths, ScanContext& context);

// Files opened from outside (the command line, "Open With"): as a drop, except that a folder
// whose tree holds no playable file gives nothing, with a line for `leftOut`.
void ScanOpened(const QStringList& paths, const AudioFiles& playable, ScanContext& context,
                QStringList& leftOut);

// The rebuild: the playable files of each chosen folder's tree, in the order of the folders.
// Entries that are empty, name a file or name nothing add nothing. Reported failures name the
// rebuild ("Main.CorrelateListviewsWrapper"); a file whose attributes cannot be read is taken.
// The context's folderOpened and listedDone hear of each folder and each chosen folder.
void ScanPlayListFolders(const QStringList& folders, const AudioFiles& playable,
                         ScanContext& context);

}  // namespace plinkora
