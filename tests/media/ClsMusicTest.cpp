// The media object's contract on real GStreamer, played into fake sinks in real time.
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "MediaFixture.h"

namespace plinkora::test {
namespace {

// Each test gets a fresh fixture, so the media object starts with no file and plays into the quiet
// sinks; tests that open several files reuse this one object, and each new open replaces the one
// before.
class ClsMusicTest : public MediaFixture {
 protected:
  clsMusic music{QuietSinks()};
};

TEST_F(ClsMusicTest, LevelWritesAreClampedAndReadBack) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"))));
  ASSERT_TRUE(music.HasAudio());
  // Pairs of value written and value read back: positives read back as 0 and anything below -10000
  // as -10000, so 500 gives 0, 1 gives 0 and -20000 gives -10000.
  const std::pair<int, int> volumes[] = {{500, 0}, {-20000, -10000}, {-600, -600},
                                         {0, 0},   {-10000, -10000}, {1, 0}};
  for (auto [in, stored] : volumes) {
    music.Volume(in);
    EXPECT_EQ(music.Volume(), stored) << "Volume " << in;
  }
  // Balance is held to -10000..10000: 12000 reads back as 10000, while 300 passes unchanged.
  const std::pair<int, int> balances[] = {
      {12000, 10000}, {-12000, -10000}, {300, 300}, {-10000, -10000}, {0, 0}};
  for (auto [in, stored] : balances) {
    music.Balance(in);
    EXPECT_EQ(music.Balance(), stored) << "Balance " << in;
  }
  // Speeds below 0.1, including 0 and negatives, read back as 0.1; 4.0 is still inside the range
  // and is kept.
  const std::pair<double, double> speeds[] = {{0.05, 0.1}, {0, 0.1},   {-1, 0.1}, {4.0, 4.0},
                                              {1.5, 1.5},  {0.1, 0.1}, {1.0, 1.0}};
  for (auto [in, stored] : speeds) {
    music.Speed(in);
    EXPECT_DOUBLE_EQ(music.Speed(), stored) << "Speed " << in;
  }
}

TEST_F(ClsMusicTest, PositionWritesAreClampedToTheTrack) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"))));
  // The default tone is expected to last about 2 s; the later checks compare against this measured
  // length rather than a fixed 2.0.
  const double length = music.duration();
  ASSERT_NEAR(length, 2.0, 0.05);
  music.Position(1.25);
  EXPECT_NEAR(music.Position(), 1.25, 0.01);
  // A negative seek lands on 0, a seek past the end lands exactly on duration(), and NaN falls
  // back to 0.
  music.Position(-5);
  EXPECT_EQ(music.Position(), 0.0);
  music.Position(length + 10);
  EXPECT_EQ(music.Position(), music.duration());
  music.Position(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(music.Position(), 0.0);
  EXPECT_EQ(music.State(), 0) << "setting the position never starts playback";
}

// Volume, balance, speed and the playing state are all changed first, so the checks after the
// second open prove that a new file resets each of them.
TEST_F(ClsMusicTest, ANewFileStartsStoppedAtNormalLevels) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"))));
  music.Volume(-600);
  music.Balance(2000);
  music.Speed(2.0);
  music.Play();
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 1.0});
  // The spy must exist before FileName, or an Opened from this open could come before anything
  // listens.
  QSignalSpy opened(&music, &MediaObject::Opened);
  music.FileName(second);
  EXPECT_EQ(music.FileName(), second);
  // The object already reads as stopped before Opened arrives, not only once the new file is open.
  EXPECT_EQ(music.State(), 0);
  ASSERT_TRUE(opened.wait());
  EXPECT_EQ(music.State(), 0);
  EXPECT_EQ(music.Position(), 0.0);
  EXPECT_NEAR(music.duration(), 1.0, 0.05);
  EXPECT_EQ(music.Volume(), 0);
  EXPECT_EQ(music.Balance(), 0);
  EXPECT_EQ(music.Speed(), 1.0);
}

