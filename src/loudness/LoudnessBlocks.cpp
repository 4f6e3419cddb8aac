#include "loudness/LoudnessBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <xmmintrin.h>

namespace plinkora {

namespace {

constexpr double kOffset = -0.691;  // cancels the K-weighting's gain at 1 kHz
constexpr double kAbsoluteGate = -70;
constexpr double kRelativeGate = -10;
constexpr double kLowest = kAbsoluteGate;  // the first bin's lower edge, LUFS
constexpr double kBinWidth = 0.1;
constexpr size_t kBins = 1000;  // up to +30 LUFS; louder blocks go in the last bin
constexpr char kFormat = 1;     // the compact form's first byte
constexpr int kMeanSteps = 256;

double Loudness(double energy) {
  return kOffset + 10 * std::log10(energy);
}

double Energy(double loudness) {
  return std::pow(10.0, (loudness - kOffset) / 10);
}

void PutNumber(QByteArray& out, uint64_t value) {
  while (value >= 0x80) {
    out.append(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.append(static_cast<char>(value));
}

bool TakeNumber(const QByteArray& in, qsizetype& at, uint64_t& value) {
  value = 0;
  for (int shift = 0; shift < 64 && at < in.size(); shift += 7) {
    const auto byte = static_cast<uint8_t>(in[at++]);
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) {
      return true;
    }
  }
  return false;
}

// y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2]
struct Biquad {
  double b0, b1, b2, a1, a2;
};

// BS.1770's two filters as analog prototypes, put at the sample rate by the bilinear transform
// (at 48 kHz they are the standard's own table). The high shelf models the head: +4 dB above
// about 1.7 kHz.
Biquad Shelf(double rate) {
  constexpr double kF0 = 1681.974450955533;
  constexpr double kGainDb = 3.999843853973347;
  constexpr double kQ = 0.7071752369554196;
  // The numerator's gain at f0, which the 48 kHz coefficients imply (about the root of the high
  // frequencies' gain).
  constexpr double kMiddle = 1.258720930232561;
  const double k = std::tan(std::numbers::pi * kF0 / rate);
  const double high = std::pow(10.0, kGainDb / 20);
  const double a0 = 1 + k / kQ + k * k;
  return {(high + kMiddle * k / kQ + k * k) / a0, 2 * (k * k - high) / a0,
          (high - kMiddle * k / kQ + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / kQ + k * k) / a0};
}

// The revised low-frequency B-curve: a high-pass at about 38 Hz. Its numerator is 1, -2, 1.
Biquad HighPass(double rate) {
  constexpr double kF0 = 38.13547087602444;
  constexpr double kQ = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * kF0 / rate);
  const double a0 = 1 + k / kQ + k * k;
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / kQ + k * k) / a0};
}

// libebur128's default map, which the player's measurements so far followed: left, right, centre,
// LFE (not heard as loudness), left and right surround (+1.5 dB), nothing beyond.
double ChannelWeight(size_t channel) {
  if (channel < 3) {
    return 1.0;
  }
  return channel == 4 || channel == 5 ? 1.41 : 0.0;
}

// Two channels' samples, filtered side by side: the filter's time goes in waiting for the sample
// before, so the second channel, in the other lane, costs next to nothing. An odd channel fills
// both lanes and counts once: the idle lane costs less than a separate scalar loop would. Doubles,
// since the high-pass's poles lie so close to 1 that float's rounding would move a bass note's
// loudness.
using Two = double __attribute__((vector_size(16)));

// Both filters in cascade, direct form I: the shelf's output is the high-pass's input, so they
// share it.
struct Chain {
  Two x1{}, x2{};  // input
  Two y1{}, y2{};  // after the shelf
  Two z1{}, z2{};  // after the high-pass
  Two squares{};   // the sum of z squared
};

struct Taps {
  Two b0, b1, b2, a1, a2;  // the shelf
  Two c1, c2;              // the high-pass's denominator
  Taps(const Biquad& shelf, const Biquad& highPass)
      : b0(Two{} + shelf.b0),
        b1(Two{} + shelf.b1),
        b2(Two{} + shelf.b2),
        a1(Two{} + shelf.a1),
        a2(Two{} + shelf.a2),
        c1(Two{} + highPass.a1),
        c2(Two{} + highPass.a2) {}
};

