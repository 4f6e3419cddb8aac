#pragma once

#include <QByteArray>

#include <sys/inotify.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace plinkora {

// One inotify instance: the watches on folders, and the events they bring. Closed when this goes.
// Adding and removing watches may happen on any thread; the events are read on one. It knows
// which watches it holds, so that those nobody follows any more can be taken away.
class Inotify {
 public:
  // What a folder's watch reports: a whole file (written and closed, or moved in), a file or
  // folder that went or came, attributes that changed, and the folder itself going.
  static constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO |
                                                 IN_MOVED_FROM | IN_DELETE | IN_ATTRIB |
                                                 IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
  // What the nearest existing folder above a listed folder that is not there reports: a folder
  // that came, and itself going.
  static constexpr std::uint32_t kParentEvents =
      IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

  struct Event {
    int wd;
    std::uint32_t mask;
    QByteArray name;  // the name in the folder, as bytes; empty for the folder itself
  };

  Inotify();
  ~Inotify();
  Inotify(const Inotify&) = delete;
  Inotify& operator=(const Inotify&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  // The watch's descriptor, the same for a folder watched already; -1 when it could not be set.
  int Add(const QByteArray& path, std::uint32_t mask);
  void Remove(int wd);
  // Every watch held now.
  std::vector<int> Watches() const;
  // The events waiting now; none when none are (the descriptor does not block).
  std::vector<Event> Read();

  // The watches a user may hold (fs.inotify.max_user_watches); 8192 where it cannot be read.
  static int MaxUserWatches();
  // False for an open folder on a file system whose other clients' changes inotify never sees
  // (NFS, SMB and CIFS, FUSE): such folders are read again now and then instead.
  static bool SeesOthers(int fd);

 private:
  void Forget(int wd);

  int fd_;
  mutable std::mutex heldLock_;
  std::vector<bool> held_;  // by watch descriptor
};

}  // namespace plinkora
