// Our true peak against libebur128's own (its true-peak mode is the oracle), on signals whose
// peaks fall between samples.
#include <gtest/gtest.h>

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "loudness/TruePeak.h"

namespace plinkora {
namespace {

double LibraryTruePeak(const std::vector<float>& interleaved, unsigned channels,
                       unsigned long rate) {
  ebur128_state* state = ebur128_init(channels, rate, EBUR128_MODE_TRUE_PEAK);
  ebur128_add_frames_float(state, interleaved.data(), interleaved.size() / channels);
  double peak = 0;
  for (unsigned c = 0; c < channels; ++c) {
    double channel = 0;
    ebur128_true_peak(state, c, &channel);
    peak = std::max(peak, channel);
  }
  ebur128_destroy(&state);
  return peak;
}

// Fed in blocks of the given sizes, taken in turn.
double OursInBlocks(const std::vector<float>& interleaved, int channels,
                    const std::vector<size_t>& blocks) {
  TruePeak peak(channels);
  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  for (size_t at = 0, i = 0; at < frames; ++i) {
    const size_t block = std::min(blocks[i % blocks.size()], frames - at);
    peak.Add(interleaved.data() + at * static_cast<size_t>(channels), block);
    at += block;
  }
  return peak.Peak();
}

double Decibels(double linear) {
  return 20 * std::log10(std::max(linear, 1e-10));
}

// One second, faded in over 10 ms (a sudden start would overshoot on its own); every channel but
// the first at half the level and inverted.
std::vector<float> Sine(double rate, double hz, double amplitude, double phase, int channels) {
  std::vector<float> out;
  for (int i = 0; i < rate; ++i) {
    const double fade = std::min(1.0, i / (0.01 * rate));
    const double v = fade * amplitude * std::sin(2 * std::numbers::pi * hz * i / rate + phase);
    for (int c = 0; c < channels; ++c) {
      out.push_back(static_cast<float>(c == 0 ? v : -0.5 * v));
    }
  }
  return out;
}

std::vector<float> Noise(size_t samples) {
  std::mt19937 random(7);
  std::normal_distribution<float> noise(0.0f, 0.2f);
  std::vector<float> out(samples);
  for (float& s : out) {
    s = std::clamp(noise(random), -1.0f, 1.0f);
  }
  return out;
}

// Full-scale clicks in one channel of two: single ones, and pairs of opposite sign whose
// interpolation overshoots full scale.
std::vector<float> Clicks(size_t frames) {
  std::vector<float> out(2 * frames, 0.0f);
  for (size_t i = 100; i + 1 < frames; i += 1000) {
    out[2 * i + 1] = 1.0f;
    out[2 * (i + 500) % out.size() + 1] = -1.0f;
  }
  out[2 * (frames / 2) + 1] = 1.0f;
  out[2 * (frames / 2 + 1) + 1] = -1.0f;
  return out;
}

TEST(TruePeakTest, AgreesWithTheLibrary) {
  const struct {
    const char* name;
    unsigned long rate;
    int channels;
    std::vector<float> samples;
  } cases[] = {
      // A quarter of the rate with its peaks halfway between samples: 3 dB above every sample.
      {"fs/4 between samples, 44.1 kHz", 44100, 2,
       Sine(44100, 11025, 0.5, std::numbers::pi / 4, 2)},
      {"fs/4 between samples, 48 kHz", 48000, 2, Sine(48000, 12000, 0.5, std::numbers::pi / 4, 2)},
      {"fs/4 between samples, 96 kHz", 96000, 2, Sine(96000, 24000, 0.5, std::numbers::pi / 4, 2)},
      {"near the band's edge, 44.1 kHz", 44100, 2, Sine(44100, 20000, 0.7, 0.3, 2)},
      {"near the band's edge, 48 kHz", 48000, 1, Sine(48000, 21500, 0.7, 0.3, 1)},
      {"high tone, 96 kHz", 96000, 2, Sine(96000, 30000, 0.7, 0.3, 2)},
      {"low tone, mono", 48000, 1, Sine(48000, 440, 0.25, 0.0, 1)},
      {"noise, 44.1 kHz", 44100, 2, Noise(2 * 44100)},
      {"noise, three channels, 48 kHz", 48000, 3, Noise(3 * 48000)},
      {"noise, 96 kHz", 96000, 2, Noise(2 * 96000)},
      {"clicks at full scale", 44100, 2, Clicks(44100)},
      {"silence", 44100, 2, std::vector<float>(2 * 44100, 0.0f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // libebur128 oversamples only twice from 96 kHz up.
    const double tolerance = c.rate >= 96000 ? 0.3 : 0.1;
    EXPECT_NEAR(Decibels(OursInBlocks(c.samples, c.channels, {1152})),
                Decibels(LibraryTruePeak(c.samples, static_cast<unsigned>(c.channels), c.rate)),
                tolerance);
  }
}

TEST(TruePeakTest, BlocksOfAnySizeGiveThePeakOfTheWhole) {
  for (int channels : {1, 2, 3}) {
    SCOPED_TRACE(channels);
    std::vector<float> signal = Sine(44100, 11025, 0.5, std::numbers::pi / 4, channels);
    const std::vector<float> noise = Noise(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) {
      signal[i] += 0.1f * noise[i];
    }
    const double whole = OursInBlocks(signal, channels, {signal.size()});
    EXPECT_GT(whole, 0.5);
    EXPECT_FLOAT_EQ(OursInBlocks(signal, channels, {1, 3, 0, 7, 2, 13, 5, 1151}), whole);
  }
}

TEST(TruePeakTest, IsNeverBelowTheLargestSample) {
  std::vector<float> clicks(2 * 1000, 0.0f);
  clicks[2 * 500 + 1] = -0.9f;
  TruePeak peak(2);
  peak.Add(clicks.data(), 1000);
  EXPECT_GE(peak.Peak(), 0.9f);
}

}  // namespace
}  // namespace plinkora
