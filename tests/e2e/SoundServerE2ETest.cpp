// The real program while the test bed's sound server goes away and comes back, or gets a second
// output, heard through the server's null sinks.
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "AppProcess.h"
#include "BedSoundServer.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "ToneFiles.h"

namespace plinkora::test {
namespace {

// The track's pitch rises steadily, so the pitch heard tells where in the track the sound is.
constexpr double kSeconds = 12.0;
// The track sweeps up from this pitch at this rate, so over twelve seconds it climbs from 300 Hz
// to 1500 Hz.
constexpr double kLowHz = 300.0;
constexpr double kHzPerSecond = 100.0;

// Inverts the sweep: a heard 800 Hz gives (800 - 300) / 100 = 5 seconds into the track.
double PlaceOfPitch(double hz) {
  return (hz - kLowHz) / kHzPerSecond;
}

class SoundServerE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both the test bed and a sound server the test can stop and start are needed.
    if (!AppProcess::InTestbed() || !BedSoundServer::Available()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
    const QString wav = temp.filePath(QStringLiteral("rise.wav"));
    track = temp.filePath(QStringLiteral("rise.mp3"));
    // A stereo 16-bit sine sweep at 44.1 kHz and half volume, written as WAV and then encoded to a
    // 128 kbit/s MP3, which is the file the program plays.
    ASSERT_TRUE(RunTool(
        QStringLiteral("sox"),
        {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
         QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), wav,
         QStringLiteral("synth"), QString::number(kSeconds), QStringLiteral("sine"),
         QStringLiteral("%1-%2").arg(kLowHz).arg(kLowHz + kSeconds * kHzPerSecond),
         QStringLiteral("vol"), QStringLiteral("0.5")}));
    ASSERT_TRUE(RunTool(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-b"),
                                                 QStringLiteral("128"), wav, track}));
  }

  void Launch() {
    const QString configHome = temp.filePath(QStringLiteral("config"));
    ASSERT_TRUE(AppProcess::WriteSettings(configHome, {track}));
    app.emplace(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
    ASSERT_TRUE(app->Start()) << app->Log().toStdString();
    // Taken right after start-up, so that Boxes() counts only windows that open later.
    startWindows = app->VisibleWindows();
  }

  // The windows the program shows besides those it had at start-up: its message boxes.
  QSet<QString> Boxes() const { return app->VisibleWindows() - startWindows; }

  // Where in the track the sound is at the start (or the end) of the clip's sound.
  static double Place(const SoundClip& clip, bool atEnd) {
    const auto spans = clip.SoundSpans();
    if (spans.empty()) {
      // With no sound at all the result is -1, a place before the track's start.
      return -1;
    }
    // The 0.1 s slice lies inside the sound: it begins 0.05 s after the first span starts, or ends
    // 0.05 s before the last span ends.
    const double at = atEnd ? spans.back().end - 0.15 : spans.front().start + 0.05;
    return PlaceOfPitch(clip.Slice(at, at + 0.1).DominantFrequency(0));
  }

  QTemporaryDir temp;
  QString track;
  BedSoundServer server;
  std::optional<AppProcess> app;
  QSet<QString> startWindows;
};

TEST_F(SoundServerE2E, ARestartOfTheServerWhileATrackPlaysGoesOnWithTheSameTrackWhereItWas) {
  Launch();
  std::optional<SoundRecorder> before(std::in_place);
  ASSERT_TRUE(before->IsRecording());
  ASSERT_TRUE(app->Click(MainWindowPoints::StartStop()));
  before->RecordMore(3.0);
  const std::optional<SoundClip> first = before->Stop();
  ASSERT_TRUE(first);
  // After about 3 s of playing, the last place heard should be near 3, so anything above 1 shows
  // the track was really playing.
  const double left = Place(*first, true);
  ASSERT_GT(left, 1.0) << "the track played before the server went";

  // The program's stream loses its server here and must find it again on its own, without a click.
  ASSERT_TRUE(server.Stop());
  ASSERT_TRUE(server.Start());
  // Long enough for a busy machine: how soon it plays is bench-survive's figure.
  SoundRecorder after;
  ASSERT_TRUE(after.IsRecording());
  after.RecordMore(6.0);
  const std::optional<SoundClip> second = after.Stop();
  ASSERT_TRUE(second);
  const auto spans = second->SoundSpans();
  ASSERT_FALSE(spans.empty()) << "nothing heard after the server came back\n"
                              << app->Log().toStdString();
  const double resumed = Place(*second, false);
  // The log is read only after the program has stopped, so the count below sees every line it
  // wrote.
  app->Stop();  // its log is complete now
  EXPECT_GE(resumed, left - 0.1) << "the same track goes on, not from its start\n"
                                 << app->Log().toStdString();
  // The range allows 0.1 s back and 0.8 s forward: for a last place of 2.9 s, a resumed place from
  // 2.8 to 3.7 s passes.
  EXPECT_LE(resumed, left + 0.5 + 0.3) << "within half a second of where it was heard last";
  EXPECT_TRUE(Boxes().isEmpty()) << "a restart of the server is no news for a box";
  EXPECT_EQ(app->Log().count(QStringLiteral("the sound output is gone")), 1)
      << app->Log().toStdString();
}

