#pragma once

#include <QIcon>

namespace plinkora {

// The program's icon, the blue "M" (sizes 16 to 256 pixels), built into the program.
QIcon LoadProgramIcon();

}  // namespace plinkora
