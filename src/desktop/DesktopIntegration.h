#pragma once

#include <QObject>

#include "desktop/DesktopPlayer.h"
#include "desktop/MprisService.h"
#include "desktop/PowerSupply.h"
#include "desktop/TrackAnnouncer.h"
#include "desktop/TrackNotifier.h"
#include "remote/RemoteControl.h"

namespace plinkora {

class Session;
class SingleInstance;

// What ties the session to the rest of the desktop: the MPRIS player on the session bus, track
// changes told through the desktop's notifications, and later starts of the program bringing
// the window back or handing it commands and files (the command-line remote), and the power
// supply (UPower on the system bus: on battery, the loudness is measured on one core). Runs
// without a session or system bus too. The hotkeys are a front end of their own (HotkeyControl),
// which the program makes at its first tick.
class DesktopIntegration : public QObject {
  Q_OBJECT

 public:
  DesktopIntegration(Session& session, SingleInstance& instance, WindowHooks window,
                     QObject* parent = nullptr);

  // Where requests of later starts go; also takes this start's own files.
  RemoteControl& Remote() { return remote_; }

 private:
  DesktopPlayer player_;
  MprisService mpris_;
  RemoteControl remote_;
  TrackNotifier notifier_;
  TrackAnnouncer announcer_;
  PowerSupply power_;
};

}  // namespace plinkora
