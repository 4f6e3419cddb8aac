// Opening, playing and stopping many files leaves no file descriptors or threads behind.
#include <QDir>

#include "MediaFixture.h"

namespace plinkora::test {
namespace {

int Count(const char* folder) {
  return static_cast<int>(QDir(QString::fromLatin1(folder))
                              .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                              .size());
}

class ResourceTest : public MediaFixture {};

TEST_F(ResourceTest, ManyOpenPlayStopCyclesLeakNothing) {
  const QString tones[] = {
      MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.3}),
      MakeTone(QStringLiteral("b.mp3"), {.seconds = 0.3, .lengthHeader = false})};
  GstreamerPlayer music({QStringLiteral("fakesink sync=false"), QStringLiteral("fakesink")});
  auto cycle = [&](int i) {
    ASSERT_TRUE(Open(music, tones[i % 2]));
    music.Play();
    music.Position();
    music.Stop();
  };
  for (int i = 0; i < 10; ++i) {
    cycle(i);  // GStreamer's own pools and caches fill on first use
  }
  const int fds = Count("/proc/self/fd");
  const int threads = Count("/proc/self/task");
  for (int i = 0; i < 500; ++i) {
    cycle(i);
  }
  ASSERT_TRUE(music.HasAudio());
  music.Open(QString());
  EXPECT_LE(Count("/proc/self/fd"), fds);
  // Idle threads of GStreamer's pools may come and go, and linger a while; a leak would add one
  // or more per cycle.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Count("/proc/self/task") <= threads + 4; }, 10000))
      << Count("/proc/self/task") << " threads, " << threads << " before";
}

// Files discarded while they open, which are taken down on threads of their own, leave nothing
// behind either.
TEST_F(ResourceTest, FilesDiscardedWhileTheyOpenLeakNothing) {
  const QString tone = MakeTone(QStringLiteral("a.mp3"), {.seconds = 0.3});
  GstreamerPlayer music({QStringLiteral("fakesink sync=false"), QStringLiteral("fakesink")});
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(Open(music, tone));  // GStreamer's own pools and caches fill on first use
  }
  music.Open(QString());
  const int fds = Count("/proc/self/fd");
  const int threads = Count("/proc/self/task");
  for (int i = 0; i < 200; ++i) {
    music.Open(tone);
    music.Play();
  }
  ASSERT_TRUE(Open(music, QString()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Count("/proc/self/fd") <= fds; }, 10000))
      << Count("/proc/self/fd") << " file descriptors, " << fds << " before";
  EXPECT_TRUE(QTest::qWaitFor([&] { return Count("/proc/self/task") <= threads + 4; }, 10000))
      << Count("/proc/self/task") << " threads, " << threads << " before";
}

}  // namespace
}  // namespace plinkora::test
