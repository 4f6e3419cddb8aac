#pragma once

namespace plinkora {

// The transport commands a later start of the program can send to the running player; each
// does what its hotkey does.
enum class RemoteCommand {
  StartStop,  // Ctrl+Shift+X / Ctrl+Shift+V
  Pause,      // Ctrl+Shift+C: pause or resume
  Previous,   // Ctrl+Shift+Z
  Next,       // Ctrl+Shift+B
};

}  // namespace plinkora
