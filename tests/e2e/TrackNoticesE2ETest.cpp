// "Show Track Changes" on the test bed: the real program, hidden in the tray, tells each track it
// plays through a notification service of the test's own on its session bus; each notice comes
// within 500 ms of the change heard on the sink, and the notice's "Next" skips the track.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "PrivateBus.h"
#include "SoundRecorder.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

const std::vector<double> kPitches{440.0, 880.0, 1760.0};

// org.freedesktop.Notifications: notes each notice with the time it came.
class NoticeRecorder : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Notice {
    QString summary;
    uint replaces;
    double at;  // seconds of the recording
  };
  std::vector<Notice> notices;
  std::function<double()> now;
  uint lastId = 0;

 public slots:
  QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
  uint Notify(const QString&, uint replaces, const QString&, const QString& summary, const QString&,
              const QStringList&, const QVariantMap&, int) {
    notices.push_back({summary, replaces, now ? now() : 0.0});
    lastId = replaces != 0 ? replaces : lastId + 1;
    return lastId;
  }

 signals:
  void ActionInvoked(uint id, const QString& action);
};

TEST(TrackNoticesE2E, EachTrackHeardIsToldWithin500MsAndNextSkips) {
  if (!AppProcess::InTestbed()) {
    GTEST_SKIP() << "runs inside scripts/testbed";
  }
  PrivateBus bus;
  ASSERT_FALSE(bus.Address().isEmpty());
  NoticeRecorder service;
  QDBusConnection serving = bus.Connect();
  ASSERT_TRUE(
      serving.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
  ASSERT_TRUE(serving.registerService(QStringLiteral("org.freedesktop.Notifications")));

  QTemporaryDir temp;
  QStringList files;
  for (size_t i = 0; i < kPitches.size(); ++i) {
    files << MakeTrackMp3(temp.path(), QStringLiteral("track%1.mp3").arg(i + 1), kPitches[i], 1.5);
    ASSERT_FALSE(files.last().isEmpty()) << "sox or lame failed";
  }
  const QString configHome = temp.filePath(QStringLiteral("config"));
  ASSERT_TRUE(AppProcess::WriteSettings(configHome, files));
  {
    SettingsStore ini(AppProcess::SettingsFile(configHome));
    ini.SaveSetting(settings_key::kShowTrackChanges, "1");
    ASSERT_TRUE(ini.Flush());
  }

  AppProcess app(QStringLiteral(PLINKORA_PROGRAM_DIR "/plinkora"), configHome);
  app.SetEnvironment(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
  ASSERT_TRUE(app.Start()) << app.Log().toStdString();
  ASSERT_TRUE(AppProcess::Xdotool({QStringLiteral("windowminimize"), app.WindowId()}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app.WindowIsVisible(); }, 10000));

  SoundRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording());
  service.now = [&] { return recorder.RecordedSeconds(); };
  // Records on while the service answers (the recorder's own wait would hold the event loop).
  const auto listen = [&](double seconds) {
    const double until = recorder.RecordedSeconds() + seconds;
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.RecordedSeconds() >= until; },
                                static_cast<int>(seconds * 1000) + 5000));
  };
  ASSERT_TRUE(AppProcess::Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+x")}));
  listen(2.3);  // the first track through, into the second
  emit service.ActionInvoked(service.lastId, QStringLiteral("next"));  // on to the third
  listen(1.0);
  const std::optional<SoundClip> clip = recorder.Stop();
  ASSERT_TRUE(clip.has_value());
  const std::vector<HeardTrack> heard = HearTracks(*clip, kPitches);
  ASSERT_EQ(Tones(heard), (std::vector<int>{0, 1, 2})) << Describe(heard);
  EXPECT_LT(heard[1].Length(), 1.2) << "Next on the notice skipped: " << Describe(heard);

  // Each start told, in order, each notice replacing the one before, near the change heard.
  std::vector<NoticeRecorder::Notice> told;
  for (const NoticeRecorder::Notice& notice : service.notices) {
    if (told.empty() || told.back().summary != notice.summary) {
      told.push_back(notice);
    }
  }
  ASSERT_EQ(told.size(), 3u);
  for (size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(told[i].summary, QStringLiteral("track%1").arg(i + 1));
    EXPECT_LE(std::abs(told[i].at - heard[i].start), 0.5)
        << "notice at " << told[i].at << " s, heard at " << heard[i].start << " s";
    if (i > 0) {
      EXPECT_NE(told[i].replaces, 0u);
    }
  }
}

}  // namespace
}  // namespace plinkora::test

#include "TrackNoticesE2ETest.moc"
