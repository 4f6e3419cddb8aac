// The media object's contract on real GStreamer, played into fake sinks in real time.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "MediaFixture.h"

namespace plinkora::test {
namespace {

class GstreamerPlayerTest : public MediaFixture {
 protected:
  GstreamerPlayer music{QuietSinks()};
};

// Counts what wakes the event loop for the media object while it lives: a timer's tick (any
// QTimer: one of the object's own need not be its child) and the queued calls that bring its
// pipeline's news.
class Wakes : public QObject {
 public:
  explicit Wakes(const QObject& watched) : watched_(watched) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~Wakes() override { QCoreApplication::instance()->removeEventFilter(this); }
  Wakes(const Wakes&) = delete;
  Wakes& operator=(const Wakes&) = delete;

  const QStringList& Seen() const { return seen_; }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    const bool tick = event->type() == QEvent::Timer && qobject_cast<QTimer*>(receiver) != nullptr;
    const bool news = event->type() == QEvent::MetaCall && Within(receiver);
    if (tick || news) {
      seen_ << QStringLiteral("%1 to %2 %3")
                   .arg(tick ? QStringLiteral("tick") : QStringLiteral("call"),
                        QString::fromLatin1(receiver->metaObject()->className()),
                        receiver->objectName());
    }
    return false;
  }

 private:
  bool Within(const QObject* object) const {
    for (; object != nullptr; object = object->parent()) {
      if (object == &watched_) {
        return true;
      }
    }
    return false;
  }

  const QObject& watched_;
  QStringList seen_;
};

TEST_F(GstreamerPlayerTest, LevelWritesAreClampedAndReadBack) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"))));
  ASSERT_TRUE(music.HasAudio());
  const std::pair<int, int> volumes[] = {{500, 0}, {-20000, -10000}, {-600, -600},
                                         {0, 0},   {-10000, -10000}, {1, 0}};
  for (auto [in, stored] : volumes) {
    music.SetVolume(in);
    EXPECT_EQ(music.Volume(), stored) << "Volume " << in;
  }
  const std::pair<int, int> balances[] = {
      {12000, 10000}, {-12000, -10000}, {300, 300}, {-10000, -10000}, {0, 0}};
  for (auto [in, stored] : balances) {
    music.SetBalance(in);
    EXPECT_EQ(music.Balance(), stored) << "Balance " << in;
  }
  const std::pair<double, double> speeds[] = {{0.05, 0.1}, {0, 0.1},   {-1, 0.1}, {4.0, 4.0},
                                              {1.5, 1.5},  {0.1, 0.1}, {1.0, 1.0}};
  for (auto [in, stored] : speeds) {
    music.SetRate(in);
    EXPECT_DOUBLE_EQ(music.Rate(), stored) << "Speed " << in;
  }
}

TEST_F(GstreamerPlayerTest, PositionWritesAreClampedToTheTrack) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"))));
  const double length = music.Duration();
  ASSERT_NEAR(length, 2.0, 0.05);
  music.Seek(1.25);
  EXPECT_NEAR(music.Position(), 1.25, 0.01);
  music.Seek(-5);
  EXPECT_EQ(music.Position(), 0.0);
  music.Seek(length + 10);
  EXPECT_EQ(music.Position(), music.Duration());
  music.Seek(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(music.Position(), 0.0);
  EXPECT_EQ(music.State(), MediaState::Stopped) << "setting the position never starts playback";
}

TEST_F(GstreamerPlayerTest, ANewFileStartsStoppedAtNormalLevels) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"))));
  music.SetVolume(-600);
  music.SetBalance(2000);
  music.SetRate(2.0);
  music.Play();
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 1.0});
  QSignalSpy opened(&music, &MediaObject::Opened);
  music.Open(second);
  EXPECT_EQ(music.File(), second);
  EXPECT_EQ(music.State(), MediaState::Stopped);
  ASSERT_TRUE(opened.wait());
  EXPECT_EQ(music.State(), MediaState::Stopped);
  EXPECT_EQ(music.Position(), 0.0);
  EXPECT_NEAR(music.Duration(), 1.0, 0.05);
  EXPECT_EQ(music.Volume(), 0);
  EXPECT_EQ(music.Balance(), 0);
  EXPECT_EQ(music.Rate(), 1.0);
}

