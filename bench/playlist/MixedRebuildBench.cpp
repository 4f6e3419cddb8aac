// The play-list rebuild with "Play All Audio Formats" on, over 100,000 files of every playable
// format in 5,000 folders, against find looking for the same names; and the same with the choice
// off over as many MP3 files. The wider name rule may not make the rebuild slower against find.
#include <cstdio>
#include <string>

#include "BenchWindow.h"
#include "playlist/AudioFiles.h"

using namespace plinkora;

int main(int argc, char** argv) {
  bench::UseOffscreenWithoutDisplay();
  ::benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  QTemporaryDir scratch;
  // MakeBenchTree supplies the MP3 tree and its file count; the mixed tree goes next to it, at the
  // same path with "-mixed" added.
  const auto [mp3Root, mp3Files] = bench::MakeBenchTree(app, scratch);
  const QString mixedRoot = mp3Root + QStringLiteral("-mixed");
  const QStringList formats = AudioFiles::AllFormats().Patterns();
  // 5000 folders of 20 make 100,000 files, and each folder's tracks take the formats' extensions
  // in turn.
  const int mixedFiles = bench::MakeMusicTree(mixedRoot, 5000, 20, formats);
  std::printf("tree: %d files of every format in 5000 folders at %s\n", mixedFiles,
              qPrintable(mixedRoot));

  // Each window gets its own folder under the scratch directory, so the two windows are built on
  // separate paths.
  QDir(scratch.path()).mkpath(QStringLiteral("mp3"));
  QDir(scratch.path()).mkpath(QStringLiteral("mixed"));
  bench::BenchWindow mp3(scratch.filePath(QStringLiteral("mp3")));
  bench::BenchWindow mixed(scratch.filePath(QStringLiteral("mixed")));
  mp3.session.AddFolder(mp3Root);
  mp3.Settle();
  // Only the mixed window has the wider choice on, and it is set before its folder is added.
  mixed.session.Choose(Choice::AllAudioFormats, true);
  mixed.session.AddFolder(mixedRoot);
  mixed.Settle();
  const auto rebuild = [](bench::BenchWindow& window) {
    window.form.RebuildPlayList();
    window.Settle();
  };
  // These first rebuilds are not timed; they fill both play lists so their counts can be checked
  // below.
  rebuild(mp3);
  rebuild(mixed);
  const int mp3Entries = mp3.session.PlayList().Count();
  const int mixedEntries = mixed.session.PlayList().Count();

  bench::RegisterRuns("find mp3", 7, [&](::benchmark::State&) { bench::RunFind(mp3Root); });
  bench::RegisterRuns("mp3 only", 7, [&](::benchmark::State&) { rebuild(mp3); });
  // find is given the same patterns, so it looks for the same names the wider rule allows.
  bench::RegisterRuns("find every format", 7,
                      [&](::benchmark::State&) { bench::RunFind(mixedRoot, formats); });
  bench::RegisterRuns("every format", 7, [&](::benchmark::State&) { rebuild(mixed); });
  bench::KeepingReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nplay list entries: %d MP3 only, %d of every format\n", mp3Entries, mixedEntries);
  for (const char* run : {"find mp3", "mp3 only", "find every format", "every format"}) {
    std::printf("%-52s %10.2f ms\n", (std::string(run) + ", wall (median)").c_str(),
                reporter.Seconds(run) * 1e3);
  }
  const double mp3Ratio = reporter.Seconds("mp3 only") / reporter.Seconds("find mp3");
  const double mixedRatio =
      reporter.Seconds("every format") / reporter.Seconds("find every format");
  std::printf("%-52s %10.2f x\n", "MP3 only: rebuild / find (wall, median)", mp3Ratio);
  // Each play list must hold exactly the music files written, so cover.jpg and the marker file
  // must not get in.
  bool met = mp3Entries == mp3Files && mixedEntries == mixedFiles;
  // The target is the MP3 ratio itself: if MP3 rebuild / find is 2.0, the mixed rebuild / find
  // must be at most 2.0.
  met &= bench::Figure("every format: rebuild / find (wall, median)", mixedRatio, "x", mp3Ratio);
  return met ? 0 : 1;
}
