// The real program on a Wayland desktop (the test bed's headless weston), both as a Wayland
// client of its own and through XWayland: its window shows, its lists come back, Start is heard,
// minimising works with no notification area, and SIGTERM ends it with its lists saved.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "WestonScene.h"
#include "app/Layout.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

enum class Session { Native, XWayland };

std::string Name(const ::testing::TestParamInfo<Session>& info) {
  return info.param == Session::Native ? "NativeWayland" : "XWayland";
}

const std::vector<double> kPitches{440.0, 880.0};
constexpr double kToneSeconds = 3.0;

class WaylandE2E : public ::testing::TestWithParam<Session> {
 protected:
  void SetUp() override {
    wayland = qEnvironmentVariable("PLINKORA_WAYLAND_DISPLAY");
    xwayland = qEnvironmentVariable("PLINKORA_XWAYLAND_DISPLAY");
    if (!AppProcess::InTestbed() || wayland.isEmpty() || xwayland.isEmpty()) {
      GTEST_SKIP() << "runs inside scripts/testbed with weston";
    }
    ASSERT_TRUE(temp.isValid());
    for (size_t i = 0; i < kPitches.size(); ++i) {
      files << MakeTrackMp3(temp.path(), QStringLiteral("track%1.mp3").arg(i + 1), kPitches[i],
                            kToneSeconds);
      ASSERT_FALSE(files.back().isEmpty()) << "sox or lame failed";
    }
    folders << temp.filePath(QStringLiteral("more")) << temp.filePath(QStringLiteral("again"));
    configHome = temp.filePath(QStringLiteral("config"));
    iniPath = AppProcess::SettingsFile(configHome);
    ASSERT_FALSE(iniPath.isEmpty());
    SettingsStore ini(iniPath);
    ini.SaveSetting(settings_key::kFiles, SavedListText(files, kFilesSeparator));
    ini.SaveSetting(settings_key::kFolders, SavedListText(folders, kFoldersSeparator));
    ini.SaveSetting(settings_key::kRandom, QStringLiteral("0"));
    ini.SaveSetting(settings_key::kInOrder, QStringLiteral("1"));
    ini.SaveSetting(settings_key::kVolumeLevel, QStringLiteral("100"));
    // xdotool finds the window on XWayland's display, as every X client of a Wayland desktop.
    if (GetParam() == Session::XWayland) {
      qputenv("DISPLAY", xwayland.toLocal8Bit());
    }
  }
  void TearDown() override {
    app.reset();
    qputenv("DISPLAY", bedDisplay);
  }

