// The silence that a track change adds, as a listener hears it: the real program plays three
// short tones by itself, one after the other, into the test bed's null sink, and the recording of
// that sink is read back track by track. What counts is the silence beyond what the files hold
// themselves (as GStreamer decodes them), for files with and without the LAME header that names
// the encoder's delay and padding, in list order and in random order, and for a list that mixes
// sample rates and channels (44.1 kHz stereo, 48 kHz mono, 44.1 kHz stereo).
//
// With --cold the page cache is emptied (as root) right before each of 20 runs of 1 s tracks, so
// that every file that follows is read from the disk: the joins with more than 5 ms of added
// silence are counted.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "AppProcess.h"
#include "HeardTracks.h"
#include "SoundRecorder.h"
#include "ToneFiles.h"

using namespace plinkora;
using namespace plinkora::test;

namespace {

constexpr int kChanges = 20;
constexpr double kToneSeconds = 0.5;
constexpr double kTargetMs = 5.0;
constexpr int kColdRuns = 20;
const std::vector<double> kPitches{440.0, 880.0, 1760.0};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Silence the decoded file itself holds at its start and end, decoded the way the program
// decodes it.
double OwnSilenceMs(const QString& mp3, const QString& folder) {
  const QString wav = QDir(folder).filePath(QStringLiteral("decoded.wav"));
  if (!RunTool(QStringLiteral("gst-launch-1.0"),
               {QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + mp3,
                QStringLiteral("!"), QStringLiteral("decodebin"), QStringLiteral("!"),
                QStringLiteral("audioconvert"), QStringLiteral("!"),
                QStringLiteral("audio/x-raw,format=S16LE"), QStringLiteral("!"),
                QStringLiteral("wavenc"), QStringLiteral("!"), QStringLiteral("filesink"),
                QStringLiteral("location=") + wav})) {
    return -1;
  }
  const std::optional<SoundClip> clip = SoundClip::Load(wav);
  if (!clip) {
    return -1;
  }
  const std::vector<HeardTrack> heard = HearTracks(*clip, kPitches);
  if (heard.empty()) {
    return -1;
  }
  return SilentMs(*clip, 0, heard.front().start + 0.02) +
         SilentMs(*clip, heard.back().end - 0.02, clip->Seconds());
}

struct Figures {
  double medianMs = -1;  // heard gap
  double minMs = 0;
  double maxMs = 0;
  double ownMs = -1;                // held by the files (the most any of them holds)
  std::vector<double> gaps;         // heard, in ms, in the order of the changes
  std::vector<bool> formatChanged;  // at each change: the sample rate or the channels changed
};

struct Plan {
  bool random = false;
  bool lameTag = true;
  double toneSeconds = kToneSeconds;
  int changes = kChanges;
  bool cold = false;   // the page cache is emptied right before Start is pressed
  bool mixed = false;  // the second file is 48 kHz mono, the others 44.1 kHz stereo
};

// Whether the list's file at `index` is the one of the other format (48 kHz mono).
bool IsOtherFormat(const Plan& plan, size_t index) {
  return plan.mixed && index == 1;
}

// Writes what is still to be written and empties the page cache; false when not permitted.
bool EmptyPageCache() {
  sync();
  std::ofstream caches("/proc/sys/vm/drop_caches");
  caches << "3\n";
  caches.flush();
  return caches.good();
}

// One run of the program: plan.changes track changes by themselves.
std::optional<Figures> Measure(const QString& program, const Plan& plan) {
  const bool random = plan.random;
  const int changes = plan.changes;
  QTemporaryDir temp;
  QStringList files;
  for (size_t i = 0; i < kPitches.size(); ++i) {
    const QString name = QStringLiteral("gap%1.mp3").arg(i + 1);
    files << (IsOtherFormat(plan, i) ? MakeToneMp3(temp.path(), name,
                                                   {.seconds = plan.toneSeconds,
                                                    .leftHz = kPitches[i],
                                                    .rightHz = kPitches[i],
                                                    .lengthHeader = plan.lameTag,
                                                    .mono = true,
                                                    .rate = 48000})
                                     : MakeTrackMp3(temp.path(), name, kPitches[i],
                                                    plan.toneSeconds, 0.0, plan.lameTag));
    if (files.back().isEmpty()) {
      std::fprintf(stderr, "bench-gap: sox or lame failed\n");
      return std::nullopt;
    }
  }
  const QString configHome = temp.filePath(QStringLiteral("config"));
  if (!AppProcess::WriteSettings(configHome, files, random)) {
    return std::nullopt;
  }

  SoundRecorder recorder;
  AppProcess app(program, configHome);
  if (!recorder.IsRecording() || !app.Start()) {
    std::fprintf(stderr, "bench-gap: could not start recording or the program\n%s\n",
                 qPrintable(app.Log()));
    return std::nullopt;
  }
  if (plan.cold && !EmptyPageCache()) {
    std::fprintf(stderr, "bench-gap: cannot empty the page cache\n");
    return std::nullopt;
  }
  if (!app.Click(MainWindowPoints::StartStop())) {
    std::fprintf(stderr, "bench-gap: could not start recording or the program\n%s\n",
                 qPrintable(app.Log()));
    return std::nullopt;
  }
  recorder.RecordMore((changes + 1) * plan.toneSeconds + changes * 0.3 + 1.0);
  app.Stop();
  const std::optional<SoundClip> clip = recorder.Stop();
  if (!clip) {
    std::fprintf(stderr, "bench-gap: nothing recorded\n");
    return std::nullopt;
  }
  const std::vector<HeardTrack> heard = HearTracks(*clip, kPitches);
  Figures figures;
  for (size_t i = 0; i + 1 < heard.size() && std::ssize(figures.gaps) < changes; ++i) {
    figures.gaps.push_back(SilentMs(*clip, heard[i].end - 0.02, heard[i + 1].start + 0.02));
    figures.formatChanged.push_back(IsOtherFormat(plan, heard[i].tone) !=
                                    IsOtherFormat(plan, heard[i + 1].tone));
  }
  const std::vector<double>& gaps = figures.gaps;
  if (std::ssize(gaps) < changes) {
    std::fprintf(stderr, "bench-gap: heard only %zu track changes\n", gaps.size());
    return std::nullopt;
  }
  figures.medianMs = Median(gaps);
  figures.minMs = *std::min_element(gaps.begin(), gaps.end());
  figures.maxMs = *std::max_element(gaps.begin(), gaps.end());
  for (const QString& file : plan.mixed ? files : files.mid(0, 1)) {
    figures.ownMs = std::max(figures.ownMs, OwnSilenceMs(file, temp.path()));
  }
  return figures;
}

// The files that follow were never read since the page cache was emptied: their joins.
int MeasureCold(const QString& program) {
  std::printf(
      "silence added at a track change right after the page cache was emptied, 1 s tracks, %d "
      "runs of 2 changes; target: no change with more than %.0f ms\n",
      kColdRuns, kTargetMs);
  int late = 0;
  int joins = 0;
  double worst = 0;
  for (int run = 1; run <= kColdRuns; ++run) {
    const std::optional<Figures> f =
        Measure(program, Plan{.toneSeconds = 1.0, .changes = 2, .cold = true});
    if (!f) {
      return 2;
    }
    std::printf("  run %2d: added", run);
    for (const double gap : f->gaps) {
      const double added = gap - f->ownMs;
      std::printf(" %5.1f ms", added);
      ++joins;
      late += added > kTargetMs ? 1 : 0;
      worst = std::max(worst, added);
    }
    std::printf(" (in the files %.1f ms)\n", f->ownMs);
  }
  std::printf(
      "  changes with more than %.0f ms added: %d of %d, the longest %.1f ms (target 0): %s\n",
      kTargetMs, late, joins, worst, late == 0 ? "PASS" : "MISSED");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each run's line as soon as it is measured
  const bool cold = argc > 1 && std::string_view(argv[1]) == "--cold";
  if (cold) {
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [--cold] PROGRAM\n", argv[0]);
    return 2;
  }
  if (!AppProcess::Available()) {
    std::fprintf(stderr, "bench-gap: needs the test bed (scripts/testbed)\n");
    return 2;
  }
  const QString program = QString::fromLocal8Bit(argv[1]);
  if (cold) {
    return MeasureCold(program);
  }
  std::printf(
      "silence added at a track change, beyond what the files hold; median over %d "
      "changes; target <= %.0f ms\n",
      kChanges, kTargetMs);
  int status = 0;
  for (bool lameTag : {true, false}) {
    for (bool random : {false, true}) {
      const std::optional<Figures> f = Measure(program, Plan{.random = random, .lameTag = lameTag});
      if (!f) {
        return 2;
      }
      const double added = f->medianMs - f->ownMs;
      std::printf(
          "  %-9s %-28s added %5.1f ms (heard %.1f ms, min %.1f, max %.1f; in the files %.1f "
          "ms)\n",
          random ? "random" : "in order",
          lameTag ? "files with a LAME header" : "files without a LAME header", added, f->medianMs,
          f->minMs, f->maxMs, f->ownMs);
      if (added > kTargetMs) {
        status = 1;
      }
    }
  }
  // The sound output keeps one format: a file of another rate and channels is converted to it
  // rather than the output opened afresh for it.
  for (bool random : {false, true}) {
    const std::optional<Figures> f = Measure(program, Plan{.random = random, .mixed = true});
    if (!f) {
      return 2;
    }
    std::vector<double> changed;
    for (size_t i = 0; i < f->gaps.size(); ++i) {
      if (f->formatChanged[i]) {
        changed.push_back(f->gaps[i]);
      }
    }
    const double added = f->medianMs - f->ownMs;
    const double addedChanged = changed.empty() ? 0 : Median(changed) - f->ownMs;
    std::printf(
        "  %-9s %-28s added %5.1f ms (heard %.1f ms, min %.1f, max %.1f; in the files %.1f "
        "ms); at the %zu changes of format: added %.1f ms, max %.1f\n",
        random ? "random" : "in order", "44.1 kHz stereo, 48 kHz mono", added, f->medianMs,
        f->minMs, f->maxMs, f->ownMs, changed.size(), addedChanged,
        changed.empty() ? 0 : *std::max_element(changed.begin(), changed.end()));
    if (added > kTargetMs || addedChanged > kTargetMs) {
      status = 1;
    }
  }
  return status;
}
