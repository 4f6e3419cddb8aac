// Soak test: 1,000 track changes of the real program, made at random through the system-wide
// hotkeys, the transport buttons, the end of a track and clicks in the file list, while folders
// come and go in the folder list and the play list is rebuilt. The program's resident memory, open
// descriptors and threads after the first 100 changes and at the end must agree within 5%.
//
// Usage (inside scripts/testbed): bench_soak PROGRAM [--changes=N] [--seed=S]
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <cstdio>
#include <optional>
#include <random>

#include "AppProcess.h"
#include "PlayerWatch.h"
#include "ProcessFigures.h"
#include "SoakDriver.h"
#include "SoakTree.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

using namespace plinkora;
using namespace plinkora::bench;

namespace {

constexpr int kFirstMeasureAt = 100;
constexpr double kAllowedGrowth = 0.05;
constexpr int kFoldersAtStart = 2;
constexpr int kMaxFoldersListed = 4;  // all of them visible in the folder list
constexpr int kMaxMissesInARow = 10;

struct Options {
  QString program;
  int changes = 1000;
  unsigned seed = std::random_device{}();
};

std::optional<Options> ParseOptions(const QStringList& args) {
  Options options;
  for (const QString& arg : args.mid(1)) {
    if (arg.startsWith(QLatin1String("--changes="))) {
      options.changes = arg.section(QLatin1Char('='), 1).toInt();
    } else if (arg.startsWith(QLatin1String("--seed="))) {
      options.seed = arg.section(QLatin1Char('='), 1).toUInt();
    } else if (options.program.isEmpty()) {
      options.program = arg;
    } else {
      return std::nullopt;
    }
  }
  if (options.program.isEmpty() || options.changes <= kFirstMeasureAt) {
    return std::nullopt;
  }
  return options;
}

QString FolderEntry(const QString& folder) {
  return folder + QLatin1Char('/');
}

// The folder list as the soak made it, and the list work that changes it.
class FolderPlan {
 public:
  FolderPlan(SoakDriver& driver, SoakTree& tree, PlayerWatch& watch)
      : driver_(driver), tree_(tree), watch_(watch), unlisted_(tree.Folders()) {}

  void ListAtStart(int count) {
    for (int i = 0; i < count && !unlisted_.isEmpty(); ++i) {
      listed_ << unlisted_.takeFirst();
    }
  }
  const QStringList& Listed() const { return listed_; }

  // One piece of list work, each ending in a rebuild of the play list: a folder removed, a
  // folder (changed since it was last listed) added, or the picker cancelled.
  bool Rework(std::mt19937& random) {
    const int kind = listed_.size() >= kMaxFoldersListed ? 0
                     : listed_.size() <= 1               ? 1
                                           : std::uniform_int_distribution(0, 2)(random);
    ++done_[kind];
    switch (kind) {
      case 0:
        unlisted_ << listed_.takeFirst();
        return driver_.RemoveFirstFolder();
      case 1: {
        const int which =
            std::uniform_int_distribution<int>(0, static_cast<int>(unlisted_.size()) - 1)(random);
        const QString folder = unlisted_.takeAt(which);
        tree_.Reshape(folder, watch_.TrackUrl());
        listed_ << folder;
        return driver_.AddFolder(folder);
      }
      default:
        return driver_.Rescan();
    }
  }
  int Removed() const { return done_[0]; }
  int Added() const { return done_[1]; }
  int Rescans() const { return done_[2]; }

