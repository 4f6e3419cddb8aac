// What crossfading costs: the media object plays short tone files one after the other into the
// test bed's default sink with the program's own sink, each queued when the one before starts,
// once with a 2 s crossfade between every two and once joined without a gap. Figures:
//   CPU: the process's CPU time per second played, crossfading against gapless (target <= 2x);
//   memory: the resident size after the 10th crossfade and after the last (target: flat, within
//   1 MiB over 50 crossfades);
//   the window's thread: the longest time a 5 ms timer came late (target <= 16 ms).
// Usage: bench_crossfade (inside scripts/testbed; bench/bench-crossfade runs it).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "ToneFiles.h"
#include "media/GstreamerPlayer.h"

using namespace plinkora;

namespace {

constexpr int kCrossfades = 50;
constexpr double kTrackSeconds = 4.0;
constexpr double kFadeSeconds = 2.0;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

struct Run {
  double cpuPerSecond = 0;
  double residentAfterTen = 0;
  double residentAtEnd = 0;
  double longestLateMs = 0;
  bool ended = false;
};

// Plays `tracks` one after the other, each following the one before with `fade` seconds.
Run Play(const QStringList& tracks, double fade) {
  Run run;
  GstreamerPlayer music;  // the program's own sink
  int started = 0;
  const auto queueAfter = [&](int at) {
    const int next = at + 1;
    music.Queue(next < tracks.size() ? UpNext(QueuedTrack{tracks[next], 0, next + 1, fade})
                                     : UpNext());
  };
  QObject::connect(&music, &MediaObject::NextStarted, &music, [&] {
    ++started;
    if (started == 10) {
      run.residentAfterTen = ResidentMiB();
    }
    queueAfter(started);
  });
  QEventLoop loop;
  QObject::connect(&music, &MediaObject::Ended, &loop, [&] {
    run.ended = true;
    loop.quit();
  });
  QObject::connect(&music, &MediaObject::Failed, &loop, [&] { loop.quit(); });
  QElapsedTimer sinceTick;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    run.longestLateMs =
        std::max(run.longestLateMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6 - 5.0);
    sinceTick.restart();
  });
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(static_cast<int>(tracks.size() * kTrackSeconds * 1000) + 20000);

  music.Open(tracks[0]);
  queueAfter(0);
  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  music.Play();
  sinceTick.start();
  tick.start(5);
  loop.exec();
  tick.stop();
  run.cpuPerSecond = (CpuSeconds() - cpuBefore) / (static_cast<double>(wall.elapsed()) / 1000.0);
  run.residentAtEnd = ResidentMiB();
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  GstreamerPlayer::Initialize(nullptr, nullptr);
  QTemporaryDir dir;
  QStringList tracks;
  for (int i = 0; i <= kCrossfades; ++i) {
    const double hz = i % 2 == 0 ? 440 : 660;
    tracks << test::MakeToneMp3(dir.path(), QStringLiteral("t%1.mp3").arg(i),
                                {.seconds = kTrackSeconds, .leftHz = hz, .rightHz = hz});
    if (tracks.back().isEmpty()) {
      std::fprintf(stderr, "bench-crossfade: sox or lame failed\n");
      return 2;
    }
  }
  const Run gapless = Play(tracks.mid(0, 11), 0.0);
  const Run fading = Play(tracks, kFadeSeconds);
  if (!gapless.ended || !fading.ended) {
    std::fprintf(stderr, "bench-crossfade: the tracks did not play to their end\n");
    return 1;
  }
  const double ratio = fading.cpuPerSecond / gapless.cpuPerSecond;
  const double grown = fading.residentAtEnd - fading.residentAfterTen;
  const double late = std::max(gapless.longestLateMs, fading.longestLateMs);
  std::printf("%d crossfades of %.0f s between %.0f s tracks, against 10 gapless joins:\n",
              kCrossfades, kFadeSeconds, kTrackSeconds);
  std::printf(
      "  CPU per second played: %.2f ms crossfading, %.2f ms gapless: %.2fx (target <= 2x)\n",
      fading.cpuPerSecond * 1000, gapless.cpuPerSecond * 1000, ratio);
  std::printf(
      "  resident: %.1f MiB after 10 crossfades, %.1f MiB after %d: %+.2f MiB (target: "
      "within 1 MiB)\n",
      fading.residentAfterTen, fading.residentAtEnd, kCrossfades, grown);
  std::printf("  the window's thread: a 5 ms timer came at most %.1f ms late (target <= 16 ms)\n",
              late);
  return ratio <= 2.0 && grown <= 1.0 && late <= 16.0 ? 0 : 1;
}
