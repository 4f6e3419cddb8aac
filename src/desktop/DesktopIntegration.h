#pragma once

#include <QObject>

#include "desktop/Form1Player.h"
#include "desktop/MprisService.h"

namespace plinkora {

class Form1;
class SingleInstance;

// What ties the window to the rest of the desktop: the MPRIS player on the session bus, later
// starts of the program bringing this window back, and on Wayland the hotkeys through the desktop
// portal. Runs without a session bus too. Made before the window's load step, whose first tick
// registers the hotkeys.
class DesktopIntegration : public QObject {
  Q_OBJECT

 public:
  DesktopIntegration(Form1& form, SingleInstance& instance, QObject* parent = nullptr);

 private:
  Form1Player player_;
  MprisService mpris_;
};

}  // namespace plinkora
