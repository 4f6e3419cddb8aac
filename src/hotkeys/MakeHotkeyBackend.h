#pragma once

#include <QDBusConnection>
#include <QString>

#include <functional>
#include <memory>

#include "hotkeys/HotkeyBackend.h"

struct xcb_connection_t;

namespace plinkora {

// What the choice of a hotkey backend looks at.
struct HotkeyDesktop {
  xcb_connection_t* x11 = nullptr;  // Qt's own connection; null without an X11 display
  bool wantsPortal = false;         // a Wayland session, where no program may grab keys
  QDBusConnection bus{QString()};   // where the desktop portal is asked
};

// The one place that chooses how hotkeys reach the program: the desktop portal where the session
// wants it and offers global shortcuts, else X11 key grabs. When neither can deliver, the backend
// returned is unavailable and `say` gets one line telling how else to reach the player.
std::unique_ptr<HotkeyBackend> ChooseHotkeyBackend(const HotkeyDesktop& desktop,
                                                   const std::function<void(const QString&)>& say);

// The backend for the desktop this process runs on (GUI thread, after QGuiApplication exists);
// the line for a desktop without hotkeys goes to the program's warnings (stderr).
std::unique_ptr<HotkeyBackend> MakeHotkeyBackend();

// The line that says how to reach the player without hotkeys.
QString NoHotkeysHint();

}  // namespace plinkora
