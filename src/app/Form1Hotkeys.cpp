// The first tick after start-up: hotkeys, then the window is shown.
#include "app/Form1.h"

namespace plinkora {

void Form1::Timer1_Timer() {
  // Runs once: the event loop that follows is Qt's own.
  Timer1.stop();
  show();
}

}  // namespace plinkora
