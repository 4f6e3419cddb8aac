/*
 * Builds the desktop front ends around one session and wires them together. The members are built
 * in their header order, and the initializers rely on it: mpris_ takes player_ and announcer_
 * takes notifier_.
 */
#include "desktop/DesktopIntegration.h"

#include <QDBusConnection>

#include "remote/SingleInstance.h"
#include "session/Session.h"

namespace plinkora {

DesktopIntegration::DesktopIntegration(Session& session, SingleInstance& instance,
                                       WindowHooks window, QObject* parent)
    : QObject(parent),
      player_(session, window),
      mpris_(player_, QDBusConnection::sessionBus()),
      remote_(session),
      notifier_(QDBusConnection::sessionBus()),
      announcer_(session, notifier_, window.active),
      power_(QDBusConnection::systemBus()) {
  // An MPRIS OpenUri then goes through remote_ like files named to a later start, not straight to
  // the session.
  player_.SetOpener([this](const QStringList& paths) { remote_.Open(paths); });
  mpris_.Publish();
  connect(&instance, &SingleInstance::ShowRequested, &player_, &DesktopPlayer::Raise);
  connect(&instance, &SingleInstance::CommandRequested, &remote_, &RemoteControl::Command);
  connect(&instance, &SingleInstance::OpenRequested, &remote_, &RemoteControl::Open);
  connect(&power_, &PowerSupply::OnBatteryChanged, &session, &Session::SetOnBattery);
}

}  // namespace plinkora
