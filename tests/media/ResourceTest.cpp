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
  clsMusic music({QStringLiteral("fakesink sync=false"), QStringLiteral("fakesink")});
  auto cycle = [&](int i) {
    music.FileName(tones[i % 2]);
    music.Play();
    music.Position();
    music.StopPlaying();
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
  music.FileName(QString());
  EXPECT_LE(Count("/proc/self/fd"), fds);
  // Idle threads of GStreamer's pool may come and go; a leak would add one or more per cycle.
  EXPECT_LE(Count("/proc/self/task"), threads + 4);
}

}  // namespace
}  // namespace plinkora::test
