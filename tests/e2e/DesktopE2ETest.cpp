// The real program on the test bed: one player per user, and remote control through MPRIS.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "PrivateBus.h"
#include "SoundRecorder.h"
#include "ToneFiles.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

const QString kProgram = QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora");

// Each test starts real player processes that share one temporary config folder, so they count as
// the same user; TearDown stops whatever a test left running.
class DesktopE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
      GTEST_SKIP() << "needs the test bed (scripts/testbed)";
    }
    ASSERT_TRUE(config.isValid());
  }
  void TearDown() override {
    // terminate() asks each player to quit; a player still running after 5 seconds is killed so no
    // process outlives the test.
    for (auto& p : players) {
      p->terminate();
      if (!p->waitForFinished(5000)) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }

  QProcess& Launch(const QString& busAddress = {}) {
    // The QProcess sits behind a unique_ptr, so the reference returned stays valid when later
    // launches grow the vector.
    auto& p = players.emplace_back(std::make_unique<QProcess>());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every player of one test points at the same config folder, which is what makes a second
    // start meet the first.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));  // tests run offscreen
    // With no address given, the player keeps the session bus it inherits.
    if (!busAddress.isEmpty()) {
      env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    }
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(kProgram, {});
    // EXPECT rather than ASSERT: gtest's fatal assertions only work in functions returning void.
    EXPECT_TRUE(p->waitForStarted(5000));
    return *p;
  }

  // The X id of the player's visible main window; empty when it shows none. "--all": by default
  // xdotool takes windows that meet any one condition, and the tray icon's window is the
  // player's too.
  static QString VisibleWindow(const QProcess& p) {
    QProcess xdotool;
    xdotool.start(
        QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
         QStringLiteral("--pid"), QString::number(p.processId()), QStringLiteral("--name"),
         QStringLiteral("^Plinkora$")});
    xdotool.waitForFinished(5000);
    // Only the first matching id is kept; no match gives an empty string.
    return QString::fromUtf8(xdotool.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
  }

  static bool Finished(const QProcess& p) { return p.state() == QProcess::NotRunning; }

  QTemporaryDir config;
  std::vector<std::unique_ptr<QProcess>> players;
};

// A second start while the first sits in the tray must end on its own with exit code 0 and bring
// the first player's window back.
TEST_F(DesktopE2E, ASecondStartShowsTheFirstWindowAndEnds) {
  QProcess& first = Launch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !VisibleWindow(first).isEmpty(); }, 15000));
  // Into the tray. Looked up afresh each time: the tray icon's window briefly carries the same
  // title while the program starts, and the window manager may not have taken the window on yet.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QString window = VisibleWindow(first);
        if (!window.isEmpty()) {
          QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), window});
        }
        // The short inner wait gives the minimize time to take effect before the outer loop looks
        // the window up again and retries.
        return QTest::qWaitFor([&] { return VisibleWindow(first).isEmpty(); }, 300);
      },
      10000));

  QProcess& second = Launch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Finished(second); }, 10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !VisibleWindow(first).isEmpty(); }, 5000));
  EXPECT_FALSE(Finished(first));
}

// Started at nearly the same moment, exactly one must give way with exit code 0 while the other
// keeps running and shows its window.
TEST_F(DesktopE2E, OfTwoStartedTogetherOneRuns) {
  QProcess& a = Launch();
  QProcess& b = Launch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Finished(a) || Finished(b); }, 15000));
  // Decided once a finish is seen: if a has not ended, b has.
  QProcess& ended = Finished(a) ? a : b;
  QProcess& running = Finished(a) ? b : a;
  EXPECT_EQ(ended.exitCode(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !VisibleWindow(running).isEmpty(); }, 15000));
  EXPECT_FALSE(Finished(running));
}

// dbus-send plays, pauses and reads the track of the real player; the null sink tells what
// was heard.
TEST_F(DesktopE2E, RemoteControlPlaysAndPausesWhatIsHeard) {
  // A private bus keeps the player's MPRIS name apart from any other on the machine.
  PrivateBus bus;
  ASSERT_FALSE(bus.Address().isEmpty());
  const QString tone = MakeToneMp3(config.path(), QStringLiteral("tone.mp3"), {.seconds = 6.0});
  ASSERT_FALSE(tone.isEmpty());
  {
    SettingsStore settings(QDir(config.path()).filePath(QStringLiteral("Morvanta/Morvanta.ini")));
    settings.SaveSetting(settings_key::kFiles, tone);
    settings.SaveSetting(settings_key::kVolumeLevel, QStringLiteral("100"));
    // With one file, no shuffle and in-order play, the track that plays is the tone.
    settings.SaveSetting(settings_key::kRandom, QStringLiteral("0"));
    settings.SaveSetting(settings_key::kInOrder, QStringLiteral("1"));
  }
  QProcess& player = Launch(bus.Address());

  const QStringList target{QStringLiteral("--dest=org.mpris.MediaPlayer2.plinkora"),
                           QStringLiteral("/org/mpris/MediaPlayer2")};
  // get returns the text dbus-send prints, which the checks below search for quoted strings.
  auto get = [&](const char* property) {
    return bus.Send(target + QStringList{QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                         QStringLiteral("string:org.mpris.MediaPlayer2.Player"),
                                         QStringLiteral("string:") + QLatin1String(property)});
  };
  auto command = [&](const char* method) {
    bus.Send(target +
             QStringList{QStringLiteral("org.mpris.MediaPlayer2.Player.") + QLatin1String(method)});
  };
  // Polls up to 10 seconds until the reply holds the status in quotes, e.g. "Playing".
  auto statusIs = [&](const char* status) {
    return QTest::qWaitFor(
        [&] { return get("PlaybackStatus").contains(QStringLiteral("\"%1\"").arg(status)); },
        10000);
  };
  // The first successful Get also proves the player has taken its name on the bus.
  ASSERT_TRUE(statusIs("Stopped")) << "the player did not appear on the bus";

  // Recording starts before Play so the beginning of the tone is caught.
  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  command("Play");
  ASSERT_TRUE(statusIs("Playing"));
  const QString metadata = get("Metadata");
  EXPECT_TRUE(metadata.contains(QString::fromLatin1(QUrl::fromLocalFile(tone).toEncoded())))
      << metadata.toStdString();
  EXPECT_TRUE(metadata.contains(QStringLiteral("string \"tone\"")));
  recorder.RecordMore(1.0);
  command("Pause");
  ASSERT_TRUE(statusIs("Paused"));
  // The recorded length at the moment the pause is confirmed; from 0.3 seconds later on, the clip
  // must be silent.
  const double paused = recorder.RecordedSeconds();
  recorder.RecordMore(1.0);
  const auto clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());

  // The first span of sound must be the 440 Hz tone, within 5 Hz.
  const auto spans = clip->SoundSpans();
  ASSERT_FALSE(spans.empty()) << "nothing was heard";
  const SoundClip heard = clip->Slice(spans[0].start, spans[0].end);
  EXPECT_NEAR(heard.DominantFrequency(0), 440.0, 5.0);
  EXPECT_TRUE(clip->Slice(paused + 0.3, clip->Seconds()).IsSilent()) << "the pause was not heard";

  // Quit belongs to the root MPRIS interface, not to the Player one used above.
  bus.Send(target + QStringList{QStringLiteral("org.mpris.MediaPlayer2.Quit")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return Finished(player); }, 10000));
  EXPECT_EQ(player.exitCode(), 0);
}

}  // namespace
}  // namespace plinkora::test
