#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "playlist/AudioFiles.h"

namespace plinkora {

class PathList;

// Where the player gets the gain that brings a file to the common loudness (see GainChoice.h
// for the rules). Random play wants each file's own gain; in order, the files of one folder share
// one gain.
//
// UI thread only. Nothing here waits: a gain not known yet is worked out aside (measured, at the
// lowest priority), GainKnown says when, and meanwhile FallbackGain stands in.
class LoudnessGains : public QObject {
  Q_OBJECT

 public:
  enum class Kind { Track, Album };
  // How far the background measuring of the list has come: `done` of its `total` files looked at.
  struct Progress {
    int done = 0;
    int total = 0;
    bool operator==(const Progress&) const = default;
  };

  ~LoudnessGains() override = default;

  // Works out the file's gain before anything of the list (for the next track, as soon as it is
  // chosen).
  virtual void Prepare(const QString& path, Kind kind) = 0;
  // The gain in dB, once known.
  virtual std::optional<double> Gain(const QString& path, Kind kind) const = 0;
  // For a file that starts before its gain is known: chosen from the files measured so far.
  virtual double FallbackGain() const = 0;
  // Measures the files of the list in the background, from its first entry on (again after each
  // rebuild), after whatever Prepare asked for. Null stops it. The list must outlive its use here.
  virtual void MeasureList(const PathList* list) = 0;
  // The album of a file is the files of its folder that the play list takes by this rule; gains
  // of albums worked out by another rule are forgotten.
  virtual void SetAlbumFiles(const AudioFiles& playable) { Q_UNUSED(playable); }
  // The file was written anew (its tags edited, say): what was known of it, and of its album,
  // is worked out again when next asked.
  virtual void Forget(const QString& path) { Q_UNUSED(path); }
  // While files of the list are being decoded for their loudness: how far it is. Nothing while
  // every file looked at so far was known already, and once the whole list has been looked at.
  virtual std::optional<Progress> MeasuringProgress() const { return std::nullopt; }
  // On battery the measuring keeps to one core; on mains power it uses every core.
  virtual void SetOnBattery(bool onBattery) { Q_UNUSED(onBattery); }

 signals:
  // Gain(path, kind) is now known, for a file asked for with Prepare.
  void GainKnown(const QString& path, plinkora::LoudnessGains::Kind kind);
  // MeasuringProgress() changed.
  void ProgressChanged();
};

}  // namespace plinkora
