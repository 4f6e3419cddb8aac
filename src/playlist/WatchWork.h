#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "playlist/AudioFiles.h"
#include "playlist/FolderWatch.h"
#include "playlist/Inotify.h"
#include "playlist/WatchedTree.h"

namespace plinkora {

// What a FolderWatch::Scan is made of: the tree it builds on the scan's thread, and what the
// watch needs to follow it.
struct FolderWatch::Scan::Parts {
  std::shared_ptr<Inotify> inotify;
  WatchedTree tree;
  AudioFiles playable = AudioFiles::Mp3();
  quint64 generation = 0;
  int limit = 0;  // the watches the tree may take
  // For each listed folder, the tree's place of each folder by the walk's number for it.
  std::vector<std::vector<WatchedTree::Id>> byWalk;
  std::vector<bool> counted;  // by watch descriptor: a watch counted against the limit
  // A newer scan began, or following stopped, before this one was followed: it sets no more
  // watches.
  std::atomic<bool> dropped = false;
  int watches = 0;
  int beyondLimit = 0;  // folders left without a watch for want of watches

  // The folder's watch, within the limit; -1 for none (over the limit, or a file system whose
  // other clients' changes inotify never sees).
  int Watch(const FolderScanner::OpenedFolder& folder);
};

// The watch's thread (see FolderWatch): it reads the inotify events, keeps the followed tree,
// gathers what changed and reads the touched folders, and tells the UI thread through `tell`.
// Commands come from the UI thread through Post, and run on the thread in order.
class WatchWork {
 public:
  using Tell = std::function<void(quint64 generation, QList<FolderNow> folders)>;
  using TellUnwatched = std::function<void(int folders, int limit)>;

  WatchWork(std::shared_ptr<Inotify> inotify, Tell tell, TellUnwatched unwatched);
  ~WatchWork();
  WatchWork(const WatchWork&) = delete;
  WatchWork& operator=(const WatchWork&) = delete;

  // UI thread: runs `command` on the watch's thread, after those posted before.
  void Post(std::function<void()> command);
  // UI thread: runs `question` on the watch's thread and waits for its answer.
  template <typename Answer>
  Answer Ask(std::function<Answer()> question) {
    std::mutex done;
    std::condition_variable ready;
    bool answered = false;
    Answer answer{};
    Post([&] {
      Answer value = question();
      const std::lock_guard lock(done);
      answer = std::move(value);
      answered = true;
      ready.notify_one();
    });
    std::unique_lock lock(done);
    ready.wait(lock, [&] { return answered; });
    return answer;
  }

  // --- on the watch's thread ---
  void Hold();
  void Follow(std::shared_ptr<FolderWatch::Scan> scan);
  void Stop();
  void SetPlaying(bool playing);
  void SetRescanInterval(std::chrono::milliseconds interval);
  std::size_t TreeBytes() const { return parts_ ? parts_->tree.Bytes() : 0; }
  int WatchCount() const { return parts_ ? static_cast<int>(parts_->tree.Watches().size()) : 0; }

 private:
  using Clock = std::chrono::steady_clock;
  using Id = WatchedTree::Id;

  void Run();
  void RunCommands();
  void Handle(const std::vector<Inotify::Event>& events);
  void HandleOne(const Inotify::Event& event);
  void Touch(Id folder);
  // Something is to be told: a moment after the burst calms down, at the latest kLongest on.
  void Pending();
  // Reads the folder of the tree by the rule.
  FolderNow ReadNow(Id folder) const;
  void Flush();
  // A sub-folder came: it is read whole, its folders watched.
  void Grow(Id parent, const QByteArray& name);
  // Reads the tree of the folder `text` below `parent` (kNone: a listed folder's own) and adds
  // its folders; tells each as it stands.
  void Walk(int listed, Id parent, const QString& text);
  // The folder and all below it went: told empty, and forgotten.
  void Gone(Id folder);
  // The listed folders as they stand: one that went is told gone, one that came is read; the
  // folders on the way to each are watched, so that this runs again when one of them changes.
  void CheckListed();
  void WatchWay(const QByteArray& folder, std::uint32_t events);
  void DropWayWatches();
  // Everything read again: after the event queue overflowed, and for the folders without a watch.
  void ReadAgain(const std::vector<Id>& folders);
  void StartRescan();
  // The rescan's findings: each folder's files and its sub-folders' names.
  struct Reread {
    Id folder;
    FolderNow now;
    QList<QByteArray> subfolders;
    bool there = true;
  };
  void FinishRescan(const std::vector<Reread>& found);
  void Wake() const;

  std::shared_ptr<Inotify> inotify_;
  Tell tell_;
  TellUnwatched unwatched_;
  int wakeFd_ = -1;
  int mountsFd_ = -1;
  std::thread thread_;

  // Posted by the UI thread.
  std::mutex lock_;
  std::deque<std::function<void()>> commands_;
  bool quit_ = false;

  // The thread's own.
  std::shared_ptr<FolderWatch::Scan::Parts> parts_;  // the followed tree; null: none
  bool holding_ = false;                             // a scan is under way
  std::vector<Inotify::Event> held_;
  bool heldOverflow_ = false;
  std::map<Id, std::set<QByteArray>> touched_;            // folder: the files written in it since
  std::map<Id, std::map<QByteArray, ino_t>> incomplete_;  // folder: the files being written in
                                                          // it, with their inodes
  QList<FolderNow> told_;                                 // read, not told yet
  Clock::time_point firstChange_{};
  Clock::time_point lastChange_{};
  bool pending_ = false;
  std::set<int> wayWatches_;  // on folders above the listed ones
  bool playing_ = false;
  bool hasUnwatched_ = false;  // some folder of the tree goes without a watch
  std::chrono::milliseconds rescanInterval_ = std::chrono::minutes(5);
  Clock::time_point lastRescan_{};
  std::thread rescan_;
  std::shared_ptr<std::atomic<bool>> rescanStop_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace plinkora
