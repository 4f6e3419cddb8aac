/*
 * Follows UPower's OnBattery property over D-Bus. The constructor subscribes to UPower's
 * PropertiesChanged, watches for UPower registering on the bus, and asks once. Each answer or
 * change passes through Take, which stores the value and emits OnBatteryChanged only when it
 * differs. OnBatteryNow is the one blocking path and needs no object.
 */
#include "desktop/PowerSupply.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace plinkora {

namespace {

const QString kService = QStringLiteral("org.freedesktop.UPower");
const QString kPath = QStringLiteral("/org/freedesktop/UPower");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kOnBattery = QStringLiteral("OnBattery");

QDBusMessage AskOnBattery() {
  QDBusMessage get =
      QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
  // Properties.Get takes the interface name and then the property name; UPower's interface carries
  // the same name as its service.
  get << kService << kOnBattery;
  return get;
}

}  // namespace

PowerSupply::PowerSupply(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
  // Without a connection nothing is asked, and onBattery_ stays false, which counts as mains
  // power.
  if (!bus_.isConnected()) {
    return;
  }
  bus_.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
               SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
  auto* starts =
      new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForRegistration, this);
  // A UPower that starts or restarts after this object exists is asked again, so the value does
  // not go stale.
  connect(starts, &QDBusServiceWatcher::serviceRegistered, this, &PowerSupply::Ask);
  Ask();
}

bool PowerSupply::OnBatteryNow(const QDBusConnection& bus) {
  if (!bus.isConnected()) {
    return false;
  }
  const QDBusMessage reply = bus.call(AskOnBattery(), QDBus::Block, 250);
  // Errors, the 250 ms timeout and empty replies all count as mains power.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    return false;
  }
  return reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

void PowerSupply::Ask() {
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(AskOnBattery()), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QDBusVariant> reply = *call;
    // A failed call keeps the value held before.
    if (!reply.isError()) {
      Take(reply.value().variant().toBool());
    }
    call->deleteLater();
  });
}

void PowerSupply::PropertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated) {
  if (interface != kService) {
    return;
  }
  if (const auto value = changed.constFind(kOnBattery); value != changed.cend()) {
    Take(value->toBool());
  } else if (invalidated.contains(kOnBattery)) {
    Ask();
  }
}

void PowerSupply::Take(bool onBattery) {
  if (onBattery != onBattery_) {
    onBattery_ = onBattery;
    emit OnBatteryChanged(onBattery);
  }
}

}  // namespace plinkora
