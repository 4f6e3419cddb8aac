// The media object's contract on real GStreamer, played into fake sinks in real time.
#include <QElapsedTimer>

#include <cmath>
#include <limits>

#include "MediaFixture.h"

namespace plinkora::test {
namespace {

class ClsMusicTest : public MediaFixture {
 protected:
  clsMusic music{QuietSinks()};
};

TEST_F(ClsMusicTest, LevelWritesAreClampedAndReadBack) {
  music.FileName(MakeTone(QStringLiteral("a.mp3")));
  ASSERT_TRUE(music.HasAudio());
  const std::pair<int, int> volumes[] = {{500, 0}, {-20000, -10000}, {-600, -600},
                                         {0, 0},   {-10000, -10000}, {1, 0}};
  for (auto [in, stored] : volumes) {
    music.Volume(in);
    EXPECT_EQ(music.Volume(), stored) << "Volume " << in;
  }
  const std::pair<int, int> balances[] = {
      {12000, 10000}, {-12000, -10000}, {300, 300}, {-10000, -10000}, {0, 0}};
  for (auto [in, stored] : balances) {
    music.Balance(in);
    EXPECT_EQ(music.Balance(), stored) << "Balance " << in;
  }
  const std::pair<double, double> speeds[] = {{0.05, 0.1}, {0, 0.1},   {-1, 0.1}, {4.0, 4.0},
                                              {1.5, 1.5},  {0.1, 0.1}, {1.0, 1.0}};
  for (auto [in, stored] : speeds) {
    music.Speed(in);
    EXPECT_DOUBLE_EQ(music.Speed(), stored) << "Speed " << in;
  }
}

TEST_F(ClsMusicTest, PositionWritesAreClampedToTheTrack) {
  music.FileName(MakeTone(QStringLiteral("a.mp3")));
  const double length = music.duration();
  ASSERT_NEAR(length, 2.0, 0.05);
  music.Position(1.25);
  EXPECT_NEAR(music.Position(), 1.25, 0.01);
  music.Position(-5);
  EXPECT_EQ(music.Position(), 0.0);
  music.Position(length + 10);
  EXPECT_EQ(music.Position(), music.duration());
  music.Position(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(music.Position(), 0.0);
  EXPECT_EQ(music.State(), 0) << "setting the position never starts playback";
}

TEST_F(ClsMusicTest, ANewFileStartsStoppedAtNormalLevels) {
  music.FileName(MakeTone(QStringLiteral("a.mp3")));
  music.Volume(-600);
  music.Balance(2000);
  music.Speed(2.0);
  music.Play();
  const QString second = MakeTone(QStringLiteral("b.mp3"), {.seconds = 1.0});
  music.FileName(second);
  EXPECT_EQ(music.FileName(), second);
  EXPECT_EQ(music.State(), 0);
  EXPECT_EQ(music.Position(), 0.0);
  EXPECT_NEAR(music.duration(), 1.0, 0.05);
  EXPECT_EQ(music.Volume(), 0);
  EXPECT_EQ(music.Balance(), 0);
  EXPECT_EQ(music.Speed(), 1.0);
}

TEST_F(ClsMusicTest, PlayPauseResumeStop) {
  music.FileName(MakeTone(QStringLiteral("a.mp3")));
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
  EXPECT_LT(music.Position(), paused + 0.1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > paused + 0.2; }, 5000));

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
  music.FileName(MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.6}));
  music.Play();
  ASSERT_TRUE(WaitForEnd(music));
  EXPECT_EQ(music.State(), 1);
  QTest::qWait(100);
  EXPECT_EQ(music.Position(), music.duration()) << "the end holds";

  music.Play();  // from the start again
  EXPECT_LT(music.Position(), 0.1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.2; }, 5000));
  ASSERT_TRUE(WaitForEnd(music));
}

TEST_F(ClsMusicTest, LengthOfAFileWithoutLengthHeaderIsKnownAtOnceAndHoldsAtTheEnd) {
  music.FileName(MakeTone(QStringLiteral("a.mp3"), {.seconds = 1.5, .lengthHeader = false}));
  EXPECT_NEAR(music.duration(), 1.5, 0.1);
  music.Play();
  ASSERT_TRUE(WaitForEnd(music));
  EXPECT_NEAR(music.duration(), 1.5, 0.1);
}

TEST_F(ClsMusicTest, PlayingAgainAfterPositionWasSetToTheEnd) {
  music.FileName(MakeTone(QStringLiteral("a.mp3"), {.seconds = 1.0}));
  music.Position(99);
  EXPECT_EQ(music.Position(), music.duration());
  music.Play();
  EXPECT_LT(music.Position(), 0.1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return music.Position() > 0.2; }, 5000));
}

TEST_F(ClsMusicTest, SpeedChangesHowFastThePositionMoves) {
  music.FileName(MakeTone(QStringLiteral("a.mp3"), {.seconds = 3.0}));
  music.Speed(4.0);
  music.Play();
  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(WaitForEnd(music));
  EXPECT_LT(timer.elapsed(), 2000) << "3 s at four times the speed";
}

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
  music.Window(42);
  EXPECT_EQ(music.Window(), WId(42));
}

TEST_F(ClsMusicTest, VideoFilesReportTheirPictureSize) {
  const QString video = MakeVideo(QStringLiteral("v.avi"), 160, 120);
  ASSERT_FALSE(video.isEmpty());

  music.FileName(video);
  EXPECT_TRUE(music.HasVideo());
  EXPECT_FALSE(music.HasAudio());
  EXPECT_EQ(music.Width(), 160);
  EXPECT_EQ(music.Height(), 120);

  music.FileName(MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.5}));
  EXPECT_FALSE(music.HasVideo());
  EXPECT_EQ(music.Width(), 0);
  EXPECT_EQ(music.Height(), 0);
}

}  // namespace
}  // namespace plinkora::test
