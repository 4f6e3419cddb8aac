// The choices on the real program in the test bed: the menu opened by the mouse and by the
// keyboard and read out by a screen reader (AT-SPI), its check marks kept, the names of the
// controls, "Stop After This Track" and "Resume Where I Left Off" heard on the null sink.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include "AccessibilityTree.h"
#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"
#include "session/Choices.h"

namespace plinkora::test {
namespace {

const QStringList kChoiceCaptions{"Shuffle Each Track Once", "Resume Where I Left Off",
                                  "Stop After This Track"};

class ChoicesE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AppProcess::InTestbed()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
    configHome = temp.filePath(QStringLiteral("config"));
    iniPath = AppProcess::SettingsFile(configHome);
    ASSERT_FALSE(iniPath.isEmpty());
  }

  void Preset(const QString& key, const QString& value) {
    SettingsStore ini(iniPath);
    ini.SaveSetting(key, value);
    ASSERT_TRUE(ini.Flush());
  }
  QString Setting(const QString& key) const { return SettingsStore(iniPath).GetSetting(key); }

  // Starts the program with its controls published for screen readers, gives its window the
  // keyboard focus, and finds it on the accessibility bus.
  void Launch() {
    app.emplace(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
    app->SetEnvironment(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    ASSERT_TRUE(app->Start()) << app->Log().toStdString();
    ASSERT_TRUE(AppProcess::Xdotool({"windowactivate", app->WindowId()}));
    ASSERT_TRUE(WaitFor(
        [&] {
          QString active;
          return AppProcess::Xdotool({"getactivewindow"}, &active) && active == app->WindowId();
        },
        5000));
    tree.emplace();
    ASSERT_TRUE(tree->Connect()) << "no accessibility bus in the test bed";
    root = tree->WaitForApplication(app->Pid());
    ASSERT_TRUE(root) << "the program did not join the accessibility bus";
    ASSERT_TRUE(tree->ListenForFocus());
  }

  // The next menu item that takes the focus, as a screen reader reads it out.
  std::optional<AccessibilityTree::Node> NextMenuItem(int timeoutMs = 5000) {
    while (std::optional<AccessibilityTree::Node> node = tree->NextFocus(timeoutMs)) {
      if (node->role.contains(QLatin1String("menu item"))) {
        return node;
      }
    }
    return std::nullopt;
  }

  bool RightClick(QPoint at) {
    return AppProcess::Xdotool({"mousemove", "--window", app->WindowId(), QString::number(at.x()),
                                QString::number(at.y()), "click", "3"});
  }

  // Three tone tracks in the file list, played in order.
  void PresetTracks(const std::vector<double>& pitches) {
    QStringList files;
    for (size_t i = 0; i < pitches.size(); ++i) {
      const QString path =
          MakeTrackMp3(temp.path(), QStringLiteral("track%1.mp3").arg(i + 1), pitches[i], 1.5, 0.3);
      ASSERT_FALSE(path.isEmpty()) << "sox or lame failed";
      files << path;
    }
    Preset(settings_key::kFiles, SavedListText(files, kFilesSeparator));
    Preset(settings_key::kRandom, QStringLiteral("0"));
    Preset(settings_key::kInOrder, QStringLiteral("1"));
    Preset(settings_key::kVolumeLevel, QStringLiteral("100"));
  }

  QTemporaryDir temp;
  QString configHome;
  QString iniPath;
  std::optional<AppProcess> app;
  std::optional<AccessibilityTree> tree;
  std::optional<AccessibilityTree::Node> root;
};

// What a screen reader finds: the lists named by their headers, the settings' sliders by their
// labels, the buttons by their captions.
TEST_F(ChoicesE2E, TheControlsAreNamedForScreenReaders) {
  Launch();
  const std::vector<AccessibilityTree::Node> nodes = tree->Descendants(*root);
  const auto has = [&](const QStringList& roles, const QString& name) {
    return HasObject(nodes, roles, name);
  };
  const QStringList listRoles{"tree table", "table", "tree", "list"};
  EXPECT_TRUE(has(listRoles, "MP3 File(s)")) << Describe(nodes);
  EXPECT_TRUE(has(listRoles, "MP3 Folder(s)")) << Describe(nodes);
  for (const char* slider : {"Volume:", "Balance:", "Speed:"}) {
    EXPECT_TRUE(has({"slider"}, QLatin1String(slider))) << slider << "\n" << Describe(nodes);
  }
  EXPECT_FALSE(has({"slider"}, "Settings")) << Describe(nodes);
  EXPECT_TRUE(has({"push button"}, "Start Playing (Ctrl+Shift+X)")) << Describe(nodes);
  EXPECT_TRUE(has({"radio button"}, "Play randomly")) << Describe(nodes);
}

// The menu opens with the right button on the window's background and with Shift+F10, not over
// the file list; its items are read out with their check marks, and a choice made is there at
// the next start.
TEST_F(ChoicesE2E, TheMenuOpensByMouseAndKeyboardAndKeepsItsCheckMarks) {
  Launch();
  ASSERT_TRUE(RightClick({3, 3}));
  ASSERT_TRUE(app->Keys("Down"));
  std::optional<AccessibilityTree::Node> item = NextMenuItem();
  ASSERT_TRUE(item) << "the right button opened no menu";
  EXPECT_EQ(item->name, kChoiceCaptions[0]);
  EXPECT_FALSE(item->Checked());
  QStringList names;
  for (const auto& sibling : tree->Siblings(*item)) {
    names << sibling.name;
  }
  EXPECT_EQ(names.size(), static_cast<qsizetype>(kChoices.size()));
  EXPECT_EQ(names.mid(0, 3), kChoiceCaptions);
  ASSERT_TRUE(app->Keys("Return"));
  ASSERT_TRUE(WaitFor([&] { return Setting(settings_key::kShuffleEachOnce) == "1"; }, 5000));

  ASSERT_TRUE(app->Keys("shift+F10"));
  item = NextMenuItem();
  ASSERT_TRUE(item) << "Shift+F10 opened no menu";
  EXPECT_EQ(item->name, kChoiceCaptions[0]);
  EXPECT_TRUE(item->Checked()) << "the check mark is read out";
  ASSERT_TRUE(app->Keys("Down"));
  item = NextMenuItem();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->name, kChoiceCaptions[1]);
  EXPECT_FALSE(item->Checked());
  ASSERT_TRUE(app->Keys("Escape"));

  // Over the file list the right button is the list's own.
  ASSERT_TRUE(RightClick(MainWindowPoints::FileList()));
  ASSERT_TRUE(app->Keys("Down"));
  EXPECT_FALSE(NextMenuItem(1500)) << "a menu opened over the file list";

  EXPECT_EQ(app->Stop(), 0);
  Launch();
  ASSERT_TRUE(app->Keys("shift+F10"));
  item = NextMenuItem();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->name, kChoiceCaptions[0]);
  EXPECT_TRUE(item->Checked()) << "the choice was kept";
  ASSERT_TRUE(app->Keys("Escape"));
}

