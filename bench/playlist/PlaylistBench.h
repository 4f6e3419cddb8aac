#pragma once

// Pieces shared by the play-list benchmarks: the generated music tree, the find baseline, the
// event-loop watch, peak memory, and a reporter that keeps the measured times.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace plinkora::bench {

// Writes the tree (empty files) unless it is there already: artists with albums below them,
// 20 music files and a cover image per folder. The files take the name patterns' extensions in
// turn ("*.mp3" only unless told otherwise). Returns the number of music files.
int MakeMusicTree(const QString& root, int folders, int filesPerFolder,
                  const QStringList& patterns = {QStringLiteral("*.mp3")});

// Wall and CPU time (user + system) of `find root -type f -iname '*.mp3'` (one -iname for each
// pattern, joined by -o) with its output thrown away, in seconds.
struct FindTimes {
  double wall = 0;
  double cpu = 0;
};
FindTimes RunFind(const QString& root, const QStringList& patterns = {QStringLiteral("*.mp3")});

double Median(std::vector<double> values);

// Peak resident memory of this process so far, in MiB (VmHWM).
double PeakResidentMiB();
// Resident memory of this process now, in MiB (VmRSS).
double ResidentMiB();

// Watches how long the event loop goes without being served: a zero timer notes each pass.
class LoopWatch {
 public:
  LoopWatch();
  void Start();
  void Stop();
  double LongestGapMs() const { return longestNs_ / 1e6; }

 private:
  void Tick();

  QTimer timer_;
  QElapsedTimer clock_;
  qint64 lastNs_ = 0;
  qint64 longestNs_ = 0;
};

// A benchmark of whole runs, each timed once by the wall clock, in milliseconds: `run(state)`
// is called once per repetition.
template <typename Run>
void RegisterRuns(const char* name, int repetitions, Run run) {
  ::benchmark::RegisterBenchmark(name,
                                 [run](::benchmark::State& state) {
                                   for (auto _ : state) {
                                     run(state);
                                   }
                                 })
      ->Unit(::benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1)
      ->Repetitions(repetitions);
}

// A console reporter that also keeps each benchmark's real time per iteration, in seconds.
class KeepingReporter : public ::benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  double Seconds(const std::string& name) const;
  // The CPU time per iteration as the benchmark counted it (set manually for child processes).
  double CpuSeconds(const std::string& name) const;

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, double> cpuSeconds_;
  std::set<std::string> medians_;
};

// Prints one figure against its target; false when the target is missed.
bool Figure(const char* what, double value, const char* unit, double target, bool atMost = true);

}  // namespace plinkora::bench
