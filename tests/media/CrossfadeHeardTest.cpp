// Crossfade at gapless changes, heard on the test bed's null sink: two tracks of their own tones,
// the second queued with a fade; what was heard tells how long both sounded together and how
// even the level stayed.
#include <QSignalSpy>

#include <cmath>
#include <numbers>
#include <optional>

#include "MediaFixture.h"
#include "SoundRecorder.h"

namespace plinkora::test {
namespace {

constexpr double kFirstHz = 440;
constexpr double kSecondHz = 660;
constexpr double kWindow = 0.02;  // seconds

// The level of one tone in a window of the left channel (Goertzel, Hann window, so that the other
// tone does not leak in), in dB of full scale as the RMS of that tone alone.
double ToneDb(const SoundClip& clip, double at, double hz) {
  const std::vector<float>& x = clip.Samples(0);
  const auto from = static_cast<size_t>(at * clip.Rate());
  const auto n = static_cast<size_t>(kWindow * clip.Rate());
  if (from + n > x.size()) {
    return -200;
  }
  const double w = 2 * std::numbers::pi * hz / clip.Rate();
  double s1 = 0;
  double s2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                             static_cast<double>(n));
    const double s0 = hann * x[from + i] + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  // The Hann window halves the amplitude a tone shows.
  const double amplitude = 4 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(n);
  return amplitude <= 0 ? -200 : 20 * std::log10(amplitude / std::numbers::sqrt2);
}

struct Heard {
  double together = 0;     // seconds in which both tones sounded (each above -40 dB)
  double firstAlone = 0;   // seconds of the first tone alone
  double secondAlone = 0;  // of the second
  // The lowest level while either sounded, against the quieter of the two tracks alone, and the
  // highest against the louder (dB).
  double lowestDb = 0;
  double highestDb = 0;
  double firstAtMiddleDb = -200;  // the first tone's level in the middle of the time together,
                                  // against the first track alone
};

Heard Listen(const SoundClip& clip) {
  constexpr double kHeardDb = -40;  // a tone at -9 dB, faded by 31 dB: the fade's outer 2 %
  Heard heard;
  double firstSteady = -200;
  double secondSteady = -200;
  double togetherFrom = -1;
  std::vector<double> levels;
  for (double at = 0; at + kWindow <= clip.Seconds(); at += kWindow) {
    const bool a = ToneDb(clip, at, kFirstHz) > kHeardDb;
    const bool b = ToneDb(clip, at, kSecondHz) > kHeardDb;
    const double level = clip.Slice(at, at + kWindow).RmsDb(0);
    if (a && b) {
      heard.together += kWindow;
      togetherFrom = togetherFrom < 0 ? at : togetherFrom;
    } else if (a) {
      heard.firstAlone += kWindow;
      firstSteady = std::max(firstSteady, level);
    } else if (b) {
      heard.secondAlone += kWindow;
      secondSteady = std::max(secondSteady, level);
    }
    if (a || b) {
      levels.push_back(level);
    }
  }
  if (secondSteady < -100) {
    secondSteady = firstSteady;  // the second was never heard alone
  }
  for (double level : levels) {
    heard.lowestDb = std::min(heard.lowestDb, level - std::min(firstSteady, secondSteady));
    heard.highestDb = std::max(heard.highestDb, level - std::max(firstSteady, secondSteady));
  }
  if (togetherFrom >= 0) {
    heard.firstAtMiddleDb =
        ToneDb(clip, togetherFrom + heard.together / 2, kFirstHz) - ToneDb(clip, 1.0, kFirstHz);
  }
  return heard;
}

class CrossfadeHeardTest : public MediaFixture {
 protected:
  // Plays `first`, with `second` queued to follow it as `next` says, to the end of both; returns
  // what was heard, from the first sound to the last.
  std::optional<SoundClip> HearBoth(const QString& first, QueuedTrack next,
                                    double firstGainDb = 0) {
    SoundRecorder recorder;
    EXPECT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
    QSignalSpy ended(&music, &MediaObject::Ended);
    QSignalSpy failed(&music, &MediaObject::Failed);
    music.Open(first);
    music.SetTrackGain(firstGainDb);
    music.Queue(UpNext(next));
    music.Play();
    const bool done = QTest::qWaitFor([&] { return !ended.isEmpty() || !failed.isEmpty(); }, 20000);
    EXPECT_TRUE(done) << "never ended";
    recorder.RecordMore(0.3);
    const std::optional<SoundClip> clip = recorder.Stop();
    if (!done || !clip) {
      return std::nullopt;
    }
    const auto spans = clip->SoundSpans();
    return spans.empty() ? clip : clip->Slice(spans.front().start, spans.back().end);
  }

