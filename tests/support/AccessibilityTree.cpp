/*
 * Reads a running program's objects on the accessibility bus (AT-SPI) the way a screen reader
 * does. Connect must succeed first: it asks the session bus for the accessibility bus address and
 * opens a named connection in bus_, which every other method uses. Read fetches one object's name,
 * role and states with three blocking calls, and Children lists its child references;
 * WaitForApplication, Descendants, Find and Siblings are built from those two. ListenForFocus
 * subscribes to focus state changes, OnStateChanged queues them in focused_, and NextFocus hands
 * them out in the order they arrived.
 */
#include "AccessibilityTree.h"

#include "AppProcess.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace plinkora::test {

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
// AT-SPI's state numbers (AtspiStateType).
constexpr int kStateChecked = 4;
constexpr int kStateShowing = 25;
// Bounds each blocking call, so a program that never answers stalls a call for at most 3 s.
constexpr int kCallMs = 3000;

QDBusMessage Call(QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& method, const QVariantList& args = {}) {
  QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
  message.setArguments(args);
  // QDBus::Block waits for the reply without serving the event loop.
  return bus.call(message, QDBus::Block, kCallMs);
}

}  // namespace

bool HasObject(const std::vector<AccessibilityTree::Node>& nodes, const QStringList& roles,
               const QString& name) {
  return std::any_of(nodes.begin(), nodes.end(), [&](const AccessibilityTree::Node& node) {
    return roles.contains(node.role) && node.name == name;
  });
}

std::string Describe(const std::vector<AccessibilityTree::Node>& nodes) {
  std::string text;
  for (const auto& node : nodes) {
    text += node.role.toStdString() + " \"" + node.name.toStdString() + "\"\n";
  }
  return text;
}

bool AccessibilityTree::Node::Checked() const {
  // For example, states of 16 has bit 4 set and reads as checked.
  return (states >> kStateChecked) & 1U;
}

bool AccessibilityTree::Node::Showing() const {
  return (states >> kStateShowing) & 1U;
}

// The object's address is part of the name, so two trees alive at once get separate connections.
AccessibilityTree::AccessibilityTree()
    : connectionName_(
          QStringLiteral("plinkora-test-a11y-%1").arg(reinterpret_cast<quintptr>(this))) {}

AccessibilityTree::~AccessibilityTree() {
  // The connection object is dropped before the named connection is closed.
  bus_.reset();
  QDBusConnection::disconnectFromBus(connectionName_);
}

bool AccessibilityTree::Connect(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QDBusConnection session = QDBusConnection::sessionBus();
  QString address;
  // Asks again every 50 ms until an address comes back or the deadline passes.
  while (!deadline.hasExpired() && address.isEmpty()) {
    const QDBusReply<QString> reply =
        Call(session, QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
             QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    if (reply.isValid()) {
      address = reply.value();
    } else {
      QThread::msleep(50);
    }
  }
  if (address.isEmpty()) {
    return false;
  }
  bus_ = QDBusConnection::connectToBus(address, connectionName_);
  return bus_->isConnected();
}

std::optional<AccessibilityTree::Node> AccessibilityTree::Read(const QString& service,
                                                               const QString& path) {
  const QDBusMessage name =
      Call(*bus_, service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
           QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")});
  const QDBusMessage role = Call(*bus_, service, path, kAccessible, QStringLiteral("GetRoleName"));
  const QDBusMessage state = Call(*bus_, service, path, kAccessible, QStringLiteral("GetState"));
  if (name.type() != QDBusMessage::ReplyMessage || role.type() != QDBusMessage::ReplyMessage ||
      state.type() != QDBusMessage::ReplyMessage) {
    return std::nullopt;
  }
  Node node;
  node.service = service;
  node.path = path;
  // The Name property arrives wrapped in a variant, which is unwrapped to a string.
  node.name = name.arguments().value(0).value<QDBusVariant>().variant().toString();
  node.role = role.arguments().value(0).toString();
  const QDBusArgument words = state.arguments().value(0).value<QDBusArgument>();
  words.beginArray();
  // GetState returns an array of 32-bit words. Word 0 fills the low half of states and word 1 the
  // high half, so bit 3 of word 1 becomes bit 35; any further words are ignored.
  for (int word = 0; !words.atEnd() && word < 2; ++word) {
    uint bits = 0;
    words >> bits;
    node.states |= static_cast<quint64>(bits) << (32 * word);
  }
  words.endArray();
  return node;
}

QList<std::pair<QString, QString>> AccessibilityTree::Children(const Node& node) {
  QList<std::pair<QString, QString>> children;
  const QDBusMessage reply =
      Call(*bus_, node.service, node.path, kAccessible, QStringLiteral("GetChildren"));
  if (reply.type() != QDBusMessage::ReplyMessage) {
    return children;
  }
  const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
  list.beginArray();
  while (!list.atEnd()) {
    QString service;
    QDBusObjectPath path;
    list.beginStructure();
    // Each child is a structure of a service name and an object path.
    list >> service >> path;
    list.endStructure();
    children.append({service, path.path()});
  }
  list.endArray();
  return children;
}

std::optional<AccessibilityTree::Node> AccessibilityTree::WaitForApplication(qint64 pid,
                                                                             int timeoutMs) {
  if (!bus_) {
    return std::nullopt;
  }
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    // The children of the registry's root are the programs on the bus. Each is matched by the
    // process id that owns its service name, and the search is tried again every 100 ms until the
    // deadline.
    const std::optional<Node> registry = Read(kRegistry, kRoot);
    if (registry) {
      for (const auto& [service, path] : Children(*registry)) {
        const QDBusReply<uint> owner = bus_->interface()->servicePid(service);
        if (owner.isValid() && owner.value() == pid) {
          if (std::optional<Node> app = Read(service, path)) {
            return app;
          }
        }
      }
    }
    QThread::msleep(100);
  }
  return std::nullopt;
}

// Works depth first from a stack. The root itself is never reported, since nodes are compared with
// it by path. Because the limit is checked before each pop, at most limit nodes come back.
std::vector<AccessibilityTree::Node> AccessibilityTree::Descendants(const Node& root, int limit) {
  std::vector<Node> found;
  std::vector<Node> toVisit{root};
  while (!toVisit.empty() && static_cast<int>(found.size()) < limit) {
    const Node node = toVisit.back();
    toVisit.pop_back();
    if (node.path != root.path) {
      found.push_back(node);
    }
    // Any role containing "table" or "list" (so "list item" and "table cell" too), and the exact
    // role "tree", is reported but not descended into.
    const bool holdsEntries = node.role.contains(QLatin1String("table")) ||
                              node.role.contains(QLatin1String("list")) ||
                              node.role == QLatin1String("tree");
    if (holdsEntries) {
      continue;
    }
    const auto children = Children(node);
    // Children are pushed in reverse so that the first child is popped and visited first. A child
    // that cannot be read is skipped with its whole subtree.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
      if (std::optional<Node> child = Read(it->first, it->second)) {
        toVisit.push_back(*child);
      }
    }
  }
  return found;
}

