// The sound server goes away while the real program plays, and comes back: how soon the program
// is heard again by itself (no press), and where in the track it goes on against where it was
// heard last. The track's pitch rises steadily, so the pitch heard tells the place in the track.
// The test bed's null sink is captured in this process, every buffer stamped with the clock at
// which it arrived; the capture after the restart starts as soon as the null sink is back, before
// the server has finished starting (its null sink the default), which is when the server counts
// as back. The server stays away for a different time in each run, so that the program's pauses
// between its tries to reconnect meet the server's return at different points.
//   Targets: sound again <= 2 s after the server's return, at a place within 0.5 s of where it was.
// Usage: bench_survive PROGRAM (inside scripts/testbed; bench/bench-survive runs it).
// BENCH_SURVIVE_AWAY="1 4" chooses the times away; BENCH_SURVIVE_TRACE=1 prints what was heard
// and the program's output.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

#include "AppProcess.h"
#include "MonitorCapture.h"
#include "SoundClip.h"
#include "ToneFiles.h"

using namespace plinkora;
using namespace plinkora::test;

namespace {

constexpr int kRate = 44100;
constexpr double kTrackSeconds = 30.0;
constexpr double kLowHz = 300.0;
constexpr double kHzPerSecond = 80.0;
constexpr double kTargetSeconds = 2.0;
constexpr double kTargetPlace = 0.5;
constexpr double kPlayBefore = 3.0;    // heard before the server goes
constexpr double kGiveUpAfter = 10.0;  // not heard by then: never
// Seconds the server stays away, one run each; BENCH_SURVIVE_AWAY lists others.
std::vector<double> DownSeconds() {
  if (!qEnvironmentVariableIsSet("BENCH_SURVIVE_AWAY")) {
    return {0.5, 1.0, 2.0, 4.0, 8.0};
  }
  std::vector<double> away;  // e.g. "4 4 4": the same time again
  for (const QString& s : qEnvironmentVariable("BENCH_SURVIVE_AWAY").split(QLatin1Char(' '))) {
    away.push_back(s.toDouble());
  }
  return away;
}

double PlaceOfPitch(double hz) {
  return (hz - kLowHz) / kHzPerSecond;
}

// Captures the null sink's monitor (left channel), with the monotonic time at which each sample
// arrived.
class Capture {
 public:
  bool Start() { return capture_.Start(); }
  // Stops capturing (also once the server went: the source has failed by then).
  void End() { capture_.End(); }
  double Seconds() {
    const std::lock_guard lock(lock_);
    return static_cast<double>(samples_.size()) / kRate;
  }
  SoundClip Clip() {
    const std::lock_guard lock(lock_);
    return SoundClip(kRate, {samples_});
  }
  // Monotonic microseconds at which the sample `index` arrived.
  gint64 ArrivalOf(size_t index) {
    const std::lock_guard lock(lock_);
    for (const Stamp& s : stamps_) {
      if (index < s.end) {
        return s.arrival - static_cast<gint64>((s.end - 1 - index) * 1000000 / kRate);
      }
    }
    return stamps_.empty() ? 0 : stamps_.back().arrival;
  }
  // Seconds captured since the first sound (above -45 dB in 10 ms windows); 0 before it.
  double SoundSeconds() {
    const SoundClip clip = Clip();
    const std::vector<SoundClip::Span> spans = clip.SoundSpans();
    return spans.empty() ? 0 : clip.Seconds() - spans.front().start;
  }

 private:
  struct Stamp {
    size_t end;      // index after the buffer's last sample
    gint64 arrival;  // of its last sample
  };

  void Take(gint64 arrival, const float* samples, size_t frames) {
    const std::lock_guard lock(lock_);
    for (size_t i = 0; i < frames; ++i) {
      samples_.push_back(samples[2 * i]);
    }
    stamps_.push_back({samples_.size(), arrival});
  }

