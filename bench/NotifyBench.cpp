// Track notifications: how soon a track's notice reaches the desktop's notification service
// (target <= 100 ms), and that showing one never waits, with no service or with one that never
// answers. A notification service of the benchmark's own runs on a private bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "PrivateBus.h"
#include "desktop/TrackNotifier.h"

using namespace plinkora;

namespace {

// org.freedesktop.Notifications that notes when each notice arrived.
class Service : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  QElapsedTimer clock;
  std::vector<qint64> arrivals;  // ns on `clock`
  bool answers = true;

 public slots:
  QStringList GetCapabilities() { return {QStringLiteral("actions")}; }
  uint Notify(const QString&, uint replaces, const QString&, const QString&, const QString&,
              const QStringList&, const QVariantMap&, int, const QDBusMessage& message) {
    arrivals.push_back(clock.nsecsElapsed());
    if (!answers) {
      message.setDelayedReply(true);
    }
    return replaces + 1;
  }
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Microseconds that Show takes on the caller's side, over many calls.
double ShowMicroseconds(TrackNotifier& notifier, int calls) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < calls; ++i) {
    notifier.Show({QStringLiteral("Track %1").arg(i), {}, {}});
  }
  return static_cast<double>(timer.nsecsElapsed()) / 1000.0 / calls;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  test::PrivateBus bus;
  if (bus.Address().isEmpty()) {
    std::fprintf(stderr, "bench-notify: no private bus (dbus-daemon)\n");
    return 1;
  }
  // Latency: one track change at a time, each notice waited for.
  Service service;
  QDBusConnection serving = bus.Connect();
  serving.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                         QDBusConnection::ExportAllSlots);
  serving.registerService(QStringLiteral("org.freedesktop.Notifications"));
  TrackNotifier notifier(bus.Connect());
  service.clock.start();
  std::vector<double> latencies;
  for (int i = 0; i < 200; ++i) {
    const qint64 sent = service.clock.nsecsElapsed();
    const std::size_t before = service.arrivals.size();
    notifier.Show({QStringLiteral("Track %1").arg(i), QStringLiteral("Artist"), {}});
    if (!QTest::qWaitFor([&] { return service.arrivals.size() > before; }, 5000)) {
      std::fprintf(stderr, "bench-notify: a notice did not arrive\n");
      return 1;
    }
    latencies.push_back(static_cast<double>(service.arrivals.back() - sent) / 1e6);
  }
  // Never waiting: Show's own cost with no service, and with one that never answers.
  TrackNotifier alone(bus.Connect());
  serving.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
  const double noService = ShowMicroseconds(alone, 1000);
  serving.registerService(QStringLiteral("org.freedesktop.Notifications"));
  service.answers = false;
  TrackNotifier unanswered(bus.Connect());
  unanswered.Show({QStringLiteral("first"), {}, {}});
  QTest::qWait(200);  // the first call is in flight and stays so
  const double silentService = ShowMicroseconds(unanswered, 1000);

  const double median = Median(latencies);
  const double worst = *std::max_element(latencies.begin(), latencies.end());
  std::printf("%-56s %9.2f ms\n", "track change to its notice at the service, median", median);
  std::printf("%-56s %9.2f ms %s\n", "track change to its notice at the service, slowest", worst,
              worst <= 100 ? "(target <= 100) met" : "(target <= 100) MISSED");
  std::printf("%-56s %9.2f us\n", "Show with no service, per call", noService);
  std::printf("%-56s %9.2f us %s\n", "Show with a service that never answers, per call",
              silentService, silentService <= 1000 ? "(target: never waits) met" : "MISSED");
  return worst <= 100 && silentService <= 1000 ? 0 : 1;
}

#include "NotifyBench.moc"
