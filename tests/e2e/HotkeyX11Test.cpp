// The X11 hotkeys against the bed's real X server: xdotool presses the keys as a user would.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "hotkeys/MakeHotkeyBackend.h"

namespace plinkora {
namespace {

using namespace std::chrono_literals;

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
// NumLock sits on Mod2 in the bed's keymap (as in every standard one).
constexpr quint16 kNumLock = XCB_MOD_MASK_2;
// Generous: the bed shares two cores with builds. Waits end as soon as the key arrives.
constexpr int kWaitMs = 15000;

void PressKeys(const char* keys) {
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}), 0) << keys;
}

template <typename T>
struct Free {
  void operator()(T* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free<T>>;

// Another X client beside the program under test: it can own a focused window and hold key
// grabs of its own.
class OtherClient {
 public:
  OtherClient() : c_(xcb_connect(nullptr, nullptr)) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  }
  ~OtherClient() { xcb_disconnect(c_); }
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;

  bool Connected() const { return xcb_connection_has_error(c_) == 0; }

  // Maps a window of this client and gives it the keyboard focus.
  bool TakeFocus() {
    const xcb_window_t window = xcb_generate_id(c_);
    const auto screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    const quint32 events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_KEY_PRESS;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    xcb_map_window(c_, window);
    xcb_flush(c_);
    if (!WaitForEvent(XCB_MAP_NOTIFY)) {
      return false;
    }
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    return focus && focus->focus == window;
  }

  // Hands the focus to the root window. With no focus at all (left by a window that closed while
  // it had it) the server discards every key, hotkeys included.
  void FocusRoot() {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  }

  // Grabs Ctrl+Shift+`keysym` in all four lock states, as a well-behaved hotkey program does.
  bool GrabCtrlShift(xcb_keysym_t keysym) {
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c_);
    const Reply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols, keysym));
    xcb_key_symbols_free(symbols);
    if (!codes) {
      return false;
    }
    bool ok = true;
    const std::array<quint16, 4> lockStates{0, XCB_MOD_MASK_LOCK, kNumLock,
                                            XCB_MOD_MASK_LOCK | kNumLock};
    for (const quint16 locks : lockStates) {
      const auto cookie = xcb_grab_key_checked(
          c_, 0, root_, static_cast<quint16>(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | locks),
          codes.get()[0], XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
      const Reply<xcb_generic_error_t> error(xcb_request_check(c_, cookie));
      ok = ok && !error;
    }
    return ok;
  }

  // Grabs `keysym` without modifiers in all four lock states, as a media-key service does.
  bool GrabPlain(xcb_keysym_t keysym) {
    const xcb_keycode_t code = KeycodeOf(keysym);
    bool ok = code != 0;
    for (const quint16 locks : {quint16{0}, quint16{XCB_MOD_MASK_LOCK}, kNumLock,
                                static_cast<quint16>(XCB_MOD_MASK_LOCK | kNumLock)}) {
      ok = ok && TryGrab(code, locks, true);
    }
    return ok;
  }
  // The first keycode that gives `keysym` in the mapping as it is now; 0 when none does.
  xcb_keycode_t KeycodeOf(xcb_keysym_t keysym) {
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c_);
    const Reply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols, keysym));
    xcb_key_symbols_free(symbols);
    return codes ? codes.get()[0] : xcb_keycode_t{0};
  }
  // Whether a grab of the keycode with these modifiers is granted; released again unless `keep`.
  bool TryGrab(xcb_keycode_t code, quint16 modifiers, bool keep = false) {
    const auto cookie = xcb_grab_key_checked(c_, 0, root_, modifiers, code, XCB_GRAB_MODE_ASYNC,
                                             XCB_GRAB_MODE_ASYNC);
    const Reply<xcb_generic_error_t> error(xcb_request_check(c_, cookie));
    if (!error && !keep) {
      xcb_ungrab_key(c_, code, root_, modifiers);
      xcb_flush(c_);
    }
    return !error;
  }
  // A keycode that gives no keysym in the keyboard mapping; 0 when there is none.
  xcb_keycode_t SpareKeycode() {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, static_cast<quint8>(count)), nullptr));
    if (!map) {
      return 0;
    }
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int per = map->keysyms_per_keycode;
    for (int k = count - 1; k >= 0; --k) {
      bool empty = true;
      for (int j = 0; j < per; ++j) {
        empty = empty && syms[k * per + j] == 0;
      }
      if (empty) {
        return static_cast<xcb_keycode_t>(setup->min_keycode + k);
      }
    }
    return 0;
  }
  // Changes the keyboard mapping: the keycode gives `keysym` (0: nothing).
  void MapKeycode(xcb_keycode_t code, xcb_keysym_t keysym) {
    xcb_change_keyboard_mapping(c_, 1, code, 1, &keysym);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  }
  // Waits (polling, with a deadline) for an event of `type` to reach this client.
  bool WaitForEvent(quint8 type) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
      while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(c_)}) {
        if ((event->response_type & 0x7f) == type) {
          return true;
        }
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  // The lock and modifier bits the keyboard holds now.
  quint16 KeyboardState() {
    const Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr));
    return pointer ? static_cast<quint16>(pointer->mask & 0xff) : quint16{0};
  }

  // Waits (polling, with a deadline) until the lock bit `lock` is on or off.
  bool WaitForLock(quint16 lock, bool on) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (((KeyboardState() & lock) != 0) != on) {
      if (std::chrono::steady_clock::now() >= deadline) {
        return false;
      }
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }

  xcb_atom_t ExistingAtom(const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 1, static_cast<quint16>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
};