// The marked track ends in silence, and the window shows "Start Playing"; Next clears the mark,
// and playback goes on from track to track.
TEST_F(ChoicesE2E, StopAfterThisTrackIsSilenceAfterTheTrackAndNextClearsIt) {
  const std::vector<double> pitches{440.0, 880.0, 1760.0};
  PresetTracks(pitches);
  Launch();
  HearingOptions hearing;
  hearing.splitSilence = 0.2;

  std::optional<SoundRecorder> recorder(std::in_place);
  ASSERT_TRUE(recorder->IsRecording());
  ASSERT_TRUE(app->Click(MainWindowPoints::StartStop()));
  ASSERT_TRUE(app->Keys("shift+F10"));
  ASSERT_TRUE(NextMenuItem());
  ASSERT_TRUE(app->Keys("Down Down Return"));
  recorder->RecordMore(1.8 + 2.0);
  std::optional<SoundClip> clip = recorder->Stop();
  ASSERT_TRUE(clip);
  std::vector<HeardTrack> tracks = HearTracks(*clip, pitches, hearing);
  ASSERT_EQ(Tones(tracks), std::vector<int>{0}) << Describe(tracks);
  EXPECT_TRUE(clip->Slice(tracks[0].end + 0.1, clip->Seconds()).IsSilent());
  EXPECT_GE(clip->Seconds() - tracks[0].end, 1.5) << Describe(tracks);
  EXPECT_TRUE(tree->Find(*root, "push button", "Start Playing (Ctrl+Shift+X)"))
      << Describe(tree->Descendants(*root));

  recorder.emplace();
  ASSERT_TRUE(app->Click(MainWindowPoints::StartStop()));  // the second track
  ASSERT_TRUE(app->Keys("shift+F10"));
  ASSERT_TRUE(NextMenuItem());
  ASSERT_TRUE(app->Keys("Down Down Return"));
  ASSERT_TRUE(app->Click(MainWindowPoints::Next()));  // the third, without the mark
  recorder->RecordMore(1.8 + 1.5);
  clip = recorder->Stop();
  ASSERT_TRUE(clip);
  tracks = HearTracks(*clip, pitches, hearing);
  ASSERT_GE(tracks.size(), 2u) << Describe(tracks);
  EXPECT_EQ(tracks[tracks.size() - 2].tone, 2) << Describe(tracks);
  EXPECT_EQ(tracks.back().tone, 0) << "the first track followed the third: " << Describe(tracks);
}