  std::mutex lock_;
  std::vector<float> samples_;
  std::vector<Stamp> stamps_;
  // Last, so that it stops before what it fills goes.
  bench::MonitorCapture capture_{[this](gint64 arrival, const float* samples, size_t frames) {
    Take(arrival, samples, frames);
  }};
};

// Where in the track the sound is heard from `at` on (a 0.1 s slice; its middle is 0.05 s on).
double PlaceAt(const SoundClip& clip, double at) {
  return PlaceOfPitch(clip.Slice(at, at + 0.1).DominantFrequency(0)) - 0.05;
}

// Runs the bed's sound control ("stop" or "start") to its end.
bool Control(const QString& what) {
  QProcess control;
  control.start(qEnvironmentVariable("PLINKORA_SOUND_CONTROL"), {what});
  return control.waitForFinished(30000) && control.exitStatus() == QProcess::NormalExit &&
         control.exitCode() == 0;
}

bool NullSinkExists() {
  QProcess pactl;
  pactl.start(QStringLiteral("pactl"),
              {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")});
  return pactl.waitForFinished(5000) &&
         pactl.readAllStandardOutput().contains(QByteArrayLiteral("null.monitor"));
}

struct Figures {
  // From the server's return to sound again; none: never. Negative when the program was heard
  // before the server had finished starting (its null sink there, not yet the default).
  std::optional<double> seconds;
  double left = -1;     // place in the track heard last before the server went
  double resumed = -1;  // place heard first once it was back
};

std::optional<Figures> MeasureOnce(const QString& program, const QString& track,
                                   double downSeconds) {
  QTemporaryDir temp;
  const QString configHome = temp.filePath(QStringLiteral("config"));
  if (!AppProcess::WriteSettings(configHome, {track})) {
    return std::nullopt;
  }
  AppProcess app(program, configHome);
  Capture before;
  if (!before.Start() || !app.Start() || !app.Click(MainWindowPoints::StartStop())) {
    std::fprintf(stderr, "bench-survive: could not start the capture or the program\n%s\n",
                 qPrintable(app.Log()));
    return std::nullopt;
  }
  if (!WaitFor([&] { return before.SoundSeconds() >= kPlayBefore; }, 15000)) {
    std::fprintf(stderr, "bench-survive: the track was not heard\n%s\n", qPrintable(app.Log()));
    return std::nullopt;
  }
  if (!Control(QStringLiteral("stop"))) {
    std::fprintf(stderr, "bench-survive: the sound server did not stop\n");
    return std::nullopt;
  }
  before.End();
  Figures figures;
  const SoundClip heard = before.Clip();
  const std::vector<SoundClip::Span> spans = heard.SoundSpans();
  figures.left = PlaceAt(heard, spans.back().end - 0.1) + 0.1;
  if (qEnvironmentVariableIsSet("BENCH_SURVIVE_TRACE")) {
    for (const SoundClip::Span& s : spans) {
      std::printf("    before: %.2f-%.2f place %.2f..%.2f\n", s.start, s.end,
                  PlaceAt(heard, s.start + 0.02), PlaceAt(heard, s.end - 0.12));
    }
  }

  WaitFor([] { return false; }, static_cast<int>(downSeconds * 1000));
  // The server starts in the background; the capture begins as soon as its null sink is there.
  QProcess starting;
  starting.start(qEnvironmentVariable("PLINKORA_SOUND_CONTROL"), {QStringLiteral("start")});
  Capture after;
  if (!WaitFor([] { return NullSinkExists(); }, 20000) || !after.Start()) {
    std::fprintf(stderr, "bench-survive: the sound server did not come back\n");
    return std::nullopt;
  }
  // Waits in place (not polling), so that the moment of the return is known to the millisecond.
  if (!starting.waitForFinished(30000) || starting.exitCode() != 0) {
    std::fprintf(stderr, "bench-survive: the sound server did not start\n");
    return std::nullopt;
  }
  const gint64 back = g_get_monotonic_time();
  WaitFor([&] { return after.SoundSeconds() >= 0.3; }, static_cast<int>(kGiveUpAfter * 1000));
  after.End();
  app.Stop();
  const SoundClip again = after.Clip();
  if (qEnvironmentVariableIsSet("BENCH_SURVIVE_TRACE")) {
    std::printf("    after: %.2f s captured\n%s\n", again.Seconds(), qPrintable(app.Log()));
    for (const SoundClip::Span& s : again.SoundSpans()) {
      std::printf("    after: %.2f-%.2f\n", s.start, s.end);
    }
  }
  for (const SoundClip::Span& span : again.SoundSpans()) {
    if (span.Length() >= 0.2) {
      figures.seconds =
          static_cast<double>(after.ArrivalOf(static_cast<size_t>(span.start * kRate)) - back) /
          1e6;
      figures.resumed = PlaceAt(again, span.start + 0.02) - 0.02;
      break;
    }
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each run's line as soon as it is measured
  gst_init(&argc, &argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
    return 2;
  }
  if (!AppProcess::Available() || qEnvironmentVariableIsEmpty("PLINKORA_SOUND_CONTROL")) {
    std::fprintf(stderr, "bench-survive: needs the test bed (scripts/testbed)\n");
    return 2;
  }
  QTemporaryDir temp;
  const QString wav = temp.filePath(QStringLiteral("rise.wav"));
  const QString track = temp.filePath(QStringLiteral("rise.mp3"));
  if (!RunTool(
          QStringLiteral("sox"),
          {QStringLiteral("-n"), QStringLiteral("-r"), QString::number(kRate), QStringLiteral("-c"),
           QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), wav,
           QStringLiteral("synth"), QString::number(kTrackSeconds), QStringLiteral("sine"),
           QStringLiteral("%1:%2").arg(kLowHz).arg(kLowHz + kTrackSeconds * kHzPerSecond),
           QStringLiteral("vol"), QStringLiteral("0.5")}) ||
      !RunTool(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-b"),
                                        QStringLiteral("128"), wav, track})) {
    std::fprintf(stderr, "bench-survive: sox or lame failed\n");
    return 2;
  }
  std::printf(
      "the sound server stops while a track plays and starts again; from its return to sound "
      "again by itself (target <= %.1f s), and the place it goes on at against where it was "
      "(target within %.1f s):\n",
      kTargetSeconds, kTargetPlace);
  double worstSeconds = 0;
  double worstPlace = 0;
  bool never = false;
  for (const double down : DownSeconds()) {
    const std::optional<Figures> f = MeasureOnce(QString::fromLocal8Bit(argv[1]), track, down);
    if (!f) {
      return 2;
    }
    if (!f->seconds) {
      never = true;
      std::printf("  away %4.1f s: NOT HEARD again within %.0f s (was at %.2f s)\n", down,
                  kGiveUpAfter, f->left);
      continue;
    }
    const double off = f->resumed - f->left;
    worstSeconds = std::max(worstSeconds, *f->seconds);
    worstPlace = std::max(worstPlace, std::abs(off));
    std::printf(
        "  away %4.1f s: heard again %.2f s after its return, at %.2f s of the track (was "
        "at %.2f s: %+.2f s)\n",
        down, *f->seconds, f->resumed, f->left, off);
  }
  const bool met = !never && worstSeconds <= kTargetSeconds && worstPlace <= kTargetPlace;
  std::printf(
      "  worst: %s%.2f s to sound again (target <= %.1f s), place off by %.2f s (target "
      "<= %.1f s): %s\n",
      never ? "never heard again in a run; otherwise " : "", worstSeconds, kTargetSeconds,
      worstPlace, kTargetPlace, met ? "PASS" : "MISSED");
  return 0;
}