std::optional<AccessibilityTree::Node> AccessibilityTree::Find(const Node& root,
                                                               const QString& role,
                                                               const QString& name) {
  // Reads up to the default 2000 descendants, then returns the first match in depth-first order.
  for (const Node& node : Descendants(root)) {
    if (node.role == role && node.name == name) {
      return node;
    }
  }
  return std::nullopt;
}

bool AccessibilityTree::ListenForFocus() {
  if (!bus_) {
    return false;
  }
  // An empty service and path match StateChanged signals from every sender and object.
  const bool connected =
      bus_->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                    QStringLiteral("StateChanged"), this, SLOT(OnStateChanged(QDBusMessage)));
  // Programs send only the events that some listener has asked the registry for.
  const QDBusMessage reply =
      Call(*bus_, kRegistry, QStringLiteral("/org/a11y/atspi/registry"), kRegistry,
           QStringLiteral("RegisterEvent"),
           {QStringLiteral("object:state-changed:focused"), QStringList(), QString()});
  // True only when both the local subscription and the registration with the registry succeeded.
  return connected && reply.type() == QDBusMessage::ReplyMessage;
}

void AccessibilityTree::OnStateChanged(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  // The first argument names the state, and the second is 1 when it is gained and 0 when it is
  // lost; only gained focus is queued.
  if (args.value(0).toString() == QLatin1String("focused") && args.value(1).toInt() == 1) {
    focused_.append({message.service(), message.path()});
  }
}

std::optional<AccessibilityTree::Node> AccessibilityTree::NextFocus(int timeoutMs) {
  // OnStateChanged is delivered through the event loop, so the wait has to serve it for focused_
  // to fill.
  if (!WaitFor([&] { return !focused_.isEmpty(); }, timeoutMs)) {
    return std::nullopt;
  }
  const auto [service, path] = focused_.takeFirst();
  // The object is read now, so its name and states are as they are at this moment, not as they
  // were when it took the focus. An object that has since gone gives nothing.
  return Read(service, path);
}

std::vector<AccessibilityTree::Node> AccessibilityTree::Siblings(const Node& node) {
  std::vector<Node> siblings;
  const QDBusMessage parent =
      Call(*bus_, node.service, node.path, QStringLiteral("org.freedesktop.DBus.Properties"),
           QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")});
  if (parent.type() != QDBusMessage::ReplyMessage) {
    return siblings;
  }
  // A reference: the service and the path of the parent.
  const QDBusArgument reference =
      parent.arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>();
  QString service;
  QDBusObjectPath path;
  reference.beginStructure();
  reference >> service >> path;
  reference.endStructure();
  const std::optional<Node> parentNode = Read(service, path.path());
  if (!parentNode) {
    return siblings;
  }
  // The node itself is among its parent's children, so it appears in its own list of siblings.
  for (const auto& [childService, childPath] : Children(*parentNode)) {
    if (std::optional<Node> child = Read(childService, childPath)) {
      siblings.push_back(*child);
    }
  }
  return siblings;
}

}  // namespace plinkora::test
