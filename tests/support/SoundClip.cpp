/*
 * Reads 16-bit PCM WAV recordings into float samples, one vector per channel, and measures them:
 * level, silence, dominant frequency and where sound lies. Load walks the RIFF chunks and builds a
 * SoundClip whose channels all have the same length. The measuring methods read those vectors. The
 * free RmsDb over a raw block is shared by the clip's own level, SoundSpans and the sine checks,
 * while Fft serves only DominantFrequency, which hands it a power-of-two block.
 */
#include "SoundClip.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace plinkora::test {

namespace {

// Floor for digital silence and anything quieter, so a logarithm of zero never reaches the
// callers.
constexpr double kFloorDb = -200.0;

uint32_t Le32(const char* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t Le16(const char* p) {
  uint16_t v = 0;
  std::memcpy(&v, p, 2);
  return v;
}

// In-place iterative radix-2 FFT; the size must be a power of two. The elements are first put in
// bit-reversed order, then butterflies of doubling length combine them.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // j tracks i with its bits reversed: one is added from the top bit down, carrying downward;
  // swapping only when i < j handles each pair once.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) {
      j ^= bit;
    }
    j ^= bit;
    if (i < j) {
      std::swap(a[i], a[j]);
    }
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / len);
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k];
        const auto v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

double RmsDb(const float* samples, size_t count) {
  if (count == 0) {
    return kFloorDb;
  }
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    sum += static_cast<double>(samples[i]) * samples[i];
  }
  const double rms = std::sqrt(sum / count);
  // Example: a full-scale sine has an rms of 0.707, about -3 dB; a sine at peak 0.5 is about -9
  // dB.
  return rms > 0 ? std::max(kFloorDb, 20 * std::log10(rms)) : kFloorDb;
}

std::optional<SoundClip> SoundClip::Load(const QString& wavPath) {
  QFile file(wavPath);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  // The first 12 bytes are the RIFF header; chunks follow, each a 4-byte id and a 32-bit size
  // before its body.
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
    return std::nullopt;
  }
  int channels = 0;
  int rate = 0;
  int bits = 0;
  qsizetype at = 12;
  while (at + 8 <= bytes.size()) {
    const QByteArray id = bytes.mid(at, 4);
    const qsizetype size = Le32(bytes.constData() + at + 4);
    const qsizetype body = at + 8;
    // The fmt chunk must come before data; otherwise data sees zero channels and the load fails.
    if (id == "fmt " && body + 16 <= bytes.size()) {
      channels = Le16(bytes.constData() + body + 2);
      rate = static_cast<int>(Le32(bytes.constData() + body + 4));
      bits = Le16(bytes.constData() + body + 14);
    } else if (id == "data") {
      if (channels <= 0 || rate <= 0 || bits != 16) {
        return std::nullopt;
      }
      // A recorder stopped hard leaves the size unset: take what is there.
      const qsizetype available = bytes.size() - body;
      const qsizetype length = (size == 0 || size > available) ? available : size;
      // Samples are interleaved frame by frame; a trailing partial frame is dropped.
      const qsizetype frames = length / (2 * channels);
      std::vector<std::vector<float>> data(channels, std::vector<float>(frames));
      const char* p = bytes.constData() + body;
      for (qsizetype f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
          int16_t s = 0;
          std::memcpy(&s, p + (f * channels + c) * 2, 2);
          // Dividing by 32768 maps the 16-bit range onto -1 up to just below 1.
          data[c][f] = s / 32768.0f;
        }
      }
      return SoundClip(rate, std::move(data));
    }
    // A chunk body of odd size is followed by one pad byte.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

SoundClip::SoundClip(int rate, std::vector<std::vector<float>> channels)
    : rate_(rate), channels_(std::move(channels)) {}

double SoundClip::Seconds() const {
  return channels_.empty() ? 0 : static_cast<double>(channels_[0].size()) / rate_;
}

SoundClip SoundClip::Slice(double from, double to) const {
  std::vector<std::vector<float>> parts;
  for (const auto& c : channels_) {
    const auto size = static_cast<double>(c.size());
    const auto a = static_cast<size_t>(std::clamp(from * rate_, 0.0, size));
    // b is clamped to at least a, so a reversed range gives an empty slice rather than a negative
    // length.
    const auto b = static_cast<size_t>(std::clamp(to * rate_, static_cast<double>(a), size));
    parts.emplace_back(c.begin() + a, c.begin() + b);
  }
  return SoundClip(rate_, std::move(parts));
}

double SoundClip::RmsDb(int channel) const {
  const auto& c = channels_.at(channel);
  return test::RmsDb(c.data(), c.size());
}

bool SoundClip::IsSilent(double thresholdDb) const {
  // A clip with no channels counts as silent.
  for (int c = 0; c < Channels(); ++c) {
    if (RmsDb(c) >= thresholdDb) {
      return false;
    }
  }
  return true;
}

double SoundClip::DominantFrequency(int channel) const {
  const auto& c = channels_.at(channel);
  size_t n = 1;
  // n becomes the largest power of two within the clip, at most 2^17; a one-second clip at 44.1
  // kHz gives 32768, which makes bins of about 1.35 Hz.
  while (n * 2 <= c.size() && n < (1u << 17)) {
    n *= 2;
  }
  if (n < 256) {
    return 0;
  }
  // Hann window over the middle of the clip, away from its edges.
  const size_t offset = (c.size() - n) / 2;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
    a[i] = c[offset + i] * w;
  }
  Fft(a);
  // The search starts at bin 1, so a DC offset is never taken as the peak; only bins below n/2
  // stand for distinct frequencies.
  size_t best = 1;
  for (size_t k = 1; k < n / 2; ++k) {
    if (std::abs(a[k]) > std::abs(a[best])) {
      best = k;
    }
  }
  if (std::abs(a[best]) == 0) {
    return 0;
  }
  // Parabolic interpolation of the log magnitudes around the peak.
  double shift = 0;
  if (best + 1 < n / 2) {
    const double l = std::log(std::abs(a[best - 1]) + 1e-12);
    const double m = std::log(std::abs(a[best]) + 1e-12);
    const double r = std::log(std::abs(a[best + 1]) + 1e-12);
    const double d = l - 2 * m + r;
    // shift is the vertex of the parabola through the three log magnitudes, in bins; at the top
    // bin no interpolation is made.
    shift = d != 0 ? 0.5 * (l - r) / d : 0;
  }
  return (best + shift) * rate_ / static_cast<double>(n);
}

std::vector<SoundClip::Span> SoundClip::SoundSpans(double thresholdDb, double minGap) const {
  std::vector<Span> spans;
  // Windows of 10 ms; a remainder shorter than one window at the end is not examined.
  const size_t window = std::max(1, rate_ / 100);
  const size_t frames = channels_.empty() ? 0 : channels_[0].size();
  for (size_t at = 0; at + window <= frames; at += window) {
    bool loud = false;
    for (const auto& c : channels_) {
      loud = loud || test::RmsDb(c.data() + at, window) >= thresholdDb;
    }
    if (!loud) {
      continue;
    }
    const double start = static_cast<double>(at) / rate_;
    const double end = static_cast<double>(at + window) / rate_;
    // Example: with minGap 0.1, for a span ending at 1.00, a loud window starting at 1.05 extends
    // it, while one starting at 1.10 begins a new span.
    if (!spans.empty() && start - spans.back().end < minGap) {
      spans.back().end = end;
    } else {
      spans.push_back({start, end});
    }
  }
  return spans;
}

}  // namespace plinkora::test
