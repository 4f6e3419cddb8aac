/*
 * Picks the hotkey backend: MakeHotkeyBackend reads Qt's X11 connection and the session type into
 * a HotkeyDesktop, and ChooseHotkeyBackend tries the portal first when the session wants one, then
 * X11 grabs.
 */
#include "hotkeys/MakeHotkeyBackend.h"

#include <QGuiApplication>

#include "hotkeys/PortalHotkeyBackend.h"
#include "hotkeys/X11HotkeyBackend.h"

namespace plinkora {

QString NoHotkeysHint() {
  return QStringLiteral(
      "Plinkora: this display offers no system-wide hotkeys; running without them. Use "
      "plinkora --start-stop, --pause, --previous or --next instead, e.g. from desktop shortcuts.");
}

std::unique_ptr<HotkeyBackend> ChooseHotkeyBackend(const HotkeyDesktop& desktop,
                                                   const std::function<void(const QString&)>& say) {
  // A portal that does not answer is dropped, so the code falls through to the X11 backend.
  if (desktop.wantsPortal) {
    auto portal = std::make_unique<PortalHotkeyBackend>(desktop.bus);
    if (portal->IsAvailable()) {
      return portal;
    }
  }
  // The X11 backend is returned even when unavailable, so the caller always gets a backend; an
  // empty `say` gets nothing.
  auto x11 = std::make_unique<X11HotkeyBackend>(desktop.x11);
  if (!x11->IsAvailable() && say) {
    say(NoHotkeysHint());
  }
  return x11;
}

std::unique_ptr<HotkeyBackend> MakeHotkeyBackend() {
  HotkeyDesktop desktop;
  if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
    desktop.x11 = x11->connection();  // null on platforms without a display, e.g. offscreen
  }
  desktop.wantsPortal = PortalHotkeyBackend::SessionWantsPortal();
  if (desktop.wantsPortal) {
    // Only fetched for the portal; otherwise `bus` stays the default, unconnected connection.
    desktop.bus = QDBusConnection::sessionBus();
  }
  return ChooseHotkeyBackend(desktop,
                             [](const QString& line) { qWarning("%s", qPrintable(line)); });
}

}  // namespace plinkora
