#include "hotkeys/HotkeyDispatcher.h"

#include <algorithm>

namespace plinkora {

void HotkeyDispatcher::Bind(quint32 id, Handler handler) {
  bindings_.push_back({id, std::move(handler)});
}

void HotkeyDispatcher::Press(quint32 id) {
  const auto match = std::find_if(bindings_.begin(), bindings_.end(),
                                  [id](const Binding& b) { return b.id == id; });
  if (match != bindings_.end() && match->handler) {
    // A copy: a handler may bind more keys, which can move the vector.
    const Handler handler = match->handler;
    handler();
  }
}

}  // namespace plinkora
