#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

namespace plinkora {

// Turns hotkey presses into handler calls: a press runs the handler of its id at once.
class HotkeyDispatcher {
 public:
  using Handler = std::function<void()>;

  // Adds a binding after the existing ones. A press runs the first binding of its id only.
  void Bind(quint32 id, Handler handler);

  // Handles one press; an id without a binding is ignored.
  void Press(quint32 id);

 private:
  struct Binding {
    quint32 id;
    Handler handler;
  };
  std::vector<Binding> bindings_;
};

}  // namespace plinkora
