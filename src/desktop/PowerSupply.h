#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace plinkora {

// Whether the machine runs on battery, as UPower tells it on `bus` (its OnBattery property),
// followed as it changes and asked again whenever UPower starts. Without UPower (no system bus,
// no such service) the machine counts as on mains power.
//
// UI thread; nothing here waits but OnBatteryNow.
class PowerSupply : public QObject {
  Q_OBJECT

 public:
  explicit PowerSupply(QDBusConnection bus, QObject* parent = nullptr);

  bool OnBattery() const { return onBattery_; }
  // Asks once and waits for the answer, a quarter of a second at most: for the command line,
  // which has no event loop to wait in.
  static bool OnBatteryNow(const QDBusConnection& bus);

 signals:
  void OnBatteryChanged(bool onBattery);

 private slots:
  void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                         const QStringList& invalidated);

 private:
  void Ask();
  void Take(bool onBattery);

  QDBusConnection bus_;
  bool onBattery_ = false;
};

}  // namespace plinkora
