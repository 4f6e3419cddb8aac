#pragma once

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace plinkora {

// The loudness of a recording's 400 ms gating blocks (EBU R128), kept as counts in bins of 0.1 LU
// from -70 to +30 LUFS, together with each bin's summed energy: what the integrated loudness of
// the recording needs, and of an album, whose blocks are gated together.
//
// 0.1 LU bins keep the compact form of a song to a few hundred bytes; the energies make the
// result exact but for the bin where the relative gate falls, whose blocks go in or out together
// by their mean: a steady passage is gated right, blocks spread across the gate move the result by
// a few thousandths of a LU, a pile of them right at the gate by up to about 0.1 LU.
class BlockHistogram {
 public:
  BlockHistogram();

  // One block's mean square, K-weighted and summed over the channels by their weights. Blocks at
  // or below the absolute gate (-70 LUFS) are left out, as the gating would leave them out.
  void Add(double energy);
  void Merge(const BlockHistogram& other);

  // The gated loudness of the blocks in LUFS: those above the absolute gate and above the relative
  // gate 10 LU below their mean. -infinity when no block passes.
  double Integrated() const;
  // The blocks above the absolute gate.
  uint64_t Blocks() const;

  // A few bytes for each bin that has blocks: the gap from the bin before, the count and where
  // the bin's mean falls within it (1/256 of the bin: its energy comes back within 0.0002 LU).
  QByteArray Compact() const;
  // nullopt for bytes that Compact did not make.
  static std::optional<BlockHistogram> FromCompact(const QByteArray& bytes);

 private:
  struct Bin {
    uint64_t count = 0;
    double energy = 0;  // the sum of the blocks' mean squares
  };
  std::vector<Bin> bins_;
};

// The loudness of an album: all blocks of all its tracks, gated together.
double AlbumLoudness(std::span<const BlockHistogram> tracks);

class KWeighting;

// Measures interleaved float samples as they arrive, in blocks of any size: K-weights each channel
// (ITU-R BS.1770), takes the mean square of every 100 ms and, from the fourth on, the mean of the
// last four as a 400 ms gating block (blocks overlap by 75%) for the histogram. A part block at
// the end counts for nothing.
//
// Channels weigh as libebur128's default map has it: 0 to 2 (left, right, centre) 1, 4 and 5
// (surrounds) 1.41, 3 (LFE) and any from 6 on 0; a single channel is mono, counted once.
class LoudnessBlocks {
 public:
  // `rate` in frames a second, that of audio (8 kHz and up).
  LoudnessBlocks(int channels, int rate);
  ~LoudnessBlocks();
  LoudnessBlocks(LoudnessBlocks&&) noexcept;
  LoudnessBlocks& operator=(LoudnessBlocks&&) noexcept;

  void Add(const float* interleaved, size_t frames);

  const BlockHistogram& Histogram() const { return histogram_; }
  double Integrated() const { return histogram_.Integrated(); }
  uint64_t Frames() const { return frames_; }

 private:
  void EndSubBlock();

  size_t channels_;
  size_t subBlockFrames_;
  std::unique_ptr<KWeighting> weighting_;
  size_t filled_ = 0;  // frames of the sub-block under way
  uint64_t subBlocks_ = 0;
  std::array<double, 4> recent_{};  // the last four sub-blocks' mean squares, by subBlocks_ % 4
  BlockHistogram histogram_;
  uint64_t frames_ = 0;
};

}  // namespace plinkora
