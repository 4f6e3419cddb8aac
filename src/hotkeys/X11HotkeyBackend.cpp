/*
 * Implements hotkeys with passive X11 key grabs. Each Register or RegisterMediaKey call stores a
 * Request and then GrabKeysym turns it into Grab entries, one per root window, keycode and lock
 * state, granted all or none. The native event filter matches key presses on a root window against
 * grabs_ and emits Activated, and on a keyboard mapping change refreshes the keysym tables and
 * rebuilds every grab from requests_ through Regrab. numLockMask_ is shared by grabbing and
 * matching and is recomputed on every Regrab.
 */
#include "hotkeys/X11HotkeyBackend.h"

#include <QByteArray>
#include <QCoreApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdlib>

namespace plinkora {

namespace {

constexpr quint32 kNumLockKeysym = 0xff7f;
// The keyboard's media keys (XF86keysym.h).
constexpr quint32 kAudioPlayKeysym = 0x1008ff14;
constexpr quint32 kAudioStopKeysym = 0x1008ff15;
constexpr quint32 kAudioPrevKeysym = 0x1008ff16;
constexpr quint32 kAudioNextKeysym = 0x1008ff17;
constexpr quint32 kAudioPauseKeysym = 0x1008ff31;
// The modifier bits a key event's state carries; higher bits hold the keyboard group.
constexpr quint16 kModifierBits = 0xff;

// XCB replies and keycode lists are allocated with malloc, so they are released with std::free.
template <typename T>
struct FreeDeleter {
  void operator()(T* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter<T>>;

// Alt maps to Mod1 and Meta to Mod4, the usual X11 assignments; other Qt modifiers are dropped.
quint16 X11Modifiers(Qt::KeyboardModifiers modifiers) {
  quint16 mask = 0;
  if (modifiers & Qt::ShiftModifier) {
    mask |= XCB_MOD_MASK_SHIFT;
  }
  if (modifiers & Qt::ControlModifier) {
    mask |= XCB_MOD_MASK_CONTROL;
  }
  if (modifiers & Qt::AltModifier) {
    mask |= XCB_MOD_MASK_1;
  }
  if (modifiers & Qt::MetaModifier) {
    mask |= XCB_MOD_MASK_4;
  }
  return mask;
}

}  // namespace

void X11HotkeyBackend::KeySymbolsDeleter::operator()(_XCBKeySymbols* symbols) const {
  xcb_key_symbols_free(symbols);
}

X11HotkeyBackend::X11HotkeyBackend(xcb_connection_t* connection, QObject* parent)
    : HotkeyBackend(parent), connection_(connection) {
  // With no connection nothing is set up, not even the event filter; every other method then
  // returns early or fails.
  if (connection_ == nullptr) {
    return;
  }
  symbols_.reset(xcb_key_symbols_alloc(connection_));
  // Every screen's root window is collected, because a grab only covers the root it was made on.
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem;
       xcb_screen_next(&it)) {
    roots_.push_back(it.data->root);
  }
  numLockMask_ = FindNumLockMask();
  // Installed last, so the filter never sees events before the key tables and NumLock mask exist.
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotkeyBackend::~X11HotkeyBackend() {
  if (connection_ == nullptr) {
    return;
  }
  // The filter is removed before the ungrabs, and the flush pushes the ungrab requests out because
  // the connection is not flushed here otherwise.
  QCoreApplication::instance()->removeNativeEventFilter(this);
  for (const Grab& grab : grabs_) {
    Release(grab);
  }
  xcb_flush(connection_);
}

quint32 X11HotkeyBackend::IdFor(const QString& name) {
  if (connection_ == nullptr) {
    return 0;
  }
  const QByteArray bytes = name.toUtf8();
  // only_if_exists is 0, so the atom is created when missing; the reply is a blocking round trip,
  // and a failed one yields id 0.
  const auto cookie =
      xcb_intern_atom(connection_, 0, static_cast<quint16>(bytes.size()), bytes.constData());
  const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
  return reply ? reply->atom : 0;
}

bool X11HotkeyBackend::Register(quint32 id, Qt::KeyboardModifiers modifiers, Qt::Key key) {
  // Only Latin-1 Qt keys are accepted, where the Qt key value equals the keysym.
  if (connection_ == nullptr || key < 0x20 || key > 0xff) {
    return false;
  }
  // Latin-1 keysyms equal their code points; the keycode look-up finds upper and lower case.
  requests_.push_back({id, X11Modifiers(modifiers), static_cast<quint32>(key)});
  return GrabKeysym(requests_.back());
}

bool X11HotkeyBackend::RegisterMediaKey(quint32 id, Qt::Key key) {
  quint32 keysym = 0;
  switch (key) {
    case Qt::Key_MediaPlay:
      keysym = kAudioPlayKeysym;
      break;
    case Qt::Key_MediaPause:
      keysym = kAudioPauseKeysym;
      break;
    case Qt::Key_MediaStop:
      keysym = kAudioStopKeysym;
      break;
    case Qt::Key_MediaNext:
      keysym = kAudioNextKeysym;
      break;
    case Qt::Key_MediaPrevious:
      keysym = kAudioPrevKeysym;
      break;
    // Unknown keys fail before the connection check, so nothing is recorded for them.
    default:
      return false;
  }
  if (connection_ == nullptr) {
    return false;
  }
  // Media keys are grabbed without modifiers; the lock-state variants are still added by
  // GrabKeysym.
  requests_.push_back({id, 0, keysym});
  return GrabKeysym(requests_.back());
}

bool X11HotkeyBackend::GrabKeysym(const Request& request) {
  const std::vector<quint8> keycodes = KeycodesOf(request.keysym);
  if (keycodes.empty()) {
    return false;
  }
  const quint16 mask = request.modifiers;
  // With Ctrl+Shift, one screen and two keycodes, and a NumLock modifier present, this makes 1 × 2
  // × 4 = 8 grabs.
  const std::array<quint16, 4> locks{0, XCB_MOD_MASK_LOCK, numLockMask_,
                                     static_cast<quint16>(XCB_MOD_MASK_LOCK | numLockMask_)};
  std::vector<Grab> granted;
  bool refused = false;
  for (const quint32 root : roots_) {
    for (const quint8 keycode : keycodes) {
      // Without a NumLock modifier the last two entries repeat the first two.
      for (std::size_t i = 0; i < (numLockMask_ != 0 ? locks.size() : 2); ++i) {
        // The checked variant with xcb_request_check waits for each grab's outcome, so every grab
        // is a round trip.
        const auto cookie =
            xcb_grab_key_checked(connection_, 0, root, static_cast<quint16>(mask | locks[i]),
                                 keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // BadAccess: another client holds this combination.
        if (const XcbPtr<xcb_generic_error_t> error(xcb_request_check(connection_, cookie));
            error) {
          refused = true;
        } else {
          // Granted grabs are held back from grabs_ until every variant has been tried.
          granted.push_back({root, keycode, static_cast<quint16>(mask | locks[i]), request.id});
        }
      }
    }
  }
  if (refused) {
    // The combination belongs to another program: take none of it, so the key does not work
    // for us in some lock states and for the other program in the rest.
    for (const Grab& grab : granted) {
      Release(grab);
    }
    xcb_flush(connection_);
    return false;
  }
  // Only a complete set of grabs becomes visible to the event filter.
  grabs_.insert(grabs_.end(), granted.begin(), granted.end());
  return true;
}

void X11HotkeyBackend::Regrab() {
  for (const Grab& grab : grabs_) {
    Release(grab);
  }
  grabs_.clear();
  numLockMask_ = FindNumLockMask();
  for (const Request& request : requests_) {
    // A request that no longer grabs is just left out; it stays in requests_ for the next mapping
    // change.
    GrabKeysym(request);
  }
  xcb_flush(connection_);
}

bool X11HotkeyBackend::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The 0x7f mask drops the bit X sets on events sent by other clients, so those are handled like
  // real ones.
  if ((event->response_type & 0x7f) == XCB_MAPPING_NOTIFY) {
    auto* mapping = static_cast<xcb_mapping_notify_event_t*>(message);
    // Pointer mapping changes do not move keys, so only keyboard and modifier changes trigger a
    // regrab.
    if (mapping->request != XCB_MAPPING_POINTER) {
      xcb_refresh_keyboard_mapping(symbols_.get(), mapping);
      Regrab();
    }
    // Returning false lets Qt update its own keymap from the same event.
    return false;  // Qt reads it too
  }
  if ((event->response_type & 0x7f) != XCB_KEY_PRESS) {
    return false;
  }
  const auto* press = static_cast<const xcb_key_press_event_t*>(message);
  // Grabs report on the root window; presses in our own windows are ordinary key input.
  const quint16 locks = XCB_MOD_MASK_LOCK | numLockMask_;
  // Lock bits are removed on both sides, so Ctrl+Shift with CapsLock on (Shift|Lock|Control) still
  // matches a Ctrl+Shift grab; the 0xff mask drops the keyboard group bits.
  const quint16 modifiers = press->state & kModifierBits & ~locks;
  for (const Grab& grab : grabs_) {
    if (press->event == grab.root && press->detail == grab.keycode &&
        modifiers == (grab.modifiers & ~locks)) {
      emit Activated(grab.id);
      // Returning true consumes the press so Qt does not also deliver it as key input.
      return true;
    }
  }
  return false;
}

quint16 X11HotkeyBackend::FindNumLockMask() const {
  const std::vector<quint8> numLockKeys = KeycodesOf(kNumLockKeysym);
  const XcbPtr<xcb_get_modifier_mapping_reply_t> reply(
      xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr));
  if (!reply || numLockKeys.empty()) {
    return 0;
  }
  const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(reply.get());
  const int perModifier = reply->keycodes_per_modifier;
  // The modifier map holds 8 modifiers × keycodes_per_modifier keycodes in order, so the index
  // divided by perModifier is the modifier number.
  for (int i = 0; i < 8 * perModifier; ++i) {
    for (const quint8 numLock : numLockKeys) {
      if (keys[i] == numLock) {
        // Example: with 2 keycodes per modifier and NumLock at index 9, 9 / 2 = 4 gives 1 << 4,
        // the Mod2 mask.
        return static_cast<quint16>(1u << (i / perModifier));
      }
    }
  }
  return 0;
}

std::vector<quint8> X11HotkeyBackend::KeycodesOf(quint32 keysym) const {
  std::vector<quint8> result;
  if (!symbols_) {
    return result;
  }
  const XcbPtr<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols_.get(), keysym));
  // The returned list ends at XCB_NO_SYMBOL; a null list means no key produces the keysym.
  for (const xcb_keycode_t* c = codes.get(); c != nullptr && *c != XCB_NO_SYMBOL; ++c) {
    result.push_back(*c);
  }
  return result;
}

// Not flushed here; each caller flushes after releasing its batch.
void X11HotkeyBackend::Release(const Grab& grab) {
  xcb_ungrab_key(connection_, grab.keycode, grab.root, grab.modifiers);
}

}  // namespace plinkora
