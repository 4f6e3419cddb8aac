// The play-list rebuild over a tree of a million MP3 files (50,000 folders of 20), against find on
// the same warm tree; the longest stretch without event-loop service while it runs; the memory of
// the lists holding the million entries.
#include <cstdio>

#include "BenchWindow.h"
#include "app/ListView.h"

using namespace plinkora;

int main(int argc, char** argv) {
  bench::UseOffscreenWithoutDisplay();
  ::benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  QTemporaryDir scratch;
  const auto [root, files] = bench::MakeBenchTree(app, scratch, 50000);
  bench::RunFind(root);  // warms the tree

  bench::BenchWindow window(scratch.path());
  MainWindow& form = window.form;
  const auto rebuild = [&] {
    form.RebuildPlayList();
    window.Settle();
  };
  rebuild();
  const double emptyMiB = bench::PeakResidentMiB();
  window.session.AddFolder(root);
  window.Settle();
  bench::LoopWatch watch;
  watch.Start();
  rebuild();
  watch.Stop();
  const double fullMiB = bench::PeakResidentMiB();
  const int entries = window.session.PlayList().Count();

  bench::RegisterRuns("find", 5, [&](::benchmark::State&) { bench::RunFind(root); });
  bench::RegisterRuns("rebuild", 5, [&](::benchmark::State& state) {
    rebuild();
    state.counters["entries"] = window.session.PlayList().Count();
  });
  bench::KeepingReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nplay list entries after the rebuild: %d\n", entries);
  std::printf("%-52s %10.2f ms\n", "find, wall (median)", reporter.Seconds("find") * 1e3);
  std::printf("%-52s %10.2f ms\n", "rebuild, wall (median)", reporter.Seconds("rebuild") * 1e3);
  std::printf("%-52s %10.2f ms\n", "rebuild, CPU of the UI thread (median)",
              reporter.CpuSeconds("rebuild") * 1e3);
  bool met = entries == files;
  met &= bench::Figure("rebuild time / find time (wall, median)",
                       reporter.Seconds("rebuild") / reporter.Seconds("find"), "x", 1.0);
  met &= bench::Figure("longest gap in event-loop service", watch.LongestGapMs(), "ms", 16);
  std::printf("%-52s %10.2f MiB\n", "peak resident, play list at 0 entries", emptyMiB);
  std::printf("%-52s %10.2f MiB\n", "peak resident, play list at 1,000,000 entries", fullMiB);
  met &= bench::Figure("difference", fullMiB - emptyMiB, "MiB", 64);
  return met ? 0 : 1;
}
