#pragma once

#include <QObject>

#include "common/Dialogs.h"
#include "desktop/Form1Player.h"
#include "desktop/MprisService.h"
#include "desktop/RemoteControl.h"

namespace plinkora {

class Form1;
class SingleInstance;

// What ties the window to the rest of the desktop: the MPRIS player on the session bus and later
// starts of the program bringing this window back or handing it commands and files (the
// command-line remote). Runs without a session bus too. (The hotkeys, through X11 or the desktop
// portal, are chosen by the window's first tick.)
class DesktopIntegration : public QObject {
  Q_OBJECT

 public:
  DesktopIntegration(Form1& form, SingleInstance& instance, Dialogs& dialogs,
                     QObject* parent = nullptr);

  // Where requests of later starts go; also takes this start's own files.
  RemoteControl& Remote() { return remote_; }

 private:
  Form1Player player_;
  MprisService mpris_;
  RemoteControl remote_;
};

}  // namespace plinkora
