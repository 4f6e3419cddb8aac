#include "desktop/DesktopIntegration.h"

#include <QDBusConnection>

#include "app/Form1.h"
#include "desktop/PortalHotkeyBackend.h"
#include "desktop/SingleInstance.h"

namespace plinkora {

namespace {

// A command from the command line runs the handler its hotkey runs.
void RunHotkeyHandler(Form1& form, RemoteCommand command) {
  switch (command) {
    case RemoteCommand::StartStop:
      form.PushButton1_Click();
      break;
    case RemoteCommand::Pause:
      form.PushButton4_Click();
      break;
    case RemoteCommand::Previous:
      form.PushButton6_Click();
      break;
    case RemoteCommand::Next:
      form.PushButton7_Click();
      break;
  }
}

}  // namespace

DesktopIntegration::DesktopIntegration(Form1& form, SingleInstance& instance, Dialogs& dialogs,
                                       QObject* parent)
    : QObject(parent),
      player_(form),
      mpris_(player_, QDBusConnection::sessionBus()),
      remote_(form, dialogs, [&form](RemoteCommand command) { RunHotkeyHandler(form, command); }) {
  mpris_.Publish();
  // Wayland lets no program grab keys: there the desktop portal hands out the hotkeys.
  if (PortalHotkeyBackend::SessionWantsPortal()) {
    auto portal = std::make_unique<PortalHotkeyBackend>(QDBusConnection::sessionBus());
    if (portal->IsAvailable()) {
      form.SetHotkeyBackend(std::move(portal));
    }
  }
  connect(&instance, &SingleInstance::ShowRequested, &player_, &Form1Player::Raise);
  connect(&instance, &SingleInstance::CommandRequested, &remote_, &RemoteControl::Command);
  connect(&instance, &SingleInstance::OpenRequested, &remote_, &RemoteControl::Open);
}

}  // namespace plinkora
