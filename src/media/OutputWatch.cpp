/*
 * Tracks whether the sound output takes streams and retries after its failures, each pause twice
 * the last up to the cap, small again once it is back.
 */
#include "media/OutputWatch.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace plinkora {

OutputWatch::OutputWatch(std::function<void()> retry, QObject* parent)
    : QObject(parent), retry_(std::move(retry)) {
  retryTimer_.setSingleShot(true);
  connect(&retryTimer_, &QTimer::timeout, this, [this] {
    // Grown before the try, so the Lost that follows a failed retry waits 200, 400, 800, then 1600
    // ms.
    nextRetryMs_ = std::min(nextRetryMs_ * 2, kLongestRetryMs);
    retry_();
  });
}

void OutputWatch::Lost(const QString& why) {
  if (available_) {
    available_ = false;
    nextRetryMs_ = kFirstRetryMs;
    std::fprintf(stderr, "plinkora: the sound output is gone (%s); playing on once it is back\n",
                 qPrintable(why.isEmpty() ? QStringLiteral("no sound server") : why));
    emit AvailableChanged(false);
  }
  // A failed retry reschedules itself here, with the grown pause.
  if (!retryTimer_.isActive()) {
    retryTimer_.start(nextRetryMs_);
  }
}

void OutputWatch::Back() {
  retryTimer_.stop();
  nextRetryMs_ = kFirstRetryMs;
  if (!available_) {
    available_ = true;
    std::fprintf(stderr, "plinkora: the sound output is back\n");
    emit AvailableChanged(true);
  }
}

}  // namespace plinkora
