#pragma once

#include <array>
#include <optional>
#include <span>

#include "common/TrackGain.h"
#include "loudness/Measurement.h"

namespace plinkora {

// How loud a file is made to play, in dB of gain. The reference is -18 LUFS (ReplayGain 2.0);
// a file's ReplayGain tags win over our own measurement; the gain is lowered so that the true
// peak stays at or below -1 dBTP (never clipped, never limited), and it never passes
// kMostTrackGainDb.

inline constexpr double kReferenceLufs = -18.0;
inline constexpr double kPeakCeilingDb = -1.0;

// The file's own gain (random play); nullopt when the file gives nothing to take one from.
std::optional<double> TrackGain(const Measurement& file);

// The gain that the files of one folder share (in order), so that an album keeps its own
// dynamics: the file's album gain tag where it has one; otherwise from the loudness of all the
// measured files together and their highest peak. That loudness is the gated loudness of all
// their blocks together, as EBU R128 defines an album's; where a file's blocks are not known (it
// was measured before they were kept), it is their energies weighted by length instead. nullopt
// when none of them gives anything.
std::optional<double> AlbumGain(const Measurement& file, std::span<const Measurement> folder);

// The gains of the files measured so far, for a file that starts before its own is known: their
// median, never above 0 dB since that file's peak is unknown; 0 dB while nothing is known. Kept in
// 0.1 dB steps, so its size does not grow with the files.
class GainTally {
 public:
  void Add(double gainDb);
  void Clear();
  double Fallback() const;

 private:
  // In 0.1 dB, from kLeastTrackGainDb to kMostTrackGainDb.
  static constexpr int kLowest = static_cast<int>(kLeastTrackGainDb * 10);
  static constexpr int kSteps = static_cast<int>((kMostTrackGainDb - kLeastTrackGainDb) * 10) + 1;
  std::array<int, kSteps> counts_{};
  int total_ = 0;
};

}  // namespace plinkora
