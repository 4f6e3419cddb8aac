// A play list that holds one file more than once, heard on the test bed's null sink: the player
// (Transport) with the real media object plays each entry in its turn, short tracks following
// each other without a gap, with matched loudness on and off, at random with every entry once
// per round, and stops after a repeated file when told to.
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "FakeDialogs.h"
#include "HeardTracks.h"
#include "ListPlayer.h"
#include "SeededRandom.h"
#include "SoundRecorder.h"
#include "loudness/Loudness.h"
#include "media/GstreamerPlayer.h"
#include "playlist/PathList.h"

namespace plinkora::test {
namespace {

const std::vector<double> kPitches{440.0, 880.0, 1760.0};
constexpr double kToneSeconds = 0.7;
constexpr double kSilenceAfter = 0.25;  // a file that follows itself is heard twice

class RepeatedEntriesHeard : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GstreamerPlayer::Initialize(nullptr, nullptr); }

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (size_t i = 0; i < kPitches.size(); ++i) {
      const QString folder = dir.filePath(QStringLiteral("f%1").arg(i));
      ASSERT_TRUE(QDir().mkpath(folder));
      const QString path =
          MakeTrackMp3(folder, QStringLiteral("t.mp3"), kPitches[i], kToneSeconds, kSilenceAfter);
      ASSERT_FALSE(path.isEmpty()) << "sox or lame failed";
      files << path;
    }
  }

  // The player over the entries (indexes into the files), the first entry current.
  void Setup(const std::vector<int>& entries, PlayMode mode, bool matchLoudness,
             bool eachOnce = false) {
    QStringList paths;
    for (int entry : entries) {
      paths << files[entry];
    }
    loudness = std::make_unique<Loudness>(dir.filePath(QStringLiteral("cache/loudness")));
    player = std::make_unique<ListPlayer>(std::make_unique<SeededRandom>(7));
    player->Assign(paths);
    transport = &player->transport;
    transport->SetMedia(std::make_unique<GstreamerPlayer>());
    player->gains.SetSource(loudness.get());
    player->queue.SetMode(mode);
    player->queue.SetShuffleEachOnce(eachOnce);
    player->queue.KeepCurrentEntry();
    player->gains.SetMatching(matchLoudness);
    loudness->MeasureList(&player->list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loudness->IsIdle(); }, 30000));
  }

  // Starts playing; `onStart` runs at each start (1, 2, ...) and may set the mark that stops
  // after the track. Hears until the player stops, or after `count` starts sets that mark.
  std::vector<HeardTrack> Hear(int count, const std::function<void(int)>& onStart = {}) {
    SoundRecorder recorder;
    EXPECT_TRUE(recorder.IsRecording()) << "needs the test bed (scripts/testbed)";
    int started = 0;
    const auto connection = QObject::connect(transport, &Transport::TrackStarted, transport, [&] {
      ++started;
      if (onStart) {
        onStart(started);
      }
      if (started == count) {
        player->queue.SetStopAfterTrack(true);
      }
    });
    transport->StartStop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return transport->State() == PlayState::Idle; }, 30000));
    QObject::disconnect(connection);
    recorder.RecordMore(0.5);
    const std::optional<SoundClip> clip = recorder.Stop();
    EXPECT_TRUE(clip.has_value());
    HearingOptions options;
    options.splitSilence = 0.15;
    return clip ? HearTracks(*clip, kPitches, options) : std::vector<HeardTrack>{};
  }

  QTemporaryDir dir;
  QStringList files;
  FakeDialogs dialogs;
  std::unique_ptr<Loudness> loudness;
  std::unique_ptr<ListPlayer> player;  // goes before the loudness it asks
  Transport* transport = nullptr;      // the player's
};

const std::vector<int> kEntries{0, 1, 0, 2, 0, 1};

TEST_F(RepeatedEntriesHeard, InOrderEachEntryPlaysInItsTurn) {
  for (bool match : {false, true}) {
    SCOPED_TRACE(match ? "matched loudness" : "as they are");
    Setup(kEntries, PlayMode::InOrder, match);
    const std::vector<HeardTrack> heard = Hear(static_cast<int>(kEntries.size()) + 1);
    std::vector<int> expected = kEntries;
    expected.push_back(kEntries.front());  // and round again
    EXPECT_EQ(Tones(heard), expected) << Describe(heard);
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

// Each entry once per round: a file listed three times is heard three times in a round.
TEST_F(RepeatedEntriesHeard, AtRandomEachCopyPlaysOncePerRound) {
  for (bool match : {false, true}) {
    SCOPED_TRACE(match ? "matched loudness" : "as they are");
    Setup(kEntries, PlayMode::Random, match, true);
    const std::vector<HeardTrack> heard = Hear(static_cast<int>(kEntries.size()));
    std::map<int, int> times;
    for (int tone : Tones(heard)) {
      ++times[tone];
    }
    EXPECT_EQ(times, (std::map<int, int>{{0, 3}, {1, 2}, {2, 1}})) << Describe(heard);
  }
}

// Set while the second entry of a file plays, the mark stops playback after that entry: the
// entries of the same file before and after it do not count.
TEST_F(RepeatedEntriesHeard, StopAfterThisTrackOnARepeatedFileStopsAfterThatEntry) {
  Setup(kEntries, PlayMode::InOrder, false);
  const std::vector<HeardTrack> heard = Hear(0, [&](int started) {
    if (started == 3) {
      ASSERT_EQ(player->queue.Current(), 3);
      player->queue.SetStopAfterTrack(true);
    }
  });
  EXPECT_EQ(Tones(heard), (std::vector<int>{0, 1, 0})) << Describe(heard);
  EXPECT_EQ(player->queue.Current(), 3);
}

}  // namespace
}  // namespace plinkora::test
