#pragma once

#include <QObject>

#include "desktop/Form1Player.h"
#include "desktop/MprisService.h"

namespace plinkora {

class Form1;
class SingleInstance;

// What ties the window to the rest of the desktop: the MPRIS player on the session bus and later
// starts of the program bringing this window back. Runs without a session bus too. (The hotkeys,
// through X11 or the desktop portal, are chosen by the window's first tick.)
class DesktopIntegration : public QObject {
  Q_OBJECT

 public:
  DesktopIntegration(Form1& form, SingleInstance& instance, QObject* parent = nullptr);

 private:
  Form1Player player_;
  MprisService mpris_;
};

}  // namespace plinkora
