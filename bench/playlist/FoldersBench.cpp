// Shuffle whole folders over a large play list: the time to choose and start each next track,
// at 1,000 and at 100,000 entries (it must not grow with the list), with the round of folders
// off and on, and the one pass that indexes a list after each rebuild.
#include <cstdio>
#include <memory>

#include "PlaylistBench.h"
#include "SeededRandom.h"
#include "playback/FolderShuffle.h"
#include "playback/ListRound.h"
#include "playlist/PathList.h"

using namespace plinkora;

namespace {

constexpr int kFilesPerFolder = 20;
constexpr int kTracks = 20000;  // tracks played per run: many folder changes

QStringList MusicList(int entries) {
  QStringList paths;
  paths.reserve(entries);
  for (int i = 0; i < entries; ++i) {
    const int folder = i / kFilesPerFolder;
    paths << QStringLiteral("/home/user/Music/Artist %1/Album %2/%3 - Track.mp3")
                 .arg(folder % 50)
                 .arg(folder)
                 .arg(i % kFilesPerFolder + 1, 2, 10, QChar(u'0'));
  }
  return paths;
}

// One player's worth of state over a list: the list, its entries and the folder shuffle.
struct Player {
  explicit Player(int entries, bool round)
      : random(1),
        entries(list, random),
        folders(list, this->entries, random, [](const QString&) { return true; }) {
    list.Assign(MusicList(entries));
    folders.SetRound(round);
  }
  // Plays `tracks` tracks as the end of each one chooses the next; returns the last position.
  int Play(int tracks) {
    int current = 0;
    for (int i = 0; i < tracks; ++i) {
      current = folders.PeekNext(current);
      folders.PeekAfterNext(current, folders.PeekNext(current));
      folders.Played(current);
    }
    return current;
  }
  PathList list;
  test::SeededRandom random;
  ListRound entries;
  FolderShuffle folders;
};

void RegisterPlay(const char* name, int entries, bool round) {
  auto player = std::make_shared<Player>(entries, round);
  player->Play(1);  // indexed before the clock runs
  ::benchmark::RegisterBenchmark(name,
                                 [player](::benchmark::State& state) {
                                   for (auto _ : state) {
                                     ::benchmark::DoNotOptimize(player->Play(kTracks));
                                   }
                                 })
      ->Unit(::benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(5);
}

}  // namespace

int main(int argc, char** argv) {
  ::benchmark::Initialize(&argc, argv);
  RegisterPlay("1,000 entries", 1000, false);
  RegisterPlay("100,000 entries", 100000, false);
  RegisterPlay("1,000 entries, round", 1000, true);
  RegisterPlay("100,000 entries, round", 100000, true);
  bench::RegisterRuns("index 100,000 entries", 5, [](::benchmark::State& state) {
    state.PauseTiming();
    Player player(100000, true);
    state.ResumeTiming();
    ::benchmark::DoNotOptimize(player.Play(1));
  });
  bench::KeepingReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);

  const auto perTrackUs = [&](const char* name) { return reporter.Seconds(name) / kTracks * 1e6; };
  std::printf("\n");
  bool met = true;
  for (const auto& [small, large] : {std::pair{"1,000 entries", "100,000 entries"},
                                     std::pair{"1,000 entries, round", "100,000 entries, round"}}) {
    std::printf("%-52s %10.3f us\n", (std::string(small) + ", per track").c_str(),
                perTrackUs(small));
    std::printf("%-52s %10.3f us\n", (std::string(large) + ", per track").c_str(),
                perTrackUs(large));
    met &= bench::Figure((std::string(large) + " against 1,000, per track").c_str(),
                         perTrackUs(large) / perTrackUs(small), "x", 2.0);
  }
  std::printf("%-52s %10.3f ms\n", "index of 100,000 entries, once per rebuild (median)",
              reporter.Seconds("index 100,000 entries") * 1e3);
  return met ? 0 : 1;
}
