#pragma once

#include <cstddef>
#include <vector>

namespace plinkora {

// The true peak of interleaved float samples: the largest magnitude of the signal oversampled
// four times (a 49-tap windowed-sinc interpolator, the method of ITU-R BS.1770), so that a peak
// between two samples counts. Never below the largest sample. Linear, of full scale.
//
// Our own rather than libebur128's: that library's true-peak mode halves its speed here (about
// 170x real time for 44.1 kHz stereo on one core, less than the decoder and the loudness together
// may use), while this interpolator works on eight neighbouring samples at once (four without
// AVX), of whatever channels, straight from the interleaved block.
class TruePeak {
 public:
  explicit TruePeak(int channels);

  void Add(const float* interleaved, size_t frames);
  double Peak() const;

 private:
  static constexpr size_t kReach = 11;  // frames before a sample that its interpolation uses
  size_t channels_;
  std::vector<float> recent_;  // the last kReach frames, interleaved, oldest first
  std::vector<float> head_;    // recent_ followed by the start of the block being added
  float peak_ = 0;
};

}  // namespace plinkora