TEST_F(GstreamerPlayerTest, PlayPauseResumeStop) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"))));
  EXPECT_EQ(music.State(), MediaState::Stopped);
  music.Play();
  EXPECT_EQ(music.State(), MediaState::Playing);
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.3; }, 5000));

  music.Pause();
  EXPECT_EQ(music.State(), MediaState::Paused);
  const double paused = music.Position();
  // No event can show that a position stands still: 150 ms moves a playing track 0.15 s, fifteen
  // times what the check allows.
  QTest::qWait(150);
  EXPECT_NEAR(music.Position(), paused, 0.01);

  music.Play();  // resumes where it paused
  EXPECT_EQ(music.State(), MediaState::Playing);
  EXPECT_LT(music.Position(), paused + 0.1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > paused + 0.2; }, 5000));

  music.Stop();  // keeps the position
  EXPECT_EQ(music.State(), MediaState::Stopped);
  const double stopped = music.Position();
  EXPECT_GT(stopped, paused + 0.2);
  QTest::qWait(150);  // as after the pause: fifteen times the movement the check allows
  EXPECT_NEAR(music.Position(), stopped, 0.01);
  music.Play();
  EXPECT_GE(music.Position(), stopped - 0.01);
  EXPECT_LT(music.Position(), stopped + 0.1);
}

// A playing track costs the program nothing between its start and its end: no timer ticks and no
// news arrives (a timer that ticks at a steady pace would wake the program and the whole process
// with it). Its end does bring news.
TEST_F(GstreamerPlayerTest, NothingWakesTheProgramWhileATrackPlays) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 5.0})));
  music.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.3; }, 5000));
  std::optional<Wakes> wakes(std::in_place, music);
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 4.3; }, 10000));
  EXPECT_TRUE(wakes->Seen().isEmpty()) << wakes->Seen().join(QStringLiteral(", ")).toStdString();

  wakes.emplace(music);
  QSignalSpy ended(&music, &MediaObject::Ended);
  ASSERT_TRUE(ended.wait(5000));
  EXPECT_FALSE(wakes->Seen().isEmpty()) << "the end came as news";
}

TEST_F(GstreamerPlayerTest, AtTheEndPositionEqualsLengthUntilPlayStartsAgain) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.6})));
  music.Play();
  ASSERT_TRUE(WaitForEnd(music));
  EXPECT_EQ(music.State(), MediaState::Playing);
  // No event can show that the end holds: a track still moving would be 0.1 s on after 100 ms,
  // where the check allows nothing.
  QTest::qWait(100);
  EXPECT_EQ(music.Position(), music.Duration()) << "the end holds";

  music.Play();  // from the start again
  EXPECT_LT(music.Position(), 0.1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.2; }, 5000));
  ASSERT_TRUE(WaitForEnd(music));
}

TEST_F(GstreamerPlayerTest, LengthOfAFileWithoutLengthHeaderIsKnownAtOnceAndHoldsAtTheEnd) {
  ASSERT_TRUE(
      Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 1.5, .lengthHeader = false})));
  EXPECT_NEAR(music.Duration(), 1.5, 0.1);
  music.Play();
  ASSERT_TRUE(WaitForEnd(music));
  EXPECT_NEAR(music.Duration(), 1.5, 0.1);
}

TEST_F(GstreamerPlayerTest, PlayingAgainAfterPositionWasSetToTheEnd) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 1.0})));
  music.Seek(99);
  EXPECT_EQ(music.Position(), music.Duration());
  music.Play();
  EXPECT_LT(music.Position(), 0.1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.2; }, 5000));
}

TEST_F(GstreamerPlayerTest, SpeedChangesHowFastThePositionMoves) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 3.0})));
  music.SetRate(4.0);
  music.Play();
  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(WaitForEnd(music));
  EXPECT_LT(timer.elapsed(), 2000) << "3 s at four times the speed";
}

