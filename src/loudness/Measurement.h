#pragma once

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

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

// An Opus file's own gain comment ("R128_TRACK_GAIN=-1280": Q7.8 dB towards -23 LUFS, on top of
// the header's output gain, which the decoder has applied already) as a ReplayGain gain in dB
// towards -18 LUFS; NaN when `comment` is not that of `key` or holds no whole number.
inline double R128Gain(std::string_view comment, std::string_view key) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  if (comment.size() <= key.size() || comment[key.size()] != '=') {
    return kNone;
  }
  for (size_t i = 0; i < key.size(); ++i) {  // keys of comments are case-insensitive ASCII
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (upper(comment[i]) != upper(key[i])) {
      return kNone;
    }
  }
  const std::string_view number = comment.substr(key.size() + 1);
  int q78 = 0;
  const char* first = number.data() + (number.starts_with('+') ? 1 : 0);
  const auto [end, error] = std::from_chars(first, number.data() + number.size(), q78);
  if (error != std::errc() || end != number.data() + number.size() || q78 < -32768 || q78 > 32767) {
    return kNone;
  }
  return q78 / 256.0 + 5.0;  // -23 LUFS is 5 dB below the -18 LUFS of ReplayGain
}

// What is known of one file's loudness.
struct Measurement {
  // The decoded audio was measured to its end: loudness, truePeak and seconds hold. False for a
  // file that cannot be decoded, and for one whose tags say everything (it is not decoded).
  bool measured = false;
  double loudness = -std::numeric_limits<double>::infinity();  // integrated, LUFS (EBU R128)
  double truePeak = 0;                                         // linear, of full scale
  double seconds = 0;                                          // of audio
  // The loudness of its gating blocks (BlockHistogram::Compact): what its album's loudness needs.
  // Empty for a file measured before blocks were kept, and for one not measured.
  QByteArray blocks;
  ReplayGainTags tags;
  // Not decoded for want of a decoder on this machine: a package installed later may decode it,
  // so this outcome is not kept.
  bool decoderMissing = false;

  // Something to take a gain from: a measurement of sound (not of silence) or a track gain tag.
  bool Usable() const { return tags.HasTrack() || (measured && std::isfinite(loudness)); }
};

}  // namespace plinkora
