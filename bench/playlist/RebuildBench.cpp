// The play-list rebuild over a large generated tree, against find on the same warm tree; the
// longest stretch without event-loop service during a rebuild; peak memory of the play list.
#include <cstdio>

#include "BenchWindow.h"
#include "app/ListView.h"

using namespace plinkora;

int main(int argc, char** argv) {
  bench::UseOffscreenWithoutDisplay();
  ::benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  QTemporaryDir scratch;
  // MakeBenchTree is called with its default tree size here.
  const auto [root, files] = bench::MakeBenchTree(app, scratch);

  bench::BenchWindow window(scratch.path());
  MainWindow& form = window.form;
  const auto rebuild = [&] {
    form.RebuildPlayList();
    window.Settle();
  };
  // A rebuild with no folder added sets the baseline; VmHWM is a peak, so the later reading cannot
  // be lower.
  rebuild();
  const double emptyMiB = bench::PeakResidentMiB();
  window.session.AddFolder(root);
  window.Settle();
  rebuild();
  const double fullMiB = bench::PeakResidentMiB();
  const int entries = window.session.PlayList().Count();

  // The watch covers one untimed rebuild of the full tree, apart from the registered runs.
  bench::LoopWatch watch;
  watch.Start();
  rebuild();
  watch.Stop();

  std::vector<double> findCpu;
  bench::RegisterRuns("find", 7,
                      [&](::benchmark::State&) { findCpu.push_back(bench::RunFind(root).cpu); });
  bench::RegisterRuns("rebuild", 7, [&](::benchmark::State& state) {
    rebuild();
    state.counters["entries"] = window.session.PlayList().Count();
  });
  bench::KeepingReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);

  // Both times are medians of seven single-iteration runs; the rebuild may take at most 1.5 times
  // find's wall time.
  const double ratio = reporter.Seconds("rebuild") / reporter.Seconds("find");
  std::printf("\nplay list entries after the rebuild: %d\n", entries);
  std::printf("%-52s %10.2f ms\n", "find, wall (median)", reporter.Seconds("find") * 1e3);
  std::printf("%-52s %10.2f ms\n", "rebuild, wall (median)", reporter.Seconds("rebuild") * 1e3);
  std::printf("%-52s %10.2f ms\n", "find, CPU user+system (median)", bench::Median(findCpu) * 1e3);
  std::printf("%-52s %10.2f ms\n", "rebuild, CPU of the UI thread (median)",
              reporter.CpuSeconds("rebuild") * 1e3);
  bool met = entries == files;
  met &= bench::Figure("rebuild time / find time (wall, median)", ratio, "x", 1.5);
  met &= bench::Figure("longest gap in event-loop service", watch.LongestGapMs(), "ms", 16);
  std::printf("%-52s %10.2f MiB\n", "peak resident, play list at 0 entries", emptyMiB);
  std::printf("%-52s %10.2f MiB\n", "peak resident, play list at 100,000 entries", fullMiB);
  // The difference of peaks is the memory the 100,000-entry play list added on top of the empty
  // one.
  met &= bench::Figure("difference", fullMiB - emptyMiB, "MiB", 15);
  return met ? 0 : 1;
}
