#include "loudness/TruePeak.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace plinkora {

namespace {

constexpr int kFactor = 4;
constexpr int kLength = 49;
constexpr size_t kTaps = 12;  // of phases 1 to 3: taps r + 4k for k < 12
constexpr size_t kPairs = kTaps / 2;

// Neighbouring samples of the interleaved signal, as many as a register holds: eight with AVX,
// four with SSE. Never passed by value (the two pass them differently).
using Wide = float __attribute__((vector_size(32)));
using Narrow = float __attribute__((vector_size(16)));

// Tap j of a Hann-windowed sinc whose cut-off is the original band's edge; output 4n + r of the
// oversampled signal is the sum over k of tap r + 4k times sample n - k.
//
// Phase 0 passes the samples themselves (its other taps are sin(k pi), zero), so the samples' own
// peak stands for it. The filter is symmetric (tap j equals tap 48 - j): phase 2 is its own mirror
// image and phases 1 and 3 are each other's, so samples n - k and n - 11 + k are added (and
// subtracted) once and multiplied once per phase, not twice. Phases 1 and 3 are not found apart but
// as half their sum s and half their difference d, since max(|y1|, |y3|) = |s| + |d|.
//
// Each coefficient is kept in every lane, ready to multiply as many samples.
struct Filter {
  Wide middle[kPairs];      // phase 2
  Wide sum[kPairs];         // half of phase 1 plus phase 3
  Wide difference[kPairs];  // half of phase 1 minus phase 3
  Filter() {
    double taps[kLength];
    for (int j = 0; j < kLength; ++j) {
      const double m = j - (kLength - 1) / 2.0;
      const double x = m * std::numbers::pi / kFactor;
      const double sinc = std::abs(m) < 1e-9 ? 1.0 : std::sin(x) / x;
      const double window = 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * j / (kLength - 1)));
      taps[j] = sinc * window;
    }
    for (size_t k = 0; k < kPairs; ++k) {
      const double one = taps[1 + kFactor * k];
      const double three = taps[3 + kFactor * k];
      middle[k] = Wide{} + static_cast<float>(taps[2 + kFactor * k]);
      sum[k] = Wide{} + static_cast<float>((one + three) / 2);
      difference[k] = Wide{} + static_cast<float>((one - three) / 2);
    }
  }
};

const Filter& TheFilter() {
  static const Filter filter;
  return filter;
}

// V is a float, Narrow or Wide: one sample or several neighbours at once.
template <typename V>
[[gnu::always_inline]] inline void Load(V& v, const float* at) {
  std::memcpy(&v, at, sizeof v);
}

template <typename V>
[[gnu::always_inline]] inline void KeepLarger(V& top, const V& v) {
  top = v > top ? v : top;
}

// Raises `top` to the peak of the three phases between samples n - 6 and n - 5 and of sample n,
// where `newest` points at sample n and sample n - k of the same channel lies `stride` * k before.
template <typename V>
[[gnu::always_inline]] inline void Interpolate(V& top, const float* newest, size_t stride,
                                               const Filter& f) {
  V middle{};
  V sum{};
  V difference{};
  // Unrolled, so that the first products start the sums (adding them to zero is not free: -0).
#pragma GCC unroll 6
  for (size_t k = 0; k < kPairs; ++k) {
    V near;
    V far;
    V tap;
    Load(near, newest - k * stride);
    Load(far, newest - (kTaps - 1 - k) * stride);
    const V pair = near + far;
    Load(tap, reinterpret_cast<const float*>(&f.middle[k]));
    middle = k == 0 ? tap * pair : middle + tap * pair;
    Load(tap, reinterpret_cast<const float*>(&f.sum[k]));
    sum = k == 0 ? tap * pair : sum + tap * pair;
    Load(tap, reinterpret_cast<const float*>(&f.difference[k]));
    difference = k == 0 ? tap * (near - far) : difference + tap * (near - far);
  }
  V newestSample;
  Load(newestSample, newest);
  KeepLarger(sum, -sum);
  KeepLarger(difference, -difference);
  KeepLarger(top, middle);
  KeepLarger(top, -middle);
  KeepLarger(top, sum + difference);
  KeepLarger(top, newestSample);
  KeepLarger(top, -newestSample);
}

// The peak around samples [from, to) of `samples`, each of which has kReach frames before it.
template <typename V>
[[gnu::always_inline]] inline float PeakOf(const float* samples, size_t from, size_t to,
                                           size_t stride) {
  constexpr size_t kLanes = sizeof(V) / sizeof(float);
  const Filter& filter = TheFilter();
  V top{};
  size_t i = from;
  for (; i + kLanes <= to; i += kLanes) {
    Interpolate(top, samples + i, stride, filter);
  }
  float peak = 0;
  for (size_t lane = 0; lane < kLanes; ++lane) {
    KeepLarger(peak, top[lane]);
  }
  for (; i < to; ++i) {
    Interpolate(peak, samples + i, stride, filter);
  }
  return peak;
}

float NarrowPeakOf(const float* samples, size_t from, size_t to, size_t stride) {
  return PeakOf<Narrow>(samples, from, to, stride);
}

// The same, twice as wide where the processor has AVX (chosen when first used).
__attribute__((target("avx"))) float WidePeakOf(const float* samples, size_t from, size_t to,
                                                size_t stride) {
  return PeakOf<Wide>(samples, from, to, stride);
}

using PeakFunction = float (*)(const float*, size_t, size_t, size_t);

PeakFunction ThePeakOf() {
  static const PeakFunction chosen = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") ? &WidePeakOf : &NarrowPeakOf;
  }();
  return chosen;
}

}  // namespace

TruePeak::TruePeak(int channels)
    : channels_(static_cast<size_t>(std::max(channels, 1))), recent_(kReach * channels_, 0.0f) {}

void TruePeak::Add(const float* interleaved, size_t frames) {
  const PeakFunction peakOf = ThePeakOf();
  const size_t reach = recent_.size();
  const size_t count = frames * channels_;
  // The first samples reach back into the blocks before: those from a copy, the rest in place.
  const size_t early = std::min(count, reach);
  head_.resize(reach + early);
  std::copy(recent_.begin(), recent_.end(), head_.begin());
  std::copy(interleaved, interleaved + early, head_.begin() + static_cast<std::ptrdiff_t>(reach));
  peak_ = std::max(peak_, peakOf(head_.data(), reach, reach + early, channels_));
  peak_ = std::max(peak_, peakOf(interleaved, early, count, channels_));
  const float* last = count >= reach ? interleaved + count - reach : head_.data() + count;
  std::copy(last, last + reach, recent_.begin());
}

double TruePeak::Peak() const {
  return peak_;
}

}  // namespace plinkora
