#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "loudness/GainChoice.h"
#include "loudness/LoudnessCache.h"
#include "loudness/LoudnessGains.h"
#include "loudness/LoudnessMeter.h"
#include "playlist/AudioFiles.h"

namespace plinkora {

// The threads that measure, one file each at a time: at the lowest priority (see IdlePriority.h),
// they work out the gains asked for first, then measure the files given for the background,
// looking each up in the cache first; a file that one thread measures is not taken up by another,
// which waits for its result instead. The worker owns the cache: it reads it when it starts and
// writes it now and then and when it stops.
//
// Threads: the calls come from one thread (the UI thread); the callbacks run on the measuring
// threads, one at a time, and must not block.
class LoudnessWorker {
 public:
  using Kind = LoudnessGains::Kind;
  struct Callbacks {
    // A gain asked for with Prepare is known, with the fallback as it now stands.
    std::function<void(const QString& path, Kind kind, double gainDb, double fallbackDb)> gain;
    // The own gains of background files looked at since the last call, by path key (PathKey).
    std::function<void(std::vector<std::pair<quint64, float>> gains)> trackGains;
    // The background files given have all been looked at (their gains were reported first).
    std::function<void(double fallbackDb)> wantMore;
    // Nothing is left to do; the cache has been written.
    std::function<void()> rested;
    // How many background files of pass `pass` (see DropBackground) have been looked at, and
    // whether the last one was decoded (rather than found in the cache): after each one decoded,
    // and when the background has drained.
    std::function<void(int pass, int looked, bool decoded)> progress;
  };

  // The album of a file is the files of its folder that `playable` takes (PlayableFolderFiles).
  // `threads` measure at once (at least one).
  LoudnessWorker(QString cacheFile, AudioFiles playable, Callbacks callbacks, int threads = 1);
  ~LoudnessWorker();  // stops a measurement under way; saves the cache
  LoudnessWorker(const LoudnessWorker&) = delete;
  LoudnessWorker& operator=(const LoudnessWorker&) = delete;

  // Before everything of the background, in the order asked.
  void Prepare(const QString& path, Kind kind);
  // Appended to the background. The first batch after DropBackground starts a new pass: the
  // fallback is then chosen from the files of this pass.
  void Background(const QStringList& paths);
  // Starts a new pass: what was given for the background goes. Passes are counted from 1.
  void DropBackground();
  // The rule for the files of an album, from the next album worked out on.
  void SetPlayable(AudioFiles playable);
  // Nothing asked for is waiting or being worked on.
  bool IsIdle() const;
  // Of the threads, only this many take work from now on (at least one): fewer on battery.
  void SetActiveThreads(int count);
  // Files decoded, or tried, since the start (found in the cache does not count).
  int Measured() const { return measured_.load(); }

  // A folder with more files than this is no album: its files take their own gain.
  static constexpr int kLargestAlbum = 64;

 private:
  struct Request {
    QString path;
    std::optional<Kind> kind;  // none: a background file
  };
  void Run(int index);
  void Handle(const Request& request, int pass, LoudnessMeter& meter);
  // The file's measurement, from the cache or measured now (`decoded` set); nullopt for a file
  // that is not there, and when stopping. With `needBlocks`, a file measured before its blocks'
  // loudness was kept is measured again (its album's loudness needs them).
  std::optional<Measurement> Ensure(const QString& path, LoudnessMeter& meter, bool& decoded,
                                    bool needBlocks = false);
  void LoadOnce();  // under cacheLock_
  void SaveNowAndThen(bool idle);

  AudioFiles playable_;  // under lock_
  Callbacks callbacks_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Request> urgent_;      // under lock_
  std::deque<QString> background_;  // under lock_
  int pass_ = 0;                    // under lock_: counts DropBackground
  int tallyPass_ = 0;               // under lock_: the pass whose files tally_ holds
  GainTally tally_;                 // under lock_
  int looked_ = 0;                  // under lock_: background files of tallyPass_ looked at
  std::vector<std::pair<quint64, float>> trackGains_;  // under lock_: not reported yet
  int busy_ = 0;                                       // under lock_: requests being worked on
  int active_ = 1;                                     // under lock_: threads that take work
  std::mutex cacheLock_;
  std::condition_variable measuredOne_;  // a file of inFlight_ has left it
  LoudnessCache cache_;                  // under cacheLock_
  bool loaded_ = false;                  // under cacheLock_: read by the first thread to use it
  std::vector<quint64> inFlight_;        // under cacheLock_: path keys being measured
  std::chrono::steady_clock::time_point savedAt_;  // under cacheLock_
  std::mutex callbackLock_;                        // one callback at a time
  std::atomic<bool> stop_{false};
  std::atomic<int> measured_{0};
  std::vector<std::thread> threads_;  // last: start once everything above is ready
};

}  // namespace plinkora
