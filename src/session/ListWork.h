#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "common/ErrorReport.h"
#include "playlist/ListScans.h"

namespace plinkora {

// The list work that reads the file system. Each job is prepared on the UI thread when its turn
// comes, scans on a thread of its own, and hands what it finds back to the UI thread in batches
// (at most every 100 ms or every few thousand paths, so a shown list is laid out a few times
// per second, not once per folder). Jobs run one at a time, in the order they were queued, so
// a rebuild queued behind an add sees what the add found. Error reports of a scan are shown on
// the UI thread, in the order they were made.
//
// UI thread only (the scans excepted). Destroying it stops the running scan and waits for it.
class ListWork : public QObject {
  Q_OBJECT

 public:
  using Scan = std::function<void(ScanContext& context)>;

  enum class Kind {
    Add,      // changes the user's lists: always runs to its end
    Rebuild,  // fills the play list: dropped by the next rebuild and by a shut-down
  };

  struct Job {
    Kind kind = Kind::Add;
    bool busy = false;  // marks the program busy while it waits and runs
    // UI thread, when the job's turn comes; returns the scan to run aside (empty: none).
    std::function<Scan()> start;
    // UI thread: each batch of finds, in order; then done, once, unless the job was dropped.
    std::function<void(const PathBatch& found)> batch;
    std::function<void()> done;
    // UI thread, in order with the batches: the scan has ended a listed folder's finds (the
    // rebuild's ScanContext::listedDone).
    std::function<void()> listedDone;
  };

  // Called at each step of every scan, on the scanning thread; for tests that change the file
  // system while a scan runs.
  using StepHook = std::function<void()>;

  // Where the error reports of the scans go.
  explicit ListWork(ReportSink showReport, StepHook step = {}, QObject* parent = nullptr);
  ~ListWork() override;

  void Queue(Job job);
  // Drops every rebuild, queued or running; what a running one handed over stays.
  void DropRebuilds();

  bool IsBusy() const { return busyJobs_ > 0; }
  bool IsIdle() const { return !running_ && queue_.empty(); }

 signals:
  void BusyChanged(bool busy);
  // No job is left.
  void Idle();

 private:
  struct Running;
  void StartNext();
  void Launch(Running& job, Scan scan);
  void Deliver(quint64 serial, const PathBatch& found);
  void Mark(quint64 serial);
  void Ended(quint64 serial);
  void Complete(Job& job);
  void ShowReport(const QString& text);
  void CountBusy(int change);
  // What the scanning threads send: taken in the order sent, one piece at each turn of the event
  // loop, so that finds that arrive faster than the lists take them never hold the window up.
  void Arrive(std::function<void()> piece);
  void TakeArrived();

  ReportSink showReport_;
  StepHook step_;
  std::deque<Job> queue_;
  std::unique_ptr<Running> running_;
  // Dropped jobs whose threads have not ended yet.
  std::vector<std::unique_ptr<Running>> retired_;
  quint64 serial_ = 0;
  bool starting_ = false;  // StartNext is taking jobs: a job's own callbacks may queue more
  int busyJobs_ = 0;
  std::deque<std::function<void()>> arrived_;
  QTimer arrivals_;
};

}  // namespace plinkora
