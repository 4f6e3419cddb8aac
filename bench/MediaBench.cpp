// Helper of bench-media: drives the media object the way the player does and prints figures.
//   plk_bench_media play FILE [MS] plays FILE to its end into the default sink, asking for
//                                  position and length every MS (100) milliseconds; its CPU is
//                                  measured from outside, against gst-launch-1.0 on the same file
//   plk_bench_media latency FILE   FileName write + Play until the sink plays the first samples
//   plk_bench_media idle FILE      CPU while paused and while stopped
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "media/clsMusic.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

template <typename Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds limit,
               std::chrono::microseconds step) {
  const auto deadline = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(step);
  }
  return true;
}

int Play(plinkora::clsMusic& music, const QString& file, int intervalMs) {
  music.FileName(file);
  if (!music.HasAudio()) {
    std::fprintf(stderr, "cannot play %s\n", qPrintable(file));
    return 1;
  }
  music.Play();
  // The player's monitor looks every 100 ms; every look wakes the process.
  const auto limit = std::chrono::milliseconds(static_cast<int>(music.duration() * 1000) + 10000);
  return PollUntil([&] { return music.Position() == music.duration(); }, limit,
                   std::chrono::milliseconds(intervalMs))
             ? 0
             : 1;
}

// The sink of the measurement is a second branch beside the default sink: fdsink writes each
// buffer to a pipe when it renders it, in time with the sound server's clock, so the first byte
// in the pipe marks the moment the first samples are played.
int Latency(const QString& file) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return 1;
  }
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
  plinkora::clsMusic music({QStringLiteral("tee name=t ! queue ! autoaudiosink t. ! queue ! "
                                           "fdsink sync=true fd=%1")
                                .arg(ends[1]),
                            QString()});
  auto drain = [&] {
    char buffer[65536];
    while (read(ends[0], buffer, sizeof buffer) > 0) {
    }
  };
  std::vector<double> ms;
  for (int i = 0; i < 25; ++i) {
    const auto start = Clock::now();
    music.FileName(file);
    music.Play();
    pollfd readable{ends[0], POLLIN, 0};
    if (poll(&readable, 1, 2000) != 1) {
      std::fprintf(stderr, "no sound reached the sink\n");
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    drain();
    music.StopPlaying();
    drain();
  }
  music.FileName(QString());
  close(ends[0]);
  close(ends[1]);
  std::sort(ms.begin(), ms.end());
  std::printf(
      "FileName + Play to the first samples played: median %.1f ms, min %.1f ms, "
      "max %.1f ms (25 runs; target median <= 50 ms)\n",
      ms[ms.size() / 2], ms.front(), ms.back());
  return 0;
}

int Idle(plinkora::clsMusic& music, const QString& file) {
  music.FileName(file);
  music.Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto measure = [&](const char* what) {
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("CPU while %s: %.3f %% of a core (target < 0.5 %%)\n", what,
                100 * (CpuSeconds() - cpu) / wall);
  };
  music.Pause();
  measure("paused");
  music.StopPlaying();
  measure("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s play|latency|idle FILE [INTERVAL_MS]\n", argv[0]);
    return 2;
  }
  plinkora::clsMusic::Initialize(nullptr, nullptr);
  plinkora::clsMusic music;
  const QString file = QString::fromLocal8Bit(argv[2]);
  if (std::strcmp(argv[1], "play") == 0) {
    return Play(music, file, argc > 3 ? std::atoi(argv[3]) : 100);
  }
  if (std::strcmp(argv[1], "latency") == 0) {
    return Latency(file);
  }
  if (std::strcmp(argv[1], "idle") == 0) {
    return Idle(music, file);
  }
  return 2;
}
