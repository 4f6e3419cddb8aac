// The real program driven only by its system-wide hotkeys while its window is hidden in the tray,
// heard through the test bed's null sink.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"

namespace plinkora::test {
namespace {

const std::vector<double> kPitches{440.0, 880.0, 1760.0};
constexpr double kToneSeconds = 4.0;

// The program over `count` tracks of kPitches, in order, its window minimised into the tray.
std::unique_ptr<AppProcess> StartHidden(const QTemporaryDir& temp, std::size_t count) {
  QStringList files;
  for (std::size_t i = 0; i < count; ++i) {
    files << MakeTrackMp3(temp.path(), QStringLiteral("track%1.mp3").arg(i + 1), kPitches[i],
                          kToneSeconds, 0.3);
    EXPECT_FALSE(files.last().isEmpty()) << "sox or lame failed";
  }
  const QString configHome = temp.filePath(QStringLiteral("config"));
  EXPECT_TRUE(AppProcess::WriteSettings(configHome, files));
  auto app =
      std::make_unique<AppProcess>(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
  if (!app->Start() || !AppProcess::Xdotool({QStringLiteral("windowminimize"), app->WindowId()}) ||
      !QTest::qWaitFor([&] { return !app->WindowIsVisible(); }, 10000)) {
    ADD_FAILURE() << "the program did not start hidden: " << app->Log().toStdString();
    return nullptr;
  }
  return app;
}

TEST(HotkeyE2E, TheHotkeysStartPauseMoveAndStopWhileTheWindowIsHidden) {
  if (!AppProcess::InTestbed()) {
    GTEST_SKIP() << "runs inside scripts/testbed";
  }
  QTemporaryDir temp;
  const std::unique_ptr<AppProcess> started = StartHidden(temp, kPitches.size());
  ASSERT_NE(started, nullptr);
  AppProcess& app = *started;

  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  const auto press = [](const char* keys) {
    return AppProcess::Xdotool({QStringLiteral("key"), QString::fromLatin1(keys)});
  };
  ASSERT_TRUE(press("ctrl+shift+x"));  // start: track 1
  recorder.RecordMore(0.8);
  ASSERT_TRUE(press("ctrl+shift+c"));  // pause
  recorder.RecordMore(1.0);
  ASSERT_TRUE(press("ctrl+shift+c"));  // resume
  recorder.RecordMore(0.6);
  ASSERT_TRUE(press("ctrl+shift+b"));  // next: track 2
  recorder.RecordMore(0.8);
  ASSERT_TRUE(press("ctrl+shift+z"));  // previous: track 1
  recorder.RecordMore(0.8);
  ASSERT_TRUE(press("ctrl+shift+v"));  // stop
  recorder.RecordMore(1.2);
  const std::optional<SoundClip> clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());
  HearingOptions options;
  options.splitSilence = 0.2;
  const std::vector<HeardTrack> tracks = HearTracks(*clip, kPitches, options);

  ASSERT_EQ(Tones(tracks), (std::vector<int>{0, 0, 1, 0})) << Describe(tracks);
  EXPECT_GE(tracks[1].start - tracks[0].end, 0.7) << "paused: " << Describe(tracks);
  EXPECT_LE(tracks.back().end, clip->Seconds() - 0.8) << "stopped: " << Describe(tracks);
  EXPECT_FALSE(app.WindowIsVisible());
}

// The keyboard's media keys reach the hidden program on this desktop, which has no media-key
// service: Play starts, Next moves on, Stop stops.
TEST(HotkeyE2E, TheMediaKeysPlayMoveAndStop) {
  if (!AppProcess::InTestbed()) {
    GTEST_SKIP() << "runs inside scripts/testbed";
  }
  QTemporaryDir temp;
  const std::unique_ptr<AppProcess> app = StartHidden(temp, 2);
  ASSERT_NE(app, nullptr);

  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  const auto press = [](const char* key) {
    return AppProcess::Xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
  };
  ASSERT_TRUE(press("XF86AudioPlay"));  // start: track 1
  recorder.RecordMore(0.8);
  ASSERT_TRUE(press("XF86AudioNext"));  // track 2
  recorder.RecordMore(0.8);
  ASSERT_TRUE(press("XF86AudioStop"));
  recorder.RecordMore(1.2);
  const std::optional<SoundClip> clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());
  const std::vector<HeardTrack> tracks = HearTracks(*clip, kPitches);
  EXPECT_EQ(Tones(tracks), (std::vector<int>{0, 1})) << Describe(tracks);
  ASSERT_FALSE(tracks.empty());
  EXPECT_LE(tracks.back().end, clip->Seconds() - 0.8) << "stopped: " << Describe(tracks);
  EXPECT_FALSE(app->Log().contains(QLatin1String("media keys"))) << "none is held elsewhere";
}

}  // namespace
}  // namespace plinkora::test
