/*
 * Runs list jobs one at a time, in the order they were queued. A job's start runs on the UI thread
 * when its turn comes and may return a scan, which then runs on a thread of its own. Found paths,
 * listed-folder marks, reports and the end of the scan come back as queued calls. Each is put on
 * the arrived_ queue, and a zero-interval timer runs one of them per pass of the event loop. Every
 * piece carries its job's serial, so pieces from a stopped job are ignored. The busy count covers
 * jobs marked busy, whether queued or running.
 */
#include "session/ListWork.h"

#include <QMetaObject>

#include <chrono>
#include <utility>
#include <vector>

namespace plinkora {

namespace {

// A shown list lays out all its rows again when rows come in: a few batches a second keep that
// cheap while the user still sees the list grow.
constexpr auto kBatchInterval = std::chrono::milliseconds(100);
// A batch is handed over at this many paths, or when kBatchInterval has passed since the last one,
// whichever comes first.
constexpr qsizetype kBatchSize = 8192;

}  // namespace

// A job whose scan runs aside. The thread posts Ended as its last act, whether the scan finished
// or was stopped.
struct ListWork::Running {
  Job job;
  quint64 serial = 0;
  // The thread holds its own copy of this flag, so it stays valid after the Running is moved to
  // retired_.
  std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
  std::thread thread;
};

ListWork::ListWork(ReportSink showReport, StepHook step, QObject* parent)
    : QObject(parent), showReport_(std::move(showReport)), step_(std::move(step)) {
  arrivals_.setInterval(0);
  connect(&arrivals_, &QTimer::timeout, this, &ListWork::TakeArrived);
}

void ListWork::Arrive(std::function<void()> piece) {
  arrived_.push_back(std::move(piece));
  // Starting the timer again while it runs does no harm. Pieces are taken one per tick, so the
  // window is served in between.
  arrivals_.start();
}

void ListWork::TakeArrived() {
  if (arrived_.empty()) {
    arrivals_.stop();
    return;
  }
  const std::function<void()> piece = std::move(arrived_.front());
  arrived_.pop_front();
  if (arrived_.empty()) {
    arrivals_.stop();
  }
  // The piece runs only after it is popped, so a piece that adds new arrivals keeps them in order.
  piece();
}

ListWork::~ListWork() {
  if (running_) {
    *running_->stop = true;
    // The destructor stops every scan and waits for every thread to return.
    retired_.push_back(std::move(running_));
  }
  for (const auto& job : retired_) {
    *job->stop = true;
  }
  for (const auto& job : retired_) {
    if (job->thread.joinable()) {
      job->thread.join();
    }
  }
}

void ListWork::Queue(Job job) {
  if (job.busy) {
    CountBusy(+1);
  }
  queue_.push_back(std::move(job));
  StartNext();
}

void ListWork::DropRebuilds() {
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->kind == Kind::Rebuild) {
      if (it->busy) {
        CountBusy(-1);
      }
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  if (running_ && running_->job.kind == Kind::Rebuild) {
    *running_->stop = true;
    const bool busy = running_->job.busy;
    retired_.push_back(std::move(running_));
    if (busy) {
      CountBusy(-1);
    }
    StartNext();
  }
}

void ListWork::StartNext() {
  // A job's start or done may queue further jobs; the loop here takes them in turn.
  if (starting_) {
    return;
  }
  starting_ = true;
  while (!running_ && !queue_.empty()) {
    Job job = std::move(queue_.front());
    queue_.pop_front();
    Scan scan = job.start ? job.start() : Scan{};
    // A job without a scan completes at once, in its turn. Its done may queue more jobs, which
    // this loop then takes.
    if (!scan) {
      Complete(job);
      continue;
    }
    running_ = std::make_unique<Running>();
    running_->job = std::move(job);
    running_->serial = ++serial_;
    Launch(*running_, std::move(scan));
  }
  starting_ = false;
  if (IsIdle()) {
    emit Idle();
  }
}

void ListWork::Launch(Running& job, Scan scan) {
  const quint64 serial = job.serial;
  job.thread = std::thread([this, serial, stop = job.stop, scan = std::move(scan), step = step_] {
    PathBatch pending;
    auto lastBatch = std::chrono::steady_clock::now();
    const auto handOver = [&] {
      // Once stopped, found paths are thrown away instead of being posted.
      if (!pending.IsEmpty() && !*stop) {
        QMetaObject::invokeMethod(
            this,
            [this, serial, found = std::move(pending)]() mutable {
              Arrive([this, serial, found = std::move(found)] { Deliver(serial, found); });
            },
            Qt::QueuedConnection);
      }
      pending = {};
      lastBatch = std::chrono::steady_clock::now();
    };
    // The three callbacks take found paths, take report text, and run the test step, then say
    // whether to stop.
    ScanContext context{[&](PathBatch found) {
                          pending.Append(std::move(found));
                          if (pending.Size() >= kBatchSize ||
                              std::chrono::steady_clock::now() - lastBatch >= kBatchInterval) {
                            handOver();
                          }
                        },
                        [this](const QString& text) {
                          QMetaObject::invokeMethod(
                              this, [this, text] { Arrive([this, text] { ShowReport(text); }); },
                              Qt::QueuedConnection);
                        },
                        [stop, &step] {
                          if (step) {
                            step();
                          }
                          return stop->load();
                        }};
    // What was found so far goes first; the mark follows it, in order.
    context.listedDone = [&, this, serial] {
      // Paths found so far are posted before the mark, so listedDone counts this folder's entries.
      handOver();
      if (!*stop) {
        QMetaObject::invokeMethod(
            this, [this, serial] { Arrive([this, serial] { Mark(serial); }); },
            Qt::QueuedConnection);
      }
    };
    scan(context);
    handOver();
    // Ended is always posted, even when the scan was stopped, so that every thread is joined.
    QMetaObject::invokeMethod(
        this, [this, serial] { Arrive([this, serial] { Ended(serial); }); }, Qt::QueuedConnection);
  });
}

void ListWork::Deliver(quint64 serial, const PathBatch& found) {
  if (running_ && running_->serial == serial && running_->job.batch) {
    running_->job.batch(found);
  }
}

void ListWork::Mark(quint64 serial) {
  if (running_ && running_->serial == serial && running_->job.listedDone) {
    running_->job.listedDone();
  }
}

void ListWork::Ended(quint64 serial) {
  if (running_ && running_->serial == serial) {
    std::unique_ptr<Running> ended = std::move(running_);
    ended->thread.join();  // its last act was to post this
    Complete(ended->job);
    StartNext();
    return;
  }
  // A retired job is only joined; its done never runs.
  for (auto it = retired_.begin(); it != retired_.end(); ++it) {
    if ((*it)->serial == serial) {
      (*it)->thread.join();
      retired_.erase(it);
      return;
    }
  }
}

void ListWork::Complete(Job& job) {
  if (job.busy) {
    CountBusy(-1);
  }
  if (job.done) {
    job.done();
  }
}

void ListWork::CountBusy(int change) {
  const bool was = IsBusy();
  busyJobs_ += change;
  // BusyChanged fires only when the count crosses zero, not on every change.
  if (IsBusy() != was) {
    emit BusyChanged(IsBusy());
  }
}

void ListWork::ShowReport(const QString& text) {
  if (showReport_) {
    showReport_(text);
  }
}

}  // namespace plinkora
