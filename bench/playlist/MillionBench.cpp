// The play-list rebuild over a tree of a million MP3 files (50,000 folders of 20), against find on
// the same warm tree; the longest stretch without event-loop service while it runs; the memory of
// the lists holding the million entries. The tree is followed as it is by default, so the rebuild
// sets its watches, and the figures of following it come after: the watches' memory, one file
// into the tree, and a burst of 10,000 files copied in.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "BenchWindow.h"
#include "SessionTestAccess.h"
#include "app/ListView.h"
#include "playlist/FolderFiles.h"
#include "playlist/FolderWatch.h"

using namespace plinkora;

namespace {

using Clock = std::chrono::steady_clock;

// Slab memory of the whole system, in MiB: where the kernel keeps the watches.
double SlabMiB() {
  QFile meminfo(QStringLiteral("/proc/meminfo"));
  if (!meminfo.open(QIODevice::ReadOnly)) {
    return 0;
  }
  for (const QByteArray& line : meminfo.readAll().split('\n')) {
    if (line.startsWith("Slab:")) {
      return line.mid(5).trimmed().split(' ').front().toDouble() / 1024.0;
    }
  }
  return 0;
}

double CpuSecondsOfProcess() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool WriteFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("x", 1) == 1;
}

// Serves the event loop until `done` holds, looking again whenever rows of `list` come or go; at
// most `seconds`. Nothing else wakes the loop, so what it costs is the program's own.
template <typename Done>
bool ServeUntil(const QAbstractItemModel& list, Done done, int seconds) {
  QEventLoop loop;
  const auto look = [&] {
    if (done()) {
      loop.quit();
    }
  };
  QObject::connect(&list, &QAbstractItemModel::rowsInserted, &loop, look, Qt::QueuedConnection);
  QObject::connect(&list, &QAbstractItemModel::rowsRemoved, &loop, look, Qt::QueuedConnection);
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  if (!done()) {
    loop.exec();
  }
  return done();
}

}  // namespace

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
  const double slabBefore = SlabMiB();
  window.session.AddFolder(root);
  window.Settle();
  const double slabAfter = SlabMiB();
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
  met &= bench::Figure("difference, with the tree's watches", fullMiB - emptyMiB, "MiB", 72);

  // Following the tree.
  PathList& playList = test::SessionTestAccess::PlayList(window.session);
  const FolderWatch* followed = test::SessionTestAccess::Watch(window.session);
  std::printf("\nthe tree followed: %d watches\n", followed ? followed->WatchCount() : 0);
  met &= bench::Figure("the watches' memory in this process",
                       followed ? static_cast<double>(followed->TreeBytes()) / (1 << 20) : 1e9,
                       "MiB", 8);
  std::printf("%-52s %10.2f MiB\n", "the kernel's slab growth as they were set (system)",
              slabAfter - slabBefore);

  // One file into the tree: from its close to the play list, and the CPU it cost the process.
  const QString folder = FolderOfPath(playList.Item(playList.Count() / 2));
  Clock::time_point inserted{};
  QObject::connect(&playList, &QAbstractItemModel::rowsInserted, [&] { inserted = Clock::now(); });
  std::vector<double> oneMs;
  std::vector<double> oneCpuMs;
  for (int run = 0; run < 5; ++run) {
    const QString path = folder + QStringLiteral("zz-new-%1.mp3").arg(run);
    const int before = playList.Count();
    const double cpu = CpuSecondsOfProcess();
    const Clock::time_point closed = Clock::now();
    if (!WriteFile(path) || !ServeUntil(
                                playList, [&] { return playList.Count() == before + 1; }, 10)) {
      std::printf("the new file did not join the play list\n");
      return 1;
    }
    oneCpuMs.push_back((CpuSecondsOfProcess() - cpu) * 1e3);
    oneMs.push_back(std::chrono::duration<double, std::milli>(inserted - closed).count());
    QFile::remove(path);
    ServeUntil(
        playList, [&] { return playList.Count() == before; }, 10);
  }
  met &= bench::Figure("one new file: its close to the play list (median)", bench::Median(oneMs),
                       "ms", 1000);
  met &=
      bench::Figure("one new file: CPU of the process (median)", bench::Median(oneCpuMs), "ms", 5);
  std::printf("%-52s %10.2f ms\n", "(beside the rebuild's CPU of the UI thread)",
              reporter.CpuSeconds("rebuild") * 1e3);

  // 10,000 files in 500 new folders, written as fast as another program would copy them: how
  // long each waits after its close, how many updates they come in, and the event loop's
  // longest wait meanwhile.
  constexpr int kBurstFolders = 500;
  constexpr int kBurstFiles = 20;
  const QString burst = root + QStringLiteral("/burst");
  std::vector<Clock::time_point> closedAt(kBurstFolders * kBurstFiles);
  std::vector<double> waitedMs;
  std::vector<Clock::time_point> updates;
  const int before = playList.Count();
  auto joined = QObject::connect(
      &playList, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        const Clock::time_point now = Clock::now();
        if (updates.empty() || now - updates.back() > std::chrono::milliseconds(100)) {
          updates.push_back(now);
        }
        for (int row = first; row <= last; ++row) {
          const QString path = playList.Item(row + 1);
          const int at = path.section(u'/', -2, -2).mid(1).toInt() * kBurstFiles +
                         path.section(u'/', -1).mid(1, 2).toInt();
          waitedMs.push_back(std::chrono::duration<double, std::milli>(now - closedAt[at]).count());
        }
      });
  bench::LoopWatch burstWatch;
  burstWatch.Start();
  std::thread writer([&] {
    for (int f = 0; f < kBurstFolders; ++f) {
      const QString into = burst + QStringLiteral("/f%1").arg(f, 3, 10, QLatin1Char('0'));
      QDir().mkpath(into);
      for (int t = 0; t < kBurstFiles; ++t) {
        WriteFile(into + QStringLiteral("/t%1.mp3").arg(t, 2, 10, QLatin1Char('0')));
        closedAt[static_cast<std::size_t>(f * kBurstFiles + t)] = Clock::now();
      }
    }
  });
  const Clock::time_point began = Clock::now();
  const bool all = ServeUntil(
      playList, [&] { return playList.Count() == before + kBurstFolders * kBurstFiles; }, 60);
  const double burstSeconds = std::chrono::duration<double>(Clock::now() - began).count();
  burstWatch.Stop();
  writer.join();
  QObject::disconnect(joined);
  std::printf("\n10,000 files copied in: all in the play list: %s, after %.2f s\n",
              all ? "yes" : "NO", burstSeconds);
  met &= all;
  met &= bench::Figure("burst: longest wait of a file after its close",
                       waitedMs.empty() ? 1e9 : *std::max_element(waitedMs.begin(), waitedMs.end()),
                       "ms", 2000);
  met &=
      bench::Figure("burst: updates of the play list", static_cast<double>(updates.size()), "", 5);
  met &= bench::Figure("burst: longest gap in event-loop service", burstWatch.LongestGapMs(), "ms",
                       16);
  QDir(burst).removeRecursively();
  ServeUntil(
      playList, [&] { return playList.Count() == before; }, 60);
  return met ? 0 : 1;
}
