// The list work that scans aside: jobs in order, batches, dropped rebuilds, the busy mark and the
// reports of the scans.
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FakeDialogs.h"
#include "session/ListWork.h"

namespace plinkora::test {
namespace {

using Kind = ListWork::Kind;

// A job whose scan hands over `groups` one after the other and records what reached the UI.
ListWork::Job Finding(Kind kind, QList<QStringList> groups, QList<QStringList>& batches,
                      QStringList& log, const QString& name) {
  ListWork::Job job;
  job.kind = kind;
  // Only rebuilds are marked busy here. The busy-mark test relies on this: the add it queues first
  // leaves IsBusy false.
  job.busy = kind == Kind::Rebuild;
  // The groups are captured by value so the returned scan can outlive this call. The log and
  // batches are captured by reference, so they must outlive the work. start logs when the job
  // begins, and the scan it returns hands each group to the context.
  job.start = [&log, name, groups]() -> ListWork::Scan {
    log << name + " starts";
    return [groups](ScanContext& context) {
      for (const QStringList& group : groups) {
        context.take(PathBatch(group));
      }
    };
  };
  job.batch = [&batches](const PathBatch& found) { batches << found.Texts(); };
  job.done = [&log, name] { log << name + " done"; };
  return job;
}

bool WaitIdle(ListWork& work) {
  // Polls with the event loop running, for up to 10 s, because batches and done reach the test
  // only through queued events. A false result means the work never went idle.
  return QTest::qWaitFor([&] { return work.IsIdle(); }, 10000);
}

TEST(ListWork, JobsRunOneAtATimeInOrderAndFindsArriveTogetherInOrder) {
  FakeDialogs dialogs;
  ListWork work(ShowIn(dialogs));
  QList<QStringList> first;
  QList<QStringList> second;
  QStringList log;
  work.Queue(Finding(Kind::Add, {{"/a/1.mp3", "/a/2.mp3"}, {}, {"/b/3.mp3"}}, first, log, "add"));
  work.Queue(Finding(Kind::Rebuild, {{"/c/4.mp3"}}, second, log, "rebuild"));
  // Queue starts the first job at once and the second only after the first is done, so just one
  // start is logged before the event loop runs.
  EXPECT_EQ(log, QStringList{"add starts"}) << "the second waits for the first";
  EXPECT_TRUE(first.isEmpty()) << "finds reach the lists through the event loop";
  ASSERT_TRUE(WaitIdle(work));
  EXPECT_EQ(log, (QStringList{"add starts", "add done", "rebuild starts", "rebuild done"}));
  // The empty middle group adds nothing, and finds handed over quickly are merged, so three takes
  // arrive as a single batch.
  EXPECT_EQ(first, (QList<QStringList>{{"/a/1.mp3", "/a/2.mp3", "/b/3.mp3"}}))
      << "quick finds arrive as one batch";
  EXPECT_EQ(second, (QList<QStringList>{{"/c/4.mp3"}}));
}

TEST(ListWork, ManyFindsArriveInFewBatchesAndKeepTheirOrder) {
  FakeDialogs dialogs;
  ListWork work(ShowIn(dialogs));
  QList<QStringList> groups;
  QStringList all;
  for (int folder = 0; folder < 2000; ++folder) {
    QStringList group;
    for (int file = 0; file < 10; ++file) {
      group << QStringLiteral("/m/%1/%2.mp3").arg(folder).arg(file);
    }
    all << group;
    groups << group;
  }
  QList<QStringList> batches;
  QStringList log;
  work.Queue(Finding(Kind::Add, groups, batches, log, "add"));
  ASSERT_TRUE(WaitIdle(work));
  QStringList arrived;
  for (const QStringList& batch : batches) {
    arrived << batch;
  }
  EXPECT_EQ(arrived, all);
  // 20,000 paths from 2,000 takes must arrive in their order in at most 10 batches.
  EXPECT_LE(batches.size(), 10) << "not one batch per folder";
}

TEST(ListWork, ANewRebuildDropsTheRunningOneWhileAddsRunOn) {
  FakeDialogs dialogs;
  ListWork work(ShowIn(dialogs));
  // The scan's thread writes this and the test reads it, so it must be atomic.
  std::atomic<bool> stopSeen{false};
  QStringList log;
  ListWork::Job slow;
  slow.kind = Kind::Rebuild;
  slow.busy = true;
  slow.start = [&]() -> ListWork::Scan {
    return [&](ScanContext& context) {
      context.take(PathBatch({"/early.mp3"}));
      // The scan spins until the drop asks it to stop, then hands over one more path, which must
      // never reach slowFinds.
      while (!context.stopRequested()) {
        std::this_thread::yield();
      }
      stopSeen = true;
      context.take(PathBatch({"/late.mp3"}));
    };
  };
  QStringList slowFinds;
  slow.batch = [&](const PathBatch& found) { slowFinds << found.Texts(); };
  slow.done = [&] { log << "slow done"; };
  work.Queue(std::move(slow));
  QList<QStringList> added;
  QList<QStringList> rebuilt;
  work.Queue(Finding(Kind::Rebuild, {{"/queued.mp3"}}, rebuilt, log, "queued rebuild"));
  work.Queue(Finding(Kind::Add, {{"/added.mp3"}}, added, log, "add"));
  // This drops the running rebuild and the queued one, while the add stays queued. The rebuild
  // queued afterwards still runs, after the add.
  work.DropRebuilds();
  work.Queue(Finding(Kind::Rebuild, {{"/new.mp3"}}, rebuilt, log, "new rebuild"));
  ASSERT_TRUE(WaitIdle(work));
  EXPECT_TRUE(QTest::qWaitFor([&] { return stopSeen.load(); }, 5000));
  // Neither dropped rebuild logs done, and the rebuild that was only queued never starts.
  EXPECT_EQ(log, (QStringList{"add starts", "add done", "new rebuild starts", "new rebuild done"}));
  EXPECT_FALSE(slowFinds.contains("/late.mp3")) << "nothing of a dropped job arrives after it";
  EXPECT_EQ(added, (QList<QStringList>{{"/added.mp3"}}));
  EXPECT_EQ(rebuilt, (QList<QStringList>{{"/new.mp3"}}));
}

TEST(ListWork, BusyWhileABusyJobWaitsOrRuns) {
  FakeDialogs dialogs;
  ListWork work(ShowIn(dialogs));
  QSignalSpy busy(&work, &ListWork::BusyChanged);
  QList<QStringList> batches;
  QStringList log;
  // An add is not busy, so queuing it leaves IsBusy false and emits no signal. The rebuild queued
  // behind it turns busy on.
  work.Queue(Finding(Kind::Add, {{"/drop.mp3"}}, batches, log, "drop"));  // not busy
  EXPECT_FALSE(work.IsBusy());
  work.Queue(Finding(Kind::Rebuild, {{"/x.mp3"}}, batches, log, "rebuild"));
  EXPECT_TRUE(work.IsBusy());
  ASSERT_TRUE(WaitIdle(work));
  EXPECT_FALSE(work.IsBusy());
  // Exactly two signals: true when the rebuild was queued and false when it ended, with none for
  // the add.
  ASSERT_EQ(busy.count(), 2);
  EXPECT_TRUE(busy[0][0].toBool());
  EXPECT_FALSE(busy[1][0].toBool());
}

TEST(ListWork, AJobWithNothingToScanEndsAtOnce) {
  FakeDialogs dialogs;
  ListWork work(ShowIn(dialogs));
  bool done = false;
  ListWork::Job job;
  job.kind = Kind::Rebuild;
  job.busy = true;
  // An empty Scan leaves nothing to run aside, so done is called inside Queue and the work is idle
  // and not busy before Queue returns.
  job.start = [] { return ListWork::Scan{}; };
  job.done = [&] { done = true; };
  work.Queue(std::move(job));
  EXPECT_TRUE(done);
  EXPECT_TRUE(work.IsIdle());
  EXPECT_FALSE(work.IsBusy());
}

TEST(ListWork, ReportsOfAScanAreShownInOrder) {
  FakeDialogs dialogs;
  ListWork work(ShowIn(dialogs));
  ListWork::Job job;
  job.start = []() -> ListWork::Scan {
    return [](ScanContext& context) {
      context.report("first");
      context.report("second");
      context.report("third");
    };
  };
  work.Queue(std::move(job));
  ASSERT_TRUE(WaitIdle(work));
  // Reports reach the dialogs through the event loop and may still be arriving after the work is
  // idle, so wait for all three.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 3; }, 5000));
  EXPECT_EQ(dialogs.Texts(), (QStringList{"first", "second", "third"}));
  EXPECT_EQ(dialogs.shown[0].style, MessageStyle::Exclamation);
}

TEST(ListWork, GoingAwayStopsTheRunningScan) {
  FakeDialogs dialogs;
  std::atomic<bool> stopped{false};
  {
    // Destroying the work requests the stop and waits for the scan's thread, so stopped is already
    // true when this block ends.
    ListWork work(ShowIn(dialogs));
    ListWork::Job job;
    job.start = [&]() -> ListWork::Scan {
      return [&](ScanContext& context) {
        while (!context.stopRequested()) {
          std::this_thread::yield();
        }
        stopped = true;
      };
    };
    work.Queue(std::move(job));
  }
  EXPECT_TRUE(stopped) << "the scan saw the stop and its thread was waited for";
}

}  // namespace
}  // namespace plinkora::test
