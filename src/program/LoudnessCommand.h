#pragma once

#include "remote/CommandLine.h"

namespace plinkora {

// `plinkora --measure-loudness PATH...`: measures the files that `plinkora PATH...` would add (a
// folder gives the audio files of its tree), and the other files of their folders that make up
// their albums, on every core (one on battery) at idle priority, keeping the results in the
// cache that the player reads; then prints a line for each file, in order (LoudnessLine.h). Needs
// no display and no player, and never hands anything to a running one.
//
// Returns the exit code: 0 when every file was measured; 1 when a path named nothing to measure
// or a file could not be measured, each said on stderr.
int RunLoudnessCommand(const CommandLine& commandLine);

}  // namespace plinkora
