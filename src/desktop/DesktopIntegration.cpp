#include "desktop/DesktopIntegration.h"

#include <QDBusConnection>

#include "app/Form1.h"
#include "desktop/SingleInstance.h"

namespace plinkora {

DesktopIntegration::DesktopIntegration(Form1& form, SingleInstance& instance, QObject* parent)
    : QObject(parent), player_(form), mpris_(player_, QDBusConnection::sessionBus()) {
  mpris_.Publish();
  connect(&instance, &SingleInstance::ShowRequested, &player_, &Form1Player::Raise);
}

}  // namespace plinkora
