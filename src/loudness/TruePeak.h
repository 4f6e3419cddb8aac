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
// may use), while this interpolator computes the four phases of each sample at once.
class TruePeak {
 public:
  explicit TruePeak(int channels);

  void Add(const float* interleaved, size_t frames);
  double Peak() const;

 private:
  static constexpr int kTaps = 13;  // per phase: 49 taps over 4 phases (the last ones are zero)
  int channels_;
  std::vector<float> history_;  // the last kTaps - 1 samples of each channel, oldest first
  std::vector<float> work_;     // one channel's history and block, contiguous
  float peak_ = 0;
};

}  // namespace plinkora
