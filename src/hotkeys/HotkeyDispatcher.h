#pragma once

#include <QtGlobal>

#include <deque>
#include <functional>
#include <vector>

namespace plinkora {

// Turns hotkey presses into handler calls, one press at a time: a handler runs to its end before
// the next press is looked at. Handlers may spin the event loop, and presses that arrive meanwhile
// wait in order until the running handler has returned.
class HotkeyDispatcher {
 public:
  using Handler = std::function<void()>;

  // Adds a binding after the existing ones. A press runs the first binding of its id only.
  void Bind(quint32 id, Handler handler);

  // Handles one press; an id without a binding is ignored.
  void Press(quint32 id);

 private:
  void Dispatch(quint32 id);

  struct Binding {
    quint32 id;
    Handler handler;
  };
  std::vector<Binding> bindings_;
  std::deque<quint32> pending_;
  bool running_ = false;
};

}  // namespace plinkora
