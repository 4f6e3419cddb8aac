// Shuffle whole folders over a large play list: the time to choose and start each next track,
// at 1,000 and at 100,000 entries (it must not grow with the list), with the round of folders
// off and on, and the one pass that indexes a list after each rebuild.
#include <cstdio>
#include <memory>

#include "PlaylistBench.h"
#include "SeededRandom.h"
#include "playback/PlayQueue.h"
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

// The play queue over a list, shuffling whole folders, with a track under way.
struct Player {
  explicit Player(int entries, bool round)
      : queue(list, std::make_unique<test::SeededRandom>(1), [](const QString&) { return true; }) {
    queue.Replacing();
    list.Assign(MusicList(entries));
    queue.Replaced();
    queue.SetMode(PlayMode::Random);
    queue.SetShuffleFolders(true);
    queue.SetShuffleEachOnce(round);
    queue.Take(Move::Start);
    queue.SetUnderway(true);
  }
  // Plays `tracks` tracks, each following the last without a gap, as the media object reports
  // it: each change chooses the entry after the next one. Returns the position playing.
  int Play(int tracks) {
    for (int i = 0; i < tracks; ++i) {
      const QueuedTrack next = queue.Ahead().Ahead();
      queue.AheadStarted(next.entry, next.path);
    }
    return queue.Current();
  }
  // The list as a rebuild leaves it: read and matched again at the next choice.
  void Rebuilt() {
    queue.Replacing();
    queue.Replaced();
  }
  PathList list;
  PlayQueue queue;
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
    player.Rebuilt();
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
