#pragma once

#include <QString>

#include "common/Commands.h"
#include "common/Wording.h"

namespace plinkora {

// A transport button's caption: its words, with the hotkey that the command table names.
inline QString CommandCaption(const Text& words, Command command) {
  return Shown(words).arg(QLatin1String(NamesOf(command).keys));
}

}  // namespace plinkora
