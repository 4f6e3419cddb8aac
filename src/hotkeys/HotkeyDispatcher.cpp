#include "hotkeys/HotkeyDispatcher.h"

#include <algorithm>

namespace plinkora {

void HotkeyDispatcher::Bind(quint32 id, Handler handler) {
  bindings_.push_back({id, std::move(handler)});
}

void HotkeyDispatcher::Press(quint32 id) {
  pending_.push_back(id);
  if (running_) {
    return;  // the call that is running takes it when its handler has returned
  }
  running_ = true;
  // Reset even when a handler throws, so later presses are not queued for ever.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{running_};
  while (!pending_.empty()) {
    const quint32 next = pending_.front();
    pending_.pop_front();
    Dispatch(next);
  }
}

void HotkeyDispatcher::Dispatch(quint32 id) {
  const auto match = std::find_if(bindings_.begin(), bindings_.end(),
                                  [id](const Binding& b) { return b.id == id; });
  if (match != bindings_.end() && match->handler) {
    // A copy: a handler may bind more keys, which can move the vector.
    const Handler handler = match->handler;
    handler();
  }
}

}  // namespace plinkora
