// Our true peak against libebur128's own (its true-peak mode is the oracle), on signals whose
// peaks fall between samples.
#include <gtest/gtest.h>

#include <ebur128.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "loudness/TruePeak.h"

namespace plinkora {
namespace {

double LibraryTruePeak(const std::vector<float>& interleaved, unsigned channels) {
  ebur128_state* state = ebur128_init(channels, 44100, EBUR128_MODE_TRUE_PEAK);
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

double OursInBlocks(const std::vector<float>& interleaved, int channels, size_t block) {
  TruePeak peak(channels);
  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  for (size_t at = 0; at < frames; at += block) {
    peak.Add(interleaved.data() + at * static_cast<size_t>(channels), std::min(block, frames - at));
  }
  return peak.Peak();
}

std::vector<float> Sine(double hz, double amplitude, double phase, size_t frames, int channels) {
  std::vector<float> out;
  for (size_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2 * std::numbers::pi * hz * i / 44100.0 + phase);
    for (int c = 0; c < channels; ++c) {
      out.push_back(static_cast<float>(c == 0 ? v : -0.5 * v));
    }
  }
  return out;
}

TEST(TruePeakTest, AgreesWithTheLibrary) {
  std::mt19937 random(7);
  std::normal_distribution<float> noise(0.0f, 0.2f);
  std::vector<float> white(2 * 44100);
  for (float& s : white) {
    s = std::clamp(noise(random), -1.0f, 1.0f);
  }
  const struct {
    const char* name;
    std::vector<float> samples;
    int channels;
  } cases[] = {
      // A quarter of the rate with its peaks halfway between samples: 3 dB above every sample.
      {"fs/4 between samples", Sine(11025, 0.5, std::numbers::pi / 4, 44100, 2), 2},
      {"high tone", Sine(15000, 0.7, 0.3, 44100, 2), 2},
      {"low tone", Sine(440, 0.25, 0.0, 44100, 1), 1},
      {"noise", white, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double expected = LibraryTruePeak(c.samples, static_cast<unsigned>(c.channels));
    for (size_t block : {size_t{1}, size_t{1152}, size_t{44100}}) {
      EXPECT_NEAR(20 * std::log10(OursInBlocks(c.samples, c.channels, block)),
                  20 * std::log10(expected), 0.05)
          << "blocks of " << block;
    }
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
