#pragma once

#include <Qt>

#include <array>

namespace plinkora {

// What a hotkey does: one of the transport buttons.
enum class HotkeyCommand { StartStop, PauseResume, Previous, Next };

// One system-wide hotkey. `name` is the name its identifier is made from (on X11 an atom of that
// name, whose value is the identifier).
struct Hotkey {
  const char* name;
  HotkeyCommand command;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

inline constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// The program's hotkeys, in the order they are registered and matched. Ctrl+Shift+V is a second
// Start/Stop key beside the Ctrl+Shift+X that the button names.
inline constexpr std::array<Hotkey, 5> kHotkeys{{
    {"A00F1", HotkeyCommand::Next, Qt::Key_B, kCtrlShift},
    {"A00F2", HotkeyCommand::StartStop, Qt::Key_V, kCtrlShift},
    {"A00F3", HotkeyCommand::PauseResume, Qt::Key_C, kCtrlShift},
    {"A00F4", HotkeyCommand::StartStop, Qt::Key_X, kCtrlShift},
    {"A00F5", HotkeyCommand::Previous, Qt::Key_Z, kCtrlShift},
}};

}  // namespace plinkora
