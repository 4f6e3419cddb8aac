#include "desktop/DesktopIntegration.h"

#include <QDBusConnection>

#include "app/Form1.h"
#include "desktop/PortalHotkeyBackend.h"
#include "desktop/SingleInstance.h"

namespace plinkora {

DesktopIntegration::DesktopIntegration(Form1& form, SingleInstance& instance, QObject* parent)
    : QObject(parent), player_(form), mpris_(player_, QDBusConnection::sessionBus()) {
  mpris_.Publish();
  // Wayland lets no program grab keys: there the desktop portal hands out the hotkeys.
  if (PortalHotkeyBackend::SessionWantsPortal()) {
    auto portal = std::make_unique<PortalHotkeyBackend>(QDBusConnection::sessionBus());
    if (portal->IsAvailable()) {
      form.SetHotkeyBackend(std::move(portal));
    }
  }
  connect(&instance, &SingleInstance::ShowRequested, &player_, &Form1Player::Raise);
}

}  // namespace plinkora
