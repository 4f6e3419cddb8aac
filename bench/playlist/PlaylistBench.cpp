/*
 * Builds the generated music tree on disk, times find as a child process for a baseline, reads
 * this process's memory from /proc/self/status, measures gaps in event-loop service and keeps
 * benchmark results so they can be checked with Figure. LoopWatch needs Start before the measured
 * work and Stop after it. KeepingReporter must be handed to RunSpecifiedBenchmarks before Seconds
 * or CpuSeconds are read, or they return 0.
 */
#include "PlaylistBench.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

// Passed to posix_spawnp so find runs with this process's environment.
extern char** environ;

namespace plinkora::bench {

namespace {

void Touch(const QByteArray& path) {
  // O_CREAT without O_TRUNC leaves an existing file as it is; a failed open is ignored.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::close(fd);
  }
}

// The tracks of a folder are links to its first one: the scans read only names, and a large tree
// then takes one inode per folder.
int FillFolder(const QString& folder, int files, const QStringList& patterns) {
  QDir().mkpath(folder);
  const QByteArray base = QFile::encodeName(folder) + '/';
  QByteArray first;
  for (int i = 1; i <= files; ++i) {
    // Patterns are used in turn by track number, with the leading '*' dropped: with {"*.mp3",
    // "*.flac"}, i=2 gives "02 - Track 2.flac" and i=3 gives "03 - Track 3.mp3".
    const QByteArray track = base + QByteArray::number(i).rightJustified(2, '0') + " - Track " +
                             QByteArray::number(i) +
                             patterns[(i - 1) % patterns.size()].sliced(1).toUtf8();
    if (first.isEmpty()) {
      Touch(track);
      first = track;
    } else if (::link(first.constData(), track.constData()) != 0) {
      Touch(track);
    }
  }
  // The cover is not counted in the returned number.
  Touch(base + "cover.jpg");
  return files;
}

// A "kB" line of /proc/self/status, in MiB.
double StatusMiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // rfind(key, 0) == 0 is a prefix test; stod skips the spaces and stops at " kB", so "VmHWM:
    // 20480 kB" gives 20.0.
    if (line.rfind(key, 0) == 0) {
      return std::stod(line.substr(key.size())) / 1024.0;
    }
  }
  return 0;
}

}  // namespace

int MakeMusicTree(const QString& root, int folders, int filesPerFolder,
                  const QStringList& patterns) {
  // The marker names the tree's shape: 5000 folders of 20 with {"*.mp3"} gives
  // ".made-5000-20-.mp3".
  const QString done = root + QStringLiteral("/.made-%1-%2-%3")
                                  .arg(folders)
                                  .arg(filesPerFolder)
                                  .arg(patterns.join(QString()).remove(u'*'));
  if (QFile::exists(done)) {
    return folders * filesPerFolder;
  }
  const int artists = 50;
  // Integer division: 5000 folders gives (5000 - 50) / 50 = 99 albums, and 50 × (1 + 99) makes
  // 5000 folders.
  const int albumsPerArtist = (folders - artists) / artists;
  int count = 0;
  for (int a = 1; a <= artists; ++a) {
    const QString artist = root + QStringLiteral("/Artist %1").arg(a);
    count += FillFolder(artist, filesPerFolder, patterns);
    for (int b = 1; b <= albumsPerArtist; ++b) {
      count += FillFolder(artist + QStringLiteral("/Album %1").arg(b), filesPerFolder, patterns);
    }
  }
  // The marker is written only after every folder, so a build that stopped partway is filled again
  // on the next run.
  Touch(QFile::encodeName(done));  // a plain hidden file: the scans leave it out
  return count;
}

FindTimes RunFind(const QString& root, const QStringList& patterns) {
  const QByteArray path = QFile::encodeName(root);
  std::vector<QByteArray> names;
  for (const QString& pattern : patterns) {
    names.push_back(pattern.toUtf8());
  }
  // Every pattern is already in names, so the constData pointers taken below stay valid until the
  // spawn.
  std::vector<const char*> argv = {"find", path.constData(), "-type", "f", "("};
  for (const QByteArray& name : names) {
    if (&name != &names.front()) {
      argv.push_back("-o");
    }
    argv.push_back("-iname");
    argv.push_back(name.constData());
  }
  argv.push_back(")");
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // find's output goes to /dev/null, so the time spent writing it to a terminal is left out.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  struct rusage usage {};
  if (::posix_spawnp(&pid, "find", &actions, nullptr, const_cast<char**>(argv.data()), environ) ==
      0) {
    int status = 0;
    ::wait4(pid, &status, 0, &usage);
  }
  posix_spawn_file_actions_destroy(&actions);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// values is taken by copy, so sorting leaves the caller's vector alone; with an even count the
// upper middle wins: {1, 2, 3, 4} gives 3.
double Median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double PeakResidentMiB() {
  return StatusMiB("VmHWM:");
}

double ResidentMiB() {
  return StatusMiB("VmRSS:");
}

LoopWatch::LoopWatch() {
  // A zero-interval timer fires on each pass of the event loop, so Tick sees how long the loop
  // went without a pass.
  timer_.setInterval(0);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void LoopWatch::Start() {
  clock_.start();
  lastNs_ = 0;
  longestNs_ = 0;
  timer_.start();
}

void LoopWatch::Tick() {
  const qint64 now = clock_.nsecsElapsed();
  longestNs_ = std::max(longestNs_, now - lastNs_);
  lastNs_ = now;
}

void LoopWatch::Stop() {
  Tick();  // the stretch from the last pass to the end of the work counts too
  timer_.stop();
}

void KeepingReporter::ReportRuns(const std::vector<Run>& runs) {
  // Benchmarks here report in milliseconds; the median wins over single repetitions.
  for (const Run& run : runs) {
    const std::string& name = run.run_name.function_name;
    // A median overwrites whatever was stored; plain iterations only fill in until a median for
    // that name arrives.
    if (run.aggregate_name == "median" ||
        (run.run_type == Run::RT_Iteration && !medians_.count(name))) {
      seconds_[name] = run.GetAdjustedRealTime() / 1000.0;
      cpuSeconds_[name] = run.GetAdjustedCPUTime() / 1000.0;
      if (run.aggregate_name == "median") {
        medians_.insert(name);
      }
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

double KeepingReporter::Seconds(const std::string& name) const {
  const auto it = seconds_.find(name);
  return it == seconds_.end() ? 0 : it->second;
}

double KeepingReporter::CpuSeconds(const std::string& name) const {
  const auto it = cpuSeconds_.find(name);
  return it == cpuSeconds_.end() ? 0 : it->second;
}

bool Figure(const char* what, double value, const char* unit, double target, bool atMost) {
  // Example: a gap of 12.3 ms against a target of 16 is met; with atMost false the value must
  // reach the target instead.
  const bool met = atMost ? value <= target : value >= target;
  std::printf("%-52s %10.2f %-4s (target %s %.2f) %s\n", what, value, unit,
              atMost ? "<=" : ">=", target, met ? "met" : "MISSED");
  return met;
}

}  // namespace plinkora::bench