// Waits until Qt's X connection has flushed its requests and the server has handled them.
void SyncQt() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

struct Combination {
  const char* atom;
  Qt::Key key;
  const char* xdotool;
};
constexpr std::array<Combination, 5> kCombinations{{
    {"A00F1", Qt::Key_B, "ctrl+shift+b"},
    {"A00F2", Qt::Key_V, "ctrl+shift+v"},
    {"A00F3", Qt::Key_C, "ctrl+shift+c"},
    {"A00F4", Qt::Key_X, "ctrl+shift+x"},
    {"A00F5", Qt::Key_Z, "ctrl+shift+z"},
}};

class HotkeyX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run with QT_QPA_PLATFORM=xcb";
    ASSERT_TRUE(other.Connected());
    other.FocusRoot();
    backend = MakeHotkeyBackend();
    ASSERT_TRUE(backend->IsAvailable());
  }

  void TearDown() override {
    // The bed's keyboard outlives the test: leave the locks off.
    const quint16 state = other.KeyboardState();
    if (state & kNumLock) {
      PressKeys("Num_Lock");
    }
    if (state & XCB_MOD_MASK_LOCK) {
      PressKeys("Caps_Lock");
    }
  }

  // Registers the five combinations; returns their ids in table order.
  std::array<quint32, 5> RegisterAll(std::array<bool, 5>* granted = nullptr) {
    std::array<quint32, 5> ids{};
    for (std::size_t i = 0; i < kCombinations.size(); ++i) {
      ids[i] = backend->IdFor(QString::fromLatin1(kCombinations[i].atom));
      const bool ok = backend->Register(ids[i], kCtrlShift, kCombinations[i].key);
      if (granted != nullptr) {
        (*granted)[i] = ok;
      }
    }
    return ids;
  }

  // The first id the spy has seen or sees in time; 0 when none comes.
  static quint32 FirstDelivered(QSignalSpy& spy) {
    if (spy.isEmpty() && !spy.wait(kWaitMs)) {
      return 0;
    }
    return spy.takeFirst().at(0).value<quint32>();
  }

  // Presses `keys` and returns the id delivered for it.
  quint32 Deliver(const char* keys) {
    QSignalSpy spy(backend.get(), &HotkeyBackend::Activated);
    PressKeys(keys);
    return FirstDelivered(spy);
  }

  OtherClient other;
  std::unique_ptr<HotkeyBackend> backend;
};

