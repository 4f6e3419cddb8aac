// Memory of the lists with 100,000 entries: the chosen files, filled folder by folder as the add
// commands fill them, and the play list made from them, which shares their storage; and the time
// to make that play list and to look a text up in it.
#include <cstdio>

#include "PlaylistBench.h"
#include "playlist/PathList.h"

using namespace plinkora;

namespace {

constexpr int kArtists = 50;
constexpr int kFolders = 5000;
constexpr int kFilesPerFolder = 20;

// The files of one folder of a music tree like the generated one: artists with albums below.
QStringList FolderFiles(int folder) {
  QString base = QStringLiteral("/home/user/Music/Artist %1/").arg(folder % kArtists + 1);
  if (folder >= kArtists) {
    base += QStringLiteral("Album %1/").arg(folder / kArtists);
  }
  QStringList paths;
  for (int i = 1; i <= kFilesPerFolder; ++i) {
    paths << base + QStringLiteral("%1 - Track %2.mp3").arg(i, 2, 10, QChar(u'0')).arg(i);
  }
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  ::benchmark::Initialize(&argc, argv);
  const double emptyMiB = bench::PeakResidentMiB();
  PathList files;
  for (int folder = 0; folder < kFolders; ++folder) {
    files.AddMany(FolderFiles(folder));
  }
  const double filesMiB = bench::PeakResidentMiB();
  const double beforeCopyMiB = bench::ResidentMiB();
  PathList play;
  play.AssignFrom(files);
  const double copyMiB = bench::ResidentMiB() - beforeCopyMiB;
  const double bothMiB = bench::PeakResidentMiB();
  const int entries = play.Count();
  const QString last = FolderFiles(kFolders - 1).constLast();

  ::benchmark::RegisterBenchmark("AssignFrom",
                                 [&](::benchmark::State& state) {
                                   PathList copy;
                                   for (auto _ : state) {
                                     copy.AssignFrom(files);
                                   }
                                 })
      ->Unit(::benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(5);
  ::benchmark::RegisterBenchmark("IndexOf, last entry",
                                 [&](::benchmark::State& state) {
                                   for (auto _ : state) {
                                     ::benchmark::DoNotOptimize(play.IndexOf(last));
                                   }
                                 })
      ->Unit(::benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(5);
  bench::KeepingReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nentries in each list: %d\n", entries);
  std::printf("%-52s %10.3f ms\n", "AssignFrom of 100,000 entries (median)",
              reporter.Seconds("AssignFrom") * 1e3);
  std::printf("%-52s %10.3f ms\n", "IndexOf of the last entry (median)",
              reporter.Seconds("IndexOf, last entry") * 1e3);
  std::printf("%-52s %10.2f MiB\n", "peak resident, lists empty", emptyMiB);
  std::printf("%-52s %10.2f MiB\n", "peak resident, file list at 100,000 entries", filesMiB);
  std::printf("%-52s %10.2f MiB\n", "peak resident, and the play list made from it", bothMiB);
  bool met = entries == kFolders * kFilesPerFolder && play.IndexOf(last) == entries &&
             play.Item(entries) == last;
  met &= bench::Figure("play list made by AssignFrom, bytes per entry",
                       copyMiB * 1024 * 1024 / entries, "B", 16);
  met &= bench::Figure("difference, both lists", bothMiB - emptyMiB, "MiB", 15);
  return met ? 0 : 1;
}
