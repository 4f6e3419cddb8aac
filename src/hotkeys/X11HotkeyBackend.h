#pragma once

#include <QAbstractNativeEventFilter>

#include <memory>
#include <vector>

#include "hotkeys/HotkeyBackend.h"

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace plinkora {

// Hotkeys through passive key grabs on the root window of every screen. Each combination is
// grabbed four times, with NumLock and CapsLock off and on, so it works whatever the lock state,
// and grabbed again when the keyboard mapping changes (the keys may have moved to other codes).
// Grabbed presses arrive in Qt's event stream, where a native event filter picks them out.
//
// The connection is Qt's own (it must outlive the backend); a null connection (no X11 display,
// for instance Qt's offscreen platform) makes the backend unavailable. The grabs are released
// when the backend is destroyed.
class X11HotkeyBackend final : public HotkeyBackend, private QAbstractNativeEventFilter {
 public:
  explicit X11HotkeyBackend(xcb_connection_t* connection, QObject* parent = nullptr);
  ~X11HotkeyBackend() override;

  bool IsAvailable() const override { return connection_ != nullptr; }
  // The X11 atom of that name, made if it does not exist yet; 0 when unavailable.
  quint32 IdFor(const QString& name) override;
  bool Register(quint32 id, Qt::KeyboardModifiers modifiers, Qt::Key key) override;
  // The XF86Audio keys.
  bool OffersMediaKeys() const override { return IsAvailable(); }
  bool RegisterMediaKey(quint32 id, Qt::Key key) override;

 private:
  struct Grab {
    quint32 root;
    quint8 keycode;
    quint16 modifiers;  // as grabbed, lock bits included
    quint32 id;
  };
  // What was asked for, to be grabbed again after a change of the keyboard mapping.
  struct Request {
    quint32 id;
    quint16 modifiers;
    quint32 keysym;
  };
  struct KeySymbolsDeleter {
    void operator()(_XCBKeySymbols* symbols) const;
  };

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  quint16 FindNumLockMask() const;
  std::vector<quint8> KeycodesOf(quint32 keysym) const;
  void Release(const Grab& grab);
  // Grabs every keycode of the keysym with the modifiers, in every lock state; all or none.
  bool GrabKeysym(const Request& request);
  // The keyboard mapping changed: the grabs are made afresh from the requests.
  void Regrab();

  xcb_connection_t* connection_;
  std::unique_ptr<_XCBKeySymbols, KeySymbolsDeleter> symbols_;
  std::vector<quint32> roots_;
  quint16 numLockMask_ = 0;
  std::vector<Grab> grabs_;
  std::vector<Request> requests_;
};

}  // namespace plinkora
