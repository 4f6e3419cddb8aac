// Whether a command clicks: the media object plays a loud steady tone (-6 dBFS) into the test bed's
// default sink with the program's own sink settings, the sink's monitor is captured in the same
// process, and around each command the largest step from one sample to the next is compared
// with the step the tone itself makes (2 A sin(pi f / rate), A read from the recording). A cut in
// the waveform, from where it stands to nothing or to another tone, shows as a step several times
// the tone's own; a shaped change stays within it. Target: <= 2x in every run.
//   The null sink drops or garbles a moment of sound now and then, for every client: a run whose
//   steady tone before the command already steps beyond 1.5x is counted as disturbed and not
//   taken (another cycle replaces it).
// Usage: bench_clicks (inside scripts/testbed; bench/bench-clicks runs it).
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
#include <numbers>
#include <string>
#include <vector>

#include "MonitorCapture.h"
#include "ToneFiles.h"
#include "media/GstreamerPlayer.h"

using namespace plinkora;

namespace {

constexpr int kRate = bench::MonitorCapture::kRate;
constexpr int kRunsWanted = 3;
constexpr int kCycles = 6;  // room for disturbed runs
constexpr double kLowHz = 440;
constexpr double kHighHz = 550;
constexpr int kSilentMs = 900;  // paused or stopped before Resume or Start

// The left channel as captured, with the arrival time of each buffer's last frame.
class Recording {
 public:
  bool Start() { return capture_.Start(); }
  void End() { capture_.End(); }

  // The index of the sample that arrived at monotonic time `at` (microseconds).
  long IndexAt(gint64 at) const {
    for (const auto& [arrival, end] : arrivals_) {
      if (arrival >= at) {
        return end - static_cast<long>((arrival - at) * kRate / 1000000);
      }
    }
    return static_cast<long>(samples_.size());
  }
  const std::vector<float>& Samples() const { return samples_; }

 private:
  void Take(gint64 arrival, const float* interleaved, size_t frames) {
    const std::lock_guard lock(lock_);
    for (size_t i = 0; i < frames; ++i) {
      samples_.push_back(interleaved[2 * i]);
    }
    arrivals_.emplace_back(arrival, static_cast<long>(samples_.size()) - 1);
  }

  std::mutex lock_;
  std::vector<float> samples_;
  std::vector<std::pair<gint64, long>> arrivals_;
  bench::MonitorCapture capture_{[this](gint64 arrival, const float* interleaved, size_t frames) {
    Take(arrival, interleaved, frames);
  }};
};

double LargestStep(const std::vector<float>& x, long from, long to) {
  double largest = 0;
  for (long i = std::max(from, 1L); i < std::min(to, static_cast<long>(x.size())); ++i) {
    largest = std::max(largest, static_cast<double>(std::abs(x[i] - x[i - 1])));
  }
  return largest;
}

double Peak(const std::vector<float>& x, long from, long to) {
  double peak = 0;
  for (long i = std::max(from, 0L); i < std::min(to, static_cast<long>(x.size())); ++i) {
    peak = std::max(peak, static_cast<double>(std::abs(x[i])));
  }
  return peak;
}

struct Command {
  std::string what;
  gint64 at;
};

struct Figure {
  double ratio = 0;
  bool disturbed = false;
};

// The steady tone from 600 ms to 100 ms before `steady` is the reference; the event's window runs
// 700 ms from the command at `at`, long enough for a command heard late.
Figure Measure(const std::vector<float>& x, long at, long steady) {
  const long before = steady - kRate * 6 / 10;
  const long steadyEnd = steady - kRate / 10;
  const double amplitude = Peak(x, before, steadyEnd);
  const double toneStep = 2 * amplitude * std::sin(std::numbers::pi * kHighHz / kRate);
  if (amplitude < 0.2) {
    return {0, true};  // no steady tone before it: nothing to compare with
  }
  const bool disturbed = LargestStep(x, before, steadyEnd) > 1.5 * toneStep;
  return {LargestStep(x, at, at + kRate * 7 / 10) / toneStep, disturbed};
}

QString MakeTone(const QString& folder, const QString& name, double hz) {
  const QString path = folder + QStringLiteral("/") + name;
  const bool made = test::RunTool(
      QStringLiteral("sox"),
      {QStringLiteral("-n"), QStringLiteral("-r"), QString::number(kRate), QStringLiteral("-c"),
       QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), path,
       QStringLiteral("synth"), QStringLiteral("120"), QStringLiteral("sine"), QString::number(hz),
       QStringLiteral("vol"), QString::number(test::AmplitudeOf(-6.0))});
  return made ? path : QString();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  GstreamerPlayer::Initialize(nullptr, nullptr);
  QTemporaryDir dir;
  const QString low = MakeTone(dir.path(), QStringLiteral("low.wav"), kLowHz);
  const QString high = MakeTone(dir.path(), QStringLiteral("high.wav"), kHighHz);
  if (low.isEmpty() || high.isEmpty()) {
    std::fprintf(stderr, "bench-clicks: sox failed\n");
    return 2;
  }
  Recording recording;
  if (!recording.Start()) {
    std::fprintf(stderr, "bench-clicks: cannot capture null.monitor (run inside the test bed)\n");
    return 2;
  }
  GstreamerPlayer music;  // the program's own sink
  std::vector<Command> commands;
  auto mark = [&](std::string what) {
    commands.push_back({std::move(what), g_get_monotonic_time()});
  };

