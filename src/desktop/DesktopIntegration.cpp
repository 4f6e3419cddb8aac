#include "desktop/DesktopIntegration.h"

#include <QDBusConnection>

#include "app/Form1.h"
#include "desktop/SingleInstance.h"

namespace plinkora {

DesktopIntegration::DesktopIntegration(Form1& form, SingleInstance& instance, Dialogs& dialogs,
                                       QObject* parent)
    : QObject(parent),
      player_(form),
      mpris_(player_, QDBusConnection::sessionBus()),
      remote_(form, dialogs, [&form](RemoteCommand command) { form.RunHotkey(command); }) {
  mpris_.Publish();
  connect(&instance, &SingleInstance::ShowRequested, &player_, &Form1Player::Raise);
  connect(&instance, &SingleInstance::CommandRequested, &remote_, &RemoteControl::Command);
  connect(&instance, &SingleInstance::OpenRequested, &remote_, &RemoteControl::Open);
}

}  // namespace plinkora