  QString First() {
    return MakeTone(QStringLiteral("first.mp3"),
                    {.seconds = 6.0, .leftHz = kFirstHz, .rightHz = kFirstHz});
  }

  GstreamerPlayer music;  // the platform's default sinks
};

struct FadeCase {
  const char* name;
  Tone second;
  double fadeSeconds;
  double together;  // expected, seconds
};

class CrossfadeCases : public CrossfadeHeardTest, public ::testing::WithParamInterface<FadeCase> {};

// The two sound together for the fade's time, at an even level (equal power: two unrelated tones
// keep their summed power), and nothing of either is lost.
TEST_P(CrossfadeCases, BothSoundTogetherForTheFadeAtAnEvenLevel) {
  const FadeCase& c = GetParam();
  const QString first = First();
  const QString second = MakeTone(QStringLiteral("second.mp3"), c.second);
  const auto clip = HearBoth(first, {second, 0, 2, c.fadeSeconds});
  ASSERT_TRUE(clip.has_value());
  const Heard heard = Listen(*clip);
  EXPECT_NEAR(heard.together, c.together, 0.25);
  EXPECT_NEAR(heard.firstAlone + heard.together, 6.0, 0.25) << "the first track whole";
  EXPECT_NEAR(heard.secondAlone + heard.together, c.second.seconds, 0.25) << "the second whole";
  EXPECT_NEAR(clip->Seconds(), 6.0 + c.second.seconds - c.together, 0.25);
  EXPECT_GT(heard.lowestDb, -3.0) << "no dip";
  EXPECT_LT(heard.highestDb, 2.0) << "no bulge";
}

INSTANTIATE_TEST_SUITE_P(
    Joins, CrossfadeCases,
    ::testing::Values(
        FadeCase{
            "TwoSeconds", {.seconds = 6.0, .leftHz = kSecondHz, .rightHz = kSecondHz}, 2.0, 2.0},
        FadeCase{"NoFadeJoinsWithoutOverlap",
                 {.seconds = 6.0, .leftHz = kSecondHz, .rightHz = kSecondHz},
                 0.0,
                 0.0},
        // Half the shorter track.
        FadeCase{"AShortTrackHalfItsLength",
                 {.seconds = 2.0, .leftHz = kSecondHz, .rightHz = kSecondHz},
                 2.0,
                 1.0},
        // Another rate and one channel: brought to the output's format before the fade.
        FadeCase{"AnotherRateAndChannels",
                 {.seconds = 6.0, .leftHz = kSecondHz, .mono = true, .rate = 48000},
                 2.0,
                 2.0}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

// Each side keeps its own gain of matched loudness through the fade: the first track, 6 dB down,
// is at 3 dB below that in the middle of an equal-power fade, not at the second track's gain.
TEST_F(CrossfadeHeardTest, EachSideKeepsItsOwnGain) {
  const QString second = MakeTone(QStringLiteral("second.mp3"),
                                  {.seconds = 6.0, .leftHz = kSecondHz, .rightHz = kSecondHz});
  const auto clip = HearBoth(First(), {second, 0, 2, 2.0}, -6.0);
  ASSERT_TRUE(clip.has_value());
  const Heard heard = Listen(*clip);
  EXPECT_NEAR(heard.together, 2.0, 0.25);
  EXPECT_NEAR(heard.firstAtMiddleDb, -3.0, 1.0);
  const SoundClip after = clip->Slice(clip->Seconds() - 2.0, clip->Seconds() - 0.5);
  const SoundClip before = clip->Slice(1.0, 2.5);
  EXPECT_NEAR(after.RmsDb(0) - before.RmsDb(0), 6.0, 1.0) << "the second at its own gain";
}

// The file that was to fade in is gone before its turn: nothing follows, and the track plays whole
// to its end, without a fade cut into it.
TEST_F(CrossfadeHeardTest, WhenTheNextFileIsGoneTheTrackPlaysWhole) {
  const auto clip = HearBoth(First(), {dir.filePath(QStringLiteral("gone.mp3")), 0, 2, 2.0});
  ASSERT_TRUE(clip.has_value());
  const Heard heard = Listen(*clip);
  EXPECT_NEAR(heard.firstAlone, 6.0, 0.25);
  EXPECT_LT(heard.secondAlone + heard.together, 0.1) << "nothing of another track";
  EXPECT_GT(heard.lowestDb, -3.0) << "no fade-out";
}

}  // namespace
}  // namespace plinkora::test
