#include <QGuiApplication>

#include "playback/hotkeys/HotkeyBackend.h"
#include "playback/hotkeys/X11HotkeyBackend.h"

namespace plinkora {

std::unique_ptr<HotkeyBackend> MakeHotkeyBackend() {
  xcb_connection_t* connection = nullptr;
  if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
    connection = x11->connection();  // null on platforms without a display, e.g. offscreen
  }
  return std::make_unique<X11HotkeyBackend>(connection);
}

}  // namespace plinkora