// Each output's last step is the product with the output before: the one dependence from sample
// to sample, which is all the loop waits for. The two filters' chains overlap.
[[gnu::always_inline]] inline void Run(Chain& chain, const Taps& t, const float* samples,
                                       size_t apart, size_t stride, size_t frames) {
  Two x1 = chain.x1, x2 = chain.x2, y1 = chain.y1, y2 = chain.y2, z1 = chain.z1, z2 = chain.z2;
  Two squares = chain.squares;
  for (size_t i = 0; i < frames; ++i) {
    const float* frame = samples + i * stride;
    const Two x = {frame[0], frame[apart]};
    const Two y = t.b0 * x + t.b1 * x1 + t.b2 * x2 - t.a2 * y2 - t.a1 * y1;
    const Two z = y2 - 2.0 * y1 + y - t.c2 * z2 - t.c1 * z1;
    squares += z * z;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    z2 = z1;
    z1 = z;
  }
  chain = {x1, x2, y1, y2, z1, z2, squares};
}

}  // namespace

// The channels that count, filtered two at a time; each pair keeps the sum of its squares until
// taken.
class KWeighting {
 public:
  KWeighting(size_t channels, int rate) : channels_(channels), taps_(Shelf(rate), HighPass(rate)) {
    std::vector<size_t> counted;
    for (size_t c = 0; c < channels; ++c) {
      if (ChannelWeight(c) > 0) {
        counted.push_back(c);
      }
    }
    for (size_t i = 0; i < counted.size(); i += 2) {
      const bool odd = i + 1 == counted.size();
      const size_t second = odd ? counted[i] : counted[i + 1];
      pairs_.push_back({counted[i],
                        second - counted[i],
                        Two{ChannelWeight(counted[i]), odd ? 0.0 : ChannelWeight(second)},
                        {}});
    }
  }

  void Add(const float* interleaved, size_t frames) { Filter()(*this, interleaved, frames); }

  // The weighted sum of the squares since the last call.
  double TakeSquares() {
    double sum = 0;
    for (Pair& p : pairs_) {
      const Two weighted = p.chain.squares * p.weights;
      sum += weighted[0] + weighted[1];
      p.chain.squares = Two{};
    }
    return sum;
  }

 private:
  struct Pair {
    size_t first;
    size_t apart;  // from the first channel to the second
    Two weights;
    Chain chain;
  };
  using FilterFunction = void (*)(KWeighting&, const float*, size_t);

  [[gnu::always_inline]] inline static void FilterAll(KWeighting& k, const float* samples,
                                                      size_t frames) {
    for (Pair& p : k.pairs_) {
      Run(p.chain, k.taps_, samples + p.first, p.apart, k.channels_, frames);
    }
  }

  static void FilterPlain(KWeighting& k, const float* samples, size_t frames) {
    FilterAll(k, samples, frames);
  }

  // Fused multiply-add shortens the wait from one sample to the next.
  __attribute__((target("fma"))) static void FilterFused(KWeighting& k, const float* samples,
                                                         size_t frames) {
    FilterAll(k, samples, frames);
  }

  static FilterFunction Filter() {
    static const FilterFunction chosen = [] {
      __builtin_cpu_init();
      return __builtin_cpu_supports("fma") ? &FilterFused : &FilterPlain;
    }();
    return chosen;
  }

  size_t channels_;
  Taps taps_;
  std::vector<Pair> pairs_;
};

namespace {

// A filter's state decays into denormal numbers in a long silence, which the processor computes
// with about a hundred times slower; flushed to zero, they change nothing the gates could see.
// The caller's own mode comes back afterwards.
class FlushDenormals {
 public:
  FlushDenormals() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | kFlushToZero | kDenormalsAreZero); }
  ~FlushDenormals() { _mm_setcsr(saved_); }
  FlushDenormals(const FlushDenormals&) = delete;
  FlushDenormals& operator=(const FlushDenormals&) = delete;

 private:
  static constexpr unsigned kFlushToZero = 0x8000;       // of results
  static constexpr unsigned kDenormalsAreZero = 0x0040;  // of operands
  unsigned saved_;
};

}  // namespace

BlockHistogram::BlockHistogram() : bins_(kBins) {}

void BlockHistogram::Add(double energy) {
  // Also leaves out NaN and infinity, from samples that were.
  if (!(energy > Energy(kAbsoluteGate)) || !std::isfinite(energy)) {
    return;
  }
  const double position = (Loudness(energy) - kLowest) / kBinWidth;
  Bin& bin = bins_[static_cast<size_t>(std::clamp(position, 0.0, kBins - 1.0))];
  ++bin.count;
  bin.energy += energy;
}

void BlockHistogram::Merge(const BlockHistogram& other) {
  for (size_t i = 0; i < kBins; ++i) {
    bins_[i].count += other.bins_[i].count;
    bins_[i].energy += other.bins_[i].energy;
  }
}

