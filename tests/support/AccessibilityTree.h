#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace plinkora::test {

// What a screen reader finds of a running program: its objects on the accessibility bus (AT-SPI)
// of the test bed, read over D-Bus as an assistive technology reads them. The bed starts the bus;
// a Qt program publishes its objects when QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
//
//   AccessibilityTree tree;
//   ASSERT_TRUE(tree.Connect());
//   auto app = tree.WaitForApplication(pid);      // the program's root object
//   for (const auto& node : tree.Descendants(*app)) ... node.role, node.name, node.Checked()
//   tree.ListenForFocus(); ... press keys ...; auto item = tree.NextFocus();  // what is read out
class AccessibilityTree : public QObject {
  Q_OBJECT

 public:
  struct Node {
    QString service;  // the program's name on the accessibility bus
    QString path;     // the object's path there
    QString name;
    QString role;  // AT-SPI's role name: "push button", "slider", "check menu item", ...
    quint64 states = 0;

    bool Checked() const;
    bool Showing() const;
  };

  AccessibilityTree();
  ~AccessibilityTree() override;
  AccessibilityTree(const AccessibilityTree&) = delete;
  AccessibilityTree& operator=(const AccessibilityTree&) = delete;

  // Finds the accessibility bus through the session bus and connects to it; false when the bed
  // has none within the time.
  bool Connect(int timeoutMs = 10000);
  // The root object of the program with this process id, once it has joined the bus.
  std::optional<Node> WaitForApplication(qint64 pid, int timeoutMs = 10000);
  // Every object below `root`, depth first, at most `limit`. The entries of lists and tables are
  // left out (a list is one object here, named as the list).
  std::vector<Node> Descendants(const Node& root, int limit = 2000);
  // The first object below `root` with this role and name; nothing when there is none.
  std::optional<Node> Find(const Node& root, const QString& role, const QString& name);

  // Asks the programs for the focus moves they make (as a screen reader does) and records them.
  bool ListenForFocus();
  // The next object that took the focus since the last call, as it reads then; nothing when none
  // did within the time. Serves the event loop while it waits.
  std::optional<Node> NextFocus(int timeoutMs = 5000);
  // The objects beside it: the children of its parent (the items of a menu, say).
  std::vector<Node> Siblings(const Node& node);

 private slots:
  void OnStateChanged(const QDBusMessage& message);

 private:
  std::optional<Node> Read(const QString& service, const QString& path);
  QList<std::pair<QString, QString>> Children(const Node& node);

  QString connectionName_;
  std::optional<QDBusConnection> bus_;
  QList<std::pair<QString, QString>> focused_;  // service and path, in the order they came
};

// Whether one of the objects has one of the roles and this name.
bool HasObject(const std::vector<AccessibilityTree::Node>& nodes, const QStringList& roles,
               const QString& name);
// The objects, one line each (role and name), for a failure's message.
std::string Describe(const std::vector<AccessibilityTree::Node>& nodes);

}  // namespace plinkora::test