TEST_F(HotkeyX11, TheIdsAreTheAtomsOfTheirNames) {
  const std::array<quint32, 5> ids = RegisterAll();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_NE(ids[i], 0u);
    EXPECT_EQ(ids[i], other.ExistingAtom(kCombinations[i].atom)) << kCombinations[i].atom;
  }
}

TEST_F(HotkeyX11, EachCombinationDeliversItsIdWhileAnotherClientHasTheFocus) {
  const std::array<quint32, 5> ids = RegisterAll();
  ASSERT_TRUE(other.TakeFocus());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(Deliver(kCombinations[i].xdotool), ids[i]) << kCombinations[i].xdotool;
  }
}

TEST_F(HotkeyX11, TheKeysWorkWithNumLockAndCapsLockOn) {
  const std::array<quint32, 5> ids = RegisterAll();
  ASSERT_TRUE(other.TakeFocus());
  PressKeys("Num_Lock");
  ASSERT_TRUE(other.WaitForLock(kNumLock, true));
  EXPECT_EQ(Deliver("ctrl+shift+x"), ids[3]);
  PressKeys("Caps_Lock");
  ASSERT_TRUE(other.WaitForLock(XCB_MOD_MASK_LOCK, true));
  EXPECT_EQ(Deliver("ctrl+shift+b"), ids[0]);
  PressKeys("Num_Lock");
  ASSERT_TRUE(other.WaitForLock(kNumLock, false));
  EXPECT_EQ(Deliver("ctrl+shift+z"), ids[4]);
}

TEST_F(HotkeyX11, ACombinationHeldByAnotherClientLeavesTheOtherFourWorking) {
  ASSERT_TRUE(other.GrabCtrlShift('x'));
  std::array<bool, 5> granted{};
  const std::array<quint32, 5> ids = RegisterAll(&granted);
  EXPECT_EQ(granted, (std::array<bool, 5>{true, true, true, false, true}));

  // Ctrl+Shift+X goes to its holder and never to us: the next delivered id is Ctrl+Shift+B's.
  QSignalSpy spy(backend.get(), &HotkeyBackend::Activated);
  PressKeys("ctrl+shift+x");
  EXPECT_TRUE(other.WaitForEvent(XCB_KEY_PRESS));
  PressKeys("ctrl+shift+b");
  EXPECT_EQ(FirstDelivered(spy), ids[0]);
  for (std::size_t i : {1, 2, 4}) {
    EXPECT_EQ(Deliver(kCombinations[i].xdotool), ids[i]) << kCombinations[i].xdotool;
  }
}

