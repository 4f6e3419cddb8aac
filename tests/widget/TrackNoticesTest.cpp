// "Show Track Changes": each start told through the desktop's notification service (a service of
// the test's own on a private bus records what it is sent and can invoke an action), and the
// tray's tip naming the track.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

#include <vector>

#include "MainWindowFixture.h"
#include "PrivateBus.h"
#include "desktop/TrackAnnouncer.h"
#include "desktop/TrackNotifier.h"
#include "playback/Transport.h"
#include "tray/TrayIcon.h"

namespace plinkora::test {
namespace {

TrackTags Tags(const QString& title, const QString& artist = {}, const QString& album = {}) {
  TrackTags tags;
  tags.title = title;
  tags.artist = artist;
  tags.album = album;
  return tags;
}

// org.freedesktop.Notifications as a desktop offers it; it records each notice.
class FakeNotifications : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Call {
    uint replaces = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
  };
  std::vector<Call> calls;
  bool answers = true;  // false: takes every notice and never answers
  uint lastId = 0;

 public slots:
  QStringList GetCapabilities() {
    return {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")};
  }
  uint Notify(const QString&, uint replaces, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int,
              const QDBusMessage& message) {
    calls.push_back({replaces, icon, summary, body, actions, hints});
    if (!answers) {
      message.setDelayedReply(true);
      return 0;
    }
    lastId = replaces != 0 ? replaces : lastId + 1;
    return lastId;
  }

 signals:
  void ActionInvoked(uint id, const QString& action);
};

class TrackNotices : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_FALSE(bus.Address().isEmpty()) << "no private bus";
    files = PresetFiles({"a.mp3", "b.mp3", "c.mp3"});
    LoadFormSettled();
    notifier = std::make_unique<TrackNotifier>(bus.Connect());
    announcer =
        std::make_unique<TrackAnnouncer>(*session, *notifier, [this] { return windowActive; });
  }

  // Puts the service on the bus.
  void ServeNotifications() {
    service = bus.Connect();
    ASSERT_TRUE(service.registerObject(
        QStringLiteral("/org/freedesktop/Notifications"), &fake,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
  }
  bool CallsReach(std::size_t count) {
    return QTest::qWaitFor([&] { return fake.calls.size() >= count; }, 5000);
  }

  PrivateBus bus;
  QDBusConnection service{QString()};
  FakeNotifications fake;
  QStringList files;
  bool windowActive = false;
  std::unique_ptr<TrackNotifier> notifier;
  std::unique_ptr<TrackAnnouncer> announcer;
};

TEST_F(TrackNotices, EachStartIsToldReplacingTheLastAndItsNextActionSkips) {
  ServeNotifications();
  session->Choose(Choice::ShowTrackChanges, true);
  session->Run(Command::StartStop);
  ASSERT_TRUE(CallsReach(1));
  EXPECT_EQ(fake.calls[0].summary, "a") << "the file's name without its extension";
  EXPECT_EQ(fake.calls[0].replaces, 0u);
  EXPECT_EQ(fake.calls[0].icon, "plinkora");
  EXPECT_EQ(fake.calls[0].hints.value(QStringLiteral("transient")), QVariant(true));
  EXPECT_EQ(fake.calls[0].actions, (QStringList{"next", "Next"}));
  session->Run(Command::Next);
  ASSERT_TRUE(CallsReach(2));
  EXPECT_EQ(fake.calls[1].summary, "b");
  EXPECT_EQ(fake.calls[1].replaces, fake.lastId) << "the new notice replaces the last";
  emit fake.ActionInvoked(fake.lastId, QStringLiteral("next"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return music->opened.size() == 3; }, 5000));
  EXPECT_EQ(music->opened.last(), files[2]);
  EXPECT_TRUE(dialogs.shown.empty());
}

// Off, or with the window active, nothing is sent: the first notice is the one of the start made
// once the choice is on and the window is in the background.
TEST_F(TrackNotices, NothingIsSentWithTheChoiceOffOrTheWindowActive) {
  ServeNotifications();
  session->Run(Command::StartStop);
  session->Choose(Choice::ShowTrackChanges, true);
  windowActive = true;
  session->Run(Command::Next);
  windowActive = false;
  session->Run(Command::Next);
  ASSERT_TRUE(CallsReach(1));
  EXPECT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls[0].summary, "c");
}

// The artist and album are the body, their markup escaped; tags read after the start tell the
// same track again in the same notice.
TEST_F(TrackNotices, TagsReadAfterTheStartUpdateTheNoticeWithTheirMarkupEscaped) {
  ServeNotifications();
  session->Choose(Choice::ShowTrackChanges, true);
  session->Run(Command::StartStop);
  ASSERT_TRUE(CallsReach(1));
  music->ReadTags(Tags("Song", "Tom & Jerry <live>", "Best"));
  ASSERT_TRUE(CallsReach(2));
  EXPECT_EQ(fake.calls[1].summary, "Song");
  EXPECT_EQ(fake.calls[1].body, "Tom &amp; Jerry &lt;live&gt;\nBest");
  EXPECT_EQ(fake.calls[1].replaces, fake.lastId);
}

// A service that takes the notices and never answers holds nothing back: the tracks change as
// they would without it, and it gets one call at a time, not a pile.
TEST_F(TrackNotices, AServiceThatNeverAnswersHoldsNothingBack) {
  fake.answers = false;
  ServeNotifications();
  session->Choose(Choice::ShowTrackChanges, true);
  session->Run(Command::StartStop);
  ASSERT_TRUE(CallsReach(1));
  for (int i = 0; i < 5; ++i) {
    session->Run(Command::Next);
  }
  EXPECT_EQ(music->opened.size(), 6);
  EXPECT_EQ(session->State(), PlayState::Playing);
  EXPECT_FALSE(QTest::qWaitFor([&] { return fake.calls.size() > 1; }, 300));
}

// Without any service the tracks change as always.
TEST_F(TrackNotices, WithoutAServiceTheTracksChangeAsAlways) {
  session->Choose(Choice::ShowTrackChanges, true);
  session->Run(Command::StartStop);
  session->Run(Command::Next);
  session->Run(Command::Next);
  EXPECT_EQ(music->opened, files);
  EXPECT_EQ(session->State(), PlayState::Playing);
  EXPECT_TRUE(dialogs.shown.empty());
}

// The tray's tip: the program's name, and with the choice on the track playing or paused.
TEST_F(TrackNotices, TheTraysTipNamesTheTrackWhileOneIsPlayingOrPaused) {
  session->Run(Command::StartStop);
  EXPECT_EQ(Tray()->Tip(), "Plinkora") << "the choice is off";
  session->Choose(Choice::ShowTrackChanges, true);
  EXPECT_EQ(Tray()->Tip(), "Plinkora\na");
  music->ReadTags(Tags("Song", "Someone"));
  EXPECT_EQ(Tray()->Tip(), "Plinkora\nSong - Someone");
  session->Run(Command::PauseResume);
  EXPECT_EQ(Tray()->Tip(), "Plinkora\nSong - Someone") << "paused";
  music->ReadTags(Tags(QString(200, QLatin1Char('x'))));
  EXPECT_EQ(Tray()->Tip().size(), 127);
  session->Run(Command::StartStop);
  EXPECT_EQ(Tray()->Tip(), "Plinkora") << "stopped";
}

}  // namespace
}  // namespace plinkora::test

#include "TrackNoticesTest.moc"
