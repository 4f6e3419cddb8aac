// Breaks in the sound of the real program on a busy machine, against raw PCM played through
// pacat beside it in the same run, into the same sink: the program plays a steady tone in the
// left channel only, pacat another in the right channel only, and one recording of the test
// bed's null sink holds both, so that whatever the sink or the recording itself drops counts for
// both alike. A break is a run of at least 10 ms below -45 dB (in 1 ms windows) while the
// program's track plays. bench/bench-load makes the files and the load.
//   Target: no more breaks in the program's channel than in pacat's.
// Usage: bench_load PROGRAM TRACK.mp3 TONE.raw SECONDS (inside scripts/testbed); TONE.raw is
// 44.1 kHz stereo s16le and plays longer than the track.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "AppProcess.h"
#include "SoundClip.h"
#include "SoundRecorder.h"

using namespace plinkora;
using namespace plinkora::test;

namespace {

constexpr double kQuietDb = -45.0;
constexpr int kBreakMs = 10;

struct Breaks {
  int count = 0;
  int longestMs = 0;
  int totalMs = 0;
  std::vector<double> at;  // seconds into the span, of each break's start
};

// The breaks of one channel between `from` and `to` (samples).
Breaks CountBreaks(const std::vector<float>& samples, size_t from, size_t to, int rate) {
  const size_t window = static_cast<size_t>(rate / 1000);
  Breaks breaks;
  int run = 0;
  auto close = [&](size_t at) {
    if (run >= kBreakMs) {
      ++breaks.count;
      breaks.longestMs = std::max(breaks.longestMs, run);
      breaks.totalMs += run;
      breaks.at.push_back(static_cast<double>(at - from) / rate - run / 1000.0);
    }
    run = 0;
  };
  size_t at = from;
  for (; at + window <= to; at += window) {
    if (RmsDb(samples.data() + at, window) < kQuietDb) {
      ++run;
    } else {
      close(at);
    }
  }
  close(at);
  return breaks;
}

// The first and last sample of the channel's sound (1 ms windows above the threshold).
std::optional<std::pair<size_t, size_t>> SoundBounds(const std::vector<float>& samples, int rate) {
  const size_t window = static_cast<size_t>(rate / 1000);
  std::optional<size_t> first;
  size_t last = 0;
  for (size_t at = 0; at + window <= samples.size(); at += window) {
    if (RmsDb(samples.data() + at, window) >= kQuietDb) {
      first = first.value_or(at);
      last = at + window;
    }
  }
  if (!first) {
    return std::nullopt;
  }
  return std::make_pair(*first, last);
}

void Print(const char* who, const Breaks& b, double seconds) {
  std::printf("  %-22s %3d breaks of >= %d ms in %.1f s (longest %d ms, %d ms in all)", who,
              b.count, kBreakMs, seconds, b.longestMs, b.totalMs);
  if (!b.at.empty()) {
    std::printf(" at");
    for (size_t i = 0; i < b.at.size() && i < 12; ++i) {
      std::printf(" %.1f", b.at[i]);
    }
    std::printf(b.at.size() > 12 ? " ... s" : " s");
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s PROGRAM TRACK.mp3 TONE.raw SECONDS\n", argv[0]);
    return 2;
  }
  if (!AppProcess::Available()) {
    std::fprintf(stderr, "bench-load: needs the test bed (scripts/testbed)\n");
    return 2;
  }
  const QString program = QString::fromLocal8Bit(argv[1]);
  const QString track = QString::fromLocal8Bit(argv[2]);
  const QString tone = QString::fromLocal8Bit(argv[3]);
  const double seconds = QString::fromLocal8Bit(argv[4]).toDouble();

  QTemporaryDir temp;
  const QString configHome = temp.filePath(QStringLiteral("config"));
  if (!AppProcess::WriteSettings(configHome, {track})) {
    return 2;
  }

  SoundRecorder recorder;
  QProcess pacat;
  pacat.setStandardInputFile(tone);
  pacat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  pacat.start(QStringLiteral("pacat"),
              {QStringLiteral("--playback"), QStringLiteral("--raw"),
               QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
               QStringLiteral("--channels=2"), QStringLiteral("--device=null")});
  AppProcess app(program, configHome);
  if (!recorder.IsRecording() || !pacat.waitForStarted(5000) || !app.Start(30000) ||
      !app.Click(MainWindowPoints::StartStop())) {
    std::fprintf(stderr, "bench-load: could not start recording, pacat or the program\n%s\n",
                 qPrintable(app.Log()));
    return 2;
  }
  recorder.RecordMore(seconds + 2.0);
  const bool pacatPlayed = pacat.state() == QProcess::Running;
  pacat.terminate();
  pacat.waitForFinished(5000);
  app.Stop();
  const std::optional<SoundClip> clip = recorder.Stop();
  if (!clip || !pacatPlayed) {
    std::fprintf(stderr, "bench-load: %s\n", clip ? "pacat ended early" : "nothing recorded");
    return 2;
  }
  const std::optional<std::pair<size_t, size_t>> ours = SoundBounds(clip->Samples(0), clip->Rate());
  if (!ours) {
    std::fprintf(stderr, "bench-load: the program was not heard\n%s\n", qPrintable(app.Log()));
    return 2;
  }
  // The program's track from its first sound on, as long as the track (the program plays the list
  // again from its start once it ended), less a margin at either end.
  const size_t margin = clip->Rate() / 20;
  const size_t from = ours->first + margin;
  const size_t to =
      std::min(ours->second, ours->first + static_cast<size_t>(seconds * clip->Rate())) - margin;
  const double heard = static_cast<double>(to - from) / clip->Rate();
  if (heard < seconds * 0.9) {
    std::fprintf(stderr, "bench-load: only %.1f s of the track heard\n%s\n", heard,
                 qPrintable(app.Log()));
    return 2;
  }
  const Breaks fromProgram = CountBreaks(clip->Samples(0), from, to, clip->Rate());
  const Breaks raw = CountBreaks(clip->Samples(1), from, to, clip->Rate());
  std::printf("breaks in a steady tone under load, the same sink, the same run:\n");
  Print("the program", fromProgram, heard);
  Print("raw PCM through pacat", raw, heard);
  std::printf("  the program %d against pacat %d (target: no more than pacat): %s\n",
              fromProgram.count, raw.count, fromProgram.count <= raw.count ? "PASS" : "MISSED");
  return 0;
}
