// The play-list rebuild with "Play All Audio Formats" on, over 100,000 files of every playable
// format in 5,000 folders, against the rebuild with it off over as many MP3 files: the wider
// name rule may not make a rebuild slower.
#include <cstdio>

#include "BenchWindow.h"

using namespace plinkora;

int main(int argc, char** argv) {
  bench::UseOffscreenWithoutDisplay();
  ::benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  QTemporaryDir scratch;
  const auto [mp3Root, mp3Files] = bench::MakeBenchTree(app, scratch);
  const QString mixedRoot = mp3Root + QStringLiteral("-mixed");
  const int mixedFiles = bench::MakeMusicTree(
      mixedRoot, 5000, 20,
      {QStringLiteral("mp3"), QStringLiteral("flac"), QStringLiteral("ogg"), QStringLiteral("oga"),
       QStringLiteral("opus"), QStringLiteral("m4a"), QStringLiteral("wav")});
  std::printf("tree: %d files of every format in 5000 folders at %s\n", mixedFiles,
              qPrintable(mixedRoot));

  QDir(scratch.path()).mkpath(QStringLiteral("mp3"));
  QDir(scratch.path()).mkpath(QStringLiteral("mixed"));
  bench::BenchWindow mp3(scratch.filePath(QStringLiteral("mp3")));
  bench::BenchWindow mixed(scratch.filePath(QStringLiteral("mixed")));
  mp3.session.AddFolder(mp3Root);
  mp3.Settle();
  mixed.session.Choose(Choice::AllAudioFormats, true);
  mixed.session.AddFolder(mixedRoot);
  mixed.Settle();
  const auto rebuild = [](bench::BenchWindow& window) {
    window.form.RebuildPlayList();
    window.Settle();
  };
  rebuild(mp3);
  rebuild(mixed);
  const int mp3Entries = mp3.session.PlayList().Count();
  const int mixedEntries = mixed.session.PlayList().Count();

  bench::RegisterRuns("mp3 only", 7, [&](::benchmark::State&) { rebuild(mp3); });
  bench::RegisterRuns("every format", 7, [&](::benchmark::State&) { rebuild(mixed); });
  bench::KeepingReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nplay list entries: %d MP3 only, %d of every format\n", mp3Entries, mixedEntries);
  std::printf("%-52s %10.2f ms\n", "rebuild, MP3 only, wall (median)",
              reporter.Seconds("mp3 only") * 1e3);
  std::printf("%-52s %10.2f ms\n", "rebuild, every format, wall (median)",
              reporter.Seconds("every format") * 1e3);
  bool met = mp3Entries == mp3Files && mixedEntries == mixedFiles;
  met &= bench::Figure("every format / MP3 only (wall, median)",
                       reporter.Seconds("every format") / reporter.Seconds("mp3 only"), "x", 1.0);
  return met ? 0 : 1;
}
