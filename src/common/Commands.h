#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include <QtGlobal>

namespace plinkora {

// The transport commands: what the buttons Start/Stop, Pause/Resume, Previous and Next do, and
// what the hotkeys, the command line and the one-player channel ask for.
enum class Command { StartStop, PauseResume, Previous, Next };

// One command's names outside the program.
struct CommandNames {
  Command command;
  // Its word on the one-player channel ("command next") and, after "--", its option on the
  // command line ("--next").
  const char* name;
  // Its line in --help, without the keys (English; translated under "CommandLine").
  const char* help;
  // The hotkey that its button names ("Start Playing (Ctrl+Shift+X)").
  const char* keys;
};

// Every command, in the order of the enum.
inline constexpr std::array<CommandNames, 4> kCommands{{
    {Command::StartStop, "start-stop",
     QT_TRANSLATE_NOOP("CommandLine", "start or stop playing in the running player"),
     "Ctrl+Shift+X"},
    {Command::PauseResume, "pause",
     QT_TRANSLATE_NOOP("CommandLine", "pause or resume the running player"), "Ctrl+Shift+C"},
    {Command::Previous, "previous",
     QT_TRANSLATE_NOOP("CommandLine", "play the previous track in the running player"),
     "Ctrl+Shift+Z"},
    {Command::Next, "next",
     QT_TRANSLATE_NOOP("CommandLine", "play the next track in the running player"), "Ctrl+Shift+B"},
}};

constexpr const CommandNames& NamesOf(Command command) {
  return kCommands[static_cast<std::size_t>(command)];
}

constexpr std::optional<Command> CommandNamed(std::string_view name) {
  for (const CommandNames& names : kCommands) {
    if (std::string_view(names.name) == name) {
      return names.command;
    }
  }
  return std::nullopt;
}

static_assert([] {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (static_cast<std::size_t>(kCommands[i].command) != i) {
      return false;
    }
  }
  return true;
}());

}  // namespace plinkora
