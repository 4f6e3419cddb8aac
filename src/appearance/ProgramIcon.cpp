/*
 * Builds one icon from seven built-in PNG resources, one for each square size from 16 to 256
 * pixels.
 */
#include "appearance/ProgramIcon.h"

namespace plinkora {

QIcon LoadProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/plinkora/icons/plinkora-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace plinkora