// The state codes this test relies on: 0 stopped, 1 playing, 2 paused.
TEST_F(ClsMusicTest, PlayPauseResumeStop) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"))));
  EXPECT_EQ(music.State(), 0);
  music.Play();
  EXPECT_EQ(music.State(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.3; }, 5000));

  music.Pause();
  EXPECT_EQ(music.State(), 2);
  const double paused = music.Position();
  QTest::qWait(150);  // nothing to wait for: the position must simply not move
  EXPECT_NEAR(music.Position(), paused, 0.01);

  music.Play();  // resumes where it paused
  EXPECT_EQ(music.State(), 1);
  // Resuming must continue from the paused spot, so right after Play the position is still less
  // than 0.1 s past it.
  EXPECT_LT(music.Position(), paused + 0.1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > paused + 0.2; }, 5000));

  // StopPlaying keeps its position: the following Play goes on from there instead of rewinding.
  music.StopPlaying();  // keeps the position
  EXPECT_EQ(music.State(), 0);
  const double stopped = music.Position();
  EXPECT_GT(stopped, paused + 0.2);
  QTest::qWait(150);
  EXPECT_NEAR(music.Position(), stopped, 0.01);
  music.Play();
  EXPECT_GE(music.Position(), stopped - 0.01);
  EXPECT_LT(music.Position(), stopped + 0.1);
}

TEST_F(ClsMusicTest, AtTheEndPositionEqualsLengthUntilPlayStartsAgain) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.6})));
  music.Play();
  ASSERT_TRUE(WaitForEnd(music));
  // At the end the state stays at playing (1), and the position holds exactly at the length until
  // Play is called again.
  EXPECT_EQ(music.State(), 1);
  QTest::qWait(100);
  EXPECT_EQ(music.Position(), music.duration()) << "the end holds";

  music.Play();  // from the start again
  EXPECT_LT(music.Position(), 0.1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.2; }, 5000));
  ASSERT_TRUE(WaitForEnd(music));
}

// Without a length header the duration is still about 1.5 s before playback starts, and reaching
// the end does not change it.
TEST_F(ClsMusicTest, LengthOfAFileWithoutLengthHeaderIsKnownAtOnceAndHoldsAtTheEnd) {
  ASSERT_TRUE(
      Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 1.5, .lengthHeader = false})));
  EXPECT_NEAR(music.duration(), 1.5, 0.1);
  music.Play();
  ASSERT_TRUE(WaitForEnd(music));
  EXPECT_NEAR(music.duration(), 1.5, 0.1);
}

TEST_F(ClsMusicTest, PlayingAgainAfterPositionWasSetToTheEnd) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 1.0})));
  // The seek of 99 s is clamped to the length; Play from the end starts the track over at 0, as
  // after a natural end.
  music.Position(99);
  EXPECT_EQ(music.Position(), music.duration());
  music.Play();
  EXPECT_LT(music.Position(), 0.1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.2; }, 5000));
}

TEST_F(ClsMusicTest, SpeedChangesHowFastThePositionMoves) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 3.0})));
  music.Speed(4.0);
  music.Play();
  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(WaitForEnd(music));
  // 3 s at 4x takes about 0.75 s; the 2000 ms bound still fails at normal speed, which would take
  // 3 s.
  EXPECT_LT(timer.elapsed(), 2000) << "3 s at four times the speed";
}

// With no file, every transport and level call is ignored and each getter answers zero; speed
// reads 0.0 here, not 1.0.
TEST_F(ClsMusicTest, AnEmptyObjectDoesNothingAndAnswersZero) {
  music.Play();
  music.Pause();
  music.StopPlaying();
  music.Position(3);
  music.Volume(-600);
  music.Balance(500);
  music.Speed(2);
  EXPECT_EQ(music.State(), 0);
  EXPECT_EQ(music.Position(), 0.0);
  EXPECT_EQ(music.duration(), 0.0);
  EXPECT_EQ(music.Volume(), 0);
  EXPECT_EQ(music.Balance(), 0);
  EXPECT_EQ(music.Speed(), 0.0);
  EXPECT_FALSE(music.HasAudio());
  EXPECT_FALSE(music.HasVideo());
  EXPECT_EQ(music.Width(), 0);
  EXPECT_EQ(music.Height(), 0);
  EXPECT_TRUE(music.FileName().isEmpty());
  // Window is the exception: the handle is stored and read back even with no file open.
  music.Window(42);
  EXPECT_EQ(music.Window(), WId(42));
}

