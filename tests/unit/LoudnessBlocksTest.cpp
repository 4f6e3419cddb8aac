// Our integrated loudness against libebur128's (its mode I is the oracle), for tracks and, by
// their block histograms, for albums; and the histogram's compact form.
#include <gtest/gtest.h>

#include <QByteArray>

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "loudness/LoudnessBlocks.h"

namespace plinkora {
namespace {

// Blocks are kept in bins of 0.1 LU, each with its mean: only the blocks of the bin where the
// relative gate falls can be gated otherwise than one by one.
constexpr double kTolerance = 0.01;

struct Signal {
  int channels;
  int rate;
  std::vector<float> samples;  // interleaved
  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

double Amplitude(double dbfs) {
  return std::exp(dbfs * std::numbers::ln10 / 20);
}

// A sine of the given peak level in every channel.
Signal Tone(int rate, int channels, double hz, double dbfs, double seconds) {
  Signal s{channels, rate, {}};
  const auto frames = static_cast<size_t>(seconds * rate);
  const double amplitude = Amplitude(dbfs);
  for (size_t i = 0; i < frames; ++i) {
    const double cycles = std::fmod(hz * static_cast<double>(i) / rate, 1.0);
    const double v = amplitude * std::sin(2 * std::numbers::pi * cycles);
    s.samples.insert(s.samples.end(), static_cast<size_t>(channels), static_cast<float>(v));
  }
  return s;
}

// Independent white noise in each channel (uniform), at the given RMS level of each channel in
// dB below full scale.
Signal Noise(int rate, const std::vector<double>& dbfs, double seconds, unsigned seed) {
  const int channels = static_cast<int>(dbfs.size());
  Signal s{channels, rate, {}};
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> noise(-std::numbers::sqrt3, std::numbers::sqrt3);
  const auto frames = static_cast<size_t>(seconds * rate);
  std::vector<double> amplitudes;
  std::transform(dbfs.begin(), dbfs.end(), std::back_inserter(amplitudes), Amplitude);
  for (size_t i = 0; i < frames; ++i) {
    for (double amplitude : amplitudes) {
      s.samples.push_back(static_cast<float>(amplitude * noise(random)));
    }
  }
  return s;
}

Signal Silence(int rate, int channels, double seconds) {
  return {channels, rate,
          std::vector<float>(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels))};
}

Signal Then(Signal first, const Signal& second) {
  first.samples.insert(first.samples.end(), second.samples.begin(), second.samples.end());
  return first;
}

// The same signal, louder or quieter over time: `envelope` gives the gain in dB at a second.
template <typename Envelope>
Signal Shaped(Signal s, Envelope envelope) {
  const auto channels = static_cast<size_t>(s.channels);
  for (size_t frame = 0; frame < s.Frames(); ++frame) {
    const auto gain = static_cast<float>(Amplitude(envelope(static_cast<double>(frame) / s.rate)));
    for (size_t c = 0; c < channels; ++c) {
      s.samples[frame * channels + c] *= gain;
    }
  }
  return s;
}

// 5.1 in libebur128's default order: L R C LFE Ls Rs. A loud bass in the LFE, which counts for
// nothing, and quieter surrounds, which count 1.41 times.
Signal FivePointOne() {
  Signal s = Noise(48000, {-20, -22, -24, -200, -26, -28}, 8, 11);
  const Signal bass = Tone(48000, 1, 60, -3, 8);
  for (size_t i = 0; i < bass.samples.size(); ++i) {
    s.samples[6 * i + 3] = bass.samples[i];
  }
  return s;
}

struct StateFree {
  void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
using LibraryState = std::unique_ptr<ebur128_state, StateFree>;

LibraryState LibraryFed(const Signal& s) {
  LibraryState state(ebur128_init(static_cast<unsigned>(s.channels),
                                  static_cast<unsigned long>(s.rate), EBUR128_MODE_I));
  ebur128_add_frames_float(state.get(), s.samples.data(), s.Frames());
  return state;
}

double LibraryLoudness(const Signal& s) {
  double loudness = 0;
  ebur128_loudness_global(LibraryFed(s).get(), &loudness);
  return loudness;
}

double LibraryAlbum(const std::vector<Signal>& tracks) {
  std::vector<LibraryState> states;
  std::vector<ebur128_state*> raw;
  for (const Signal& track : tracks) {
    states.push_back(LibraryFed(track));
    raw.push_back(states.back().get());
  }
  double loudness = 0;
  ebur128_loudness_global_multiple(raw.data(), raw.size(), &loudness);
  return loudness;
}

// Fed in blocks of the given sizes, taken in turn.
LoudnessBlocks Measured(const Signal& s, const std::vector<size_t>& blocks = {1024}) {
  LoudnessBlocks meter(s.channels, s.rate);
  const size_t frames = s.Frames();
  for (size_t at = 0, i = 0; at < frames; ++i) {
    const size_t block = std::min(blocks[i % blocks.size()], frames - at);
    meter.Add(s.samples.data() + at * static_cast<size_t>(s.channels), block);
    at += block;
  }
  return meter;
}

void ExpectSameLoudness(double ours, double library) {
  if (std::isinf(library)) {
    EXPECT_EQ(ours, library);
  } else {
    EXPECT_NEAR(ours, library, kTolerance);
  }
}

TEST(LoudnessBlocksTest, AgreesWithTheLibrary) {
  const struct {
    const char* name;
    Signal signal;
  } cases[] = {
      {"1 kHz at -20 dBFS, 48 kHz", Tone(48000, 2, 1000, -20, 5)},
      {"1 kHz at -20 dBFS, 44.1 kHz", Tone(44100, 2, 1000, -20, 5)},
      {"1 kHz at -20 dBFS, 96 kHz", Tone(96000, 2, 1000, -20, 5)},
      {"1 kHz at -20 dBFS, 32 kHz", Tone(32000, 2, 1000, -20, 5)},
      {"100 Hz, 44.1 kHz", Tone(44100, 2, 100, -12, 5)},
      {"30 Hz, below the high-pass, 96 kHz", Tone(96000, 2, 30, -6, 5)},
      {"10 kHz, above the shelf, 96 kHz", Tone(96000, 2, 10000, -18, 5)},
      {"white noise, 44.1 kHz", Noise(44100, {-20, -20}, 10, 1)},
      {"white noise, 11.025 kHz (100 ms is no whole number of frames)",
       Noise(11025, {-20, -20}, 10, 2)},
      {"noise with long silences",
       Then(Then(Noise(48000, {-18, -18}, 3, 3), Silence(48000, 2, 6)),
            Then(Noise(48000, {-18, -18}, 2, 4), Silence(48000, 2, 9)))},
      {"a quiet passage the relative gate leaves out",
       Then(Noise(44100, {-45, -45}, 12, 5), Noise(44100, {-15, -15}, 4, 6))},
      {"a quieter passage the relative gate keeps",
       Then(Noise(44100, {-24, -24}, 12, 7), Noise(44100, {-15, -15}, 4, 8))},
      {"a fade over 80 dB", Shaped(Tone(44100, 2, 440, -3, 12), [](double t) { return -8 * t; })},
      {"a moving level",
       Shaped(Noise(44100, {-12, -12}, 30, 9),
              [](double t) { return 8 * std::sin(0.7 * t) + 4 * std::sin(3.1 * t); })},
      {"silence", Silence(44100, 2, 5)},
      {"below the absolute gate", Noise(44100, {-80, -80}, 5, 10)},
      {"shorter than one block", Noise(44100, {-20, -20}, 0.35, 12)},
      {"mono, 32 kHz", Noise(32000, {-20}, 6, 13)},
      {"three channels", Noise(48000, {-20, -25, -30}, 6, 14)},
      {"5.1 with a loud LFE", FivePointOne()},
      {"eight channels", Noise(48000, {-20, -20, -20, -20, -20, -20, -10, -10}, 6, 15)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameLoudness(Measured(c.signal).Integrated(), LibraryLoudness(c.signal));
  }
}

TEST(LoudnessBlocksTest, BlocksOfAnySizeMeasureTheSame) {
  for (const Signal& signal :
       {Shaped(Noise(44100, {-16, -20}, 6, 21), [](double t) { return -4 * t; }),
        Noise(48000, {-20}, 3, 22), FivePointOne()}) {
    SCOPED_TRACE(signal.channels);
    const LoudnessBlocks whole = Measured(signal, {signal.Frames()});
    const LoudnessBlocks pieces = Measured(signal, {1, 7, 4409, 4411, 1152, 3});
    EXPECT_EQ(pieces.Frames(), signal.Frames());
    EXPECT_EQ(pieces.Integrated(), whole.Integrated());
    EXPECT_EQ(pieces.Histogram().Compact(), whole.Histogram().Compact());
  }
}

// An album's tracks are measured apart, kept in compact form and gated together: the quiet
// track, loud enough on its own, falls below the album's relative gate; the first two share
// their bins.
TEST(LoudnessBlocksTest, AlbumGatesAllTracksTogether) {
  const std::vector<Signal> tracks = {
      Noise(44100, {-14, -14}, 20, 31),
      Noise(48000, {-14, -14}, 10, 33),
      Then(Tone(48000, 2, 440, -20, 15), Silence(48000, 2, 5)),
      Noise(44100, {-40}, 30, 32),
  };
  std::vector<BlockHistogram> kept;
  for (const Signal& track : tracks) {
    const auto histogram = BlockHistogram::FromCompact(Measured(track).Histogram().Compact());
    ASSERT_TRUE(histogram.has_value());
    kept.push_back(*histogram);
  }
  EXPECT_NEAR(AlbumLoudness(kept), LibraryAlbum(tracks), kTolerance);
  EXPECT_NEAR(AlbumLoudness({kept.data(), 1}), LibraryLoudness(tracks[0]), kTolerance);
  EXPECT_EQ(AlbumLoudness({}), -std::numeric_limits<double>::infinity());
}

TEST(LoudnessBlocksTest, CompactFormComesBackWhole) {
  for (const Signal& signal :
       {Silence(44100, 2, 2), Noise(44100, {-20, -20}, 10, 41),
        Shaped(Noise(48000, {-10, -10}, 20, 42), [](double t) { return -3 * t; })}) {
    const LoudnessBlocks meter = Measured(signal);
    const BlockHistogram& histogram = meter.Histogram();
    const QByteArray compact = histogram.Compact();
    const auto back = BlockHistogram::FromCompact(compact);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Compact(), compact);
    EXPECT_EQ(back->Blocks(), histogram.Blocks());
    if (std::isinf(histogram.Integrated())) {
      EXPECT_EQ(back->Integrated(), histogram.Integrated());
    } else {
      EXPECT_NEAR(back->Integrated(), histogram.Integrated(), 0.001);
    }
  }
}

TEST(LoudnessBlocksTest, RefusesBytesItDidNotMake) {
  const QByteArray good = Measured(Noise(44100, {-20, -20}, 3, 51)).Histogram().Compact();
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"another format", QByteArray(1, '\x02') + good.mid(1)},
      {"cut short", good.left(good.size() - 1)},
      {"a number never ending", good + QByteArray("\x80\x80", 2)},
      {"a bin beyond the last", QByteArray("\x01\xe8\x07\x01\x00", 5)},
      {"a bin with no blocks", QByteArray("\x01\x05\x00\x00", 4)},
  };
  ASSERT_TRUE(BlockHistogram::FromCompact(good).has_value());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(BlockHistogram::FromCompact(c.bytes).has_value());
  }
}

// The 2,397 blocks of four minutes, their loudness moving over 24 LU like a song's, or steady
// until a tone fades out over 10 s.
TEST(LoudnessBlocksTest, KeepsASongInAFewHundredBytes) {
  const auto compactSize = [](auto loudnessAt) {
    BlockHistogram histogram;
    for (int block = 0; block < 2397; ++block) {
      const double lufs = loudnessAt(block / 10.0);
      histogram.Add(std::exp((lufs + 0.691) * std::numbers::ln10 / 10));
    }
    return histogram.Compact().size();
  };
  EXPECT_LT(
      compactSize([](double t) { return -14 + 8 * std::sin(0.7 * t) + 4 * std::sin(3.1 * t); }),
      1000);
  EXPECT_LT(compactSize([](double t) { return t < 230 ? -16.0 : -16 - 8 * (t - 230); }), 300);
}

}  // namespace
}  // namespace plinkora
