// What the media object really plays through the platform's default sink, recorded from the
// test bed's null sink.
#include <functional>

#include "MediaFixture.h"
#include "SoundRecorder.h"

namespace plinkora::test {
namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;

class HeardSoundTest : public MediaFixture {
 protected:
  // Plays the file to its end with the levels that `setLevels` writes after opening, and
  // returns everything the sink played meanwhile.
  SoundClip Hear(const QString& path, const std::function<void(clsMusic&)>& setLevels = {}) {
    SoundRecorder recorder;
    EXPECT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
    music.FileName(path);
    if (setLevels) {
      setLevels(music);
    }
    music.Play();
    EXPECT_TRUE(WaitForEnd(music));
    recorder.RecordMore(0.3);  // what the sound server still buffered
    auto clip = recorder.Stop();
    EXPECT_TRUE(clip.has_value());
    return clip.value_or(SoundClip(SoundRecorder::kRate, {{}, {}}));
  }

  // The steady middle of the one stretch of sound in the clip.
  static SoundClip Middle(const SoundClip& clip) {
    const auto spans = clip.SoundSpans();
    EXPECT_EQ(spans.size(), 1u);
    if (spans.empty()) {
      return clip;
    }
    return clip.Slice(spans[0].start + 0.1, spans[0].end - 0.1);
  }

  clsMusic music;  // the platform's default sinks
};

TEST_F(HeardSoundTest, PlaysTheToneOfTheFile) {
  const SoundClip heard =
      Middle(Hear(MakeTone(QStringLiteral("a.mp3"),
                           {.seconds = 0.8, .leftHz = 440, .rightHz = 1000, .amplitude = 0.5})));
  EXPECT_NEAR(heard.DominantFrequency(kLeft), 440, 3);
  EXPECT_NEAR(heard.DominantFrequency(kRight), 1000, 3);
  // A sine of peak 0.5 has an RMS of 0.5/sqrt(2): -9 dB.
  EXPECT_NEAR(heard.RmsDb(kLeft), -9.0, 1.0);
  EXPECT_NEAR(heard.RmsDb(kRight), -9.0, 1.0);
}

TEST_F(HeardSoundTest, VolumeAttenuatesInHundredthsOfADecibel) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.8});
  const SoundClip full = Middle(Hear(tone, [](clsMusic& m) { m.Volume(0); }));
  const SoundClip lower = Middle(Hear(tone, [](clsMusic& m) { m.Volume(-600); }));
  for (int channel : {kLeft, kRight}) {
    EXPECT_NEAR(full.RmsDb(channel) - lower.RmsDb(channel), 6.0, 0.5) << "channel " << channel;
  }
  const SoundClip silent = Hear(tone, [](clsMusic& m) { m.Volume(-10000); });
  EXPECT_TRUE(silent.IsSilent()) << silent.RmsDb(kLeft) << " dB";
}

TEST_F(HeardSoundTest, BalanceTurnsDownTheOtherChannel) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.8});
  const SoundClip left = Middle(Hear(tone, [](clsMusic& m) { m.Balance(-10000); }));
  EXPECT_NEAR(left.RmsDb(kLeft), -9.0, 1.0);
  EXPECT_LT(left.RmsDb(kRight), -90.0);

  const SoundClip right = Middle(Hear(tone, [](clsMusic& m) { m.Balance(10000); }));
  EXPECT_LT(right.RmsDb(kLeft), -90.0);
  EXPECT_NEAR(right.RmsDb(kRight), -9.0, 1.0);

  const SoundClip slight = Middle(Hear(tone, [](clsMusic& m) { m.Balance(-600); }));
  EXPECT_NEAR(slight.RmsDb(kLeft), -9.0, 1.0) << "the near channel keeps its level";
  EXPECT_NEAR(slight.RmsDb(kLeft) - slight.RmsDb(kRight), 6.0, 0.5);
}

TEST_F(HeardSoundTest, MonoSoundComesOutOfBothChannelsAndFollowsTheBalance) {
  const QString tone = MakeTone(QStringLiteral("mono.mp3"), {.seconds = 0.8, .mono = true});
  const SoundClip centre = Middle(Hear(tone));
  EXPECT_GT(centre.RmsDb(kLeft), -20.0);
  EXPECT_NEAR(centre.RmsDb(kLeft), centre.RmsDb(kRight), 0.1);
  const SoundClip left = Middle(Hear(tone, [](clsMusic& m) { m.Balance(-10000); }));
  EXPECT_NEAR(left.RmsDb(kLeft), centre.RmsDb(kLeft), 0.5);
  EXPECT_LT(left.RmsDb(kRight), -90.0);
}

TEST_F(HeardSoundTest, DoubleSpeedHalvesThePlayingTimeAndKeepsThePitch) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 2.0});
  const SoundClip heard = Hear(tone, [](clsMusic& m) { m.Speed(2.0); });
  const auto spans = heard.SoundSpans();
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_NEAR(spans[0].Length(), 1.0, 0.1);
  EXPECT_NEAR(heard.Slice(spans[0].start + 0.1, spans[0].end - 0.1).DominantFrequency(kLeft), 440,
              5);
}

TEST_F(HeardSoundTest, OpeningAnotherFileSilencesThePlayingOne) {
  const QString first = MakeTone(QStringLiteral("a.mp3"), {.seconds = 5.0});
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 1.0, .leftHz = 1000});
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
  music.FileName(first);
  music.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.5; }, 5000));
  music.FileName(second);
  EXPECT_EQ(music.State(), 0);
  const double switched = recorder.RecordedSeconds();
  recorder.RecordMore(0.6);
  const auto clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());
  EXPECT_FALSE(clip->Slice(switched - 0.4, switched - 0.1).IsSilent()) << "the first file played";
  EXPECT_TRUE(clip->Slice(switched + 0.2, clip->Seconds()).IsSilent())
      << "the first file stopped and the second waits for Play";
}

}  // namespace
}  // namespace plinkora::test
