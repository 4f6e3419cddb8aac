#include "playlist/WatchWork.h"

#include <QStringBuilder>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <utility>

#include "common/PathText.h"
#include "common/ThreadPriority.h"
#include "playlist/FileChecks.h"
#include "playlist/FolderFiles.h"
#include "playlist/FolderScanner.h"

namespace plinkora {

namespace {

using namespace std::chrono_literals;

// A burst is told once it has been calm this long, and at the latest this long after it began.
constexpr auto kCalm = 300ms;
constexpr auto kLongest = 1500ms;
// Events held while a rebuild reads the tree; beyond them, everything is read again afterwards.
constexpr std::size_t kHeldEvents = 65536;

QByteArray WithoutSlash(const QString& folder) {
  QByteArray bytes = PathBytes(folder);
  if (bytes.size() > 1 && bytes.endsWith('/')) {
    bytes.chop(1);
  }
  return bytes;
}

QByteArray LastName(const QString& folder) {
  const QByteArray bytes = WithoutSlash(folder);
  return bytes.sliced(bytes.lastIndexOf('/') + 1);
}

// Whether some process holds the file open for writing: the kernel refuses a read lease then.
// Only the file's owner may take a lease; another's file counts as whole. The lease is let go at
// once, and a writer that opens the file meanwhile would send SIGIO, which must not end the
// program.
bool IsOpenForWriting(const QByteArray& path, ino_t& inode) {
  static std::once_flag ignoreBreaks;
  std::call_once(ignoreBreaks, [] {
    struct sigaction now {};
    if (::sigaction(SIGIO, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) {
      ::signal(SIGIO, SIG_IGN);
    }
  });
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    return false;
  }
  struct stat info {};
  bool writing = false;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    inode = info.st_ino;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
      ::fcntl(fd, F_SETLEASE, F_UNLCK);
    } else {
      writing = errno == EAGAIN;
    }
  }
  ::close(fd);
  return writing;
}

// Whether the folder of `text` can be read at all (for a listed folder that may have gone).
bool IsThere(const QString& text) {
  return IsFolder(text);
}

}  // namespace

