// The window seen from the rest of the desktop.
#include "app/Form1.h"

namespace plinkora {

void Form1::RestoreFromTray() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

}  // namespace plinkora
