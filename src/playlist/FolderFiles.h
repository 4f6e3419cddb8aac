#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "common/ErrorReport.h"
#include "playlist/AudioFiles.h"
#include "playlist/PathBatch.h"

namespace plinkora {

// The files of one folder: the one listing of a folder behind GetFiles, the folder walk of the
// scans and the folder of a playing file (the album of matched loudness), and the one rule of
// which of a folder's files the lists take.

// Names as a folder lists them (bytes), packed in one buffer.
class FileNames {
 public:
  void Add(QByteArrayView name);
  qsizetype Size() const { return static_cast<qsizetype>(ends_.size()); }
  bool IsEmpty() const { return ends_.empty(); }
  QByteArrayView At(qsizetype i) const;
  // The indexes of the names in name order (CompareNames), only of those that `wanted` takes.
  std::vector<qsizetype> Sorted(const std::function<bool(QByteArrayView)>& wanted = {}) const;

 private:
  QByteArray bytes_;
  std::vector<qsizetype> ends_;
};

// How a folder is read.
struct FileReading {
  // Keeps only the names it takes; empty: every name.
  std::function<bool(QByteArrayView name)> wanted;
  // Reads no further once it has kept this many names; -1: no limit.
  qsizetype most = -1;
  // Asked before each entry; true ends the reading there, with what it has kept.
  std::function<bool()> stop;
};

// What one pass over an open folder found: its regular files and its sub-folders (both after
// following links), in the order the folder lists them.
struct FolderEntries {
  FileNames files;
  FileNames folders;
  bool failed = false;   // reading the folder went wrong (it went away meanwhile)
  bool stopped = false;  // the reading's stop ended it
};

// A folder opened for reading, closed when this goes.
class OpenFolder {
 public:
  explicit OpenFolder(const QByteArray& path);
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  int Error() const { return error_; }  // errno of a failed open

 private:
  int fd_;
  int error_;
};

// Reads the open folder `dirFd`, whose path is `path`. Files are read only when `withFiles` (and
// only those whose path would be shorter than PATH_MAX: a file that cannot be opened cannot be
// played); sub-folders only when `withFolders`. `reading` applies to the files.
FolderEntries ReadFolderEntries(int dirFd, QByteArrayView path, bool withFiles, bool withFolders,
                                const FileReading& reading = {});

// True when the files of the open folder can be examined and opened: a folder that may be read
// but not searched shows its names, yet none of its files could be played.
bool IsSearchable(int dirFd);

// The names of the regular files of `folder` that `reading` keeps, in the order the folder lists
// them; none when the folder cannot be listed or searched.
FileNames ReadFileNames(const QString& folder, const FileReading& reading = {});

// The names of the regular files (after following links) in folder that match pattern
// ("*.mp3", "*.*"; case-insensitive), in name order. Empty when none match or the folder cannot
// be listed. A name that is not valid UTF-8 is taken too, its stray bytes kept in its text
// (PathText.h).
QStringList GetFiles(const QString& folder, const QString& pattern);

// How the lists treat a found dot-file whose attributes cannot be read (it went away meanwhile,
// say): the commands that carry an error report report it under their own name and still take
// the file; a drop has no report and leaves it out.
enum class UnreadableFile { ReportAndTake, LeaveOut };

// Which of a folder's files the lists take: the names that match one of the patterns ("*.mp3",
// "*.*"), pattern by pattern. Names that begin with "~" and plain hidden files are always left
// out.
struct TreeFilter {
  QStringList patterns;
  UnreadableFile unreadable = UnreadableFile::LeaveOut;
  QString reportLocation;  // the error report's location for ReportAndTake
};

// The files of one folder that the lists take, from the names read from it: the names that match
// any pattern of the filter, in name order, without those that begin with "~" and without plain
// hidden files (a writable, regular, non-link dot-file: kPlainHiddenFile); each as `prefix` (the
// folder's text ending in "/") followed by the name. `taken` gets one batch, empty or not. Only
// a dot-name carries the hidden bit, so only those have their attributes read; for one that
// cannot be read, the filter decides (with ReportAndTake the failure goes to `report`).
void TakeFolderFiles(const QString& prefix, const FileNames& names, const TreeFilter& filter,
                     const ReportSink& report, const std::function<void(PathBatch)>& taken);

// The folder of a file, as whole-folder shuffle groups the play list and as an album shares one
// gain: the text of its path up to and including the last "/" (empty for a bare name).
QString FolderOfPath(const QString& path);

// The files of the folder that holds `file` that the lists take when they scan it for playable
// files (`playable`, ~names and plain hidden files left out), in name order, as paths; at most
// `most` + 1 of them, so that a caller can tell a folder of more than `most`.
QStringList PlayableFolderFiles(const QString& file, const AudioFiles& playable, int most);

}  // namespace plinkora
