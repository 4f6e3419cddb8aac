#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace plinkora::test {

// A recorded piece of sound (16-bit PCM WAV) and the measurements the sound checks need.
// Times are in seconds from the start of the clip; levels in dB relative to full scale.
class SoundClip {
 public:
  // Reads a 16-bit PCM WAV file; tolerates a header whose sizes were never filled in.
  static std::optional<SoundClip> Load(const QString& wavPath);
  SoundClip(int rate, std::vector<std::vector<float>> channels);

  int Rate() const { return rate_; }
  int Channels() const { return static_cast<int>(channels_.size()); }
  double Seconds() const;
  const std::vector<float>& Samples(int channel) const { return channels_.at(channel); }

  // The part from `from` to `to` (clamped to the clip).
  SoundClip Slice(double from, double to) const;
  // Root-mean-square level of one channel; -200 for digital silence.
  double RmsDb(int channel) const;
  // Every channel stays below the threshold.
  bool IsSilent(double thresholdDb = -60.0) const;
  // The strongest frequency of one channel in Hz (FFT with interpolation; 0 for silence).
  double DominantFrequency(int channel) const;

  struct Span {
    double start;
    double end;
    double Length() const { return end - start; }
  };
  // Where sound is (any channel above the threshold, in 10 ms windows); gaps shorter than
  // minGap are bridged.
  std::vector<Span> SoundSpans(double thresholdDb = -45.0, double minGap = 0.1) const;

 private:
  int rate_;
  std::vector<std::vector<float>> channels_;
};

// Level of a block of samples in dB full scale; -200 for digital silence.
double RmsDb(const float* samples, size_t count);

}  // namespace plinkora::test
