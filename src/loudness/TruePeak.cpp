#include "loudness/TruePeak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace plinkora {

namespace {

constexpr int kFactor = 4;
constexpr int kLength = 49;

// Four floats processed as one: the four phases of one input sample.
using Phases = float __attribute__((vector_size(16)));

// Coefficient k of each phase r is tap r + 4k of a Hann-windowed sinc whose cut-off is the
// original band's edge; phase 0 passes the samples themselves.
struct Filter {
  std::array<Phases, 13> taps{};
  Filter() {
    for (int j = 0; j < kLength; ++j) {
      const double m = j - (kLength - 1) / 2.0;
      const double x = m * std::numbers::pi / kFactor;
      const double sinc = std::abs(m) < 1e-9 ? 1.0 : std::sin(x) / x;
      const double window = 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * j / (kLength - 1)));
      taps[static_cast<size_t>(j / kFactor)][j % kFactor] = static_cast<float>(sinc * window);
    }
  }
};

const Filter& TheFilter() {
  static const Filter filter;
  return filter;
}

}  // namespace

TruePeak::TruePeak(int channels)
    : channels_(std::max(channels, 1)),
      history_(static_cast<size_t>(channels_) * (kTaps - 1), 0.0f) {}

void TruePeak::Add(const float* interleaved, size_t frames) {
  const auto& taps = TheFilter().taps;
  constexpr size_t kKept = kTaps - 1;
  work_.resize(kKept + frames);
  Phases top{};
  for (int c = 0; c < channels_; ++c) {
    float* history = history_.data() + static_cast<size_t>(c) * kKept;
    std::copy(history, history + kKept, work_.begin());
    for (size_t i = 0; i < frames; ++i) {
      work_[kKept + i] = interleaved[i * static_cast<size_t>(channels_) + static_cast<size_t>(c)];
    }
    // Output 4n + r of the oversampled signal is the sum over k of tap r + 4k times sample n - k.
    for (size_t n = kKept; n < work_.size(); ++n) {
      Phases sum{};
      for (size_t k = 0; k < kTaps; ++k) {
        sum += taps[k] * work_[n - k];
      }
      const Phases magnitude = sum < 0 ? -sum : sum;
      top = magnitude > top ? magnitude : top;
    }
    std::copy(work_.end() - static_cast<std::ptrdiff_t>(kKept), work_.end(), history);
    for (size_t i = kKept; i < work_.size(); ++i) {
      peak_ = std::max(peak_, std::abs(work_[i]));
    }
  }
  for (int r = 0; r < kFactor; ++r) {
    peak_ = std::max(peak_, top[r]);
  }
}

double TruePeak::Peak() const {
  return peak_;
}

}  // namespace plinkora
