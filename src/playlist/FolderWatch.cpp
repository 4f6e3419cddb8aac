/*
 * Runs folder watching over one shared Inotify handle, with a WatchWork that follows the watches
 * and reports changes. BeginScan sets up a Scan whose Parts hold the watched tree, the watch limit
 * and, for each listed folder, the tree ids of its walk. The scanner's folder hook calls Opened
 * for each folder, which records the folder in the tree and adds a watch. Follow then hands the
 * finished scan to the work. When the Inotify handle cannot be opened, no work exists, every call
 * does nothing, and the two queries answer 0.
 */
#include "playlist/FolderWatch.h"

#include <QMetaObject>

#include <utility>

#include "common/PathText.h"
#include "playlist/Inotify.h"
#include "playlist/WatchWork.h"
#include "playlist/WatchedTree.h"

namespace plinkora {

FolderWatch::Scan::~Scan() = default;

// Gives -1 without a watch once the scan is dropped, for a folder that Inotify::SeesOthers turns
// down, and at the limit, where beyondLimit counts the folder. Two trees sharing a folder get the
// same wd, say 5; the second time counted[5] is already set, so watches is not raised again.
int FolderWatch::Scan::Parts::Watch(const FolderScanner::OpenedFolder& folder) {
  if (dropped || !Inotify::SeesOthers(folder.fd)) {
    return -1;
  }
  if (watches >= limit) {
    ++beyondLimit;
    return -1;
  }
  const int wd = inotify->Add(PathBytes(folder.text), Inotify::kFolderEvents);
  if (wd >= 0) {
    // A folder of two listed trees has one watch, counted once.
    if (counted.size() <= static_cast<std::size_t>(wd)) {
      counted.resize(static_cast<std::size_t>(wd) + 1, false);
    }
    if (!counted[static_cast<std::size_t>(wd)]) {
      counted[static_cast<std::size_t>(wd)] = true;
      ++watches;
    }
  }
  return wd;
}

// Ids are pushed in the walk's opening order, so byWalk[k] is the tree id of walk folder k, and a
// parent, opened earlier, is always present. A child's name is the last segment of its text:
// "/a/b/" gives "b". The answer is always true, so an unwatched folder is still looked into.
bool FolderWatch::Scan::Opened(int listed, const FolderScanner::OpenedFolder& folder) {
  Parts& parts = *parts_;
  if (listed < 0 || listed >= static_cast<int>(parts.byWalk.size())) {
    return true;
  }
  std::vector<WatchedTree::Id>& byWalk = parts.byWalk[static_cast<std::size_t>(listed)];
  if (folder.parent < 0) {
    byWalk.clear();  // the walk of the listed folder begins
  }
  const WatchedTree::Id parent =
      folder.parent < 0 ? WatchedTree::kNone : byWalk[static_cast<std::size_t>(folder.parent)];
  const int wd = parts.Watch(folder);
  QByteArray name;
  if (parent != WatchedTree::kNone) {
    name = PathBytes(folder.text);
    name.chop(1);
    name = name.sliced(name.lastIndexOf('/') + 1);
  }
  byWalk.push_back(
      parts.tree.Add(listed, parent, name, wd, folder.info.st_dev, folder.info.st_ino));
  return true;
}

FolderWatch::FolderWatch(QObject* parent) : QObject(parent), inotify_(std::make_shared<Inotify>()) {
  if (!inotify_->IsOpen()) {
    return;
  }
  work_ = std::make_unique<WatchWork>(
      inotify_,
      [this](quint64 generation, QList<FolderNow> folders) {
        // The queued call runs the emit on this object's thread, not on the caller's.
        QMetaObject::invokeMethod(
            this,
            [this, generation, folders = std::move(folders)] { emit Changed(generation, folders); },
            Qt::QueuedConnection);
      },
      [this](int folders, int limit) {
        QMetaObject::invokeMethod(
            this, [this, folders, limit] { emit Unwatched(folders, limit); }, Qt::QueuedConnection);
      });
}

FolderWatch::~FolderWatch() = default;

bool FolderWatch::IsAvailable() const {
  return work_ != nullptr;
}

std::shared_ptr<FolderWatch::Scan> FolderWatch::BeginScan(const QStringList& listed,
                                                          const AudioFiles& playable,
                                                          quint64 generation) {
  auto scan = std::make_shared<Scan>();
  scan->parts_ = std::make_unique<Scan::Parts>();
  Scan::Parts& parts = *scan->parts_;
  parts.inotify = inotify_;
  parts.tree = WatchedTree(listed);
  parts.playable = playable;
  parts.generation = generation;
  // Other programs share the user's watches: the program takes half of them at the most.
  parts.limit = limit_ > 0 ? limit_ : Inotify::MaxUserWatches() / 2;
  parts.byWalk.resize(static_cast<std::size_t>(listed.size()));
  // Marking the earlier scan dropped makes its Watch calls add nothing more.
  DropScanning();
  scanning_ = scan;
  if (work_) {
    work_->Post([work = work_.get()] { work->Hold(); });
  }
  return scan;
}

void FolderWatch::Follow(std::shared_ptr<Scan> scan) {
  if (work_ && scan) {
    // The walks' numbers are of no use any more.
    scan->parts_->byWalk = {};
    work_->Post([work = work_.get(), scan = std::move(scan)] { work->Follow(scan); });
  }
}

void FolderWatch::DropScanning() {
  if (const std::shared_ptr<Scan> scanning = scanning_.lock()) {
    scanning->parts_->dropped = true;
  }
  scanning_.reset();
}

void FolderWatch::Stop() {
  DropScanning();
  if (work_) {
    work_->Post([work = work_.get()] { work->Stop(); });
  }
}

void FolderWatch::SetPlaying(bool playing) {
  if (work_) {
    work_->Post([work = work_.get(), playing] { work->SetPlaying(playing); });
  }
}

void FolderWatch::SetRescanInterval(std::chrono::milliseconds interval) {
  if (work_) {
    work_->Post([work = work_.get(), interval] { work->SetRescanInterval(interval); });
  }
}

std::size_t FolderWatch::TreeBytes() const {
  return work_ ? work_->Ask<std::size_t>([work = work_.get()] { return work->TreeBytes(); }) : 0;
}

int FolderWatch::WatchCount() const {
  return work_ ? work_->Ask<int>([work = work_.get()] { return work->WatchCount(); }) : 0;
}

}  // namespace plinkora
