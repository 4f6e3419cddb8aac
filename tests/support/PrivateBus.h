#pragma once

#include <QAtomicInt>
#include <QDBusConnection>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace plinkora::test {

// A message bus of the test's own, taken down with the object: names registered by one test
// never meet those of a test running beside it.
class PrivateBus {
 public:
  PrivateBus() {
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(
          "<busconfig><type>session</type><listen>unix:dir=" + dir_.path().toUtf8() +
          "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
          "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
      file.close();
    }
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    if (daemon_.waitForStarted(5000)) {
      while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
      }
      address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
  }

  ~PrivateBus() {
    for (const QString& name : names_) {
      QDBusConnection::disconnectFromBus(name);
    }
    daemon_.kill();
    daemon_.waitForFinished(5000);
  }

  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  QString Address() const { return address_; }

  // A new connection of this process to the bus.
  QDBusConnection Connect() {
    static QAtomicInt serial;
    const QString name = QStringLiteral("plinkora-test-bus-%1").arg(serial.fetchAndAddRelaxed(1));
    names_ << name;
    return QDBusConnection::connectToBus(address_, name);
  }

  // Runs dbus-send on this bus and returns what it printed. The event loop keeps running
  // meanwhile, so services of this very process can answer.
  QString Send(const QStringList& args) const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(
        QStringLiteral("dbus-send"),
        QStringList{QStringLiteral("--bus=") + address_, QStringLiteral("--print-reply")} + args);
    const bool done = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000);
    EXPECT_TRUE(done) << "dbus-send did not finish";
    return QString::fromUtf8(p.readAll());
  }

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
  QStringList names_;
};

}  // namespace plinkora::test
