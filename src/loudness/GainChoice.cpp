/*
 * Works out the dB gain a file plays at, for one track or for its folder as an album. ReplayGain
 * tags come first, else the measured loudness against kReferenceLufs, and Limited always caps the
 * result by the peak ceiling and kMostTrackGainDb. AlbumGain pools every measured file of the
 * folder: block histograms gated together where all of them have one, otherwise a length-weighted
 * energy mean. It falls back to TrackGain when no file has a length. GainTally keeps a 0.1 dB
 * histogram of gains and returns its median, never above 0 dB.
 */
#include "loudness/GainChoice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "loudness/LoudnessBlocks.h"

namespace plinkora {

namespace {

double Db(double linear) {
  return 20.0 * std::log10(linear);
}

// At most what keeps the peak at the ceiling; an unknown peak limits nothing.
double Limited(double gain, double peak) {
  if (std::isfinite(peak) && peak > 0) {
    // A linear peak of 0.5 is -6.02 dB, so the gain may be at most -1 - (-6.02) = 5.02 dB.
    gain = std::min(gain, kPeakCeilingDb - Db(peak));
  }
  return std::min(gain, kMostTrackGainDb);
}

// A tag's peak where it has one, else the measured one.
double PeakOf(const Measurement& file, double taggedPeak) {
  if (std::isfinite(taggedPeak)) {
    return taggedPeak;
  }
  return file.measured ? file.truePeak : std::nan("");
}

}  // namespace

std::optional<double> TrackGain(const Measurement& file) {
  if (file.tags.HasTrack()) {
    return Limited(file.tags.trackGain, PeakOf(file, file.tags.trackPeak));
  }
  if (file.measured && std::isfinite(file.loudness)) {
    return Limited(kReferenceLufs - file.loudness, file.truePeak);
  }
  return std::nullopt;
}

std::optional<double> AlbumGain(const Measurement& file, std::span<const Measurement> folder) {
  if (file.tags.HasAlbum()) {
    return Limited(file.tags.albumGain, PeakOf(file, file.tags.albumPeak));
  }
  double energy = 0;
  double seconds = 0;
  double peak = 0;
  std::vector<BlockHistogram> blocks;
  bool allBlocks = true;
  for (const Measurement& m : folder) {
    if (m.measured && std::isfinite(m.loudness) && m.seconds > 0) {
      // Loudness turned back into mean power and weighted by length: a 10 s file at -20 LUFS adds
      // 10 × 0.01.
      energy += m.seconds * std::pow(10.0, m.loudness / 10.0);
      seconds += m.seconds;
      std::optional<BlockHistogram> own = BlockHistogram::FromCompact(m.blocks);
      // A single measured file without usable blocks makes the whole folder use the energy mean.
      allBlocks = allBlocks && own.has_value();
      if (own) {
        blocks.push_back(std::move(*own));
      }
    }
    if (m.measured) {
      peak = std::max(peak, m.truePeak);
    }
    if (std::isfinite(m.tags.trackPeak)) {
      peak = std::max(peak, m.tags.trackPeak);
    }
  }
  // No measured file with a length, so only the file's own gain is left.
  if (seconds == 0) {
    return TrackGain(file);
  }
  const double loudness = allBlocks ? AlbumLoudness(blocks) : 10.0 * std::log10(energy / seconds);
  return Limited(kReferenceLufs - loudness, peak);
}

void GainTally::Add(double gainDb) {
  // A gain of -3.24 dB rounds to step -32 and is then shifted by kLowest; the clamp puts gains
  // outside the range into the end bins.
  const long step = std::lround(gainDb * 10.0) - kLowest;
  ++counts_[static_cast<size_t>(std::clamp(step, 0L, static_cast<long>(kSteps - 1)))];
  ++total_;
}

void GainTally::Clear() {
  counts_ = {};
  total_ = 0;
}

double GainTally::Fallback() const {
  int seen = 0;
  for (int step = 0; step < kSteps; ++step) {
    seen += counts_[static_cast<size_t>(step)];
    // The first step at which more than half of all added gains have been counted is the median.
    if (2 * seen > total_) {
      return std::min((step + kLowest) / 10.0, 0.0);
    }
  }
  return 0.0;
}

}  // namespace plinkora
