#include "loudness/Loudness.h"

#include <QMetaObject>

#include <algorithm>
#include <thread>

#include "loudness/LoudnessWorker.h"
#include "playlist/FolderFiles.h"
#include "playlist/PathList.h"

namespace plinkora {

namespace {

// Handed to the worker at a time, so that a list of 100,000 is never copied whole.
constexpr int kBatch = 256;
// Only the current and the next files are asked for; the rest may go.
constexpr qsizetype kKeepGains = 512;

int Index(LoudnessGains::Kind kind) {
  return kind == LoudnessGains::Kind::Track ? 0 : 1;
}

}  // namespace

int Loudness::EveryCore() {
  return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

void Loudness::SetOnBattery(bool onBattery) {
  worker_->SetActiveThreads(onBattery ? 1 : threads_);
}

Loudness::Loudness(const QString& cacheFile, const AudioFiles& playable, int threads)
    : threads_(std::max(threads, 1)) {
  LoudnessWorker::Callbacks callbacks;
  callbacks.gain = [this](const QString& path, Kind kind, double gainDb, double fallbackDb) {
    QMetaObject::invokeMethod(
        this,
        [this, path, kind, gainDb, fallbackDb] {
          fallback_ = fallbackDb;
          QHash<QString, double>& known = known_[Index(kind)];
          if (known.size() >= kKeepGains) {
            known.clear();
          }
          known.insert(path, gainDb);
          emit GainKnown(path, kind);
        },
        Qt::QueuedConnection);
  };
  callbacks.trackGains = [this](std::vector<std::pair<quint64, float>> gains) {
    QMetaObject::invokeMethod(
        this,
        [this, gains = std::move(gains)] {
          for (const auto& [key, gain] : gains) {
            trackGains_.insert(key, gain);
          }
        },
        Qt::QueuedConnection);
  };
  callbacks.wantMore = [this](double fallbackDb) {
    QMetaObject::invokeMethod(
        this,
        [this, fallbackDb] {
          fallback_ = fallbackDb;
          Feed();
        },
        Qt::QueuedConnection);
  };
  callbacks.progress = [this](int pass, int looked, bool decoded) {
    QMetaObject::invokeMethod(
        this,
        [this, pass, looked, decoded] {
          if (pass != pass_) {
            return;  // told of a pass that has been dropped since
          }
          looked_ = looked;
          decodedInPass_ = decodedInPass_ || decoded;
          UpdateProgress();
        },
        Qt::QueuedConnection);
  };
  callbacks.rested = [this] {
    QMetaObject::invokeMethod(this, &Loudness::Rested, Qt::QueuedConnection);
  };
  worker_ = std::make_unique<LoudnessWorker>(cacheFile, playable, std::move(callbacks), threads_);
}

Loudness::~Loudness() {
  worker_.reset();  // its thread ends before the rest of this object goes
}

void Loudness::SetAlbumFiles(const AudioFiles& playable) {
  worker_->SetPlayable(playable);
  known_[Index(Kind::Album)].clear();
}

void Loudness::Forget(const QString& path) {
  known_[Index(Kind::Track)].remove(path);
  trackGains_.remove(PathKey(path));
  // The album's gain rests on every file of it.
  const QString folder = FolderOfPath(path);
  QHash<QString, double>& albums = known_[Index(Kind::Album)];
  albums.removeIf([&](const auto& known) { return FolderOfPath(known.key()) == folder; });
}

void Loudness::Prepare(const QString& path, Kind kind) {
  if (!Gain(path, kind)) {
    worker_->Prepare(path, kind);
  }
}

std::optional<double> Loudness::Gain(const QString& path, Kind kind) const {
  const QHash<QString, double>& known = known_[Index(kind)];
  if (const auto found = known.constFind(path); found != known.cend()) {
    return *found;
  }
  if (kind == Kind::Track && !trackGains_.isEmpty()) {
    if (const auto found = trackGains_.constFind(PathKey(path)); found != trackGains_.cend()) {
      return *found;
    }
  }
  return std::nullopt;
}

void Loudness::MeasureList(const PathList* list) {
  worker_->DropBackground();
  ++pass_;
  looked_ = 0;
  decodedInPass_ = false;
  resting_ = false;
  list_ = list;
  next_ = 1;
  UpdateProgress();
  // Files that left the list may keep their gains for a while, not for ever.
  if (list_ == nullptr || trackGains_.size() > 2 * static_cast<qsizetype>(list_->Count()) + 1024) {
    trackGains_.clear();
  }
  Feed();
}

void Loudness::Feed() {
  if (list_ == nullptr || next_ > list_->Count()) {
    return;
  }
  QStringList batch;
  for (const int end = std::min(next_ + kBatch, list_->Count() + 1); next_ < end; ++next_) {
    batch << list_->Item(next_);
  }
  worker_->Background(batch);
}

void Loudness::UpdateProgress() {
  // Counted by what the worker told, in its order, so that it never goes back; ended by the last
  // file of the list or by the worker's rest (files may have joined the list since the pass began).
  std::optional<Progress> now;
  if (list_ != nullptr && decodedInPass_ && looked_ < list_->Count() && !resting_) {
    now = Progress{looked_, list_->Count()};
  }
  if (now != progress_) {
    progress_ = now;
    emit ProgressChanged();
  }
}

int Loudness::Measured() const {
  return worker_->Measured();
}

bool Loudness::IsIdle() const {
  return worker_->IsIdle() && (list_ == nullptr || next_ > list_->Count());
}

void Loudness::Rested() {
  resting_ = IsIdle();
  UpdateProgress();
  if (resting_) {
    emit Idle();
  }
}

}  // namespace plinkora