TEST_F(SoundServerE2E, StartWithNoServerSaysSoOnceAndPlaysOnceOneRuns) {
  // The program starts with no server, so its first press of start has no output to play on.
  ASSERT_TRUE(server.Stop());
  Launch();
  ASSERT_TRUE(app->Click(MainWindowPoints::StartStop()));
  ASSERT_TRUE(WaitFor([&] { return !Boxes().isEmpty(); }, 5000)) << "no box";
  // Exactly one box; it is brought to the front so that Return reaches it and not the main window.
  ASSERT_EQ(Boxes().size(), 1);
  const QString box = *Boxes().begin();
  AppProcess::Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
  ASSERT_TRUE(app->Keys(QStringLiteral("Return")));
  ASSERT_TRUE(WaitFor([&] { return Boxes().isEmpty(); }, 5000)) << "the box stays";

  // No further click follows, so any sound recorded here comes from the program retrying by
  // itself.
  ASSERT_TRUE(server.Start());
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  recorder.RecordMore(6.0);
  const std::optional<SoundClip> clip = recorder.Stop();
  ASSERT_TRUE(clip);
  const auto spans = clip->SoundSpans();
  ASSERT_FALSE(spans.empty()) << "nothing played once the server ran\n" << app->Log().toStdString();
  EXPECT_GT(spans.back().Length(), 1.0);
  // A place below 2 s means the track began near its start instead of jumping ahead.
  EXPECT_LT(Place(*clip, false), 2.0) << "the track plays from its start";
  EXPECT_TRUE(Boxes().isEmpty()) << "one box, not one per try";
  EXPECT_TRUE(app->IsRunning());
}

// The stream names no device: a new default output takes it, also once the server was restarted.
TEST_F(SoundServerE2E, ANewDefaultOutputTakesTheStreamAlsoAfterAReconnect) {
  Launch();
  ASSERT_TRUE(app->Click(MainWindowPoints::StartStop()));
  // The same check runs twice: on the program's first connection, then after the server was
  // restarted.
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "after a restart of the server" : "first connection");
    if (restarted) {
      ASSERT_TRUE(server.Stop());
      ASSERT_TRUE(server.Start());
    }
    // The stream must first sit on the default null sink, so that the move to the second sink is
    // what gets tested.
    ASSERT_TRUE(WaitFor(
        [&] { return BedSoundServer::SinkOfProcess(app->Pid()) == QStringLiteral("null"); }, 10000))
        << app->Log().toStdString();
    ASSERT_TRUE(server.LoadNullSink(QStringLiteral("second")));
    // Recording from the second sink's monitor begins before it becomes the default, so the
    // stream's arrival there is caught.
    SoundRecorder recorder(QStringLiteral("second.monitor"));
    ASSERT_TRUE(recorder.IsRecording());
    ASSERT_TRUE(server.SetDefaultSink(QStringLiteral("second")));
    recorder.RecordMore(2.0);
    const std::optional<SoundClip> clip = recorder.Stop();
    ASSERT_TRUE(clip);
    const auto spans = clip->SoundSpans();
    ASSERT_FALSE(spans.empty()) << "nothing heard on the new default output";
    EXPECT_GT(spans.back().Length(), 1.0);
    EXPECT_EQ(BedSoundServer::SinkOfProcess(app->Pid()), QStringLiteral("second"));
    // Making null the default again lets the next pass's wait for the null sink succeed.
    EXPECT_TRUE(server.SetDefaultSink(QStringLiteral("null")));
  }
}

}  // namespace
}  // namespace plinkora::test
