// How soon a command is heard: the media object plays into the test bed's default sink with the
// program's own sink settings, and the sink's monitor is captured in the same process, every
// 10 ms window stamped with the clock at which it arrived. For each command the time from the
// call to the first window from which on it sounds as the command asks is taken; it includes
// the capture's own delay (a few ms), so it is an upper bound.
//   Pause (silence), Resume (the tone again), Next (the next file's pitch): target <= 100 ms;
//   a move of the volume (-20 dB) or of the balance (the right channel off): target <= 200 ms.
// Usage: bench_controls (inside scripts/testbed; bench/bench-controls runs it).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "MonitorCapture.h"
#include "ToneFiles.h"
#include "media/GstreamerPlayer.h"

using namespace plinkora;

namespace {

constexpr int kRate = 44100;
constexpr int kWindow = kRate / 100;  // 10 ms
constexpr int kCycles = 5;

struct Window {
  gint64 end;  // monotonic microseconds at which its last sample was captured
  double leftDb;
  double rightDb;
  double hz;  // from the zero crossings of the left channel
};

double Db(double sumSquares, int n) {
  return sumSquares <= 0 ? -120.0 : 10 * std::log10(sumSquares / n);
}

// Captures the default sink's monitor into 10 ms windows.
class Capture {
 public:
  bool Start() { return capture_.Start(); }
  std::vector<Window> Windows() {
    const std::lock_guard lock(lock_);
    return windows_;
  }

 private:
  void Take(gint64 arrival, const float* samples, size_t frames) {
    const std::lock_guard lock(lock_);
    for (size_t i = 0; i < frames; ++i) {
      pending_.push_back(samples[2 * i]);
      pending_.push_back(samples[2 * i + 1]);
      if (pending_.size() == 2 * kWindow) {
        double left = 0;
        double right = 0;
        int crossings = 0;
        for (int n = 0; n < kWindow; ++n) {
          left += pending_[2 * n] * pending_[2 * n];
          right += pending_[2 * n + 1] * pending_[2 * n + 1];
          if (n > 0 && (pending_[2 * n] >= 0) != (pending_[2 * n - 2] >= 0)) {
            ++crossings;
          }
        }
        const gint64 end = arrival - static_cast<gint64>((frames - 1 - i) * 1000000 / kRate);
        windows_.push_back({end, Db(left, kWindow), Db(right, kWindow), crossings * 50.0});
        pending_.clear();
      }
    }
  }

