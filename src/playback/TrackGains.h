#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "loudness/LoudnessGains.h"
#include "media/UpNext.h"
#include "playback/PlayPlace.h"

namespace plinkora {

// Matched loudness as the player applies it: the gain a file starts with. In random play every
// file has its own gain; in order, and with whole folders shuffled, the files of a folder share
// one, so an album keeps its dynamics. A file whose gain is not known yet is asked for and starts
// at the fallback gain. Without the choice, every file plays at 0 dB.
//
// UI thread only. `gains` is not owned and must outlive its use here; null: none (the choice is
// kept but changes nothing).
class TrackGains : public QObject {
  Q_OBJECT

 public:
  explicit TrackGains(QObject* parent = nullptr) : QObject(parent) {}

  void SetSource(LoudnessGains* gains);
  void SetMatching(bool on);
  bool IsMatching() const { return matching_; }
  bool Applies() const { return matching_ && gains_ != nullptr; }

  // The kind of gain the rules call for.
  static LoudnessGains::Kind KindFor(const PlayRules& rules);
  // The file's gain as known now; one not known yet is asked for, and nullopt.
  std::optional<double> Known(const QString& file, const PlayRules& rules) const;
  // The gain a file starts with: its own, or the fallback until that is known; 0 without the
  // choice.
  double StartingGain(const QString& file, const PlayRules& rules) const;
  // Sets the gains of what plays next; true when every one of them is the file's own.
  bool Fill(UpNext& next, const PlayRules& rules) const;

 signals:
  // The choice was made or its source changed.
  void Changed();
  // A gain asked for became known.
  void GainKnown(const QString& path, plinkora::LoudnessGains::Kind kind);

 private:
  LoudnessGains* gains_ = nullptr;
  bool matching_ = false;
};

}  // namespace plinkora
