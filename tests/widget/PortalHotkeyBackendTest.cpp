/*
 * Tests the portal hotkey backend against a fake desktop portal served on a private D-Bus.
 * FakePortal handles calls on its own thread: it answers the GlobalShortcuts property query,
 * CreateSession and BindShortcuts, and sends each request's Response signal after the reply. It
 * records the session path and each accepted shortcut list under a mutex, and it can broadcast
 * Activated signals. The tests wait for the recorded binds, check their ids and trigger texts,
 * then send presses and inspect the backend's Activated signals. Further cases cover a bus with no
 * portal and the mapping of key combinations to trigger text.
 */
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "PrivateBus.h"
#include "app/CommandButton.h"
#include "hotkeys/PortalHotkeyBackend.h"

namespace plinkora::test {
namespace {

// Path the fake is registered at; request and session handles are built beneath it.
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// A desktop portal that offers GlobalShortcuts and grants whatever it is asked. It answers from a
// thread of its own, so the program under test may wait for it on the main thread.
class FakePortal : public QDBusVirtualObject {
 public:
  // One shortcut as the fake read it from a BindShortcuts call.
  struct Bound {
    QString id;
    QString description;
    QString trigger;
  };

  // Registration comes after the move and the thread start, so the first incoming call already
  // finds the object living on the running thread.
  explicit FakePortal(QDBusConnection bus) : bus_(std::move(bus)) {
    moveToThread(&thread_);
    thread_.start();
    bus_.registerVirtualObject(kPortalPath, this);
    bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
  }
  // Unregistering first stops new calls from being dispatched while the thread winds down; waiting
  // for the thread keeps it from outliving the members it uses.
  ~FakePortal() override {
    bus_.unregisterObject(kPortalPath);
    thread_.quit();
    thread_.wait();
  }

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QList<QVariant> args = message.arguments();
    // Builds the sender part of handles from the caller's unique name: the leading colon is
    // dropped and dots become underscores, so ":1.42" becomes "1_42".
    QString sender = message.service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    // With handle_token "t1" from ":1.42" this gives kPortalPath + "/request/1_42/t1".
    auto requestPath = [&](const QVariantMap& options) {
      return kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') +
             options.value(QStringLiteral("handle_token")).toString();
    };
    // Any Get on the GlobalShortcuts interface gets the same value 2, whichever property is named.
    if (message.member() == QLatin1String("Get") &&
        args.value(0).toString() == QLatin1String("org.freedesktop.portal.GlobalShortcuts")) {
      connection.send(message.createReply(QVariant::fromValue(QDBusVariant(2u))));
      return true;
    }
    // The session path is stored before any reply, so a BindShortcuts or Activate that follows
    // sees it.
    if (message.member() == QLatin1String("CreateSession")) {
      const QVariantMap options = qdbus_cast<QVariantMap>(args.value(0));
      const QString request = requestPath(options);
      const QString session = kPortalPath + QStringLiteral("/session/") + sender +
                              QLatin1Char('/') +
                              options.value(QStringLiteral("session_handle_token")).toString();
      {
        QMutexLocker lock(&mutex_);
        session_ = session;
      }
      // The reply carrying the request path goes out before the Response signal on that path. The
      // Response has code 0 and the session handle in its results.
      connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
      Respond(connection, request, {{QStringLiteral("session_handle"), session}});
      return true;
    }
    if (message.member() == QLatin1String("BindShortcuts")) {
      std::vector<Bound> bound;
      // Argument 1 holds an array of (id, properties) structures that is read field by field; of
      // the properties only description and preferred_trigger are kept.
      const QDBusArgument list = args.value(1).value<QDBusArgument>();
      list.beginArray();
      while (!list.atEnd()) {
        QString id;
        QVariantMap properties;
        list.beginStructure();
        list >> id >> properties;
        list.endStructure();
        bound.push_back({id, properties.value(QStringLiteral("description")).toString(),
                         properties.value(QStringLiteral("preferred_trigger")).toString()});
      }
      list.endArray();
      // Argument 3 is the options map carrying handle_token.
      const QString request = requestPath(qdbus_cast<QVariantMap>(args.value(3)));
      {
        QMutexLocker lock(&mutex_);
        // Only a bind for the session this fake created is recorded; a call naming another session
        // still gets its reply and Response.
        if (args.value(0).value<QDBusObjectPath>().path() == session_) {
          binds_.push_back(bound);
        }
      }
      connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
      Respond(connection, request, {});
      return true;
    }
    // Returning false leaves every other member unhandled by this object.
    return false;
  }

  // Tells every listener that `shortcut` of `session` (ours when empty) was pressed.
  void Activate(const QString& shortcut, QString session = {}) {
    if (session.isEmpty()) {
      session = Session();
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        kPortalPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
        QStringLiteral("Activated"));
    // Activated arguments: the session path, the shortcut id, a fixed 64-bit value and an empty
    // options map.
    signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcut << qulonglong(1234)
           << QVariantMap();
    // Sent from the caller's thread on the fake's own connection, with no destination, so every
    // listener on the bus can receive it.
    bus_.send(signal);
  }

  // Both readers return copies taken under the lock, because the handler thread writes these
  // members.
  QString Session() const {
    QMutexLocker lock(&mutex_);
    return session_;
  }
  std::vector<std::vector<Bound>> Binds() const {
    QMutexLocker lock(&mutex_);
    return binds_;
  }

