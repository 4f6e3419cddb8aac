// A play list that holds the same file more than once (overlapping folders, a file listed both
// on its own and in a folder), heard through the null sink: the real program plays it entry by
// entry, each copy in its turn.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

// One short track each, told apart by pitch: a.mp3, b.mp3, a1.mp3.
const std::vector<double> kPitches{440.0, 880.0, 1760.0};
constexpr int kA = 0;
constexpr int kB = 1;
constexpr int kA1 = 2;
constexpr double kToneSeconds = 0.7;
constexpr double kSilenceAfter = 0.25;  // a copy that follows itself is heard twice

struct Layout {
  const char* name;
  QStringList files;       // relative to the tree's root
  QStringList folders;     // likewise; "" is the root
  std::vector<int> order;  // the play list's tracks, entry by entry
};

void PrintTo(const Layout& layout, std::ostream* out) {
  *out << layout.name;
}

class RepeatedEntriesE2E : public ::testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    if (!AppProcess::InTestbed()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
    root = temp.filePath(QStringLiteral("root"));
    const QStringList names{QStringLiteral("a/a.mp3"), QStringLiteral("b/b.mp3"),
                            QStringLiteral("a/a1/a1.mp3")};
    for (int i = 0; i < names.size(); ++i) {
      const QString path = In(names[i]);
      ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
      ASSERT_FALSE(MakeTrackMp3(QFileInfo(path).path(), QFileInfo(path).fileName(),
                                kPitches[static_cast<size_t>(i)], kToneSeconds, kSilenceAfter)
                       .isEmpty())
          << "sox or lame failed";
    }
  }

  QString In(const QString& relative) const {
    return relative.isEmpty() ? root : root + u'/' + relative;
  }

  void Launch(const Layout& layout) {
    const QString configHome = temp.filePath(QStringLiteral("config"));
    QStringList files;
    for (const QString& file : layout.files) {
      files << In(file);
    }
    QStringList folders;
    for (const QString& folder : layout.folders) {
      folders << In(folder);
    }
    ASSERT_TRUE(AppProcess::WriteSettings(configHome, files));
    {
      SettingsStore ini(AppProcess::SettingsFile(configHome));
      ini.SaveSetting(settings_key::kFolders, SavedListText(folders, kFoldersSeparator));
      ASSERT_TRUE(ini.Flush());
    }
    recorder.emplace();
    ASSERT_TRUE(recorder->IsRecording());
    app.emplace(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
    ASSERT_TRUE(app->Start()) << app->Log().toStdString();
  }

  std::vector<HeardTrack> Hear() {
    std::optional<SoundClip> clip = recorder->Stop();
    EXPECT_TRUE(clip.has_value());
    if (!clip) {
      return {};
    }
    HearingOptions options;
    options.splitSilence = 0.15;
    return HearTracks(*clip, kPitches, options);
  }

  QTemporaryDir temp;
  QString root;
  std::optional<SoundRecorder> recorder;
  std::optional<AppProcess> app;
};

TEST_P(RepeatedEntriesE2E, InOrderEveryEntryPlaysInItsTurn) {
  const Layout& layout = GetParam();
  Launch(layout);
  ASSERT_TRUE(app->Click(MainWindowPoints::StartStop()));
  const auto entries = static_cast<double>(layout.order.size());
  recorder->RecordMore(entries * (kToneSeconds + kSilenceAfter) + 1.0);
  const std::vector<HeardTrack> tracks = Hear();
  ASSERT_GE(tracks.size(), layout.order.size()) << Describe(tracks);
  std::vector<int> tones = Tones(tracks);
  tones.resize(layout.order.size());
  EXPECT_EQ(tones, layout.order) << Describe(tracks);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RepeatedEntriesE2E,
    ::testing::Values(
        // "Add All Subfolders In Folder", then "Add Folder(s)" over the same tree.
        Layout{"TreeAndItsSubfolders",
               {},
               {"", "a", "b", "a/a1", "b"},
               {kA, kB, kA1, kA, kA1, kB, kA1, kB}},
        Layout{"SameFolderTwice", {}, {"a", "a"}, {kA, kA1, kA, kA1}},
        Layout{
            "FileAlsoInAFolder", {"b/b.mp3", "a/a1/a1.mp3"}, {"b", "a"}, {kB, kA1, kB, kA, kA1}}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plinkora::test
