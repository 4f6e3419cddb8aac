/*
 * Builds the one tab-separated line for a file, taking its figures from the measurement or from
 * its ReplayGain tags, and prints each figure with two decimals, or "-" when it is unknown.
 */
#include "program/LoudnessLine.h"

#include <cmath>

#include "common/PathText.h"
#include "loudness/GainChoice.h"

namespace plinkora {

namespace {

// Two decimals, or "-" for what is not a number. QByteArray::number ignores the locale.
QByteArray Figure(std::optional<double> value, bool withPlus = false) {
  if (!value || !std::isfinite(*value)) {
    return "-";
  }
  // "+0.00" and "-0.00" would say more than the figure knows.
  const double rounded = std::round(*value * 100.0) / 100.0 + 0.0;
  // Example: 4.773 gives "+4.77"; 0.004 rounds to 0 and gets no sign.
  return (withPlus && rounded > 0 ? "+" : "") + QByteArray::number(rounded, 'f', 2);
}

std::optional<double> Decibels(double linear) {
  // Silence or a missing peak has no decibels. Example: a peak of 0.94 gives about -0.54 dB.
  if (!std::isfinite(linear) || linear <= 0) {
    return std::nullopt;
  }
  return 20.0 * std::log10(linear);
}

}  // namespace

bool HasFigures(const Measurement& file) {
  return file.measured || file.tags.Complete();
}

QByteArray LoudnessLine(const QString& path, const Measurement& file,
                        std::optional<double> trackGainDb, std::optional<double> folderGainDb) {
  std::optional<double> loudness;
  std::optional<double> peak;
  if (file.measured) {
    loudness = file.loudness;
    peak = Decibels(file.truePeak);
  } else {
    if (file.tags.HasTrack()) {
      // With the reference at -18, a track gain of -4.77 gives -13.23 LUFS.
      loudness = kReferenceLufs - file.tags.trackGain;
    }
    peak = Decibels(file.tags.trackPeak);
  }
  return Figure(loudness) + " LUFS\t" + Figure(peak) + " dBTP\ttrack " + Figure(trackGainDb, true) +
         " dB\tfolder " + Figure(folderGainDb, true) + " dB\t" + PathBytes(path) + '\n';
}

}  // namespace plinkora