TEST_F(GstreamerPlayerTest, AnEmptyObjectDoesNothingAndAnswersZero) {
  music.Play();
  music.Pause();
  music.Stop();
  music.Seek(3);
  music.SetVolume(-600);
  music.SetBalance(500);
  music.SetRate(2);
  EXPECT_EQ(music.State(), MediaState::Stopped);
  EXPECT_EQ(music.Position(), 0.0);
  EXPECT_EQ(music.Duration(), 0.0);
  EXPECT_EQ(music.Volume(), 0);
  EXPECT_EQ(music.Balance(), 0);
  EXPECT_EQ(music.Rate(), 0.0);
  EXPECT_FALSE(music.HasAudio());
  EXPECT_FALSE(music.HasVideo());
  EXPECT_EQ(music.VideoWidth(), 0);
  EXPECT_EQ(music.VideoHeight(), 0);
  EXPECT_TRUE(music.File().isEmpty());
  music.SetVideoWindow(42);
  EXPECT_EQ(music.VideoWindow(), WId(42));
}

TEST_F(GstreamerPlayerTest, VideoFilesReportTheirPictureSize) {
  const QString video = MakeVideo(QStringLiteral("v.avi"), 160, 120);
  ASSERT_FALSE(video.isEmpty());

  ASSERT_TRUE(Open(music, video));
  EXPECT_TRUE(music.HasVideo());
  EXPECT_FALSE(music.HasAudio());
  EXPECT_EQ(music.VideoWidth(), 160);
  EXPECT_EQ(music.VideoHeight(), 120);

  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.5})));
  EXPECT_FALSE(music.HasVideo());
  EXPECT_EQ(music.VideoWidth(), 0);
  EXPECT_EQ(music.VideoHeight(), 0);
}

TEST_F(GstreamerPlayerTest, WhatIsAskedWhileAFileOpensIsAnsweredAndDoneOnceItIsOpen) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 2.0});
  const QString next = MakeTone(QStringLiteral("b.mp3"), {.seconds = 0.5});
  QSignalSpy opened(&music, &MediaObject::Opened);
  music.Open(tone);  // as a player starts a track: levels, position, play, what follows
  music.SetVolume(-20000);
  music.SetVolume(-600);
  music.SetBalance(2000);
  music.SetRate(1.5);
  music.Seek(1.0);
  music.Play();
  music.Queue(UpNext({next}));
  EXPECT_EQ(music.File(), tone);
  EXPECT_EQ(music.State(), MediaState::Playing);
  EXPECT_EQ(music.Volume(), -600);
  EXPECT_EQ(music.Balance(), 2000);
  EXPECT_DOUBLE_EQ(music.Rate(), 1.5);
  EXPECT_EQ(music.Queued().Ahead().path, next);
  EXPECT_EQ(music.Position(), 0.0) << "not open yet";
  EXPECT_EQ(music.Duration(), 0.0);
  EXPECT_FALSE(music.HasAudio());
  EXPECT_EQ(opened.size(), 0) << "Opened comes from the event loop";

  ASSERT_TRUE(opened.wait());
  EXPECT_TRUE(music.HasAudio());
  EXPECT_NEAR(music.Duration(), 2.0, 0.05);
  EXPECT_EQ(music.State(), MediaState::Playing);
  EXPECT_EQ(music.Volume(), -600);
  EXPECT_EQ(music.Balance(), 2000);
  EXPECT_DOUBLE_EQ(music.Rate(), 1.5);
  EXPECT_EQ(music.Queued().Ahead().path, next);
  EXPECT_GE(music.Position(), 1.0) << "it starts where it was asked to";
  // The end of the file comes after anything its opening could still bring.
  QSignalSpy ended(&music, &MediaObject::Ended);
  ASSERT_TRUE(ended.wait(5000));
  EXPECT_EQ(opened.size(), 1) << "opened once";
}

