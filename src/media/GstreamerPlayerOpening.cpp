// How GstreamerPlayer opens a file and hears from its pipeline, all on the UI thread: the
// pipeline's news arrives through Wake (any thread), which posts one queued call to Deliver.
#include <QMetaObject>

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "media/Disposal.h"
#include "media/GstreamerPlayer.h"
#include "media/Playbin.h"

namespace plinkora {

namespace {
// A local file prerolls in milliseconds; the limit only stops a stuck file from keeping the
// object busy.
constexpr int kOpenLimitMs = 3000;
// The end watch's first look comes this long after the track should have ended (by then its
// end-of-stream has nearly always come), and each further one this long after the last.
constexpr int kFirstEndLookMs = 500;
constexpr int kNextEndLookMs = 1000;
}  // namespace

GstreamerPlayer::GstreamerPlayer(MediaSinks sinks) : sinks_(std::move(sinks)) {
  connect(&output_, &OutputWatch::AvailableChanged, this, &MediaObject::OutputChanged);
  openLimit_.setSingleShot(true);
  openLimit_.setInterval(kOpenLimitMs);
  endWatch_.setSingleShot(true);
  connect(&endWatch_, &QTimer::timeout, this, &GstreamerPlayer::LookAtEnd);
  // The balance is made before the sink's buffer: a change flushes it to be heard at once, but
  // one flush covers every change of the next 100 ms (a slider that moves).
  balanceHeard_.setSingleShot(true);
  balanceHeard_.setInterval(100);
  connect(&balanceHeard_, &QTimer::timeout, this, [this] {
    if (std::exchange(balancePending_, false) && graph_ && !opening_) {
      graph_->HearLevelsNow();
      balanceHeard_.start();
    }
  });
  connect(&openLimit_, &QTimer::timeout, this, [this] {
    if (opening_) {
      GiveUp({});
    }
  });
}

void GstreamerPlayer::Open(const QString& path) {
  ++openSerial_;
  fileName_ = path;
  Discard();  // stops the previous file and lets its whole pipeline go
  openLimit_.stop();
  endWatch_.stop();
  opening_ = false;
  requests_ = {};
  named_ = true;
  state_ = MediaState::Stopped;
  volume_ = 0;
  balance_ = 0;
  trackGain_ = 0;
  errorReported_ = false;
  SetHasAudio(false);
  SetHasVideo(false);
  graph_ = Playbin::Make(path, sinks_, window_, [this] { Wake(); });
  if (graph_) {
    opening_ = true;
    openLimit_.start();
    // After the caller's handler: what it sets next (levels, the file to follow) is then in the
    // first sound, and nothing has to be made afresh when it starts.
    QMetaObject::invokeMethod(
        this,
        [this, serial = openSerial_] {
          if (serial == openSerial_ && graph_) {
            graph_->Preroll();
          }
        },
        Qt::QueuedConnection);
    return;
  }
  if (!path.isEmpty()) {
    ReportError({});
  }
  // Nothing to wait for; the caller still hears it from the event loop, as for any file.
  QMetaObject::invokeMethod(
      this,
      [this, serial = openSerial_] {
        if (serial == openSerial_) {
          emit Opened();
        }
      },
      Qt::QueuedConnection);
}

// A prerolled pipeline goes down here (moments); one on its way there goes aside, as it may not.
void GstreamerPlayer::Discard() {
  if (graph_ && (!graph_->IsOpen() || graph_->Prerolling())) {
    DisposeAside(std::move(graph_));
  } else {
    graph_.reset();
  }
}

// A video file shows its first frame already: the pipeline is prerolled at 0 in the window.
void GstreamerPlayer::FinishOpening() {
  openLimit_.stop();
  opening_ = false;
  SetHasAudio(graph_->HasAudio());
  SetHasVideo(graph_->HasVideo());
  const OpenRequests asked = std::exchange(requests_, {});
  for (const OpenRequests::Transport& step : asked.steps) {
    switch (step.step) {
      case OpenRequests::Step::Play:
        Play();
        break;
      case OpenRequests::Step::Pause:
        Pause();
        break;
      case OpenRequests::Step::Stop:
        Stop();
        break;
      case OpenRequests::Step::Seek:
        Seek(step.seconds);
        break;
    }
  }
  if (graph_) {
    graph_->LetHandOver();
  }
  emit Opened();
}

// The file stays empty, as one that cannot be opened at all.
void GstreamerPlayer::GiveUp(const QString& error) {
  openLimit_.stop();
  opening_ = false;
  requests_ = {};
  DisposeAside(std::move(graph_));
  ReportError(error);
  emit Opened();
}

void GstreamerPlayer::Wake() {
  if (!wakePosted_.exchange(true)) {
    QMetaObject::invokeMethod(this, &GstreamerPlayer::Deliver, Qt::QueuedConnection);
  }
}

void GstreamerPlayer::Deliver() {
  wakePosted_ = false;
  if (!graph_) {
    return;
  }
  const int serial = openSerial_;
  for (const PlaybinEvent& event : graph_->TakeEvents()) {
    if (serial != openSerial_ || !graph_) {
      return;  // a receiver opened another file, or this one was given up: the rest is old news
    }
    switch (event.kind) {
      case PlaybinEvent::Kind::Opened:
        output_.Back();  // a stream that prerolled has reached the output
        FinishOpening();
        break;
      case PlaybinEvent::Kind::OpenFailed:
        GiveUp(event.text);
        break;
      case PlaybinEvent::Kind::Ended:
        endWatch_.stop();
        emit Ended();
        break;
      case PlaybinEvent::Kind::Failed:
        endWatch_.stop();
        ReportError(event.text);
        emit Failed(event.text);
        break;
      case PlaybinEvent::Kind::NextStarted:
        fileName_ = event.text;
        trackGain_ = event.gainDb;
        errorReported_ = false;
        WatchEnd();
        emit NextStarted(event.text, event.entry);
        break;
      case PlaybinEvent::Kind::TagsChanged:
        emit TagsChanged();
        break;
      case PlaybinEvent::Kind::OutputLost:
        openLimit_.stop();  // not the file's fault: it opens once the output is back
        endWatch_.stop();
        output_.Lost(event.text);
        break;
      case PlaybinEvent::Kind::OutputBack:
        output_.Back();
        WatchEnd();
        break;
      case PlaybinEvent::Kind::Rebuilt:
        WatchEnd();  // its end could not be known while it prerolled
        break;
    }
  }
}

bool GstreamerPlayer::Running() const {
  return graph_ && !opening_ && state_ == MediaState::Playing;
}

void GstreamerPlayer::WatchEnd() {
  endWatch_.stop();
  if (Running()) {
    graph_->ForgetLooks();
    LookAfterEnd(kFirstEndLookMs);
  }
}

void GstreamerPlayer::LookAtEnd() {
  if (!Running()) {
    return;
  }
  if (graph_->EndIfStalled()) {
    Deliver();
    return;
  }
  // Not at its end yet (a sound server that fell behind), or still moving there.
  LookAfterEnd(kNextEndLookMs);
}

void GstreamerPlayer::LookAfterEnd(int lateMs) {
  if (const std::optional<double> due = graph_->EndDue()) {
    endWatch_.start(static_cast<int>(std::lround(*due * 1000)) + lateMs);
  }
}

// A new pipeline for the same file tries the output and takes over the place of the one that
// waits; the old one goes down aside.
void GstreamerPlayer::Reconnect() {
  if (!graph_ || !graph_->WaitsForOutput()) {
    output_.Stop();  // nothing waits for it: the next stream tries it anyway
    return;
  }
  std::unique_ptr<Playbin> fresh = Playbin::Make(fileName_, sinks_, window_, [this] { Wake(); });
  if (!fresh) {
    // The file went meanwhile: it cannot go on.
    if (opening_) {
      GiveUp({});
    } else {
      DisposeAside(std::move(graph_));
      ReportError({});
      emit Failed(QString());
    }
    return;
  }
  fresh->ContinueFrom(*graph_);
  DisposeAside(std::move(graph_));
  graph_ = std::move(fresh);
}

void GstreamerPlayer::ReportError(const QString& error) {
  if (errorReported_) {
    return;
  }
  errorReported_ = true;
  std::fprintf(stderr, "plinkora: %s: %s\n", qPrintable(fileName_),
               qPrintable(error.isEmpty() ? QStringLiteral("cannot be played") : error));
}

}  // namespace plinkora