  // Each command after the tone has played steadily for a while; the phase at which it falls is
  // whatever the timer gives.
  std::vector<std::pair<int, std::function<void()>>> steps;
  bool onLow = true;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    steps.push_back({1000, [&] {
                       mark("Pause");
                       music.Pause();
                     }});
    steps.push_back({kSilentMs, [&] {
                       mark("Resume");
                       music.Play();
                     }});
    steps.push_back({1000, [&] {
                       mark("Next");
                       onLow = !onLow;
                       music.Open(onLow ? low : high);
                       music.Play();
                     }});
    steps.push_back({1000, [&] {
                       mark("Seek");
                       music.Seek(music.Position() + 3.0);
                     }});
    steps.push_back({1000, [&] {
                       mark("Balance");
                       music.SetBalance(3000);  // the left channel, which is measured, down
                     }});
    steps.push_back({1000, [&] { music.SetBalance(0); }});
    steps.push_back({1000, [&] {
                       mark("Stop");
                       music.Stop();
                     }});
    steps.push_back({kSilentMs, [&] {
                       mark("Start");
                       music.Play();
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
  recording.End();

  const std::vector<float>& x = recording.Samples();
  std::map<std::string, std::vector<double>> ratios;
  std::map<std::string, int> disturbed;
  std::vector<std::string> order;
  for (const Command& c : commands) {
    if (!ratios.contains(c.what) && !disturbed.contains(c.what)) {
      order.push_back(c.what);
    }
    const long at = recording.IndexAt(c.at);
    // Resume and Start begin in silence: their reference is the tone before the pause or stop.
    const bool fromSilence = c.what == "Resume" || c.what == "Start";
    const Figure figure = Measure(x, at, fromSilence ? at - kRate * kSilentMs / 1000 : at);
    if (figure.disturbed || static_cast<int>(ratios[c.what].size()) >= kRunsWanted) {
      disturbed[c.what] += figure.disturbed ? 1 : 0;
      continue;
    }
    ratios[c.what].push_back(figure.ratio);
  }
  std::printf(
      "largest sample step around each command / the -6 dBFS tone's own step "
      "(%d runs each; target <= 2x in every run):\n",
      kRunsWanted);
  int status = 0;
  for (const std::string& what : order) {
    std::vector<double>& r = ratios[what];
    if (r.empty()) {
      std::printf("  %-8s no undisturbed run\n", what.c_str());
      status = 1;
      continue;
    }
    std::sort(r.begin(), r.end());
    std::printf("  %-8s median %5.2fx, max %5.2fx (%d disturbed runs left out)\n", what.c_str(),
                r[r.size() / 2], r.back(), disturbed[what]);
    if (r.back() > 2.0 || static_cast<int>(r.size()) < kRunsWanted) {
      status = 1;
    }
  }
  return status;
}
