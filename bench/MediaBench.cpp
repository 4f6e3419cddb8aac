// Helper of bench-media: drives the media object the way the player does and prints figures.
//   bench_media play FILE [MS] plays FILE to its end into the default sink and waits for the
//                                  end as the player does, on the media object's event; with MS,
//                                  it also asks for position and length every MS milliseconds.
//                                  Its CPU is measured from outside, against gst-launch-1.0
//   bench_media latency FILE   Open + Play until the sink plays the first samples
//   bench_media idle FILE      CPU while paused and while stopped
//   bench_media opening FILE   the longest time the event loop goes unserved while a slow
//                                  file opens, and while one that never opens is given up,
//                                  until the media object says Opened
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "media/GstreamerPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

// Runs the event loop until the object says its file has opened, either way (bounded).
bool OpenFile(plinkora::GstreamerPlayer& music, const QString& file) {
  const QMetaObject::Connection opened =
      QObject::connect(&music, &plinkora::MediaObject::Opened, [] { QCoreApplication::exit(0); });
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  limit.start(10000);
  music.Open(file);
  const bool done = QCoreApplication::exec() == 0;
  QObject::disconnect(opened);
  return done;
}

int Play(plinkora::GstreamerPlayer& music, const QString& file, int intervalMs) {
  if (!OpenFile(music, file) || !music.HasAudio()) {
    std::fprintf(stderr, "cannot play %s\n", qPrintable(file));
    return 1;
  }
  QTimer monitor;  // an old-style monitor: every look wakes the process
  QObject::connect(&monitor, &QTimer::timeout, [&] { music.Position(); });
  if (intervalMs > 0) {
    monitor.start(intervalMs);
  }
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  limit.start(static_cast<int>(music.Duration() * 1000) + 10000);
  QObject::connect(&music, &plinkora::MediaObject::Ended, [] { QCoreApplication::exit(0); });
  QObject::connect(&music, &plinkora::MediaObject::Failed, [] { QCoreApplication::exit(1); });
  music.Play();
  return QCoreApplication::exec();
}

// The longest stretch without a turn of the event loop from the Open until the object
// says the file has opened (or been given up), in ms; negative when it never says so.
double LongestStall(const QString& file, const QString& audioSink) {
  plinkora::GstreamerPlayer music({audioSink, QString()});
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  auto tick = [&] {
    longest = std::max(longest, clock.nsecsElapsed() - last);
    last = clock.nsecsElapsed();
  };
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, tick);
  QObject::connect(&music, &plinkora::MediaObject::Opened, [&] {
    tick();
    QCoreApplication::exit(0);
  });
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  QTimer::singleShot(0, [&] {
    clock.start();
    ticker.start(1);
    limit.start(10000);
    music.Open(file);
  });
  const bool opened = QCoreApplication::exec() == 0;
  return opened ? static_cast<double>(longest) / 1e6 : -1;
}

// A stand-in for a slow file: the sink takes its time over each buffer, so the file prerolls
// late (the same wait as a file on a slow disk or network share).
int Opening(const QString& file) {
  const double slow =
      LongestStall(file, QStringLiteral("identity sleep-time=500000 ! fakesink sync=true"));
  const double stuck =
      LongestStall(file, QStringLiteral("identity sleep-time=3300000 ! autoaudiosink"));
  std::printf(
      "longest event-loop gap while a slow file opens (0.5 s): %.1f ms (target <= 16 ms); while "
      "one that never opens is given up (3 s bound): %.1f ms (target <= 16 ms)\n",
      slow, stuck);
  return slow >= 0 && stuck >= 0 ? 0 : 1;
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
  plinkora::GstreamerPlayer music({QStringLiteral("tee name=t ! queue ! autoaudiosink t. ! queue ! "
                                                  "fdsink sync=true fd=%1")
                                       .arg(ends[1]),
                                   QString()});
  auto drain = [&] {
    char buffer[65536];
    while (read(ends[0], buffer, sizeof buffer) > 0) {
    }
  };
  // Each run: the file is opened and started, and the event loop runs until the first byte.
  std::vector<double> ms;
  Clock::time_point start;
  QSocketNotifier firstSound(ends[0], QSocketNotifier::Read);
  firstSound.setEnabled(false);
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  auto run = [&] {
    start = Clock::now();
    music.Open(file);  // the last file's pipeline is gone: what is in the pipe is old
    drain();
    music.Play();
    firstSound.setEnabled(true);
    limit.start(2000);
  };
  QObject::connect(&firstSound, &QSocketNotifier::activated, [&] {
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    firstSound.setEnabled(false);
    limit.stop();
    music.Stop();
    if (ms.size() == 25) {
      QCoreApplication::exit(0);
    } else {
      QTimer::singleShot(0, run);
    }
  });
  QTimer::singleShot(0, run);
  const bool heard = QCoreApplication::exec() == 0;
  music.Open(QString());
  close(ends[0]);
  close(ends[1]);
  if (!heard) {
    std::fprintf(stderr, "no sound reached the sink\n");
    return 1;
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "FileName + Play to the first samples played: median %.1f ms, min %.1f ms, "
      "max %.1f ms (25 runs; target median <= 50 ms)\n",
      ms[ms.size() / 2], ms.front(), ms.back());
  return 0;
}

int Idle(plinkora::GstreamerPlayer& music, const QString& file) {
  if (!OpenFile(music, file)) {
    return 1;
  }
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
  music.Stop();
  measure("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s play|latency|idle|opening FILE [INTERVAL_MS]\n", argv[0]);
    return 2;
  }
  QCoreApplication application(argc, argv);
  plinkora::GstreamerPlayer::Initialize(nullptr, nullptr);
  plinkora::GstreamerPlayer music;
  const QString file = QString::fromLocal8Bit(argv[2]);
  if (std::strcmp(argv[1], "play") == 0) {
    return Play(music, file, argc > 3 ? std::atoi(argv[3]) : 0);
  }
  if (std::strcmp(argv[1], "latency") == 0) {
    return Latency(file);
  }
  if (std::strcmp(argv[1], "opening") == 0) {
    return Opening(file);
  }
  if (std::strcmp(argv[1], "idle") == 0) {
    return Idle(music, file);
  }
  return 2;
}