  // Starts the player as a Wayland desktop starts it: both WAYLAND_DISPLAY and DISPLAY (XWayland)
  // are set; the platform decides which one it uses.
  bool StartPlayer() {
    app.emplace(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
    app->SetEnvironment(QStringLiteral("WAYLAND_DISPLAY"), wayland);
    app->SetEnvironment(QStringLiteral("DISPLAY"), xwayland);
    if (GetParam() == Session::XWayland) {
      return app->Start();
    }
    app->SetEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    return app->Launch();
  }

  // The player's main window on weston's screen (its frame holds the decorations).
  std::optional<SceneWindow> ShownWindow() const {
    for (const SceneWindow& w : WestonWindows(wayland)) {
      const bool ours = GetParam() == Session::XWayland || w.pid == app->Pid();
      if (ours && w.title == QStringLiteral("Plinkora") && w.frame.width() >= kWindowWidth &&
          w.frame.height() >= kWindowHeight) {
        return w;
      }
    }
    return std::nullopt;
  }

  // Start/Stop through the desktop's remote control (MPRIS): weston's headless backend has no
  // input devices, so nothing from outside can click into a Wayland client, and XWayland aborts
  // on XTEST input there.
  static bool PressStart() {
    return WaitFor(
        [] {
          QProcess send;
          send.start(QStringLiteral("dbus-send"),
                     {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                      QStringLiteral("--dest=org.mpris.MediaPlayer2.plinkora"),
                      QStringLiteral("/org/mpris/MediaPlayer2"),
                      QStringLiteral("org.mpris.MediaPlayer2.Player.Play")});
          return send.waitForFinished(5000) && send.exitStatus() == QProcess::NormalExit &&
                 send.exitCode() == 0;
        },
        10000);
  }

  // The screen shows the window's buttons where they belong: the button face at their centres,
  // the window's white between them.
  void ExpectControlsShown() const {
    // Between Start and Pause, and between Previous and Next: the window's background.
    const QPoint gapBelowStart((MainWindowPoints::StartStop() + MainWindowPoints::PauseResume()) /
                               2);
    const QPoint gapBetween((MainWindowPoints::Previous() + MainWindowPoints::Next()) / 2);
    QImage screen;
    QRect client;
    const auto colour = [&](QPoint p) {
      const QPoint at = client.topLeft() + p;
      return screen.valid(at) ? QColor(screen.pixel(at)) : QColor();
    };
    // The window may show, and be moved, before the program has drawn into it.
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::optional<SceneWindow> window = ShownWindow();
          screen = window ? WestonScreenshot(wayland) : QImage();
          client = screen.isNull()
                       ? QRect()
                       : ClientArea(screen, window->frame, QSize(kWindowWidth, kWindowHeight));
          return !client.isNull() && colour(gapBelowStart) == QColor(Qt::white) &&
                 colour(gapBetween) == QColor(Qt::white);
        },
        10000))
        << "the window's white between its buttons never showed";
    for (const QPoint button : {MainWindowPoints::StartStop(), MainWindowPoints::PauseResume(),
                                MainWindowPoints::Previous(), MainWindowPoints::Next()}) {
      // Off the caption: a little above the button's centre line, at its left end.
      const QPoint face(button.x() - 100, button.y() - 8);
      EXPECT_NE(colour(face), QColor(Qt::white)) << "button at " << button.x() << "," << button.y();
    }
  }

  QString wayland;
  QString xwayland;
  const QByteArray bedDisplay = qgetenv("DISPLAY");
  QTemporaryDir temp;
  QStringList files;
  QStringList folders;
  QString configHome;
  QString iniPath;
  std::optional<AppProcess> app;
};

TEST_P(WaylandE2E, ShowsItsWindowPlaysAndEndsWithItsListsSaved) {
  ASSERT_TRUE(StartPlayer()) << app->Log().toStdString();
  ASSERT_TRUE(WaitFor([&] { return ShownWindow().has_value(); }, 15000))
      << app->Log().toStdString();
  ExpectControlsShown();

  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  ASSERT_TRUE(PressStart()) << app->Log().toStdString();
  recorder.RecordMore(1.5);
  const std::optional<SoundClip> clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());
  const std::vector<HeardTrack> heard = HearTracks(*clip, kPitches);
  ASSERT_FALSE(heard.empty()) << "nothing was heard";
  EXPECT_EQ(heard.front().tone, 0) << "the first file of the restored list";

  EXPECT_EQ(app->Stop(), 0) << app->Log().toStdString();
  if (GetParam() == Session::Native) {
    // Neither X11 grabs nor the portal's shortcuts (the bed's bus has no portal): the player says
    // once how to reach it instead.
    EXPECT_EQ(app->Log().count(QStringLiteral("plinkora --start-stop")), 1)
        << app->Log().toStdString();
  }
  SettingsStore ini(iniPath);
  EXPECT_EQ(RestoredList(ini.GetSetting(settings_key::kFiles), kFilesSeparator), files);
  EXPECT_EQ(RestoredList(ini.GetSetting(settings_key::kFolders), kFoldersSeparator), folders);
}

INSTANTIATE_TEST_SUITE_P(Sessions, WaylandE2E,
                         ::testing::Values(Session::Native, Session::XWayland), Name);

}  // namespace
}  // namespace plinkora::test
