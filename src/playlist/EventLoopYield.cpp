#include "playlist/EventLoopYield.h"

#include <QCoreApplication>

namespace plinkora {

EventLoopYield::EventLoopYield(std::chrono::milliseconds interval, std::function<void()> serve,
                               bool serveAtOnce)
    : interval_(interval), serve_(std::move(serve)) {
  if (!serveAtOnce) {
    served_ = true;
    due_ = Clock::now() + interval_;
  }
  if (!serve_) {
    serve_ = [] { QCoreApplication::processEvents(); };
  }
}

void EventLoopYield::Serve() {
  served_ = true;
  serve_();
  // Counted from the end of the service: time spent in other handlers is not scan time.
  due_ = Clock::now() + interval_;
}

}  // namespace plinkora
