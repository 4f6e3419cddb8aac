#pragma once

#include <cmath>
#include <limits>

namespace plinkora {

// ReplayGain tags as GStreamer reads them (ID3v2 TXXX REPLAYGAIN_TRACK_GAIN and the like): gains
// in dB towards the ReplayGain reference, peaks linear of full scale; NaN where a tag is absent.
struct ReplayGainTags {
  double trackGain = std::numeric_limits<double>::quiet_NaN();
  double trackPeak = std::numeric_limits<double>::quiet_NaN();
  double albumGain = std::numeric_limits<double>::quiet_NaN();
  double albumPeak = std::numeric_limits<double>::quiet_NaN();

  bool HasTrack() const { return std::isfinite(trackGain); }
  bool HasAlbum() const { return std::isfinite(albumGain); }
  // Everything the gain needs is in the tags: the file need not be decoded.
  bool Complete() const {
    return HasTrack() && HasAlbum() && std::isfinite(trackPeak) && std::isfinite(albumPeak);
  }
};

// What is known of one file's loudness.
struct Measurement {
  // The decoded audio was measured to its end: loudness, truePeak and seconds hold. False for a
  // file that cannot be decoded, and for one whose tags say everything (it is not decoded).
  bool measured = false;
  double loudness = -std::numeric_limits<double>::infinity();  // integrated, LUFS (EBU R128)
  double truePeak = 0;                                         // linear, of full scale
  double seconds = 0;                                          // of audio
  ReplayGainTags tags;

  // Something to take a gain from: a measurement of sound (not of silence) or a track gain tag.
  bool Usable() const { return tags.HasTrack() || (measured && std::isfinite(loudness)); }
};

}  // namespace plinkora
