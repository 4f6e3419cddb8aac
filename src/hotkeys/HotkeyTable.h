#pragma once

#include <Qt>

#include <array>
#include <string_view>

#include "common/Commands.h"

namespace plinkora {

// One system-wide hotkey. `name` is the name its identifier is made from (on X11 an atom of that
// name, whose value is the identifier).
struct Hotkey {
  const char* name;
  Command command;  // what it does: one of the transport buttons
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

inline constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// The program's hotkeys, in the order they are registered and matched. Ctrl+Shift+V is a second
// Start/Stop key beside the Ctrl+Shift+X that the button names.
inline constexpr std::array<Hotkey, 5> kHotkeys{{
    {"A00F1", Command::Next, Qt::Key_B, kCtrlShift},
    {"A00F2", Command::StartStop, Qt::Key_V, kCtrlShift},
    {"A00F3", Command::PauseResume, Qt::Key_C, kCtrlShift},
    {"A00F4", Command::StartStop, Qt::Key_X, kCtrlShift},
    {"A00F5", Command::Previous, Qt::Key_Z, kCtrlShift},
}};

// What a media key of the keyboard does: as the remote control's (MPRIS) command of the same
// name, never a box. Play starts when stopped, else pauses or resumes; Pause while stopped does
// nothing.
enum class MediaKeyAction { Play, Pause, Stop, Next, Previous };

struct MediaKey {
  const char* name;  // as Hotkey::name
  MediaKeyAction action;
  Qt::Key key;
};

// The media keys, grabbed beside the hotkeys where the backend offers them.
inline constexpr std::array<MediaKey, 5> kMediaKeys{{
    {"A00F6", MediaKeyAction::Play, Qt::Key_MediaPlay},
    {"A00F7", MediaKeyAction::Pause, Qt::Key_MediaPause},
    {"A00F8", MediaKeyAction::Stop, Qt::Key_MediaStop},
    {"A00F9", MediaKeyAction::Next, Qt::Key_MediaNext},
    {"A00FA", MediaKeyAction::Previous, Qt::Key_MediaPrevious},
}};

// The keys a command's names give ("Ctrl+Shift+X") are among that command's hotkeys.
constexpr bool NamedKeysAreHotkeys() {
  constexpr std::string_view prefix = "Ctrl+Shift+";
  for (const CommandNames& names : kCommands) {
    const std::string_view keys = names.keys;
    if (keys.size() != prefix.size() + 1 || !keys.starts_with(prefix)) {
      return false;
    }
    bool found = false;
    for (const Hotkey& hotkey : kHotkeys) {
      found = found || (hotkey.command == names.command && hotkey.modifiers == kCtrlShift &&
                        hotkey.key == static_cast<Qt::Key>(keys.back()));
    }
    if (!found) {
      return false;
    }
  }
  return true;
}
static_assert(NamedKeysAreHotkeys());

}  // namespace plinkora
