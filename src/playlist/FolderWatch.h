#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "playlist/AudioFiles.h"
#include "playlist/FolderScanner.h"

namespace plinkora {

class Inotify;
class WatchedTree;
class WatchWork;

// A folder of a listed folder's tree as it stands now.
struct FolderNow {
  int listed = 0;         // the listed folder's place in the folder list, 0-based
  QString folder;         // its text, ending in "/"
  QStringList files;      // the files the lists take from it, as paths, in name order
  QStringList rewritten;  // files among them written anew in place (their tags edited, say)
  bool operator==(const FolderNow&) const = default;
};

// Follows the trees of the listed folders while the program runs, so that the play list follows
// the disk. Every folder of the trees gets an inotify watch as the rebuild's scan opens it
// (Scan); once the scan is whole (Follow), what changes in a folder makes it read again by the
// scan's rule: a file that appears (written and closed, or moved in; never one still being
// written), goes, is renamed, or a sub-folder that comes (read whole, its folders watched) or
// goes. Changes are gathered: a burst of them is told as one change of each folder it touched,
// a moment after it calms down and at the latest 1.5 s after it began.
//
// A listed folder that is not there (not yet made, a drive not mounted) is waited for: the
// nearest folder above it that exists is watched, and so are the mounts; when it comes, its tree
// is read as a rebuild would. One that goes tells its folders empty. Folders on network and FUSE
// file systems (whose other clients' changes inotify never sees), and folders beyond half of the
// user's watches (fs.inotify.max_user_watches, which other programs share), are read again every
// few minutes instead, only while the program plays (SetPlaying).
//
// Threads: the calls and signals are on the UI thread; the watch has a thread of its own, and the
// rescans another, at the lowest priority. A Scan's Opened runs on the scan's thread.
class FolderWatch : public QObject {
  Q_OBJECT

 public:
  // A tree that a rebuild's scan is reading: each folder gets its watch as the scan opens it.
  class Scan {
   public:
    ~Scan();
    // On the scan's thread, for each folder it opens (ScanContext::folderOpened).
    bool Opened(int listed, const FolderScanner::OpenedFolder& folder);

   private:
    friend class FolderWatch;
    friend class WatchWork;
    struct Parts;
    std::unique_ptr<Parts> parts_;
  };

  explicit FolderWatch(QObject* parent = nullptr);
  ~FolderWatch() override;

  // False where inotify cannot be had: then nothing is followed.
  bool IsAvailable() const;

  // A rebuild begins to read the listed folders (their texts, in the folder list's order) by the
  // rule `playable`. What changes from now on is held until Follow, which looks at it against the
  // new tree. `generation` comes back with every change told of this tree.
  std::shared_ptr<Scan> BeginScan(const QStringList& listed, const AudioFiles& playable,
                                  quint64 generation);
  // The scan is whole: its tree is followed from now on; the earlier tree's watches go.
  void Follow(std::shared_ptr<Scan> scan);
  // Nothing is followed; every watch goes.
  void Stop();
  // The folders without a watch are read again only while the program plays.
  void SetPlaying(bool playing);
  // How often, at the most (five minutes; tests shorten it).
  void SetRescanInterval(std::chrono::milliseconds interval);
  // The watches a tree may take from the next scan on; by default half of the user's watches
  // (tests lower it).
  void SetWatchLimit(int watches) { limit_ = watches; }

  // For the benchmarks: what the followed tree holds in this process, in bytes, and its
  // watches. Asks the watch's thread and waits for it.
  std::size_t TreeBytes() const;
  int WatchCount() const;

 signals:
  // Folders as they stand now, gathered. Only the newest generation's count.
  void Changed(quint64 generation, const QList<FolderNow>& folders);
  // How many folders of the followed tree go without a watch for want of watches, of a limit
  // of `limit`; told with each tree that is followed.
  void Unwatched(int folders, int limit);

 private:
  // The scan under way, if any, sets no more watches.
  void DropScanning();

  std::shared_ptr<Inotify> inotify_;
  std::unique_ptr<WatchWork> work_;
  int limit_ = 0;  // 0: half of the user's watches
  std::weak_ptr<Scan> scanning_;
};

}  // namespace plinkora