 private:
  static void Respond(const QDBusConnection& connection, const QString& request,
                      const QVariantMap& results) {
    QDBusMessage response = QDBusMessage::createSignal(
        request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    response << 0u << results;
    connection.send(response);
  }

  QDBusConnection bus_;
  QThread thread_;
  // Mutable so that the const readers can lock it; it guards session_ and binds_.
  mutable QMutex mutex_;
  QString session_;
  std::vector<std::vector<Bound>> binds_;
};

struct Key {
  const char* name;
  Qt::Key key;
  const char* trigger;
};
// The order matters: the test compares the i-th bound shortcut with the i-th entry. Each entry
// gives the name passed to IdFor, the key registered with Ctrl+Shift, and the preferred_trigger
// text the portal must receive.
const Key kHotkeys[] = {{"A00F1", Qt::Key_B, "CTRL+SHIFT+b"},
                        {"A00F2", Qt::Key_V, "CTRL+SHIFT+v"},
                        {"A00F3", Qt::Key_C, "CTRL+SHIFT+c"},
                        {"A00F4", Qt::Key_X, "CTRL+SHIFT+x"},
                        {"A00F5", Qt::Key_Z, "CTRL+SHIFT+z"}};

TEST(PortalHotkeys, BindsTheFiveCombinationsAndReportsTheirPresses) {
  PrivateBus bus;
  FakePortal portal(bus.Connect());
  // A second connection, so the backend's sender name differs from the portal's.
  PortalHotkeyBackend backend(bus.Connect());
  ASSERT_TRUE(backend.IsAvailable());

  std::map<QString, quint32> ids;
  for (const Key& k : kHotkeys) {
    ids[QLatin1String(k.name)] = backend.IdFor(QLatin1String(k.name));
    EXPECT_TRUE(backend.Register(ids[QLatin1String(k.name)],
                                 Qt::ControlModifier | Qt::ShiftModifier, k.key));
  }
  // A second IdFor for the same name must give the id handed out the first time.
  EXPECT_EQ(backend.IdFor(QStringLiteral("A00F4")), ids[QStringLiteral("A00F4")]);

  // Registration reaches the portal asynchronously, so the test waits for the first recorded bind.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !portal.Binds().empty(); }, 10000));
  const auto binds = portal.Binds();
  ASSERT_EQ(binds.size(), 1u) << "all five go to the portal in one request";
  ASSERT_EQ(binds[0].size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(binds[0][i].id, QLatin1String(kHotkeys[i].name));
    EXPECT_EQ(binds[0][i].trigger, QLatin1String(kHotkeys[i].trigger));
    EXPECT_FALSE(binds[0][i].description.isEmpty());
  }

  QSignalSpy activated(&backend, &PortalHotkeyBackend::Activated);
  // The first press names a session the backend did not create and must be dropped. The signals
  // arrive in order, so if that press came through, the second recorded entry would be A00F4 and
  // the check on A00F1 would fail, even when the count is read early.
  portal.Activate(QStringLiteral("A00F4"), kPortalPath + QStringLiteral("/session/other/s1"));
  portal.Activate(QStringLiteral("A00F4"));
  portal.Activate(QStringLiteral("A00F1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return activated.size() >= 2; }, 5000));
  EXPECT_EQ(activated.size(), 2) << "a press of another session's shortcut came through";
  EXPECT_EQ(activated[0][0].value<quint32>(), ids[QStringLiteral("A00F4")]);
  EXPECT_EQ(activated[1][0].value<quint32>(), ids[QStringLiteral("A00F1")]);
}

// The window's first tick registers its five hotkeys with the portal, and a press reported by the
// portal runs the button's handler.
using PortalHotkeysOnForm1 = MainWindowFixture;

TEST_F(PortalHotkeysOnForm1, APortalPressRunsTheButtonHandler) {
  PrivateBus bus;
  FakePortal portal(bus.Connect());
  // Replaces the fixture's backend factory so the window builds a portal backend on the private
  // bus.
  makeHotkeys = [&] { return std::make_unique<PortalHotkeyBackend>(bus.Connect()); };
  LoadForm();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !portal.Binds().empty(); }, 10000));
  ASSERT_EQ(portal.Binds()[0].size(), 5u);

  portal.Activate(QStringLiteral("A00F3"));  // Ctrl+Shift+C before anything played
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }, 5000));
  EXPECT_EQ(dialogs.Texts(), QStringList{"Please start playing first."});
  portal.Activate(QStringLiteral("A00F4"));  // Ctrl+Shift+X with nothing in the lists
  // Waiting on the button text confirms the handler ran before the list of dialogs is checked.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return StartStopButton()->text() == "Stop Playing (Ctrl+Shift+X)"; }, 5000));
  EXPECT_EQ(dialogs.Texts(), (QStringList{"Please start playing first.", "No files added."}));
}

TEST(PortalHotkeys, WithoutThePortalNothingIsRegistered) {
  PrivateBus bus;
  PortalHotkeyBackend backend(bus.Connect());
  // No FakePortal is registered on this bus, so the backend is unavailable and Register fails.
  EXPECT_FALSE(backend.IsAvailable());
  EXPECT_FALSE(backend.Register(backend.IdFor(QStringLiteral("A00F1")),
                                Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_B));
}

TEST(PortalHotkeys, TriggerTexts) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    const char* text;
  };
  // Letter keys come out lower case and Meta maps to LOGO; Ctrl+F5 gives empty text.
  const Case cases[] = {{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, "CTRL+SHIFT+z"},
                        {Qt::AltModifier | Qt::MetaModifier, Qt::Key_7, "ALT+LOGO+7"},
                        {Qt::ControlModifier, Qt::Key_F5, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(PortalHotkeyBackend::TriggerText(c.modifiers, c.key), QLatin1String(c.text))
        << c.text;
  }
}

}  // namespace
}  // namespace plinkora::test