TEST_F(ClsMusicTest, VideoFilesReportTheirPictureSize) {
  const QString video = MakeVideo(QStringLiteral("v.avi"), 160, 120);
  ASSERT_FALSE(video.isEmpty());

  ASSERT_TRUE(Open(music, video));
  EXPECT_TRUE(music.HasVideo());
  EXPECT_FALSE(music.HasAudio());
  EXPECT_EQ(music.Width(), 160);
  EXPECT_EQ(music.Height(), 120);

  // Opening an audio file after the video resets the picture size to 0 by 0.
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.5})));
  EXPECT_FALSE(music.HasVideo());
  EXPECT_EQ(music.Width(), 0);
  EXPECT_EQ(music.Height(), 0);
}

TEST_F(ClsMusicTest, WhatIsAskedWhileAFileOpensIsAnsweredAndDoneOnceItIsOpen) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 2.0});
  const QString next = MakeTone(QStringLiteral("b.mp3"), {.seconds = 0.5});
  QSignalSpy opened(&music, &MediaObject::Opened);
  // Requests made before Opened read back at once as asked (the volume ends at -600, the later of
  // its two writes), while position, duration and HasAudio wait for the open.
  music.FileName(tone);  // as a player starts a track: levels, position, play, what follows
  music.Volume(-20000);
  music.Volume(-600);
  music.Balance(2000);
  music.Speed(1.5);
  music.Position(1.0);
  music.Play();
  music.QueueNext(next);
  EXPECT_EQ(music.FileName(), tone);
  EXPECT_EQ(music.State(), 1);
  EXPECT_EQ(music.Volume(), -600);
  EXPECT_EQ(music.Balance(), 2000);
  EXPECT_DOUBLE_EQ(music.Speed(), 1.5);
  EXPECT_EQ(music.QueuedNext(), next);
  EXPECT_EQ(music.Position(), 0.0) << "not open yet";
  EXPECT_EQ(music.duration(), 0.0);
  EXPECT_FALSE(music.HasAudio());
  // Opened is never emitted from inside FileName; it only arrives once the event loop runs.
  EXPECT_EQ(opened.size(), 0) << "Opened comes from the event loop";

  ASSERT_TRUE(opened.wait());
  EXPECT_TRUE(music.HasAudio());
  EXPECT_NEAR(music.duration(), 2.0, 0.05);
  EXPECT_EQ(music.State(), 1);
  EXPECT_EQ(music.Volume(), -600);
  EXPECT_EQ(music.Balance(), 2000);
  EXPECT_DOUBLE_EQ(music.Speed(), 1.5);
  EXPECT_EQ(music.QueuedNext(), next);
  // After opening, the queued seek, levels, play and next file have all been applied.
  EXPECT_GE(music.Position(), 1.0) << "it starts where it was asked to";
  EXPECT_TRUE(QTest::qWaitFor([&] { return music.Position() > 1.2; }, 5000));
  QTest::qWait(50);  // nothing to wait for: a second Opened must simply not come
  EXPECT_EQ(opened.size(), 1);
}

