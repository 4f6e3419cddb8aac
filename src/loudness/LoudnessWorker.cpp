#include "loudness/LoudnessWorker.h"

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

LoudnessWorker::LoudnessWorker(QString cacheFile, AudioFiles playable, Callbacks callbacks)
    : playable_(std::move(playable)),
      callbacks_(std::move(callbacks)),
      cache_(std::move(cacheFile)),
      thread_([this] { Run(); }) {}

LoudnessWorker::~LoudnessWorker() {
  {
    const std::lock_guard lock(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void LoudnessWorker::SetPlayable(AudioFiles playable) {
  const std::lock_guard lock(lock_);
  playable_ = std::move(playable);
}

void LoudnessWorker::Prepare(const QString& path, Kind kind) {
  {
    const std::lock_guard lock(lock_);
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
  ++pass_;
}

bool LoudnessWorker::IsIdle() const {
  const std::lock_guard lock(lock_);
  return urgent_.empty() && background_.empty() && !busy_;
}

void LoudnessWorker::Run() {
  LowerThisThread();
  GstTaskPool* pool = NewIdleTaskPool();
  LoudnessMeter meter(pool);
  gst_object_unref(pool);
  meter_ = &meter;
  cache_.Load();
  savedAt_ = std::chrono::steady_clock::now();
  while (true) {
    Request request;
    {
      std::unique_lock lock(lock_);
      busy_ = false;
      if (urgent_.empty() && background_.empty() && !stop_) {
        lock.unlock();
        SaveNowAndThen(true);
        if (callbacks_.rested) {
          callbacks_.rested();
        }
        lock.lock();
      }
      wake_.wait(lock, [&] { return stop_ || !urgent_.empty() || !background_.empty(); });
      if (stop_) {
        break;
      }
      if (!urgent_.empty()) {
        request = std::move(urgent_.front());
        urgent_.pop_front();
      } else {
        request.path = std::move(background_.front());
        background_.pop_front();
        if (tallyPass_ != pass_) {
          tallyPass_ = pass_;
          tally_.Clear();
          looked_ = 0;
        }
      }
      busy_ = true;
    }
    Handle(request);
    SaveNowAndThen(false);
  }
  meter_ = nullptr;
  if (cache_.Changed()) {
    cache_.Save();
  }
}

void LoudnessWorker::Handle(const Request& request) {
  const int decodedBefore = measured_;
  const std::optional<Measurement> file = Ensure(request.path);
  if (stop_) {
    return;
  }
  if (!request.kind) {
    ++looked_;
    if (file) {
      if (const auto gain = TrackGain(*file)) {
        tally_.Add(*gain);
        trackGains_.emplace_back(PathKey(request.path), static_cast<float>(*gain));
      }
    }
    bool drained = false;
    {
      const std::lock_guard lock(lock_);
      drained = background_.empty();
    }
    if ((drained || trackGains_.size() >= kReportGains) && callbacks_.trackGains) {
      callbacks_.trackGains(std::exchange(trackGains_, {}));
    }
    const bool decoded = measured_ != decodedBefore;
    if ((drained || decoded) && callbacks_.progress) {
      callbacks_.progress(tallyPass_, looked_, decoded);
    }
    if (drained && callbacks_.wantMore) {
      callbacks_.wantMore(tally_.Fallback());
    }
    return;
  }
  std::optional<double> gain;
  if (file && *request.kind == Kind::Album && !file->tags.HasAlbum()) {
    const AudioFiles playable = [this] {
      const std::lock_guard lock(lock_);
      return playable_;
    }();
    const QStringList siblings = PlayableFolderFiles(request.path, playable, kLargestAlbum);
    if (siblings.size() <= kLargestAlbum) {
      std::vector<Measurement> folder;
      for (const QString& sibling : siblings) {
        if (const auto m = sibling == request.path ? file : Ensure(sibling)) {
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
  // A file with no sound to measure plays as it is.
  if (callbacks_.gain) {
    callbacks_.gain(request.path, *request.kind, gain.value_or(0.0), tally_.Fallback());
  }
}

std::optional<Measurement> LoudnessWorker::Ensure(const QString& path) {
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp) {
    return std::nullopt;
  }
  if (auto known = cache_.Find(*stamp)) {
    return known;
  }
  std::optional<Measurement> measured = meter_->Measure(path, stop_);
  if (!measured) {
    return std::nullopt;
  }
  // A file that fails is not decoded again until it changes; one that wants a decoder is tried
  // again, as one may be installed meanwhile.
  if (!measured->decoderMissing) {
    cache_.Store(*stamp, *measured);
  }
  ++measured_;
  return measured;
}

void LoudnessWorker::SaveNowAndThen(bool idle) {
  if (!cache_.Changed()) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (idle || now - savedAt_ >= kSaveEvery) {
    cache_.Save();
    savedAt_ = now;
  }
}

}  // namespace plinkora