 private:
  SoakDriver& driver_;
  SoakTree& tree_;
  PlayerWatch& watch_;
  QStringList unlisted_;
  QStringList listed_;
  std::array<int, 3> done_{};
};

void PrintFigures(const ProcessFigures& first, const ProcessFigures& last, int firstAt,
                  int lastAt) {
  const auto row = [](const char* name, double a, double b, const char* unit) {
    std::printf("  %-16s %10.0f%s %10.0f%s %+8.1f%%\n", name, a, unit, b, unit,
                a > 0 ? (b - a) / a * 100.0 : 0.0);
  };
  std::printf("  %-16s %13s %13s %9s\n", "", qPrintable(QStringLiteral("after %1").arg(firstAt)),
              qPrintable(QStringLiteral("after %1").arg(lastAt)), "change");
  row("resident memory", first.residentKb, last.residentKb, " kB");
  row("descriptors", first.descriptors, last.descriptors, "   ");
  row("threads", first.threads, last.threads, "   ");
}

// The names of the figures that grew by more than the allowed share.
QStringList Grown(const ProcessFigures& first, const ProcessFigures& last) {
  QStringList grown;
  const auto check = [&](const char* name, double a, double b) {
    if (b > a * (1.0 + kAllowedGrowth)) {
      grown << QString::fromLatin1(name);
    }
  };
  check("resident memory", first.residentKb, last.residentKb);
  check("descriptors", first.descriptors, last.descriptors);
  check("threads", first.threads, last.threads);
  return grown;
}

// The figures once the change just made has settled.
std::optional<ProcessFigures> Measure(qint64 pid) {
  QThread::msleep(300);
  return ReadProcessFigures(pid);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::optional<Options> options = ParseOptions(application.arguments());
  if (!options) {
    std::fprintf(stderr, "usage: %s PROGRAM [--changes=N (more than %d)] [--seed=S]\n", argv[0],
                 kFirstMeasureAt);
    return 2;
  }
  if (!test::AppProcess::Available()) {
    std::fprintf(stderr, "soak: needs the test bed (scripts/testbed)\n");
    return 2;
  }
  QTemporaryDir temp;
  SoakTree tree(temp.filePath(QStringLiteral("music")));
  if (!tree.Make()) {
    std::fprintf(stderr, "soak: could not make the tones (sox, lame)\n");
    return 2;
  }
  const QString configHome = temp.filePath(QStringLiteral("config"));
  const QString iniPath = test::AppProcess::SettingsFile(configHome);
  std::mt19937 random(options->seed);

  {
    QStringList folders;
    for (int i = 0; i < kFoldersAtStart; ++i) {
      folders << FolderEntry(tree.Folders()[i]);
    }
    SettingsStore ini(iniPath);
    ini.SaveSetting(settings_key::kFiles, SavedListText(tree.ListFiles(), kFilesSeparator));
    ini.SaveSetting(settings_key::kFolders, SavedListText(folders, kFoldersSeparator));
    ini.SaveSetting(settings_key::kRandom, QStringLiteral("0"));
    ini.SaveSetting(settings_key::kInOrder, QStringLiteral("1"));
  }
  test::AppProcess app(options->program, configHome);
  if (!app.Start()) {
    std::fprintf(stderr, "soak: the program did not start\n%s\n", qPrintable(app.Log()));
    return 2;
  }
  PlayerWatch watch(app.Pid());
  if (!watch.Connect(10000)) {
    std::fprintf(stderr, "soak: the program's player is not on the session bus\n");
    return 2;
  }
  SoakDriver driver(app, watch, tree);
  FolderPlan plan(driver, tree, watch);
  plan.ListAtStart(kFoldersAtStart);
  if (!app.Click(test::MainWindowPoints::StartStop()) ||
      watch.WaitForOtherTrack(QString(), 5000).isEmpty()) {
    std::fprintf(stderr, "soak: the first track did not start\n%s\n", qPrintable(app.Log()));
    return 2;
  }

  std::array<int, kWayCount> changes{};
  std::array<int, kWayCount> misses{};
  std::array<qint64, kWayCount> spentMs{};
  int total = 0;
  int missesInARow = 0;
  int strayWindows = 0;
  int failedListWork = 0;
  bool randomly = false;
  int nextRework = 0;
  int nextOrderSwitch = 0;
  std::optional<ProcessFigures> first;
  QList<qint64> residentSeries;  // every 100 changes, to tell a steady climb from a settling
  std::uniform_int_distribution<int> wayPick(0, kWayCount - 1);
  QElapsedTimer clock;
  clock.start();
  while (total < options->changes) {
    if (!app.IsRunning()) {
      std::fprintf(stderr, "soak: the program ended after %d changes\n%s\n", total,
                   qPrintable(app.Log()));
      return 1;
    }
    if (total >= nextRework) {
      failedListWork += plan.Rework(random) ? 0 : 1;
      nextRework = total + std::uniform_int_distribution(4, 12)(random);
    }
    if (total >= nextOrderSwitch) {
      randomly = !randomly;
      driver.ChooseOrder(randomly);
      nextOrderSwitch = total + std::uniform_int_distribution(30, 90)(random);
    }
    Way way = static_cast<Way>(wayPick(random));
    const QString status = watch.Status();
    if (status == QLatin1String("Playing") && way != Way::Monitor &&
        tree.Seconds(watch.TrackUrl()) - watch.PositionSeconds() < 0.3) {
      // A stop or a press this close to the end would race the program's own move to the next
      // track: let that one be the change.
      way = Way::Monitor;
    } else if (status != QLatin1String("Playing") && way == Way::Monitor) {
      way = Way::Button;
    }
    const int index = static_cast<int>(way);
    const qint64 startMs = clock.elapsed();
    const bool changed = driver.Change(way, random);
    spentMs[index] += clock.elapsed() - startMs;
    if (changed) {
      ++changes[index];
      ++total;
      missesInARow = 0;
      if (total % kFirstMeasureAt == 0) {
        const std::optional<ProcessFigures> now = Measure(app.Pid());
        residentSeries << (now ? now->residentKb : 0);
        if (total == kFirstMeasureAt) {
          first = now;
        }
      }
      continue;
    }
    ++misses[index];
    strayWindows += driver.CloseStrayWindows();
    if (++missesInARow > kMaxMissesInARow) {
      std::fprintf(stderr, "soak: no track change in %d tries in a row (after %d changes)\n",
                   missesInARow, total);
      return 1;
    }
  }
  const double seconds = clock.elapsed() / 1000.0;
  const std::optional<ProcessFigures> last = Measure(app.Pid());

  // The folder list the program keeps must be the one the clicks and the picker made; the
  // program saves it within a second of the last change.
  QStringList expected;
  for (const QString& folder : plan.Listed()) {
    expected << FolderEntry(folder);
  }
  QStringList saved;
  const QDeadlineTimer saveDue(3000);
  do {
    QThread::msleep(50);
    saved =
        RestoredList(SettingsStore(iniPath).GetSetting(settings_key::kFolders), kFoldersSeparator);
  } while (saved != expected && !saveDue.hasExpired());
  app.Stop();

  std::printf("soak: %d track changes in %.0f s (seed %u)\n", total, seconds, options->seed);
  for (int i = 0; i < kWayCount; ++i) {
    std::printf("  by %-13s %4d, %4.0f ms each (tries without a change: %d)\n",
                WayName(static_cast<Way>(i)), changes[i],
                changes[i] > 0 ? static_cast<double>(spentMs[i]) / changes[i] : 0.0, misses[i]);
  }
  std::printf("  list work with a rebuild: %d folders added, %d removed, %d picker cancels\n",
              plan.Added(), plan.Removed(), plan.Rescans());
  if (strayWindows > 0) {
    std::printf("  windows of the program closed by the soak: %d\n", strayWindows);
  }
  if (!first || !last) {
    std::fprintf(stderr, "soak: could not read the program's figures from /proc\n");
    return 1;
  }
  PrintFigures(*first, *last, kFirstMeasureAt, total);
  QStringList series;
  for (const qint64 kb : residentSeries) {
    series << QString::number(kb);
  }
  std::printf("  resident memory every %d changes (kB): %s\n", kFirstMeasureAt,
              qPrintable(series.join(QLatin1Char(' '))));
  int status = 0;
  if (failedListWork > 0 || saved != expected) {
    std::printf(
        "FAIL: the folder list is not what the soak made (%d steps failed)\n  saved:    %s\n"
        "  expected: %s\n",
        failedListWork, qPrintable(saved.join(QLatin1Char(' '))),
        qPrintable(expected.join(QLatin1Char(' '))));
    status = 1;
  }
  const QStringList grown = Grown(*first, *last);
  if (!grown.isEmpty()) {
    std::printf("FAIL: grew by more than %.0f%% from change %d to the end: %s\n",
                kAllowedGrowth * 100, kFirstMeasureAt,
                qPrintable(grown.join(QStringLiteral(", "))));
    status = 1;
  }
  return status;
}
