// "Add All MP3 File(s) In Folder" over a large generated tree, against find on the same warm
// tree, and the longest stretch without event-loop service while it runs.
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchWindow.h"
#include "app/ListView.h"

using namespace plinkora;

int main(int argc, char** argv) {
  bench::UseOffscreenWithoutDisplay();
  ::benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  QTemporaryDir scratch;
  const auto [root, files] = bench::MakeBenchTree(app, scratch);

  bench::BenchWindow window(scratch.path());
  MainWindow& form = window.form;
  // One command into empty lists: the folder picker answers with the tree.
  const auto clearLists = [&] {
    window.session.ClearFiles();
    window.Settle();
  };
  const auto addAll = [&] {
    window.dialogs.folderResults.push_back(root);
    form.AddFolderFiles();
    window.Settle();
  };
  addAll();  // warms the tree
  const int entries = window.session.Files().Count();

  bench::LoopWatch watch;
  clearLists();
  watch.Start();
  addAll();
  watch.Stop();

  bench::RegisterRuns("find", 5, [&](::benchmark::State&) { bench::RunFind(root); });
  bench::RegisterRuns("add all", 5, [&](::benchmark::State& state) {
    state.PauseTiming();
    clearLists();
    state.ResumeTiming();
    addAll();
    state.counters["entries"] = window.session.Files().Count();
  });
  bench::KeepingReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nfile list entries after the command: %d\n", entries);
  std::printf("%-52s %10.2f ms\n", "find, wall (median)", reporter.Seconds("find") * 1e3);
  std::printf("%-52s %10.2f ms\n", "add all, wall (median)", reporter.Seconds("add all") * 1e3);
  bool met = entries == files;
  met &= bench::Figure("add all time / find time (wall, median)",
                       reporter.Seconds("add all") / reporter.Seconds("find"), "x", 0.82);
  met &= bench::Figure("longest gap in event-loop service", watch.LongestGapMs(), "ms", 16);
  return met ? 0 : 1;
}
