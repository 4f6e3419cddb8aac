#pragma once

#include <QMap>
#include <QSet>
#include <QString>

#include <vector>

#include "hotkeys/HotkeyBackend.h"

namespace plinkora::test {

// Hotkeys without a desktop: records what the program registers, refuses the keys a test says
// another program holds, and delivers presses when the test calls Press.
class FakeHotkeys : public HotkeyBackend {
 public:
  struct Registration {
    quint32 id;
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
  };

  bool IsAvailable() const override { return true; }

  quint32 IdFor(const QString& name) override {
    if (!ids.contains(name)) {
      ids.insert(name, 0xC100 + static_cast<quint32>(ids.size()) * 7);  // like atoms: arbitrary
    }
    return ids.value(name);
  }

  bool Register(quint32 id, Qt::KeyboardModifiers modifiers, Qt::Key key) override {
    registrations.push_back({id, modifiers, key});
    return !heldElsewhere.contains(key);
  }

  bool OffersMediaKeys() const override { return offersMediaKeys; }
  bool RegisterMediaKey(quint32 id, Qt::Key key) override {
    mediaKeys.insert(key, id);
    return !heldElsewhere.contains(key);
  }
  void Press(quint32 id) { emit Activated(id); }
  bool offersMediaKeys = true;
  QMap<Qt::Key, quint32> mediaKeys;  // the media keys registered, with their ids

  QMap<QString, quint32> ids;
  std::vector<Registration> registrations;
  QSet<Qt::Key> heldElsewhere;
};

}  // namespace plinkora::test
