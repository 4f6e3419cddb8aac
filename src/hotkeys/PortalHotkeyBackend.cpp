/*
 * Talks to the GlobalShortcuts portal over D-Bus. Register queues shortcuts in shortcuts_; the
 * first call starts CreateSession, whose Response lands in SessionCreated, which calls BindPending
 * to send every queued shortcut in one BindShortcuts call. Later registrations are batched by a
 * zero-delay timer into further BindPending calls that send only the shortcuts not yet handed
 * over. Each request's Response signal is subscribed at its predicted path before the call is
 * made. Activations come back through ShortcutActivated, which maps the portal's shortcut name
 * back to the id.
 */
#include "hotkeys/PortalHotkeyBackend.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTimer>

#include <cstdio>

namespace plinkora {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};

// Writes the struct as (sa{sv}): id first, then properties; the reader below must use the same
// order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

}  // namespace
}  // namespace plinkora

Q_DECLARE_METATYPE(plinkora::PortalShortcut)

namespace plinkora {

PortalHotkeyBackend::PortalHotkeyBackend(QDBusConnection bus, QObject* parent)
    : HotkeyBackend(parent), bus_(std::move(bus)) {
  // Without these registrations QVariant::fromValue(list) in BindPending could not be marshalled
  // as a(sa{sv}).
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
}

// A live X11 connection wins even in a Wayland session (XWayland), because key grabs work there.
bool PortalHotkeyBackend::SessionWantsPortal() {
  if (const auto* x11 =
          qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    if (x11->connection()) {
      return false;  // X11 key grabs work here
    }
  }
  // Either the Qt platform plugin or XDG_SESSION_TYPE is enough to choose the portal.
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
         qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

// The answer is cached in the mutable optional, so the blocking round trip of up to 5000 ms
// happens at most once; a disconnected bus caches false without asking.
bool PortalHotkeyBackend::IsAvailable() const {
  if (!available_) {
    available_ = false;
    if (bus_.isConnected()) {
      QDBusMessage get = QDBusMessage::createMethodCall(
          kPortalService, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
          QStringLiteral("Get"));
      get << kShortcutsInterface << QStringLiteral("version");
      // Any reply to the property Get counts as available; an error reply or a timeout counts as
      // missing.
      available_ = bus_.call(get, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }
  }
  return *available_;
}

// Ids are handed out from 1 in first-use order, so the first name gets 1, the second 2, and a
// repeated name gets its earlier id.
quint32 PortalHotkeyBackend::IdFor(const QString& name) {
  auto it = ids_.find(name);
  if (it == ids_.end()) {
    it = ids_.insert(name, static_cast<quint32>(ids_.size() + 1));
  }
  return *it;
}

// Example: Ctrl+Shift+X gives "CTRL+" and "SHIFT+" from the table, then Key_X - Key_A = 23 gives
// 'x', so "CTRL+SHIFT+x".
QString PortalHotkeyBackend::TriggerText(Qt::KeyboardModifiers modifiers, Qt::Key key) {
  QString keyName;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    keyName = QChar(u'a' + (key - Qt::Key_A));  // the key's own (lower-case) name
  } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    keyName = QChar(u'0' + (key - Qt::Key_0));
  } else {
    return {};
  }
  QString text;
  // Modifier order is fixed by this table, not by how the flags were combined.
  const std::pair<Qt::KeyboardModifier, const char*> names[] = {{Qt::ControlModifier, "CTRL+"},
                                                                {Qt::AltModifier, "ALT+"},
                                                                {Qt::ShiftModifier, "SHIFT+"},
                                                                {Qt::MetaModifier, "LOGO+"}};
  for (const auto& [modifier, name] : names) {
    if (modifiers & modifier) {
      text += QLatin1String(name);
    }
  }
  return text + keyName;
}

bool PortalHotkeyBackend::Register(quint32 id, Qt::KeyboardModifiers modifiers, Qt::Key key) {
  if (!IsAvailable()) {
    return false;
  }
  // The portal name is the name given to IdFor; an id that did not come from IdFor is named
  // "hotkey<id>".
  const QString name = ids_.key(id, QStringLiteral("hotkey%1").arg(id));
  const QString description =
      QKeySequence(QKeyCombination(modifiers, key)).toString(QKeySequence::PortableText);
  // Recorded before anything is sent; it is returned true even though the portal may still refuse
  // or reassign it.
  shortcuts_.push_back({id, name, description, TriggerText(modifiers, key)});
  // Shortcuts registered while the session is still being created only wait here; SessionCreated's
  // BindPending picks them up.
  if (!sessionRequested_) {
    CreateSession();
  } else if (!session_.isEmpty() && !bindScheduled_) {
    bindScheduled_ = true;
    QTimer::singleShot(0, this, &PortalHotkeyBackend::BindPending);
  }
  return true;
}

// The process id plus a per-object counter keeps tokens distinct across calls and processes; each
// call consumes a new number.
QString PortalHotkeyBackend::NewToken() {
  return QStringLiteral("plinkora%1_%2").arg(QCoreApplication::applicationPid()).arg(++tokens_);
}

QString PortalHotkeyBackend::RequestPath(const QString& token) const {
  QString sender = bus_.baseService().mid(1);  // ":1.42" -> "1_42"
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

void PortalHotkeyBackend::CreateSession() {
  sessionRequested_ = true;
  // Subscribes to the Activated signal of every session on the portal object; ShortcutActivated
  // filters by session_.
  bus_.connect(kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("Activated"), this,
               SLOT(ShortcutActivated(QDBusMessage)));

  // Listen where the answer will come before asking, so it cannot slip past.
  const QString token = NewToken();
  const QString request = RequestPath(token);
  // The request path is derived from the sender name and token, so the subscription is in place
  // before the call can be answered.
  bus_.connect(kPortalService, request, kRequestInterface, QStringLiteral("Response"), this,
               SLOT(SessionCreated(uint, QVariantMap)));
  QDBusMessage create = QDBusMessage::createMethodCall(
      kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("CreateSession"));
  // Two fresh tokens: one names the request object, the other the session object.
  create << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), NewToken()}};
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(create), this);
  // The method's reply only says where the Response will come; the session itself arrives later in
  // SessionCreated.
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, request](auto* call) {
    call->deleteLater();
    QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
      std::fprintf(stderr, "plinkora: the shortcuts portal refused a session: %s\n",
                   qPrintable(reply.error().message()));
    } else if (reply.value().path() != request) {
      // An older portal answers elsewhere than asked.
      bus_.connect(kPortalService, reply.value().path(), kRequestInterface,
                   QStringLiteral("Response"), this, SLOT(SessionCreated(uint, QVariantMap)));
    }
  });
}

