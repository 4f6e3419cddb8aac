#pragma once

#include <QStringList>

#include <optional>

#include "remote/CommandLine.h"

namespace plinkora {

// What a start does before it runs a player, and instead of running one: it prints the help, the
// version or an argument error, sends a transport command to the running player, or checks the
// files it was given. Writes to stdout and stderr. The measuring (Action::MeasureLoudness) is not
// its: the caller runs program/LoudnessCommand.h instead.
//
// Returns the exit code when this start ends here; nullopt when it goes on to run (or to show the
// running player), with the files that exist in `files`.
std::optional<int> ActBeforePlayer(const CommandLine& commandLine, QStringList& files);

}  // namespace plinkora
