// The real program, driven by clicks, heard through the test bed's null sink.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

const std::vector<double> kPitches{440.0, 880.0, 1760.0};
constexpr double kToneSeconds = 1.5;
constexpr double kSilenceAfter = 0.3;  // lets a track that plays twice in a row be heard twice

class PlaybackE2E : public ::testing::Test {
 protected:
  enum class Mode { Random, InOrder };

  void SetUp() override {
    if (!AppProcess::InTestbed()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
    for (size_t i = 0; i < kPitches.size(); ++i) {
      const QString path = MakeTrackMp3(temp.path(), QStringLiteral("track%1.mp3").arg(i + 1),
                                        kPitches[i], kToneSeconds, kSilenceAfter);
      ASSERT_FALSE(path.isEmpty()) << "sox or lame failed";
      files << path;
    }
  }

  // Prepares the settings the program reads at start-up, then starts it and records the sink.
  void Launch(Mode mode, int volumeLevel = 100) {
    const QString configHome = temp.filePath(QStringLiteral("config"));
    const QString iniPath = AppProcess::SettingsFile(configHome);
    ASSERT_FALSE(iniPath.isEmpty());
    SettingsStore ini(iniPath);
    ini.SaveSetting(settings_key::kFiles, SavedListText(files, kFilesSeparator));
    ini.SaveSetting(settings_key::kRandom, mode == Mode::Random ? "1" : "0");
    ini.SaveSetting(settings_key::kInOrder, mode == Mode::InOrder ? "1" : "0");
    ini.SaveSetting(settings_key::kVolumeLevel, QString::number(volumeLevel));
    // The program reads the file next; the store would write it only a moment later.
    ASSERT_TRUE(ini.Flush());

    recorder.emplace();
    ASSERT_TRUE(recorder->IsRecording());
    app.emplace(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
    ASSERT_TRUE(app->Start()) << app->Log().toStdString();
  }

  void Click(QPoint at) { ASSERT_TRUE(app->Click(at)); }

  std::vector<HeardTrack> Hear(std::optional<SoundClip>* keep = nullptr) {
    std::optional<SoundClip> clip = recorder->Stop();
    EXPECT_TRUE(clip.has_value());
    if (!clip) {
      return {};
    }
    // A dropout of the sound server under load is no new track; the silence after each tone is.
    HearingOptions options;
    options.splitSilence = 0.2;
    std::vector<HeardTrack> tracks = HearTracks(*clip, kPitches, options);
    if (keep) {
      *keep = std::move(clip);
    }
    return tracks;
  }

  QTemporaryDir temp;
  QStringList files;
  std::optional<SoundRecorder> recorder;
  std::optional<AppProcess> app;
};

TEST_F(PlaybackE2E, InOrderTheTracksFollowEachOtherAndWrapAround) {
  Launch(Mode::InOrder);
  Click(MainWindowPoints::StartStop());
  recorder->RecordMore(3 * (kToneSeconds + kSilenceAfter) + 1.5);  // into the fourth track
  const std::vector<HeardTrack> tracks = Hear();
  ASSERT_GE(tracks.size(), 4u) << Describe(tracks);
  EXPECT_EQ(Tones(tracks), (std::vector<int>{0, 1, 2, 0})) << Describe(tracks);
  for (size_t i = 0; i + 1 < tracks.size(); ++i) {
    EXPECT_NEAR(tracks[i].Length(), kToneSeconds, 0.25) << Describe(tracks);
  }
}

TEST_F(PlaybackE2E, InRandomOrderNoTrackPlaysTwiceInARow) {
  Launch(Mode::Random);
  Click(MainWindowPoints::StartStop());
  recorder->RecordMore(3 * (kToneSeconds + kSilenceAfter) + 1.5);
  const std::vector<HeardTrack> tracks = Hear();
  ASSERT_GE(tracks.size(), 4u) << Describe(tracks);
  for (size_t i = 1; i < tracks.size(); ++i) {
    EXPECT_NE(tracks[i].tone, tracks[i - 1].tone) << Describe(tracks);
  }
}

TEST_F(PlaybackE2E, PauseIsSilenceAndResumeGoesOn) {
  Launch(Mode::InOrder);
  Click(MainWindowPoints::StartStop());
  recorder->RecordMore(0.7);
  Click(MainWindowPoints::PauseResume());
  recorder->RecordMore(1.0);
  Click(MainWindowPoints::PauseResume());
  recorder->RecordMore(kToneSeconds + kSilenceAfter + 0.5);
  const std::vector<HeardTrack> tracks = Hear();
  ASSERT_GE(tracks.size(), 3u) << Describe(tracks);
  EXPECT_EQ(tracks[0].tone, 0) << Describe(tracks);
  EXPECT_EQ(tracks[1].tone, 0) << Describe(tracks);
  EXPECT_EQ(tracks[2].tone, 1) << Describe(tracks);
  EXPECT_GE(tracks[1].start - tracks[0].end, 0.8) << Describe(tracks);
  // The first track goes on where it stopped: both parts together are one track long.
  EXPECT_NEAR(tracks[0].Length() + tracks[1].Length(), kToneSeconds, 0.2) << Describe(tracks);
}

TEST_F(PlaybackE2E, TheVolumeSliderAtFiftyPlaysFiveDecibelsBelowFullAndTheNextTrackKeepsIt) {
  Launch(Mode::InOrder, 100);
  Click(MainWindowPoints::StartStop());
  recorder->RecordMore(0.8);
  Click(MainWindowPoints::VolumeSlider());  // the keyboard focus goes to the slider
  ASSERT_TRUE(app->Keys(QStringLiteral("End") +
                        QStringLiteral(" Page_Down").repeated(10)));  // 100, then 50 in steps of 5
  recorder->RecordMore(kToneSeconds + kSilenceAfter + 0.5);
  std::optional<SoundClip> clip;
  const std::vector<HeardTrack> tracks = Hear(&clip);
  ASSERT_GE(tracks.size(), 2u) << Describe(tracks);
  ASSERT_EQ(tracks[1].tone, 1) << Describe(tracks);
  const double full = clip->Slice(tracks[0].start + 0.05, tracks[0].start + 0.4).RmsDb(0);
  const double half = clip->Slice(tracks[1].start + 0.1, tracks[1].end - 0.1).RmsDb(0);
  EXPECT_NEAR(full - half, 5.0, 0.6) << full << " dB against " << half << " dB";
}

}  // namespace
}  // namespace plinkora::test
