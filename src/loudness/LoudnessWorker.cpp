/*
 * Runs a fixed set of threads that measure files for their loudness, taking requests under lock_
 * from two queues: those of Prepare before background paths. Each request goes through Ensure,
 * which returns what the shared cache knows (guarded by cacheLock_) or decodes the file with the
 * thread's own LoudnessMeter and stores the result. Background files add to a running tally and
 * send track gains in batches; each prepared file gets one gain callback, and album requests may
 * measure the rest of its folder too. Callbacks are made one at a time under callbackLock_. The
 * cache is saved at most every 30 seconds while work goes on, when the queues run dry, and once
 * more on destruction.
 */
#include "loudness/LoudnessWorker.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "loudness/IdlePriority.h"
#include "playlist/FolderFiles.h"

namespace plinkora {

namespace {

// The cache is written when the measuring rests, and while it goes on at most this often: a first
// run over a large collection stores thousands of files.
constexpr auto kSaveEvery = std::chrono::seconds(30);
// The own gains of the background files go to the owner this many at a time.
constexpr size_t kReportGains = 256;

}  // namespace

// Every thread is made; active_ decides how many take work. At least one thread runs even for a
// count of 0 or less.
LoudnessWorker::LoudnessWorker(QString cacheFile, AudioFiles playable, Callbacks callbacks,
                               int threads)
    : playable_(std::move(playable)),
      callbacks_(std::move(callbacks)),
      active_(std::max(threads, 1)),
      cache_(std::move(cacheFile)) {
  // Called before any thread is started.
  PinSharedThreadPriority();
  for (int i = 0; i < active_; ++i) {
    threads_.emplace_back([this, i] { Run(i); });
  }
}

// stop_ is also the flag Measure watches, so a file being decoded ends early.
LoudnessWorker::~LoudnessWorker() {
  {
    const std::lock_guard lock(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  {
    // Notified under cacheLock_ so that a thread in Ensure, between its check and its wait, cannot
    // miss it.
    const std::lock_guard lock(cacheLock_);
    measuredOne_.notify_all();
  }
  for (std::thread& thread : threads_) {
    thread.join();
  }
  // Once every thread has joined, the last measurements are written.
  const std::lock_guard lock(cacheLock_);
  if (cache_.Changed()) {
    cache_.Save();
  }
}

void LoudnessWorker::SetPlayable(AudioFiles playable) {
  const std::lock_guard lock(lock_);
  playable_ = std::move(playable);
}

void LoudnessWorker::SetActiveThreads(int count) {
  {
    const std::lock_guard lock(lock_);
    // Threads whose index is active_ or more take no new request; a request already taken is
    // finished.
    active_ = std::clamp(count, 1, static_cast<int>(threads_.size()));
  }
  wake_.notify_all();
}

void LoudnessWorker::Prepare(const QString& path, Kind kind) {
  {
    const std::lock_guard lock(lock_);
    // Served before anything in the background queue.
    urgent_.push_back({path, kind});
  }
  wake_.notify_all();
}

void LoudnessWorker::Background(const QStringList& paths) {
  {
    const std::lock_guard lock(lock_);
    background_.insert(background_.end(), paths.begin(), paths.end());
  }
  wake_.notify_all();
}

void LoudnessWorker::DropBackground() {
  const std::lock_guard lock(lock_);
  background_.clear();
  // A new pass: results of requests already taken are dropped in Handle, and the tally starts over
  // with the next background request. No thread is woken, as there is nothing new to do.
  ++pass_;
}

bool LoudnessWorker::IsIdle() const {
  const std::lock_guard lock(lock_);
  return urgent_.empty() && background_.empty() && busy_ == 0;
}

void LoudnessWorker::Run(int index) {
  LowerThisThread();
  // The meter takes its own reference to the pool, so this one is released.
  GstTaskPool* pool = NewIdleTaskPool();
  LoudnessMeter meter(pool);
  gst_object_unref(pool);
  std::unique_lock lock(lock_);
  while (true) {
    const auto hasWork = [&] {
      // With active_ 2, the thread of index 2 sleeps even while work waits.
      return index < active_ && (!urgent_.empty() || !background_.empty());
    };
    wake_.wait(lock, [&] { return stop_ || hasWork(); });
    if (stop_) {
      break;
    }
    Request request;
    if (!urgent_.empty()) {
      request = std::move(urgent_.front());
      urgent_.pop_front();
    } else {
      request.path = std::move(background_.front());
      background_.pop_front();
      // The first background request of a new pass resets the tally and the count of files looked
      // at.
      if (tallyPass_ != pass_) {
        tallyPass_ = pass_;
        tally_.Clear();
        looked_ = 0;
      }
    }
    ++busy_;
    // Captured under the lock, so that Handle can tell whether the pass was dropped while it
    // measured.
    const int pass = pass_;
    // Not held while measuring, so other threads and callers can use the queues.
    lock.unlock();
    Handle(request, pass, meter);
    SaveNowAndThen(false);
    lock.lock();
    --busy_;
    // The last to finish tells that all is done.
    if (busy_ == 0 && urgent_.empty() && background_.empty() && !stop_) {
      lock.unlock();
      SaveNowAndThen(true);
      if (callbacks_.rested) {
        const std::lock_guard told(callbackLock_);
        callbacks_.rested();
      }
      lock.lock();
    }
  }
}

void LoudnessWorker::Handle(const Request& request, int pass, LoudnessMeter& meter) {
  bool decoded = false;
  const bool album = request.kind == Kind::Album;
  const std::optional<Measurement> file = Ensure(request.path, meter, decoded, album);
  // Stopping: nothing is reported.
  if (stop_) {
    return;
  }
  // A background request has no kind.
  if (!request.kind) {
    // Told in the order counted.
    const std::lock_guard told(callbackLock_);
    std::vector<std::pair<quint64, float>> gains;
    double fallback = 0;
    int looked = 0;
    bool drained = false;
    {
      const std::lock_guard lock(lock_);
      if (pass != tallyPass_) {
        return;  // of a pass dropped meanwhile
      }
      looked = ++looked_;
      if (file) {
        if (const auto gain = TrackGain(*file)) {
          tally_.Add(*gain);
          trackGains_.emplace_back(PathKey(request.path), static_cast<float>(*gain));
        }
      }
      drained = background_.empty();
      // Gains go out 256 at a time, or all at once when the queue is empty.
      if (drained || trackGains_.size() >= kReportGains) {
        gains = std::exchange(trackGains_, {});
      }
      fallback = tally_.Fallback();
    }
    if (!gains.empty() && callbacks_.trackGains) {
      callbacks_.trackGains(std::move(gains));
    }
    // Progress is told only for a decoded file or at the end of the queue.
    if ((drained || decoded) && callbacks_.progress) {
      callbacks_.progress(pass, looked, decoded);
    }
    if (drained && callbacks_.wantMore) {
      callbacks_.wantMore(fallback);
    }
    return;
  }
  std::optional<double> gain;
  // No album tags: the album gain needs the measurements, with blocks, of the folder's playable
  // files.
  if (file && *request.kind == Kind::Album && !file->tags.HasAlbum()) {
    const AudioFiles playable = [this] {
      const std::lock_guard lock(lock_);
      return playable_;
    }();
    const QStringList siblings = PlayableFolderFiles(request.path, playable, kLargestAlbum);
    // A folder listing more than kLargestAlbum files is given the file's track gain instead.
    if (siblings.size() <= kLargestAlbum) {
      std::vector<Measurement> folder;
      for (const QString& sibling : siblings) {
        bool measuredNow = false;
        if (const auto m =
                sibling == request.path ? file : Ensure(sibling, meter, measuredNow, true)) {
          folder.push_back(*m);
        }
        if (stop_) {
          return;
        }
      }
      gain = AlbumGain(*file, folder);
    } else {
      gain = TrackGain(*file);
    }
  } else if (file) {
    gain = *request.kind == Kind::Album ? AlbumGain(*file, {}) : TrackGain(*file);
  }
  const double fallback = [this] {
    const std::lock_guard lock(lock_);
    return tally_.Fallback();
  }();
  // A file with no sound to measure plays as it is.
  const std::lock_guard told(callbackLock_);
  if (callbacks_.gain) {
    // 0 dB when no gain could be worked out.
    callbacks_.gain(request.path, *request.kind, gain.value_or(0.0), fallback);
  }
}

std::optional<Measurement> LoudnessWorker::Ensure(const QString& path, LoudnessMeter& meter,
                                                  bool& decoded, bool needBlocks) {
  // Missing paths and anything but a regular file are not measured.
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp) {
    return std::nullopt;
  }
  {
    std::unique_lock lock(cacheLock_);
    // The first thread to need the cache loads it.
    LoadOnce();
    // A file another thread measures is waited for, not decoded twice.
    measuredOne_.wait(lock, [&] {
      return stop_ ||
             std::find(inFlight_.begin(), inFlight_.end(), stamp->pathKey) == inFlight_.end();
    });
    if (stop_) {
      return std::nullopt;
    }
    const auto enough = [&](const std::optional<Measurement>& known) {
      // When blocks are needed, a measured entry without them (read from a first-format file) is
      // not enough, and the file is decoded again.
      return known && !(needBlocks && known->measured && known->blocks.isEmpty());
    };
    if (auto known = cache_.Find(*stamp); enough(known)) {
      return known;
    }
    // Measured meanwhile by another process (the command line's measuring)?
    if (cache_.TakeNewer()) {
      if (auto known = cache_.Find(*stamp); enough(known)) {
        return known;
      }
    }
    // Marked before the lock is released, so that other threads wait for this file instead of
    // decoding it too.
    inFlight_.push_back(stamp->pathKey);
  }
  // Decoded without holding cacheLock_; other threads can use the cache meanwhile.
  std::optional<Measurement> measured = meter.Measure(path, stop_);
  const std::lock_guard lock(cacheLock_);
  // Only this thread pushed the key, since others wait while it is in flight; exactly one entry is
  // erased.
  inFlight_.erase(std::find(inFlight_.begin(), inFlight_.end(), stamp->pathKey));
  measuredOne_.notify_all();
  // Stopped: nothing is stored.
  if (!measured) {
    return std::nullopt;
  }
  // A file that fails is not decoded again until it changes; one that wants a decoder is tried
  // again, as one may be installed meanwhile.
  if (!measured->decoderMissing) {
    cache_.Store(*stamp, *measured);
  }
  // Set even when a missing decoder kept the result out of the cache.
  decoded = true;
  ++measured_;
  return measured;
}

// The caller holds cacheLock_. The save interval is counted from here.
void LoudnessWorker::LoadOnce() {
  if (!loaded_) {
    loaded_ = true;
    cache_.Load();
    savedAt_ = std::chrono::steady_clock::now();
  }
}

void LoudnessWorker::SaveNowAndThen(bool idle) {
  const std::lock_guard lock(cacheLock_);
  if (!cache_.Changed()) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  // An idle save ignores the interval. savedAt_ moves on even when Save fails, so the next attempt
  // waits another 30 seconds unless the work rests.
  if (idle || now - savedAt_ >= kSaveEvery) {
    cache_.Save();
    savedAt_ = now;
  }
}

}  // namespace plinkora