// The transport calls made while a file opens are done in the order they were made.
TEST_F(ClsMusicTest, StepsAskedWhileAFileOpensKeepTheirOrder) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 1.0});
  // Each case names a call order made before the open, and where the object must stand once it is
  // open.
  struct Case {
    const char* what;
    std::function<void(clsMusic&)> ask;
    int state;
    bool ends;           // the track plays to its end (Ended) without starting again
    double fromAtLeast;  // where it stands once open
    double fromBelow;
  };
  // Order decides the result: a seek then Play plays from 0.5; a seek to the end then Play
  // restarts at 0; Play then a seek to the end leaves it ended; Play then Pause stays paused near
  // 0; Play, StopPlaying, then a seek leaves it stopped at 0.25.
  const Case cases[] = {
      {"a seek, then Play",
       [](clsMusic& m) {
         m.Position(0.5);
         m.Play();
       },
       1, false, 0.5, 0.6},
      {"a seek to the end, then Play: from the start",
       [](clsMusic& m) {
         m.Position(99);
         m.Play();
       },
       1, false, 0.0, 0.1},
      {"Play, then a seek to the end: it has ended",
       [](clsMusic& m) {
         m.Play();
         m.Position(99);
       },
       1, true, 0.9, 1.1},
      {"Play, then Pause",
       [](clsMusic& m) {
         m.Play();
         m.Pause();
       },
       2, false, 0.0, 0.05},
      {"Play, then StopPlaying, then a seek",
       [](clsMusic& m) {
         m.Play();
         m.StopPlaying();
         m.Position(0.25);
       },
       0, false, 0.25, 0.26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New spies for each case, so signals from the earlier cases on the same object are not
    // counted.
    QSignalSpy opened(&music, &MediaObject::Opened);
    QSignalSpy ended(&music, &MediaObject::Ended);
    music.FileName(tone);
    c.ask(music);
    ASSERT_TRUE(opened.wait());
    EXPECT_EQ(music.State(), c.state);
    const double at = music.Position();
    EXPECT_GE(at, c.fromAtLeast);
    EXPECT_LT(at, c.fromBelow);
    if (c.ends) {
      EXPECT_EQ(at, music.duration());
      // Ended may already have come during opened.wait(), so the count is checked before waiting
      // again.
      EXPECT_TRUE(ended.size() == 1 || ended.wait());
    } else if (c.state == 1) {
      // A playing case starts no later than 0.6 s into the 1 s track, so it must move on 0.2 s
      // without reaching Ended.
      EXPECT_TRUE(QTest::qWaitFor([&] { return music.Position() > at + 0.2; }, 5000));
      EXPECT_EQ(ended.size(), 0);
    }
  }
}

TEST_F(ClsMusicTest, ALaterFileNameWhileOneOpensWinsAndTakesNothingFromIt) {
  const QString first = MakeTone(QStringLiteral("a.mp3"), {.seconds = 2.0});
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 1.0});
  QSignalSpy opened(&music, &MediaObject::Opened);
  music.FileName(first);
  music.Volume(-600);
  music.Position(1.5);
  music.Play();
  // A second FileName before the first file opens resets the state and the levels at once, so none
  // of the first file's requests (volume -600, seek to 1.5, Play) carry over.
  music.FileName(second);
  EXPECT_EQ(music.FileName(), second);
  EXPECT_EQ(music.State(), 0);
  EXPECT_EQ(music.Volume(), 0);
  ASSERT_TRUE(opened.wait());
  QTest::qWait(100);  // nothing to wait for: the first file must simply never open
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(music.FileName(), second);
  EXPECT_NEAR(music.duration(), 1.0, 0.05);
  EXPECT_EQ(music.State(), 0);
  EXPECT_EQ(music.Volume(), 0);
  EXPECT_EQ(music.Position(), 0.0) << "neither sought nor started";
}

TEST_F(ClsMusicTest, SettingThePositionAnswersTheTargetAtOnceAndPlayGoesOnFromThere) {
  ASSERT_TRUE(Open(music, MakeTone(QStringLiteral("a.mp3"), {.seconds = 3.0})));
  music.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.2; }, 5000));
  music.Position(1.0);
  // Reading the position straight after the second seek gives its 2.0 target, not 1.0 and not the
  // old playing position.
  music.Position(2.0);  // a later seek overtakes the first
  // The target, or (if the pipeline has settled already) a moment past it.
  EXPECT_GE(music.Position(), 2.0);
  EXPECT_LT(music.Position(), 2.05);
  EXPECT_EQ(music.State(), 1);
  // The lowest position seen while polling shows that playback never went on from the first target
  // or from before the seek.
  double lowest = music.Position();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        lowest = std::min(lowest, music.Position());
        return music.Position() > 2.3;
      },
      5000));
  EXPECT_GE(lowest, 2.0) << "it went on from the target, never from before it";
  ASSERT_TRUE(WaitForEnd(music));

  music.StopPlaying();
  // Once stopped after the end, a seek reads back exactly and stays put, and Play then starts from
  // 0.5 instead of from the start.
  music.Position(0.5);  // stopped: the target holds, and Play starts there
  EXPECT_EQ(music.Position(), 0.5);
  QTest::qWait(100);  // nothing to wait for: a stopped track must simply not move
  EXPECT_NEAR(music.Position(), 0.5, 0.01);
  music.Play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.7; }, 5000));
}

}  // namespace
}  // namespace plinkora::test
