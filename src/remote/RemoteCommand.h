#pragma once

#include "common/Commands.h"

namespace plinkora {

// The transport commands a later start of the program can send to the running player: the
// hotkeys' own, so each does what its hotkey does.
using RemoteCommand = Command;

}  // namespace plinkora
