#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

#include "loudness/LoudnessCache.h"
#include "loudness/LoudnessGains.h"
#include "playlist/AudioFiles.h"

namespace plinkora {

class LoudnessWorker;

// The program's LoudnessGains: the measuring thread (LoudnessWorker) with the cache in `cacheFile`,
// fed with the list's files a batch at a time, and the gains it has worked out for the player.
// The album of a file is the files of its folder that the play list takes with `playable`.
// Needs GStreamer initialised.
//
// UI thread; the worker's news comes by queued calls, which are dropped once this object is gone.
class Loudness : public LoudnessGains {
  Q_OBJECT

 public:
  // `threads` files are measured at once: by default one on each core.
  explicit Loudness(const QString& cacheFile = LoudnessCache::DefaultFile(),
                    const AudioFiles& playable = AudioFiles::Mp3(), int threads = EveryCore());
  static int EveryCore();
  void SetOnBattery(bool onBattery) override;
  ~Loudness() override;

  void Prepare(const QString& path, Kind kind) override;
  std::optional<double> Gain(const QString& path, Kind kind) const override;
  double FallbackGain() const override { return fallback_; }
  void MeasureList(const PathList* list) override;
  void SetAlbumFiles(const AudioFiles& playable) override;
  void Forget(const QString& path) override;
  std::optional<Progress> MeasuringProgress() const override { return progress_; }

  // Files decoded and measured since the start; those found in the cache do not count.
  int Measured() const;
  // Nothing asked for waits: every gain prepared is known and the whole list has been looked at.
  bool IsIdle() const;

 signals:
  // IsIdle() has become true.
  void Idle();

 private:
  void Feed();
  void Rested();
  void UpdateProgress();

  int threads_;
  std::unique_ptr<LoudnessWorker> worker_;
  QHash<QString, double> known_[2];  // by Kind: the gains prepared, the latest few hundred
  // The own gains of the list's files, measured in the background, by path key (PathKey): random
  // play starts with any of them.
  QHash<quint64, float> trackGains_;
  double fallback_ = 0;
  const PathList* list_ = nullptr;
  int next_ = 1;                      // the list's next entry for the background
  int pass_ = 0;                      // counts MeasureList, as the worker counts its passes
  int looked_ = 0;                    // files of this pass looked at, as last told
  bool decodedInPass_ = false;        // some file of this pass had to be decoded
  bool resting_ = false;              // the worker rested with nothing left of this pass
  std::optional<Progress> progress_;  // as last told
};

}  // namespace plinkora