double BlockHistogram::Integrated() const {
  uint64_t count = 0;
  double energy = 0;
  for (const Bin& bin : bins_) {
    count += bin.count;
    energy += bin.energy;
  }
  if (count == 0) {
    return -std::numeric_limits<double>::infinity();
  }
  const double gate = energy / static_cast<double>(count) * std::pow(10.0, kRelativeGate / 10);
  count = 0;
  energy = 0;
  for (const Bin& bin : bins_) {
    if (bin.count > 0 && bin.energy / static_cast<double>(bin.count) > gate) {
      count += bin.count;
      energy += bin.energy;
    }
  }
  return count == 0 ? -std::numeric_limits<double>::infinity()
                    : Loudness(energy / static_cast<double>(count));
}

uint64_t BlockHistogram::Blocks() const {
  uint64_t count = 0;
  for (const Bin& bin : bins_) {
    count += bin.count;
  }
  return count;
}

QByteArray BlockHistogram::Compact() const {
  QByteArray out(1, kFormat);
  size_t next = 0;
  for (size_t i = 0; i < kBins; ++i) {
    const Bin& bin = bins_[i];
    if (bin.count == 0) {
      continue;
    }
    const double lower = kLowest + static_cast<double>(i) * kBinWidth;
    const double within =
        (Loudness(bin.energy / static_cast<double>(bin.count)) - lower) / kBinWidth;
    const double step = std::clamp(std::floor(within * kMeanSteps), 0.0, kMeanSteps - 1.0);
    PutNumber(out, i - next);
    PutNumber(out, bin.count);
    out.append(static_cast<char>(static_cast<uint8_t>(step)));
    next = i + 1;
  }
  return out;
}

std::optional<BlockHistogram> BlockHistogram::FromCompact(const QByteArray& bytes) {
  if (bytes.isEmpty() || bytes[0] != kFormat) {
    return std::nullopt;
  }
  BlockHistogram histogram;
  size_t next = 0;
  for (qsizetype at = 1; at < bytes.size();) {
    uint64_t gap = 0;
    uint64_t count = 0;
    if (!TakeNumber(bytes, at, gap) || gap >= kBins - next || !TakeNumber(bytes, at, count) ||
        count == 0 || at >= bytes.size()) {
      return std::nullopt;
    }
    const size_t i = next + gap;
    const double step = static_cast<uint8_t>(bytes[at++]);
    const double mean = kLowest + (static_cast<double>(i) + (step + 0.5) / kMeanSteps) * kBinWidth;
    histogram.bins_[i] = {count, static_cast<double>(count) * Energy(mean)};
    next = i + 1;
  }
  return histogram;
}

double AlbumLoudness(std::span<const BlockHistogram> tracks) {
  BlockHistogram all;
  for (const BlockHistogram& track : tracks) {
    all.Merge(track);
  }
  return all.Integrated();
}

LoudnessBlocks::LoudnessBlocks(int channels, int rate)
    : channels_(static_cast<size_t>(std::max(channels, 1))),
      // 100 ms to the nearest frame, as libebur128 has it where a rate is no multiple of 10.
      subBlockFrames_(static_cast<size_t>(std::max(rate, 10) + 5) / 10),
      weighting_(std::make_unique<KWeighting>(channels_, std::max(rate, 10))) {}

LoudnessBlocks::~LoudnessBlocks() = default;
LoudnessBlocks::LoudnessBlocks(LoudnessBlocks&&) noexcept = default;
LoudnessBlocks& LoudnessBlocks::operator=(LoudnessBlocks&&) noexcept = default;

void LoudnessBlocks::Add(const float* interleaved, size_t frames) {
  const FlushDenormals flush;
  frames_ += frames;
  while (frames > 0) {
    const size_t take = std::min(frames, subBlockFrames_ - filled_);
    weighting_->Add(interleaved, take);
    interleaved += take * channels_;
    frames -= take;
    filled_ += take;
    if (filled_ == subBlockFrames_) {
      EndSubBlock();
    }
  }
}

void LoudnessBlocks::EndSubBlock() {
  recent_[subBlocks_ % recent_.size()] =
      weighting_->TakeSquares() / static_cast<double>(subBlockFrames_);
  filled_ = 0;
  ++subBlocks_;
  if (subBlocks_ >= recent_.size()) {
    histogram_.Add((recent_[0] + recent_[1] + recent_[2] + recent_[3]) / 4);
  }
}

}  // namespace plinkora