void PortalHotkeyBackend::SessionCreated(uint response, const QVariantMap& results) {
  // Ignores a second Response, which can reach here when both the predicted and the returned
  // request path were subscribed.
  if (!session_.isEmpty()) {
    return;
  }
  const QVariant handle = results.value(QStringLiteral("session_handle"));
  // The session handle may arrive as an object path or as a plain string; both are reduced to the
  // path text.
  session_ = handle.canConvert<QDBusObjectPath>() && handle.userType() != QMetaType::QString
                 ? handle.value<QDBusObjectPath>().path()
                 : handle.toString();
  // A nonzero response or a missing handle leaves session_ empty, so BindPending and
  // ShortcutActivated stay inert.
  if (response != 0 || session_.isEmpty()) {
    session_.clear();
    std::fprintf(stderr, "plinkora: the shortcuts portal gave no session (answer %u)\n", response);
    return;
  }
  BindPending();
}

void PortalHotkeyBackend::BindPending() {
  bindScheduled_ = false;
  // Nothing is sent without a session or when every shortcut was already handed over.
  if (session_.isEmpty() || bound_ == shortcuts_.size()) {
    return;
  }
  QList<PortalShortcut> list;
  // Only shortcuts_[bound_, size) are sent; for example with 5 queued and 3 bound, entries 3 and 4
  // go out.
  for (std::size_t i = bound_; i < shortcuts_.size(); ++i) {
    const Shortcut& s = shortcuts_[i];
    QVariantMap properties{{QStringLiteral("description"), s.description}};
    if (!s.trigger.isEmpty()) {
      // Keys that TriggerText cannot name are sent with a description only, leaving the choice
      // entirely to the desktop.
      properties.insert(QStringLiteral("preferred_trigger"), s.trigger);
    }
    list << PortalShortcut{s.name, properties};
  }
  // Advanced before the answer arrives, so shortcuts in a refused bind are not sent again.
  bound_ = shortcuts_.size();

  const QString token = NewToken();
  // As in CreateSession, the Response is subscribed at its predicted path before the call is made.
  bus_.connect(kPortalService, RequestPath(token), kRequestInterface, QStringLiteral("Response"),
               this, SLOT(ShortcutsBound(uint, QVariantMap)));
  QDBusMessage bind = QDBusMessage::createMethodCall(
      kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("BindShortcuts"));
  // Arguments are session handle, the shortcut list, an empty parent-window identifier, and the
  // options carrying the request token.
  bind << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(list) << QString()
       << QVariantMap{{QStringLiteral("handle_token"), token}};
  bus_.asyncCall(bind);
}

void PortalHotkeyBackend::ShortcutsBound(uint response, const QVariantMap&) {
  if (response != 0) {
    std::fprintf(stderr, "plinkora: the shortcuts portal did not bind the hotkeys (answer %u)\n",
                 response);
  }
}

void PortalHotkeyBackend::ShortcutActivated(const QDBusMessage& message) {
  const QList<QVariant> args = message.arguments();
  // The signal's first argument is the session handle; anything shorter or belonging to another
  // session is dropped.
  if (args.size() < 2 || args[0].value<QDBusObjectPath>().path() != session_) {
    return;  // another program's session, or not the signal we know
  }
  const QString shortcut = args[1].toString();
  // The first shortcut with the activated name wins; its id is what Register was given.
  for (const Shortcut& s : shortcuts_) {
    if (s.name == shortcut) {
      emit Activated(s.id);
      return;
    }
  }
}

}  // namespace plinkora
