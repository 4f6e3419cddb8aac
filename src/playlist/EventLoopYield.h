#pragma once

#include <chrono>
#include <functional>

namespace plinkora {

// Lets pending events run during long list work, so the window repaints and takes input.
// Call it often (per folder, per name): it serves the event loop on the first call and then
// whenever the interval has passed since the last service, so the work itself stays fast.
class EventLoopYield {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDefaultInterval{15};

  // serve runs the pending events; by default QCoreApplication::processEvents(). Without
  // serveAtOnce the first service waits for the interval too.
  explicit EventLoopYield(std::chrono::milliseconds interval = kDefaultInterval,
                          std::function<void()> serve = {}, bool serveAtOnce = true);

  void operator()() {
    if (!served_ || Clock::now() >= due_) {
      Serve();
    }
  }

 private:
  void Serve();

  std::chrono::milliseconds interval_;
  std::function<void()> serve_;
  Clock::time_point due_{};
  bool served_ = false;
};

}  // namespace plinkora
