// The play list follows the listed folders while the real program plays, heard through the null
// sink: files copied in, a new sub-folder and a listed folder made after start-up play in order
// without a command; a deleted file is not played; a file still being written waits until it is
// whole.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

// Each track told apart by its pitch.
enum Track { kFirst, kCopied, kInSubfolder, kInLaterFolder, kDeleted, kWritten };
const std::vector<double> kPitches{440.0, 880.0, 1760.0, 550.0, 660.0, 1320.0};
constexpr double kFirstSeconds = 2.5;  // long enough for every change to be followed meanwhile
constexpr double kToneSeconds = 0.7;
constexpr double kSilenceAfter = 0.25;
constexpr double kTrack = kToneSeconds + kSilenceAfter;

class FollowFoldersE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AppProcess::InTestbed()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir().mkpath(In("music")));
    ASSERT_TRUE(QDir().mkpath(In("made")));
    Make("music", "a.mp3", kFirst, kFirstSeconds);
    Make("music", "a2.mp3", kDeleted);
    for (const auto& [name, track] : {std::pair{"b.mp3", kCopied},
                                      {"c.mp3", kInSubfolder},
                                      {"e.mp3", kInLaterFolder},
                                      {"w.mp3", kWritten}}) {
      Make("made", name, track);
    }
  }

  QString In(const QString& relative) const { return temp.filePath(relative); }

  void Make(const char* folder, const char* name, Track track, double seconds = kToneSeconds) {
    ASSERT_FALSE(MakeTrackMp3(In(QString::fromLatin1(folder)), QString::fromLatin1(name),
                              kPitches[static_cast<std::size_t>(track)], seconds, kSilenceAfter)
                     .isEmpty())
        << "sox or lame failed";
  }

  QTemporaryDir temp;
};

TEST_F(FollowFoldersE2E, ChangesOfTheListedFoldersPlayInOrderWithoutACommand) {
  const QString configHome = In(QStringLiteral("config"));
  ASSERT_TRUE(AppProcess::WriteSettings(configHome, {}));
  {
    SettingsStore ini(AppProcess::SettingsFile(configHome));
    // "Follow Folder Changes" is left unset: it is on by default.
    ini.SaveSetting(settings_key::kFolders,
                    SavedListText({In("music"), In("later")}, kFoldersSeparator));
    ASSERT_TRUE(ini.Flush());
  }
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  AppProcess app(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
  ASSERT_TRUE(app.Start()) << app.Log().toStdString();
  ASSERT_TRUE(app.Click(MainWindowPoints::StartStop()));

  // While the first track plays: a file copied in, a sub-folder made with a file, the listed
  // folder that was not there made, the next file deleted, and a file begun but not finished.
  ASSERT_TRUE(QFile::copy(In("made/b.mp3"), In("music/b.mp3")));
  ASSERT_TRUE(QDir().mkpath(In("music/sub")));
  ASSERT_TRUE(QFile::copy(In("made/c.mp3"), In("music/sub/c.mp3")));
  ASSERT_TRUE(QDir().mkpath(In("later")));
  ASSERT_TRUE(QFile::copy(In("made/e.mp3"), In("later/e.mp3")));
  ASSERT_TRUE(QFile::remove(In("music/a2.mp3")));
  QFile whole(In("made/w.mp3"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  QFile writing(In("music/w.mp3"));
  ASSERT_TRUE(writing.open(QIODevice::WriteOnly));
  ASSERT_EQ(writing.write(bytes.first(bytes.size() / 2)), bytes.size() / 2);
  ASSERT_TRUE(writing.flush());

  // The half-written file's turn (after the copied one) passes while it is open; it is finished
  // while the sub-folder's track plays, and heard in the next round.
  recorder.RecordMore(kFirstSeconds + kSilenceAfter + kTrack + kTrack / 2);
  ASSERT_EQ(writing.write(bytes.sliced(bytes.size() / 2)), bytes.size() - bytes.size() / 2);
  writing.close();
  recorder.RecordMore(kTrack * 1.5 + kFirstSeconds + kSilenceAfter + 3 * kTrack + 1.0);

  std::optional<SoundClip> clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());
  HearingOptions options;
  options.splitSilence = 0.15;
  const std::vector<HeardTrack> heard = HearTracks(*clip, kPitches, options);
  std::vector<int> tones = Tones(heard);
  const std::vector<int> expected{kFirst, kCopied, kInSubfolder, kInLaterFolder,
                                  kFirst, kCopied, kWritten,     kInSubfolder};
  ASSERT_GE(tones.size(), expected.size()) << Describe(heard);
  tones.resize(expected.size());
  EXPECT_EQ(tones, expected) << Describe(heard) << app.Log().toStdString();
  for (const HeardTrack& track : heard) {
    if (track.tone == kWritten) {
      EXPECT_NEAR(track.Length(), kToneSeconds, 0.1) << "heard whole";
    }
  }
}

}  // namespace
}  // namespace plinkora::test
