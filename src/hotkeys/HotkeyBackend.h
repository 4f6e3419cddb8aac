#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace plinkora {

// System-wide hotkeys: key combinations that reach the program whatever window has the focus,
// also while its own window is hidden. Each way of getting them from the desktop (X11 key grabs,
// a desktop portal, ...) is one backend behind this class. All calls and signals are on the GUI
// thread.
class HotkeyBackend : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // False when this backend cannot deliver hotkeys on this desktop; Register then always fails.
  virtual bool IsAvailable() const = 0;

  // The identifier that stands for `name`; the same name gives the same value for as long as
  // the program runs.
  virtual quint32 IdFor(const QString& name) = 0;

  // Asks for `modifiers` + `key` to be delivered as `id`, whatever the state of the lock keys.
  // `key` is the Qt::Key of a Latin-1 character (letters, digits, punctuation). Returns false
  // when the combination cannot be had (another program holds it, no key produces it); the
  // combinations registered before and after are not affected.
  virtual bool Register(quint32 id, Qt::KeyboardModifiers modifiers, Qt::Key key) = 0;
  // Asks for a media key of the keyboard (Qt::Key_MediaPlay, Key_MediaPause, Key_MediaStop,
  // Key_MediaNext, Key_MediaPrevious), without modifiers, to be delivered as `id`. False when it
  // cannot be had: another program holds it (a desktop's media-key service), or this backend does
  // not take media keys (they then reach the program through MPRIS).
  virtual bool OffersMediaKeys() const { return false; }
  virtual bool RegisterMediaKey(quint32 id, Qt::Key key) {
    Q_UNUSED(id);
    Q_UNUSED(key);
    return false;
  }

 signals:
  // A registered combination was pressed.
  void Activated(quint32 id);
};

}  // namespace plinkora
