// Names the file system allows but UTF-8 does not (a Latin-1 name), a name with a line break and
// one that begins with a dash, through the real program: a folder of them is added and played,
// the close saves the list, and the next start holds the same bytes and plays them again.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "common/PathText.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

const QString kProgram = QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora");
const std::vector<double> kPitches{440.0, 880.0, 1760.0};
constexpr double kToneSeconds = 1.2;
constexpr double kSilenceAfter = 0.3;
// In name order ("-" before "c" before "n"), which is the order they are added and played in.
const QList<QByteArray> kNames{"-dash.mp3", "caf\xe9.mp3", "new\nline.mp3"};

class OddNamesE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AppProcess::InTestbed()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
    music = temp.filePath(QStringLiteral("music"));
    ASSERT_TRUE(QDir().mkpath(music));
    for (qsizetype i = 0; i < kNames.size(); ++i) {
      // Made under a plain name (the tools would take a leading dash for an option), renamed.
      const QString plain = MakeTrackMp3(music, QStringLiteral("plain.mp3"), kPitches[i],
                                         kToneSeconds, kSilenceAfter);
      ASSERT_FALSE(plain.isEmpty()) << "sox or lame failed";
      const QByteArray bytes = QFile::encodeName(music) + '/' + kNames[i];
      ASSERT_EQ(::rename(QFile::encodeName(plain).constData(), bytes.constData()), 0);
      files << bytes;
    }
    configHome = temp.filePath(QStringLiteral("config"));
    iniPath = AppProcess::SettingsFile(configHome);
    ASSERT_FALSE(iniPath.isEmpty());
    SettingsStore ini(iniPath);
    ini.SaveSetting(settings_key::kRandom, QStringLiteral("0"));
    ini.SaveSetting(settings_key::kInOrder, QStringLiteral("1"));
    ini.SaveSetting(settings_key::kVolumeLevel, QStringLiteral("100"));
    ASSERT_TRUE(ini.Flush());
  }

  void TearDown() override {
    // The temporary folder cannot remove names that are not valid UTF-8.
    for (const QByteArray& file : files) {
      ::unlink(file.constData());
    }
  }

  // The saved file list as the bytes of its paths, read from the file on disk.
  QList<QByteArray> SavedFiles() const {
    const QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("copy.ini"));
    EXPECT_TRUE(QFile::copy(iniPath, copy));
    QList<QByteArray> saved;
    for (const QString& path :
         RestoredList(SettingsStore(copy).GetSetting(settings_key::kFiles), kFilesSeparator)) {
      saved << PathBytes(path);
    }
    return saved;
  }

  // Records while the three tracks play one after the other.
  std::vector<HeardTrack> HearThree(SoundRecorder& recorder) {
    recorder.RecordMore(3 * (kToneSeconds + kSilenceAfter) + 0.8);
    const std::optional<SoundClip> clip = recorder.Stop();
    EXPECT_TRUE(clip.has_value());
    if (!clip) {
      return {};
    }
    HearingOptions options;
    options.splitSilence = 0.2;
    std::vector<HeardTrack> heard = HearTracks(*clip, kPitches, options);
    heard.resize(std::min<size_t>(heard.size(), 3));  // list order goes round again after them
    return heard;
  }

  QTemporaryDir temp;
  QString music;
  QList<QByteArray> files;
  QString configHome;
  QString iniPath;
};

TEST_F(OddNamesE2E, AFolderOfOddNamesIsPlayedSavedAndPlayedAgainAfterARestart) {
  {
    SoundRecorder recorder;
    ASSERT_TRUE(recorder.IsRecording());
    AppProcess app(kProgram, configHome);
    app.SetArguments({music});  // added as a drop would add it; its first MP3 plays
    ASSERT_TRUE(app.Start()) << app.Log().toStdString();
    const std::vector<HeardTrack> heard = HearThree(recorder);
    EXPECT_EQ(Tones(heard), (std::vector<int>{0, 1, 2})) << Describe(heard);
    ASSERT_EQ(app.Stop(), 0) << app.Log().toStdString();
  }
  EXPECT_EQ(SavedFiles(), files);

  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  AppProcess again(kProgram, configHome);
  ASSERT_TRUE(again.Start()) << again.Log().toStdString();
  ASSERT_TRUE(again.Click(MainWindowPoints::StartStop()));
  const std::vector<HeardTrack> heard = HearThree(recorder);
  EXPECT_EQ(Tones(heard), (std::vector<int>{0, 1, 2})) << Describe(heard);
  ASSERT_EQ(again.Stop(), 0) << again.Log().toStdString();
  EXPECT_EQ(SavedFiles(), files);
}

}  // namespace
}  // namespace plinkora::test