// The keyboard's media keys, without modifiers and in every lock state; grabbed again when the
// keyboard mapping changes (here a spare keycode starts giving XF86AudioPlay too).
TEST_F(HotkeyX11, TheMediaKeysDeliverTheirIdsAlsoAfterTheKeyboardMappingChanges) {
  struct MediaKey {
    Qt::Key key;
    xcb_keysym_t keysym;
    const char* xdotool;
  };
  const std::array<MediaKey, 5> keys{{{Qt::Key_MediaPlay, 0x1008ff14, "XF86AudioPlay"},
                                      {Qt::Key_MediaPause, 0x1008ff31, "XF86AudioPause"},
                                      {Qt::Key_MediaStop, 0x1008ff15, "XF86AudioStop"},
                                      {Qt::Key_MediaNext, 0x1008ff17, "XF86AudioNext"},
                                      {Qt::Key_MediaPrevious, 0x1008ff16, "XF86AudioPrev"}}};
  ASSERT_TRUE(backend->OffersMediaKeys());
  // Keys the bed's keymap lacks get spare keycodes first, so that xdotool need not remap.
  std::vector<xcb_keycode_t> mapped;
  for (const MediaKey& key : keys) {
    if (other.KeycodeOf(key.keysym) == 0) {
      const xcb_keycode_t spare = other.SpareKeycode();
      ASSERT_NE(spare, 0);
      other.MapKeycode(spare, key.keysym);
      mapped.push_back(spare);
    }
  }
  std::array<quint32, 5> ids{};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ids[i] = backend->IdFor(QStringLiteral("media%1").arg(i));
    EXPECT_TRUE(backend->RegisterMediaKey(ids[i], keys[i].key)) << keys[i].xdotool;
  }
  ASSERT_TRUE(other.TakeFocus());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // xdotool types XF86AudioPause as Shift+XF86AudioPlay where the keymap has it there: that
    // is the Play key, pressed with Shift. Its own key is held all the same.
    if (keys[i].key == Qt::Key_MediaPause) {
      EXPECT_FALSE(other.TryGrab(other.KeycodeOf(keys[i].keysym), 0)) << keys[i].xdotool;
      continue;
    }
    EXPECT_EQ(Deliver(keys[i].xdotool), ids[i]) << keys[i].xdotool;
  }
  const xcb_keycode_t spare = other.SpareKeycode();
  ASSERT_NE(spare, 0);
  other.MapKeycode(spare, keys[0].keysym);
  mapped.push_back(spare);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !other.TryGrab(spare, 0); }, kWaitMs))
      << "the new keycode of XF86AudioPlay is grabbed too";
  PressKeys("Num_Lock");
  ASSERT_TRUE(other.WaitForLock(kNumLock, true));
  EXPECT_EQ(Deliver("XF86AudioNext"), ids[3]) << "with NumLock on";
  for (const xcb_keycode_t code : mapped) {
    other.MapKeycode(code, 0);
  }
}

// A media key that another client holds (a desktop's media-key service) is refused; the other
// media keys are granted.
TEST_F(HotkeyX11, AMediaKeyHeldByAnotherClientIsRefused) {
  xcb_keycode_t spare = 0;
  if (other.KeycodeOf(0x1008ff17) == 0) {
    spare = other.SpareKeycode();
    ASSERT_NE(spare, 0);
    other.MapKeycode(spare, 0x1008ff17);
  }
  ASSERT_TRUE(other.GrabPlain(0x1008ff17));
  EXPECT_FALSE(
      backend->RegisterMediaKey(backend->IdFor(QStringLiteral("next")), Qt::Key_MediaNext));
  if (spare != 0) {
    other.MapKeycode(spare, 0);
  }
}

TEST_F(HotkeyX11, ReleasingTheBackendFreesTheCombinations) {
  RegisterAll();
  EXPECT_FALSE(OtherClient().GrabCtrlShift('x'));
  backend.reset();
  EXPECT_TRUE(OtherClient().GrabCtrlShift('x'));
}

// Key presses that reach our own windows (under a window manager, or while one of them holds the
// keyboard, as an open menu does) pass the native filter too; they are ordinary input, not hotkeys.
TEST_F(HotkeyX11, KeysTypedIntoOurOwnWindowAreNotHotkeys) {
  class KeyWindow : public QWidget {
   public:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
    QList<int> keys;
  } window;
  window.resize(200, 100);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kWaitMs));
  const std::array<quint32, 5> ids = RegisterAll();

  QSignalSpy spy(backend.get(), &HotkeyBackend::Activated);
  window.grabKeyboard();
  PressKeys("ctrl+shift+c");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.keys.contains(Qt::Key_C); }, kWaitMs));
  window.releaseKeyboard();
  SyncQt();  // Qt sends the ungrab lazily; the next keys must find it done
  PressKeys("ctrl+shift+a");
  PressKeys("ctrl+shift+z");
  EXPECT_EQ(FirstDelivered(spy), ids[4]);
  EXPECT_TRUE(spy.isEmpty());
  EXPECT_TRUE(window.keys.contains(Qt::Key_A));
  EXPECT_FALSE(window.keys.contains(Qt::Key_Z));
}

}  // namespace
}  // namespace plinkora
