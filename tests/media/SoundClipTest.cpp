// The sound analysis that the sound checks rely on, on sound made here.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SoundClip.h"

namespace plinkora::test {
namespace {

// Makes seconds*rate samples, truncated, each amplitude*sin(2π·hz·i/rate); for example 1.0 s at
// 44100 gives 44100 samples of one channel.
std::vector<float> Sine(double hz, double amplitude, double seconds, int rate) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate));
  }
  return s;
}

TEST(SoundClipTest, MeasuresLevelFrequencyAndWhereSoundIs) {
  const int rate = 44100;
  // 22050 zeros, then 44100 tone samples, then 22050 more zeros make 88200 samples, which is
  // exactly 2.0 s at this rate; the right channel is all zeros.
  std::vector<float> left(rate / 2, 0.0f);  // 0.5 s silence, 1 s tone, 0.5 s silence
  const auto tone = Sine(1234, 0.25, 1.0, rate);
  left.insert(left.end(), tone.begin(), tone.end());
  left.resize(left.size() + rate / 2, 0.0f);
  const SoundClip clip(rate, {left, std::vector<float>(left.size(), 0.0f)});

  EXPECT_NEAR(clip.Seconds(), 2.0, 1e-9);
  const auto spans = clip.SoundSpans();
  ASSERT_EQ(spans.size(), 1u);
  // Both edges of the span may be off by up to 11 ms.
  EXPECT_NEAR(spans[0].start, 0.5, 0.011);
  EXPECT_NEAR(spans[0].end, 1.5, 0.011);
  const SoundClip middle = clip.Slice(0.6, 1.4);
  // A sine of peak 0.25 has an RMS of 0.25/√2 ≈ 0.177, about -15.05 dB. The slice from 0.6 to 1.4
  // s lies inside the tone, so no silence lowers it.
  EXPECT_NEAR(middle.RmsDb(0), 20 * std::log10(0.25 / std::sqrt(2.0)), 0.05);
  EXPECT_NEAR(middle.DominantFrequency(0), 1234, 1);
  // An all-zero channel is expected to read as the -200 dB floor.
  EXPECT_EQ(middle.RmsDb(1), -200.0);
  EXPECT_FALSE(middle.IsSilent());
  // Zero to 0.45 s lies wholly in the leading half second of silence.
  EXPECT_TRUE(clip.Slice(0, 0.45).IsSilent());
}

TEST(SoundClipTest, ReadsAWavFileMadeBySox) {
  QTemporaryDir dir;
  const QString wav = dir.filePath(QStringLiteral("t.wav"));
  // Two sine effects give two channels, 300 Hz on the first and 600 Hz on the second, at 16 bits
  // for half a second.
  ASSERT_EQ(
      system(QStringLiteral("sox -n -r 22050 -c 2 -b 16 %1 synth 0.5 sine 300 sine 600 vol 0.5")
                 .arg(wav)
                 .toUtf8()
                 .constData()),
      0);
  const auto clip = SoundClip::Load(wav);
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->Rate(), 22050);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_NEAR(clip->Seconds(), 0.5, 1e-3);
  EXPECT_NEAR(clip->DominantFrequency(0), 300, 2);
  EXPECT_NEAR(clip->DominantFrequency(1), 600, 2);
  // A file that does not exist gives no clip at all.
  EXPECT_FALSE(SoundClip::Load(dir.filePath(QStringLiteral("missing.wav"))).has_value());
}

}  // namespace
}  // namespace plinkora::test
