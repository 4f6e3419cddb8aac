#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

#include "hotkeys/HotkeyBackend.h"

namespace plinkora {

// System-wide hotkeys through the desktop portal's GlobalShortcuts interface, for Wayland
// sessions where no program may grab keys itself. The portal owns the keys: the program asks for
// shortcuts with a preferred combination, the desktop (and its user) decide which keys trigger
// them, and the portal reports each activation.
//
// Register only records a wish; the shortcuts are bound together on the next turn of the event
// loop, once the portal session exists.
class PortalHotkeyBackend : public HotkeyBackend {
  Q_OBJECT

 public:
  explicit PortalHotkeyBackend(QDBusConnection bus, QObject* parent = nullptr);

  // True for a Wayland session without an X11 connection in this process.
  static bool SessionWantsPortal();

  // True when the bus offers the GlobalShortcuts portal. Asks the portal once.
  bool IsAvailable() const override;
  quint32 IdFor(const QString& name) override;
  // Asks for `modifiers` + `key` as shortcut `id`. False when the portal is missing; true does
  // not promise the combination: the desktop and its user decide which keys trigger it.
  bool Register(quint32 id, Qt::KeyboardModifiers modifiers, Qt::Key key) override;

  // The trigger in the form the portal expects ("CTRL+SHIFT+x"); empty for keys it cannot name.
  static QString TriggerText(Qt::KeyboardModifiers modifiers, Qt::Key key);

 private slots:
  void SessionCreated(uint response, const QVariantMap& results);
  void ShortcutsBound(uint response, const QVariantMap& results);
  // Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options)
  void ShortcutActivated(const QDBusMessage& message);

 private:
  struct Shortcut {
    quint32 id;
    QString name;
    QString description;
    QString trigger;
  };

  void CreateSession();
  void BindPending();
  // Where the portal will answer a request made with `token`.
  QString RequestPath(const QString& token) const;
  QString NewToken();

  QDBusConnection bus_;
  mutable std::optional<bool> available_;
  QHash<QString, quint32> ids_;
  std::vector<Shortcut> shortcuts_;
  std::size_t bound_ = 0;  // shortcuts_[0, bound_) have been handed to the portal
  bool sessionRequested_ = false;
  bool bindScheduled_ = false;
  QString session_;
  int tokens_ = 0;
};

}  // namespace plinkora