// The transport calls made while a file opens are done in the order they were made.
TEST_F(GstreamerPlayerTest, StepsAskedWhileAFileOpensKeepTheirOrder) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 1.0});
  struct Case {
    const char* what;
    std::function<void(GstreamerPlayer&)> ask;
    MediaState state;
    bool ends;           // the track plays to its end (Ended) without starting again
    double fromAtLeast;  // where it stands once open
    double fromBelow;
  };
  const Case cases[] = {
      {"a seek, then Play",
       [](GstreamerPlayer& m) {
         m.Seek(0.5);
         m.Play();
       },
       MediaState::Playing, false, 0.5, 0.6},
      {"a seek to the end, then Play: from the start",
       [](GstreamerPlayer& m) {
         m.Seek(99);
         m.Play();
       },
       MediaState::Playing, false, 0.0, 0.1},
      {"Play, then a seek to the end: it has ended",
       [](GstreamerPlayer& m) {
         m.Play();
         m.Seek(99);
       },
       MediaState::Playing, true, 0.9, 1.1},
      {"Play, then Pause",
       [](GstreamerPlayer& m) {
         m.Play();
         m.Pause();
       },
       MediaState::Paused, false, 0.0, 0.05},
      {"Play, then Stop, then a seek",
       [](GstreamerPlayer& m) {
         m.Play();
         m.Stop();
         m.Seek(0.25);
       },
       MediaState::Stopped, false, 0.25, 0.26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QSignalSpy opened(&music, &MediaObject::Opened);
    QSignalSpy ended(&music, &MediaObject::Ended);
    music.Open(tone);
    c.ask(music);
    ASSERT_TRUE(opened.wait());
    EXPECT_EQ(music.State(), c.state);
    const double at = music.Position();
    EXPECT_GE(at, c.fromAtLeast);
    EXPECT_LT(at, c.fromBelow);
    if (c.ends) {
      EXPECT_EQ(at, music.Duration());
      EXPECT_TRUE(ended.size() == 1 || ended.wait());
    } else if (c.state == MediaState::Playing) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return music.Position() > at + 0.2; }, 5000));
      EXPECT_EQ(ended.size(), 0);
    }
  }
}

TEST_F(GstreamerPlayerTest, ALaterFileNameWhileOneOpensWinsAndTakesNothingFromIt) {
  const QString first = MakeTone(QStringLiteral("a.mp3"), {.seconds = 2.0});
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 1.0});
  QSignalSpy opened(&music, &MediaObject::Opened);
  music.Open(first);
  music.SetVolume(-600);
  music.Seek(1.5);
  music.Play();
  music.Open(second);
  EXPECT_EQ(music.File(), second);
  EXPECT_EQ(music.State(), MediaState::Stopped);
  EXPECT_EQ(music.Volume(), 0);
  ASSERT_TRUE(opened.wait());
  EXPECT_EQ(music.File(), second);
  EXPECT_NEAR(music.Duration(), 1.0, 0.05);
  EXPECT_EQ(music.State(), MediaState::Stopped);
  EXPECT_EQ(music.Volume(), 0);
  EXPECT_EQ(music.Position(), 0.0) << "neither sought nor started";
  // Played to its end, the second file has had all its news: the first one never opened meanwhile.
  QSignalSpy ended(&music, &MediaObject::Ended);
  music.Play();
  ASSERT_TRUE(ended.wait(5000));
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(music.File(), second);
}

TEST_F(GstreamerPlayerTest, SettingThePositionAnswersTheTargetAtOnceAndPlayGoesOnFromThere) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 3.0})));
  music.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.2; }, 5000));
  music.Seek(1.0);
  music.Seek(2.0);  // a later seek overtakes the first
  // The target, or (if the pipeline has settled already) a moment past it.
  EXPECT_GE(music.Position(), 2.0);
  EXPECT_LT(music.Position(), 2.05);
  EXPECT_EQ(music.State(), MediaState::Playing);
  double lowest = music.Position();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        lowest = std::min(lowest, music.Position());
        return music.Position() > 2.3;
      },
      5000));
  EXPECT_GE(lowest, 2.0) << "it went on from the target, never from before it";
  ASSERT_TRUE(WaitForEnd(music));

  music.Stop();
  music.Seek(0.5);  // stopped: the target holds, and Play starts there
  EXPECT_EQ(music.Position(), 0.5);
  // No event can show that a position stands still: 100 ms moves a playing track ten times what
  // the check allows.
  QTest::qWait(100);
  EXPECT_NEAR(music.Position(), 0.5, 0.01);
  music.Play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.7; }, 5000));
}

}  // namespace
}  // namespace plinkora::test
