/*
 * Tests the tray icon control against a fake platform that records calls, tips, icons and balloon
 * messages, and against the Qt adapter, whose QSystemTrayIcon signals are emitted by hand. The
 * fixture gives the fake to the TrayIcon, which owns it, and keeps a raw pointer to read what
 * reached the platform. Notices go in through Notify or the Qt signals and come out as TrayIcon
 * signals caught by QSignalSpy. The tests that wait need the Qt event loop, run by
 * QTest::qWaitFor, for balloon timers to fire.
 */
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "FakeTrayPlatform.h"
#include "tray/QtTrayPlatform.h"
#include "tray/TrayIcon.h"

namespace plinkora::test {
namespace {

using Notice = TrayPlatform::Notice;

class Tray : public ::testing::Test {
 protected:
  // The fake is moved into the TrayIcon, so the pointer is taken before the move; it stays valid
  // only while tray lives.
  Tray() {
    auto fake = std::make_unique<FakeTrayPlatform>();
    platform = fake.get();
    tray = std::make_unique<TrayIcon>(std::move(fake));
  }

  FakeTrayPlatform* platform;
  std::unique_ptr<TrayIcon> tray;
};

// The first false comes while the icon is not in the tray and reaches the platform not at all;
// repeated calls change nothing, so one Add and one Remove are recorded.
TEST_F(Tray, InTrayTwiceAddsOnceAndFalseOnAHiddenControlDoesNothing) {
  tray->SetInTray(false);
  EXPECT_TRUE(platform->calls.isEmpty());
  tray->SetInTray(true);
  tray->SetInTray(true);
  EXPECT_EQ(platform->calls, QStringList{"Add"});
  tray->SetInTray(false);
  tray->SetInTray(false);
  EXPECT_EQ(platform->calls, (QStringList{"Add", "Remove"}));
  EXPECT_FALSE(tray->IsInTray());
}

// A tip set while hidden makes no call of its own but travels with the Add, so the list holds one
// Tip for each later change, the empty one included.
TEST_F(Tray, TipChangedWhileShownGoesOutAtOnceAndWhileHiddenAtTheNextShow) {
  tray->SetTip("first");
  EXPECT_TRUE(platform->calls.isEmpty());
  tray->SetInTray(true);
  EXPECT_EQ(platform->tip, "first");
  tray->SetTip("second");
  EXPECT_EQ(platform->tip, "second");
  tray->SetTip("");
  EXPECT_EQ(platform->tip, "");
  EXPECT_EQ(platform->calls, (QStringList{"Add", "Tip", "Tip"}));
}

TEST_F(Tray, ALongTipIsCutToTheTrayFieldButKeptWhole) {
  const QString longTip = QString(130, QLatin1Char('t'));
  tray->SetTip(longTip);
  tray->SetInTray(true);
  // 130 units go in and 128 reach the platform, while Tip() still returns all 130.
  EXPECT_EQ(platform->tip, QString(128, QLatin1Char('t')));
  EXPECT_EQ(tray->Tip(), longTip);
  // A character of two UTF-16 units that does not fit whole is left out.
  const QString musical = QString(127, QLatin1Char('m')) + QString::fromUtf8("\xF0\x9D\x84\x9E");
  // 127 units plus a two-unit character make 129, one past 128; cutting at 128 would split the
  // pair, so the platform gets the 127 alone.
  tray->SetTip(musical);
  EXPECT_EQ(platform->tip, QString(127, QLatin1Char('m')));
}

TEST_F(Tray, ANullIconIsIgnored) {
  QPixmap pixel(16, 16);
  pixel.fill(Qt::blue);
  const QIcon icon(pixel);
  tray->SetIcon(icon);
  // The null icon leaves the blue one in place, and that one is what the Add carries.
  tray->SetIcon(QIcon());
  EXPECT_FALSE(tray->Icon().isNull());
  tray->SetInTray(true);
  EXPECT_FALSE(platform->icon.isNull());
}

TEST_F(Tray, MouseNoticesBecomeEventsAndTheMiddleButtonNone) {
  tray->SetInTray(true);
  QSignalSpy down(tray.get(), &TrayIcon::Pressed);
  QSignalSpy up(tray.get(), &TrayIcon::Released);
  QSignalSpy dbl(tray.get(), &TrayIcon::DoubleClicked);
  QSignalSpy move(tray.get(), &TrayIcon::PointerMoved);
  // Left and right each give one press, one release and one double click, the move gives one
  // PointerMoved and the middle click nothing; the first argument is 1 for left, 2 for right, the
  // second 0.
  for (Notice n : {Notice::LeftDown, Notice::LeftUp, Notice::RightDown, Notice::RightUp,
                   Notice::LeftDoubleClick, Notice::RightDoubleClick, Notice::MouseMove,
                   Notice::MiddleClick}) {
    platform->Notify(n);
  }
  ASSERT_EQ(down.size(), 2);
  EXPECT_EQ(down[0], (QVariantList{1, 0}));
  EXPECT_EQ(down[1], (QVariantList{2, 0}));
  ASSERT_EQ(up.size(), 2);
  EXPECT_EQ(up[0], (QVariantList{1, 0}));
  EXPECT_EQ(up[1], (QVariantList{2, 0}));
  ASSERT_EQ(dbl.size(), 2);
  EXPECT_EQ(dbl[1], (QVariantList{2, 0}));
  EXPECT_EQ(move.size(), 1);
}

TEST_F(Tray, NoEventsOnceTheIconIsOutOfTheTray) {
  QSignalSpy up(tray.get(), &TrayIcon::Released);
  tray->SetInTray(true);
  tray->SetInTray(false);
  platform->Notify(Notice::LeftUp);
  EXPECT_EQ(up.size(), 0);
}

TEST_F(Tray, QtActivationsMapOntoPressAndRelease) {
  auto qt = std::make_unique<QtTrayPlatform>();
  QtTrayPlatform* adapter = qt.get();
  TrayIcon control(std::move(qt));
  control.SetInTray(true);
  QSignalSpy down(&control, &TrayIcon::Pressed);
  QSignalSpy up(&control, &TrayIcon::Released);
  QSignalSpy dbl(&control, &TrayIcon::DoubleClicked);
  // Trigger gives press and release of button 1, Context the same for button 2, DoubleClick one
  // double click of button 1, and MiddleClick nothing.
  emit adapter->Icon().activated(QSystemTrayIcon::Trigger);
  emit adapter->Icon().activated(QSystemTrayIcon::Context);
  emit adapter->Icon().activated(QSystemTrayIcon::DoubleClick);
  emit adapter->Icon().activated(QSystemTrayIcon::MiddleClick);
  ASSERT_EQ(down.size(), 2);
  EXPECT_EQ(down[0][0], 1);
  EXPECT_EQ(down[1][0], 2);
  ASSERT_EQ(up.size(), 2);
  EXPECT_EQ(up[0][0], 1);
  EXPECT_EQ(up[1][0], 2);
  ASSERT_EQ(dbl.size(), 1);
  EXPECT_EQ(dbl[0][0], 1);
}

TEST_F(Tray, QtBalloonClickEndsTheBalloon) {
  auto qt = std::make_unique<QtTrayPlatform>();
  QtTrayPlatform* adapter = qt.get();
  TrayIcon control(std::move(qt));
  control.SetInTray(true);
  control.ShowBalloon("text", "title", 0, false);
  EXPECT_TRUE(control.BalloonShown());
  emit adapter->Icon().messageClicked();
  EXPECT_FALSE(control.BalloonShown());
}

TEST_F(Tray, ShowOnceShowsOnlyTheFirstBalloon) {
  tray->SetInTray(true);
  // Of the two balloons marked to show once, only the first appears; the third, not marked, still
  // shows.
  tray->ShowBalloon("one", "title", 0, true);
  tray->ShowBalloon("two", "title", 0, true);
  tray->ShowBalloon("three", "title", 0, false);
  ASSERT_EQ(platform->messages.size(), 2u);
  EXPECT_EQ(platform->messages[0].text, "one");
  EXPECT_EQ(platform->messages[1].text, "three");
}

TEST_F(Tray, BalloonFieldsAndTimeOut) {
  tray->SetInTray(true);
  // 300 and 70 characters are cut to 256 and 64; a time-out of 0 goes out as 0 ms.
  tray->ShowBalloon(QString(300, QLatin1Char('x')), QString(70, QLatin1Char('y')), 0, false);
  ASSERT_EQ(platform->messages.size(), 1u);
  EXPECT_EQ(platform->messages[0].text.size(), 256);
  EXPECT_EQ(platform->messages[0].title.size(), 64);
  EXPECT_EQ(platform->messages[0].msecs, 0);
}

TEST_F(Tray, ShowingABalloonReturnsAtOnceWithoutRunningOtherEvents) {
  tray->SetInTray(true);
  bool otherEventRan = false;
  // The zero-length timer is queued from inside the platform call; had ShowBalloon run the event
  // loop, it would already have fired.
  platform->onMessage = [&](const FakeTrayPlatform::Message&) {
    QTimer::singleShot(0, [&] { otherEventRan = true; });
  };
  tray->ShowBalloon("text", "title", 60, false);
  EXPECT_FALSE(otherEventRan) << "no event runs inside the call";
  EXPECT_TRUE(tray->BalloonShown());
  ASSERT_EQ(platform->messages.size(), 1u);
  // The time-out is given in seconds: 60 becomes 60000 ms.
  EXPECT_EQ(platform->messages[0].msecs, 60000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return otherEventRan; }, 5000));
}