// Closed by SIGTERM while a track plays: the next start's Start goes on from where it stood.
// The track is two tones, so what is heard tells where in the track the sound was.
TEST_F(ChoicesE2E, ResumeStartsWhereTheLastRunWasClosed) {
  const std::vector<double> pitches{440.0, 880.0};
  const QString track = MakeStepsMp3(temp.path(), QStringLiteral("steps.mp3"),
                                     {{pitches[0], 4.0}, {pitches[1], 4.0}});
  ASSERT_FALSE(track.isEmpty());
  Preset(settings_key::kFiles, SavedListText({track}, kFilesSeparator));
  Preset(settings_key::kResume, QStringLiteral("1"));
  Preset(settings_key::kVolumeLevel, QStringLiteral("100"));

  std::optional<SoundRecorder> recorder(std::in_place);
  app.emplace(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
  ASSERT_TRUE(app->Start()) << app->Log().toStdString();
  ASSERT_TRUE(app->Click(MainWindowPoints::StartStop()));
  ASSERT_TRUE(WaitFor([&] { return recorder->RecordedSeconds() > 0.5; }, 5000));
  recorder->RecordMore(2.0);
  ASSERT_EQ(::kill(static_cast<pid_t>(app->Pid()), SIGTERM), 0);
  ASSERT_TRUE(WaitFor([&] { return !app->IsRunning(); }, 10000));
  EXPECT_EQ(app->Stop(), 0) << app->Log().toStdString();
  recorder->RecordMore(0.5);
  std::optional<SoundClip> clip = recorder->Stop();
  ASSERT_TRUE(clip);
  const auto before = clip->SoundSpans();
  ASSERT_FALSE(before.empty());

  // The kept position, as the program wrote it.
  QFile kept(app->StateHome() + QStringLiteral("/plinkora/resume"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
  double position = -1;
  for (const QByteArray& line : kept.readAll().split('\n')) {
    if (line.startsWith("seconds ")) {
      position = line.mid(8).toDouble();
    }
  }
  EXPECT_NEAR(position, before.front().Length(), 0.5) << "kept where it was heard";

  recorder.emplace();
  app.emplace(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
  ASSERT_TRUE(app->Start()) << app->Log().toStdString();
  ASSERT_TRUE(app->Click(MainWindowPoints::StartStop()));
  recorder->RecordMore(4.0 - position + 1.5);
  clip = recorder->Stop();
  ASSERT_TRUE(clip);
  HearingOptions hearing;
  hearing.splitSilence = 0.2;
  const std::vector<HeardTrack> heard = HearTracks(*clip, pitches, hearing);
  ASSERT_GE(heard.size(), 2u) << Describe(heard);
  ASSERT_EQ(heard[0].tone, 0) << Describe(heard);
  ASSERT_EQ(heard[1].tone, 1) << Describe(heard);
  // The first sound was this far into the track.
  const double resumedAt = 4.0 - heard[0].Length();
  EXPECT_NEAR(resumedAt, position, 0.5) << Describe(heard);
  RecordProperty("kept_position", std::to_string(position));
  RecordProperty("first_sound_at", std::to_string(resumedAt));
}

}  // namespace
}  // namespace plinkora::test
