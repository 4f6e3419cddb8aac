// MPRIS on the real program in the test bed: the position it reports against what the null
// sink heard, and Seek and SetPosition heard. The track is two tones, so what is heard tells
// where in the track the sound was.
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

const std::vector<double> kPitches{440.0, 880.0};
constexpr double kStep = 3.0;  // seconds of each tone

class SeekE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AppProcess::InTestbed()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
    const QString track = MakeStepsMp3(temp.path(), QStringLiteral("steps.mp3"),
                                       {{kPitches[0], kStep}, {kPitches[1], kStep}});
    ASSERT_FALSE(track.isEmpty());
    const QString configHome = temp.filePath(QStringLiteral("config"));
    {
      SettingsStore ini(AppProcess::SettingsFile(configHome));
      ini.SaveSetting(settings_key::kFiles, SavedListText({track}, kFilesSeparator));
      ini.SaveSetting(settings_key::kVolumeLevel, QStringLiteral("100"));
      ASSERT_TRUE(ini.Flush());
    }
    app.emplace(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
    ASSERT_TRUE(app->Start()) << app->Log().toStdString();
    player.emplace(QStringLiteral("org.mpris.MediaPlayer2.plinkora"),
                   QStringLiteral("/org/mpris/MediaPlayer2"),
                   QStringLiteral("org.mpris.MediaPlayer2.Player"), QDBusConnection::sessionBus());
    ASSERT_TRUE(WaitFor([&] { return player->property("PlaybackStatus").isValid(); }, 10000))
        << "the player is not on the session bus";
  }

  bool StatusIs(const char* status) {
    return WaitFor([&] { return player->property("PlaybackStatus").toString() == status; }, 5000);
  }
  // Seconds, from MPRIS's microseconds.
  double Position() { return player->property("Position").toLongLong() / 1e6; }

  std::vector<HeardTrack> Hear(SoundClip& clip) {
    HearingOptions hearing;
    hearing.splitSilence = 0.2;
    return HearTracks(clip, kPitches, hearing);
  }

  QTemporaryDir temp;
  std::optional<AppProcess> app;
  std::optional<QDBusInterface> player;
};

// Paused, the position MPRIS reports is what was heard of the track, within 100 ms; also after
// SetPosition moved it.
TEST_F(SeekE2E, ThePositionIsWhatWasHeard) {
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  player->call(QStringLiteral("Play"));
  ASSERT_TRUE(StatusIs("Playing"));
  recorder.RecordMore(1.3);
  player->call(QStringLiteral("Pause"));
  ASSERT_TRUE(StatusIs("Paused"));
  const double reported = Position();
  const QString track = player->property("Metadata")
                            .value<QVariantMap>()
                            .value(QStringLiteral("mpris:trackid"))
                            .value<QDBusObjectPath>()
                            .path();
  ASSERT_FALSE(track.isEmpty());
  player->call(QStringLiteral("SetPosition"), QVariant::fromValue(QDBusObjectPath(track)),
               qlonglong{4000000});
  ASSERT_TRUE(WaitFor([&] { return std::abs(Position() - 4.0) < 0.05; }, 5000));
  player->call(QStringLiteral("Play"));
  ASSERT_TRUE(StatusIs("Playing"));
  recorder.RecordMore(1.0);
  player->call(QStringLiteral("Pause"));
  ASSERT_TRUE(StatusIs("Paused"));
  const double reportedAfter = Position();
  recorder.RecordMore(0.5);
  std::optional<SoundClip> clip = recorder.Stop();
  ASSERT_TRUE(clip);
  const std::vector<HeardTrack> heard = Hear(*clip);
  ASSERT_EQ(Tones(heard), (std::vector<int>{0, 1})) << Describe(heard);
  EXPECT_NEAR(reported, heard[0].Length(), 0.1) << Describe(heard);
  EXPECT_NEAR(reportedAfter - 4.0, heard[1].Length(), 0.1) << Describe(heard);
  RecordProperty("reported", std::to_string(reported));
  RecordProperty("heard", std::to_string(heard[0].Length()));
  RecordProperty("reported_after_set_position", std::to_string(reportedAfter - 4.0));
  RecordProperty("heard_after_set_position", std::to_string(heard[1].Length()));
}

// Seek moves the playing track: the second tone is heard at once, for as long as the track has
// left from where the seek put it.
TEST_F(SeekE2E, SeekIsHeard) {
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  player->call(QStringLiteral("Play"));
  ASSERT_TRUE(StatusIs("Playing"));
  recorder.RecordMore(0.8);
  player->call(QStringLiteral("Seek"), qlonglong{3000000});
  ASSERT_TRUE(WaitFor([&] { return Position() >= kStep; }, 5000));
  const double after = Position();
  recorder.RecordMore(2 * kStep - after + 0.5);
  std::optional<SoundClip> clip = recorder.Stop();
  ASSERT_TRUE(clip);
  // The track may have begun again after its end (a list of one plays it again).
  const std::vector<HeardTrack> heard = Hear(*clip);
  ASSERT_GE(heard.size(), 2u) << Describe(heard);
  ASSERT_EQ(heard[0].tone, 0) << Describe(heard);
  ASSERT_EQ(heard[1].tone, 1) << Describe(heard);
  // Where the seek put the track: three seconds past what had been heard.
  EXPECT_NEAR(heard[1].Length(), 2 * kStep - (heard[0].Length() + 3.0), 0.25) << Describe(heard);
  EXPECT_LT(heard[1].start - heard[0].end, 0.15) << "the seek is heard at once";
}

}  // namespace
}  // namespace plinkora::test
