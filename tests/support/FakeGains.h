#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include "loudness/LoudnessGains.h"

namespace plinkora::test {

// Gains that are known only when a test says so: it reads what the player asked for and makes a
// gain known as the measurement would (GainKnown follows at once).
class FakeGains : public LoudnessGains {
 public:
  void Prepare(const QString& path, Kind kind) override { prepared << qMakePair(path, kind); }
  std::optional<double> Gain(const QString& path, Kind kind) const override {
    const auto found = gains.constFind(qMakePair(path, kind));
    return found == gains.cend() ? std::nullopt : std::optional(*found);
  }
  double FallbackGain() const override { return fallback; }
  void MeasureList(const PathList* list) override {
    measuring = list;
    ++measureCalls;
  }
  void SetAlbumFiles(const AudioFiles& playable) override { albumFiles = playable; }

  std::optional<Progress> MeasuringProgress() const override { return progress; }
  void SetOnBattery(bool on) override { onBattery = on; }

  // As the measuring tells how far it is.
  void Tell(std::optional<Progress> now) {
    progress = now;
    emit ProgressChanged();
  }

  void Know(const QString& path, Kind kind, double gain) {
    gains.insert(qMakePair(path, kind), gain);
    emit GainKnown(path, kind);
  }

  QMap<QPair<QString, Kind>, double> gains;
  double fallback = 0;
  QList<QPair<QString, Kind>> prepared;  // every Prepare, in order
  const PathList* measuring = nullptr;   // the list measured in the background; null: none
  int measureCalls = 0;
  std::optional<AudioFiles> albumFiles;  // the rule for the files of an album, once set
  std::optional<Progress> progress;
  std::optional<bool> onBattery;  // as last told
};

}  // namespace plinkora::test