// Clicked, hidden or timed out by the desktop before its time is up: the balloon is gone, and
// nothing takes it down later.
TEST(TrayBalloon, ABalloonThatGoesEarlyIsNotTakenDownLater) {
  struct Case {
    std::unique_ptr<TrayIcon> tray;
    FakeTrayPlatform* platform;
  };
  // Each tray and its fake are kept past their loop turn, so a pending take-down timer would still
  // find them and record a second message.
  std::vector<Case> cases;
  for (Notice gone : {Notice::BalloonClicked, Notice::BalloonHidden, Notice::BalloonTimedOut}) {
    auto fake = std::make_unique<FakeTrayPlatform>();
    FakeTrayPlatform* platform = fake.get();
    auto tray = std::make_unique<TrayIcon>(std::move(fake));
    tray->SetInTray(true);
    QSignalSpy goneSpy(tray.get(), &TrayIcon::BalloonGone);
    tray->ShowBalloon("text", "title", 1, false);
    platform->Notify(gone);
    EXPECT_FALSE(tray->BalloonShown()) << QVariant::fromValue(gone).toString().toStdString();
    EXPECT_EQ(goneSpy.size(), 1);
    cases.push_back({std::move(tray), platform});
  }
  // Past the balloons' time: none was taken down.
  EXPECT_FALSE(QTest::qWaitFor(
      [&] {
        return std::any_of(cases.begin(), cases.end(),
                           [](const Case& c) { return c.platform->messages.size() > 1; });
      },
      1500));
  // 1500 ms is past the one-second balloon time, so any take-down would be recorded by now.
  for (const Case& c : cases) {
    EXPECT_EQ(c.platform->messages.size(), 1u);
  }
}

TEST_F(Tray, ABalloonStillUpWhenTheTimeRunsOutIsTakenDownOnce) {
  tray->SetInTray(true);
  QElapsedTimer clock;
  clock.start();
  tray->ShowBalloon("text", "title", 1, false);
  EXPECT_EQ(platform->messages.size(), 1u) << "the call does not wait for the time-out";
  // The take-down arrives as a second message with empty title and text, at least 1000 ms after a
  // show with a time-out of 1.
  ASSERT_TRUE(QTest::qWaitFor([&] { return platform->messages.size() == 2; }, 5000));
  EXPECT_GE(clock.elapsed(), 1000);
  EXPECT_TRUE(platform->messages[1].title.isEmpty());
  EXPECT_TRUE(platform->messages[1].text.isEmpty());
  // Another 1500 ms without a third message shows the take-down is not repeated.
  EXPECT_FALSE(QTest::qWaitFor([&] { return platform->messages.size() > 2; }, 1500));
}

}  // namespace
}  // namespace plinkora::test
