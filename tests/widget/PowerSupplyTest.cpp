// On battery or not, as UPower tells it: asked when the service is there, followed as it changes,
// and passed on to the loudness measuring.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

#include <future>

#include "PrivateBus.h"
#include "SessionFixture.h"
#include "desktop/PowerSupply.h"

namespace plinkora::test {
namespace {

// org.freedesktop.UPower as the daemon offers it, with only the property the player reads.
class FakeUPower : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UPower")
  Q_PROPERTY(bool OnBattery READ OnBattery)

 public:
  bool OnBattery() const { return onBattery; }
  bool onBattery = true;
};

class PowerSupplyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(bus.Address().isEmpty()) << "no private bus"; }

  void Serve() {
    service = bus.Connect();
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/UPower"), &fake,
                                       QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.UPower")));
  }
  // As the daemon tells a change of its property.
  void Change(bool onBattery) {
    fake.onBattery = onBattery;
    QDBusMessage changed = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/UPower"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    changed << QStringLiteral("org.freedesktop.UPower")
            << QVariantMap{{QStringLiteral("OnBattery"), onBattery}} << QStringList{};
    ASSERT_TRUE(service.send(changed));
  }

  PrivateBus bus;
  QDBusConnection service{QString()};
  FakeUPower fake;
};

TEST_F(PowerSupplyTest, OnBatteryIsAskedWhenUPowerComesAndFollowedAsItChanges) {
  PowerSupply power(bus.Connect());
  QSignalSpy changes(&power, &PowerSupply::OnBatteryChanged);
  EXPECT_FALSE(power.OnBattery()) << "no UPower: on mains power";
  Serve();
  ASSERT_TRUE(changes.wait(5000)) << "asked once the service came";
  EXPECT_TRUE(power.OnBattery());
  Change(false);
  ASSERT_TRUE(changes.wait(5000));
  EXPECT_FALSE(power.OnBattery());
  EXPECT_EQ(changes.size(), 2);
}

// The command line asks once and waits; its answer is the property's, and "on mains power"
// where there is no UPower to ask.
TEST_F(PowerSupplyTest, TheCommandLineAsksOnce) {
  const QDBusConnection asker = bus.Connect();
  const auto ask = [&] {
    auto answer = std::async(std::launch::async, [&] { return PowerSupply::OnBatteryNow(asker); });
    // This thread serves the fake meanwhile.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        5000));
    return answer.get();
  };
  EXPECT_FALSE(ask());
  Serve();
  EXPECT_TRUE(ask());
  fake.onBattery = false;
  EXPECT_FALSE(ask());
}

class PowerSupplySession : public SessionFixture {};

TEST_F(PowerSupplySession, OnBatteryTheMeasuringKeepsToOneCore) {
  UseFakeGains();
  Session& s = MakeSession();
  s.SetOnBattery(true);
  s.Choose(Choice::MatchLoudness, true);
  ASSERT_NE(fakeGains, nullptr);
  EXPECT_EQ(fakeGains->onBattery, true) << "told when made";
  s.SetOnBattery(false);
  EXPECT_EQ(fakeGains->onBattery, false);
}

}  // namespace
}  // namespace plinkora::test

#include "PowerSupplyTest.moc"
