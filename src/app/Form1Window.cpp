// The window's life: help, skin, icon and tray.
#include "app/Form1.h"

namespace plinkora {

void Form1::PushButton9_Click() {}
void Form1::ApplySkin() {}
QIcon Form1::ProgramIcon() const {
  return {};
}
void Form1::PutIconInTray() {}

}  // namespace plinkora