  std::mutex lock_;
  std::vector<float> pending_;
  std::vector<Window> windows_;
  // Last, so that it stops before what it fills goes.
  bench::MonitorCapture capture_{[this](gint64 arrival, const float* samples, size_t frames) {
    Take(arrival, samples, frames);
  }};
};

struct Command {
  std::string what;
  gint64 at;
  std::function<bool(const Window&)> heard;
};

// Milliseconds from the command to the start of the first window from which on it sounds as the
// command asks for the next 300 ms, but for a few windows (the bed's null sink drops or garbles a
// moment of sound now and then, for every client); negative when not within 700 ms.
double Latency(const std::vector<Window>& windows, const Command& c) {
  constexpr gint64 kHeldUs = 300000;
  constexpr gint64 kSearchUs = 700000;
  constexpr double kShare = 0.8;
  for (size_t i = 0; i < windows.size(); ++i) {
    if (windows[i].end <= c.at || !c.heard(windows[i])) {
      continue;
    }
    if (windows[i].end > c.at + kSearchUs) {
      break;
    }
    int heard = 0;
    int all = 0;
    for (size_t k = i; k < windows.size() && windows[k].end < windows[i].end + kHeldUs; ++k) {
      ++all;
      heard += c.heard(windows[k]) ? 1 : 0;
    }
    if (heard >= kShare * all && all >= 25) {
      return std::max(0.0, static_cast<double>(windows[i].end - c.at) / 1000.0 - 10.0);
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  GstreamerPlayer::Initialize(nullptr, nullptr);
  QTemporaryDir dir;
  const QString low = test::MakeToneMp3(dir.path(), QStringLiteral("low.mp3"), {.seconds = 60.0});
  const QString high = test::MakeToneMp3(dir.path(), QStringLiteral("high.mp3"),
                                         {.seconds = 60.0, .leftHz = 880, .rightHz = 880});
  if (low.isEmpty() || high.isEmpty()) {
    std::fprintf(stderr, "bench-controls: sox or lame failed\n");
    return 2;
  }
  Capture capture;
  if (!capture.Start()) {
    std::fprintf(stderr, "bench-controls: cannot capture null.monitor (run inside the test bed)\n");
    return 2;
  }
  GstreamerPlayer music;  // the program's own sink
  std::vector<Command> commands;
  auto mark = [&](std::string what, std::function<bool(const Window&)> heard) {
    commands.push_back({std::move(what), g_get_monotonic_time(), std::move(heard)});
  };
  auto tone = [](double hz) {
    return [hz](const Window& w) { return w.leftDb > -20 && std::abs(w.hz - hz) < hz * 0.25; };
  };
  const auto silent = [](const Window& w) { return w.leftDb < -50 && w.rightDb < -50; };

  // One cycle of commands, each after the one before has long been heard.
  std::vector<std::pair<int, std::function<void()>>> steps;
  bool onLow = true;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    steps.push_back({1000, [&] {
                       music.Pause();
                       mark("Pause", silent);
                     }});
    steps.push_back({800, [&] {
                       music.Play();
                       mark("Resume", tone(onLow ? 440 : 880));
                     }});
    steps.push_back({1000, [&] {
                       onLow = !onLow;
                       music.Open(onLow ? low : high);
                       music.Play();
                       mark("Next", tone(onLow ? 440 : 880));
                     }});
    steps.push_back({1000, [&] {
                       music.SetVolume(-2000);
                       mark("Volume -20 dB",
                            [](const Window& w) { return w.leftDb < -24 && w.leftDb > -45; });
                     }});
    steps.push_back({800, [&] {
                       music.SetVolume(0);
                       mark("Volume 0 dB", [](const Window& w) { return w.leftDb > -14; });
                     }});
    steps.push_back({800, [&] {
                       music.SetBalance(-10000);
                       mark("Balance left",
                            [](const Window& w) { return w.rightDb < -45 && w.leftDb > -20; });
                     }});
    steps.push_back({800, [&] {
                       music.SetBalance(0);
                       mark("Balance centre", [](const Window& w) { return w.rightDb > -20; });
                     }});
  }
  steps.push_back({1000, [] { QCoreApplication::quit(); }});
  music.Open(low);
  music.Play();
  int delay = 1500;
  for (auto& [after, act] : steps) {
    delay += after;
    QTimer::singleShot(delay, act);
  }
  QCoreApplication::exec();

  const std::vector<Window> windows = capture.Windows();
  std::map<std::string, std::vector<double>> figures;
  std::vector<std::string> order;
  for (const Command& c : commands) {
    if (!figures.contains(c.what)) {
      order.push_back(c.what);
    }
    figures[c.what].push_back(Latency(windows, c));
    if (qEnvironmentVariableIsSet("BENCH_CONTROLS_TRACE")) {
      std::printf("  %s %.1f\n", c.what.c_str(), figures[c.what].back());
      if (figures[c.what].back() > 1000 || figures[c.what].back() < 0) {
        for (const Window& w : windows) {
          if (w.end > c.at - 30000 && w.end < c.at + 800000) {
            std::printf("    %+.0f ms: %.1f %.1f %.0f\n", (w.end - c.at) / 1000.0, w.leftDb,
                        w.rightDb, w.hz);
          }
        }
      }
    }
  }
  std::printf("from the call to the first sound of it, %d runs each (upper bounds):\n", kCycles);
  int status = 0;
  for (const std::string& what : order) {
    std::vector<double>& ms = figures[what];
    std::sort(ms.begin(), ms.end());
    const bool never = ms.front() < 0;
    const double target = what.starts_with("Volume") || what.starts_with("Balance") ? 200 : 100;
    std::printf("  %-15s median %6.1f ms, max %6.1f ms%s (target <= %.0f ms)\n", what.c_str(),
                ms[ms.size() / 2], ms.back(), never ? ", NOT HEARD in a run" : "", target);
    if (never || ms.back() > target) {
      status = 1;
    }
  }
  return status;
}