WatchWork::WatchWork(std::shared_ptr<Inotify> inotify, Tell tell, TellUnwatched unwatched)
    : inotify_(std::move(inotify)),
      tell_(std::move(tell)),
      unwatched_(std::move(unwatched)),
      wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      mountsFd_(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {
  thread_ = std::thread([this] { Run(); });
}

WatchWork::~WatchWork() {
  {
    const std::lock_guard lock(lock_);
    quit_ = true;
  }
  Wake();
  thread_.join();
  *rescanStop_ = true;
  if (rescan_.joinable()) {
    rescan_.join();
  }
  for (const int fd : {wakeFd_, mountsFd_}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
}

void WatchWork::Wake() const {
  if (wakeFd_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
  }
}

void WatchWork::Post(std::function<void()> command) {
  {
    const std::lock_guard lock(lock_);
    commands_.push_back(std::move(command));
  }
  Wake();
}

void WatchWork::RunCommands() {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &count, sizeof count);
  for (;;) {
    std::function<void()> command;
    {
      const std::lock_guard lock(lock_);
      if (commands_.empty()) {
        return;
      }
      command = std::move(commands_.front());
      commands_.pop_front();
    }
    command();
  }
}

void WatchWork::Run() {
  for (;;) {
    {
      const std::lock_guard lock(lock_);
      if (quit_) {
        return;
      }
    }
    int timeoutMs = -1;
    const Clock::time_point now = Clock::now();
    if (pending_) {
      const auto due = std::min(lastChange_ + kCalm, firstChange_ + kLongest);
      timeoutMs = static_cast<int>(std::max<std::int64_t>(
          0, std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
    }
    const bool rescans = playing_ && parts_ && hasUnwatched_;
    if (rescans && !rescan_.joinable()) {
      const auto due = lastRescan_ + rescanInterval_;
      const int untilRescan = static_cast<int>(std::max<std::int64_t>(
          0, std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
      timeoutMs = timeoutMs < 0 ? untilRescan : std::min(timeoutMs, untilRescan);
    }
    pollfd fds[3] = {{inotify_->Fd(), POLLIN, 0}, {wakeFd_, POLLIN, 0}, {mountsFd_, POLLPRI, 0}};
    ::poll(fds, mountsFd_ >= 0 ? 3 : 2, timeoutMs);
    if (fds[1].revents & POLLIN) {
      RunCommands();
    }
    if (fds[0].revents & POLLIN) {
      std::vector<Inotify::Event> events = inotify_->Read();
      if (holding_) {
        if (held_.size() + events.size() > kHeldEvents) {
          heldOverflow_ = true;
          held_.clear();
        } else if (!heldOverflow_) {
          held_.insert(held_.end(), events.begin(), events.end());
        }
      } else {
        Handle(events);
      }
    }
    if (mountsFd_ >= 0 && (fds[2].revents & (POLLPRI | POLLERR))) {
      // The mounts changed: a listed folder on a drive just mounted may be there now. The file is
      // read again from its start, so that the next change is seen.
      char scratch[4096];
      ::lseek(mountsFd_, 0, SEEK_SET);
      while (::read(mountsFd_, scratch, sizeof scratch) > 0) {
      }
      if (!holding_) {
        CheckListed();
      }
    }
    if (pending_ && !holding_) {
      const Clock::time_point at = Clock::now();
      if (at >= lastChange_ + kCalm || at >= firstChange_ + kLongest) {
        Flush();
      }
    }
    if (playing_ && parts_ && hasUnwatched_ && !holding_ && !rescan_.joinable() &&
        Clock::now() >= lastRescan_ + rescanInterval_) {
      StartRescan();
    }
  }
}

void WatchWork::Hold() {
  holding_ = true;
  held_.clear();
  heldOverflow_ = false;
}

void WatchWork::Follow(std::shared_ptr<FolderWatch::Scan> scan) {
  std::shared_ptr<FolderWatch::Scan::Parts> parts(scan, scan->parts_.get());
  DropWayWatches();
  // Every watch the new tree does not use goes: the earlier tree's, and any that a scan dropped
  // half-way set.
  std::vector<bool> keep;
  for (const int wd : parts->tree.Watches()) {
    if (keep.size() <= static_cast<std::size_t>(wd)) {
      keep.resize(static_cast<std::size_t>(wd) + 1, false);
    }
    keep[static_cast<std::size_t>(wd)] = true;
  }
  for (const int wd : inotify_->Watches()) {
    if (static_cast<std::size_t>(wd) >= keep.size() || !keep[static_cast<std::size_t>(wd)]) {
      inotify_->Remove(wd);
    }
  }
  parts_ = std::move(parts);
  touched_.clear();
  incomplete_.clear();
  told_.clear();
  pending_ = false;
  holding_ = false;
  lastRescan_ = Clock::now();
  hasUnwatched_ = !parts_->tree.Unwatched().empty();
  if (unwatched_) {
    unwatched_(parts_->beyondLimit, parts_->limit);
  }
  if (heldOverflow_) {
    ReadAgain(parts_->tree.All());
  } else {
    Handle(std::exchange(held_, {}));
  }
  held_.clear();
  CheckListed();
}

void WatchWork::Stop() {
  for (const int wd : inotify_->Watches()) {
    inotify_->Remove(wd);
  }
  wayWatches_.clear();
  parts_.reset();
  touched_.clear();
  incomplete_.clear();
  told_.clear();
  pending_ = false;
  holding_ = false;
  held_.clear();
}

void WatchWork::SetPlaying(bool playing) {
  playing_ = playing;
}

void WatchWork::SetRescanInterval(std::chrono::milliseconds interval) {
  rescanInterval_ = interval;
}

void WatchWork::Handle(const std::vector<Inotify::Event>& events) {
  if (!parts_) {
    return;
  }
  for (const Inotify::Event& event : events) {
    HandleOne(event);
  }
}

void WatchWork::HandleOne(const Inotify::Event& event) {
  if (event.mask & IN_Q_OVERFLOW) {
    ReadAgain(parts_->tree.All());
    CheckListed();
    return;
  }
  // On the way to a listed folder: a folder came, or one on the way went.
  if (wayWatches_.contains(event.wd) &&
      (event.mask & (IN_ISDIR | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))) {
    CheckListed();
  }
  WatchedTree& tree = parts_->tree;
  for (const Id folder : tree.OfWatch(event.wd)) {
    if (!tree.IsLive(folder)) {
      continue;
    }
    if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
      // A folder below a listed one is told gone by its parent too; a listed one only here.
      const bool listed = tree.Parent(folder) == WatchedTree::kNone;
      Gone(folder);
      if (listed) {
        CheckListed();
      }
      continue;
    }
    if (event.mask & IN_ISDIR) {
      if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
        Grow(folder, event.name);
      }
      if (event.mask & (IN_DELETE | IN_MOVED_FROM)) {
        if (const Id child = tree.Child(folder, event.name); child != WatchedTree::kNone) {
          Gone(child);
        }
      }
      continue;
    }
    if (event.mask & IN_CREATE) {
      // A file is taken once it is whole: written and closed, or moved in. A link (a second
      // name, a symbolic one, or the name given to a file written unnamed) is whole at once,
      // but for the unnamed file still open, whose close is told under "#" and its inode.
      struct stat info {};
      const QByteArray path = PathBytes(tree.Text(folder)) + event.name;
      if (::lstat(path.constData(), &info) == 0 && (S_ISLNK(info.st_mode) || info.st_nlink > 1)) {
        Touch(folder);
      } else {
        incomplete_[folder][event.name] = info.st_ino;
      }
    }
    if (event.mask & IN_CLOSE_WRITE) {
      std::map<QByteArray, ino_t>& open = incomplete_[folder];
      QByteArray name = event.name;
      if (name.startsWith('#') && !open.contains(name)) {
        bool number = false;
        const ino_t inode = name.sliced(1).toULongLong(&number);
        const auto named = std::find_if(open.begin(), open.end(), [&](const auto& file) {
          return number && file.second == inode;
        });
        if (named != open.end()) {
          name = named->first;
        }
      }
      open.erase(name);
      touched_[folder].insert(name);
      Touch(folder);
    }
    if (event.mask & (IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_ATTRIB)) {
      if (event.mask & (IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) {
        incomplete_[folder].erase(event.name);
      }
      if (event.mask & IN_MOVED_TO) {
        // A file saved whole under its own name (written aside, then moved over it) is new.
        touched_[folder].insert(event.name);
      }
      Touch(folder);
    }
  }
}

void WatchWork::Touch(Id folder) {
  touched_.try_emplace(folder);
  Pending();
}

void WatchWork::Pending() {
  const Clock::time_point now = Clock::now();
  if (!pending_) {
    firstChange_ = now;
    pending_ = true;
  }
  lastChange_ = now;
}

FolderNow WatchWork::ReadNow(Id folder) const {
  const WatchedTree& tree = parts_->tree;
  FolderNow now{tree.Root(folder), tree.Text(folder), {}, {}};
  const auto incomplete = incomplete_.find(folder);
  FileReading reading;
  if (incomplete != incomplete_.end() && !incomplete->second.empty()) {
    reading.wanted = [&](QByteArrayView name) {
      return !incomplete->second.contains(name.toByteArray());
    };
  }
  const FileNames names = ReadFileNames(now.folder, reading);
  const TreeFilter filter{parts_->playable.Patterns(), UnreadableFile::LeaveOut, {}};
  TakeFolderFiles(now.folder, names, filter, {},
                  [&](PathBatch paths) { now.files = paths.Texts(); });
  if (const auto written = touched_.find(folder); written != touched_.end()) {
    for (const QByteArray& name : written->second) {
      const QString path = now.folder + PathText(name);
      if (now.files.contains(path)) {
        now.rewritten << path;
      }
    }
  }
  return now;
}

void WatchWork::Flush() {
  pending_ = false;
  if (!parts_) {
    return;
  }
  for (const auto& [folder, written] : touched_) {
    if (parts_->tree.IsLive(folder)) {
      told_ << ReadNow(folder);
    }
  }
  touched_.clear();
  if (!told_.isEmpty()) {
    tell_(parts_->generation, std::exchange(told_, {}));
  }
}

void WatchWork::Walk(int listed, Id parent, const QString& text) {
  WatchedTree& tree = parts_->tree;
  std::vector<Id> byWalk;
  FolderScanner scanner([](const QString&) {});
  scanner.SetFolderOpened([&](const FolderScanner::OpenedFolder& opened) {
    const Id above = opened.parent < 0 ? parent : byWalk[static_cast<std::size_t>(opened.parent)];
    // A link back to a folder above would make the tree go round.
    if (above != WatchedTree::kNone &&
        tree.IsSelfOrAbove(above, opened.info.st_dev, opened.info.st_ino)) {
      byWalk.push_back(WatchedTree::kNone);
      return false;
    }
    const int wd = parts_->Watch(opened);
    byWalk.push_back(tree.Add(listed, above,
                              above == WatchedTree::kNone ? QByteArray() : LastName(opened.text),
                              wd, opened.info.st_dev, opened.info.st_ino));
    return true;
  });
  const TreeFilter filter{parts_->playable.Patterns(), UnreadableFile::LeaveOut, {}};
  scanner.TakeTreeFiles(text.chopped(1), filter, [&](PathBatch paths) {
    FolderNow now{listed, paths.Runs().front().folder, {}, {}};
    const Id folder = tree.Find(listed, now.folder);
    // A file still being written (a folder copied in, read while its files come) is taken once
    // it is closed; its watch, set before the folder was read, tells when.
    for (QString& file : paths.Texts()) {
      const QByteArray path = PathBytes(file);
      if (ino_t inode = 0; folder != WatchedTree::kNone && IsOpenForWriting(path, inode)) {
        incomplete_[folder][path.sliced(path.lastIndexOf('/') + 1)] = inode;
      } else {
        now.files << std::move(file);
      }
    }
    told_ << std::move(now);
  });
  Pending();
  hasUnwatched_ = !tree.Unwatched().empty();
}

void WatchWork::Grow(Id parent, const QByteArray& name) {
  WatchedTree& tree = parts_->tree;
  if (tree.Child(parent, name) != WatchedTree::kNone || HasInvalidCharacters(name)) {
    return;  // read already (a second event of it), or a name the scan passes over
  }
  const QString text = tree.Text(parent) % PathText(name) % u'/';
  struct stat info {};
  if (::stat(PathBytes(text).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      tree.IsSelfOrAbove(parent, info.st_dev, info.st_ino)) {
    return;  // gone again, or a link back to a folder above, which would make the tree go round
  }
  Walk(tree.Root(parent), parent, text);
}

void WatchWork::Gone(Id folder) {
  WatchedTree& tree = parts_->tree;
  std::vector<int> watches;
  const std::vector<Id> below = tree.Below(folder);
  for (const Id gone : below) {
    told_ << FolderNow{tree.Root(gone), tree.Text(gone), {}, {}};
    watches.push_back(tree.Watch(gone));
    touched_.erase(gone);
    incomplete_.erase(gone);
  }
  for (const Id gone : below) {
    tree.Remove(gone);
  }
  // A watch that no folder of the tree uses any more goes (the kernel drops those of folders
  // that were deleted by itself).
  for (const int wd : watches) {
    if (wd >= 0 && tree.OfWatch(wd).empty() && !wayWatches_.contains(wd)) {
      inotify_->Remove(wd);
    }
  }
  Pending();
  hasUnwatched_ = !tree.Unwatched().empty();
}

void WatchWork::DropWayWatches() {
  for (const int wd : wayWatches_) {
    if (!parts_ || parts_->tree.OfWatch(wd).empty()) {
      inotify_->Remove(wd);
    }
  }
  wayWatches_.clear();
}

void WatchWork::WatchWay(const QByteArray& folder, std::uint32_t events) {
  const int wd = inotify_->Add(folder, events | IN_MASK_ADD);
  if (wd >= 0) {
    wayWatches_.insert(wd);
  }
}

void WatchWork::CheckListed() {
  if (!parts_) {
    return;
  }
  WatchedTree& tree = parts_->tree;
  // A listed folder read before that is no longer there as the same folder (a folder above it
  // renamed or deleted, its drive unmounted) is told empty.
  std::vector<bool> present(static_cast<std::size_t>(tree.RootCount()), false);
  for (int listed = 0; listed < tree.RootCount(); ++listed) {
    const Id folder = tree.RootFolder(listed);
    if (folder == WatchedTree::kNone) {
      continue;
    }
    struct stat info {};
    if (::stat(PathBytes(tree.Text(folder)).constData(), &info) != 0 ||
        !tree.IsSelfOrAbove(folder, info.st_dev, info.st_ino)) {
      Gone(folder);
    } else {
      present[static_cast<std::size_t>(listed)] = true;
    }
  }
  DropWayWatches();
  for (int listed = 0; listed < tree.RootCount(); ++listed) {
    const QString& root = tree.Roots()[listed];
    if (!present[static_cast<std::size_t>(listed)] && IsThere(root)) {
      Walk(listed, WatchedTree::kNone, root);  // it came: read as a rebuild would
      present[static_cast<std::size_t>(listed)] = true;
    }
    // A folder on the way to it that is renamed or deleted takes it away; while it is not there,
    // the nearest folder above it that is there tells when a folder comes into it.
    QByteArray above = WithoutSlash(root);
    bool nearest = !present[static_cast<std::size_t>(listed)];
    while (above.size() > 1) {
      above.truncate(std::max<qsizetype>(above.lastIndexOf('/'), 1));
      if (nearest && IsFolder(PathText(above))) {
        WatchWay(above, Inotify::kParentEvents);
        nearest = false;
      } else if (!nearest) {
        WatchWay(above, IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
      }
    }
  }
}

void WatchWork::ReadAgain(const std::vector<Id>& folders) {
  for (const Id folder : folders) {
    if (parts_->tree.IsLive(folder)) {
      touched_.try_emplace(folder);
    }
  }
  if (!touched_.empty()) {
    Touch(touched_.begin()->first);
  }
}

void WatchWork::StartRescan() {
  lastRescan_ = Clock::now();
  struct Asked {
    Id folder;
    int listed;
    QString text;
  };
  std::vector<Asked> asked;
  for (const Id folder : parts_->tree.Unwatched()) {
    asked.push_back({folder, parts_->tree.Root(folder), parts_->tree.Text(folder)});
  }
  const AudioFiles playable = parts_->playable;
  const quint64 generation = parts_->generation;
  if (rescan_.joinable()) {
    rescan_.join();
  }
  rescan_ = std::thread([this, asked = std::move(asked), playable, generation, stop = rescanStop_] {
    LowerThisThread();
    std::vector<Reread> found;
    const TreeFilter filter{playable.Patterns(), UnreadableFile::LeaveOut, {}};
    for (const Asked& folder : asked) {
      if (*stop) {
        return;
      }
      Reread reread{folder.folder, {folder.listed, folder.text, {}, {}}, {}, IsThere(folder.text)};
      if (reread.there) {
        const OpenFolder open(PathBytes(folder.text));
        if (open.IsOpen()) {
          FolderEntries entries = ReadFolderEntries(open.Fd(), PathBytes(folder.text), true, true);
          TakeFolderFiles(folder.text, entries.files, filter, {},
                          [&](PathBatch paths) { reread.now.files = paths.Texts(); });
          for (qsizetype i = 0; i < entries.folders.Size(); ++i) {
            reread.subfolders << entries.folders.At(i).toByteArray();
          }
        }
      }
      found.push_back(std::move(reread));
    }
    Post([this, found = std::move(found), generation] {
      if (rescan_.joinable()) {
        rescan_.join();
      }
      if (parts_ && parts_->generation == generation) {
        FinishRescan(found);
      }
    });
  });
}

void WatchWork::FinishRescan(const std::vector<Reread>& found) {
  WatchedTree& tree = parts_->tree;
  for (const Reread& reread : found) {
    if (!tree.IsLive(reread.folder)) {
      continue;
    }
    if (!reread.there) {
      const bool listed = tree.Parent(reread.folder) == WatchedTree::kNone;
      Gone(reread.folder);
      if (listed) {
        CheckListed();
      }
      continue;
    }
    told_ << reread.now;
    // Sub-folders that came are read whole; those that went are told gone.
    for (const QByteArray& name : reread.subfolders) {
      Grow(reread.folder, name);
    }
    for (const Id child : tree.Below(reread.folder)) {
      if (tree.Parent(child) == reread.folder &&
          !reread.subfolders.contains(LastName(tree.Text(child)))) {
        Gone(child);
      }
    }
  }
  Pending();
}

}  // namespace plinkora
