// The first tick after start-up: the system-wide hotkeys, the window, and the hotkey dispatch.
#include <array>
#include <utility>

#include "app/Form1.h"
#include "common/ErrorReport.h"

namespace plinkora {

namespace {

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

}  // namespace

void Form1::SetHotkeyBackend(std::unique_ptr<HotkeyBackend> backend) {
  hotkeys_ = std::move(backend);
}

void Form1::Timer1_Timer() {
  Trap trap(services_.dialogs, Trap::Form1("Timer1_Timer"));
  // The first tick is the only one; stopping first also keeps an error box from ticking again.
  trap([&] { Timer1.stop(); });
  trap([&] {
    if (!hotkeys_) {
      hotkeys_ = MakeHotkeyBackend();
    }
    if (!hotkeys_->IsAvailable()) {
      qWarning("Plinkora: this display offers no system-wide hotkeys; running without them.");
    }
  });
  trap([&] { HotKeyId1 = hotkeys_->IdFor(QStringLiteral("A00F1")); });
  trap([&] { HotKeyId2 = hotkeys_->IdFor(QStringLiteral("A00F2")); });
  trap([&] { HotKeyId3 = hotkeys_->IdFor(QStringLiteral("A00F3")); });
  trap([&] { HotKeyId4 = hotkeys_->IdFor(QStringLiteral("A00F4")); });
  trap([&] { HotKeyId5 = hotkeys_->IdFor(QStringLiteral("A00F5")); });
  // A combination another program holds stays without effect; the others still work.
  trap([&] { hotkeys_->Register(HotKeyId1, kCtrlShift, Qt::Key_B); });
  trap([&] { hotkeys_->Register(HotKeyId2, kCtrlShift, Qt::Key_V); });
  trap([&] { hotkeys_->Register(HotKeyId3, kCtrlShift, Qt::Key_C); });
  trap([&] { hotkeys_->Register(HotKeyId4, kCtrlShift, Qt::Key_X); });
  trap([&] { hotkeys_->Register(HotKeyId5, kCtrlShift, Qt::Key_Z); });
  trap([&] { show(); });
  trap([&] { ProcessMessages(); });
}

// Qt's event loop is the program's message pump; this hooks the hotkeys into it. A press is
// matched against HotKeyId1..HotKeyId5 in that order and runs the first match's handler; the
// dispatcher holds presses that come while a handler runs until it has ended.
void Form1::ProcessMessages() {
  const std::array<std::pair<quint32, void (Form1::*)()>, 5> table{{
      {HotKeyId1, &Form1::PushButton7_Click},
      {HotKeyId2, &Form1::PushButton1_Click},
      {HotKeyId3, &Form1::PushButton4_Click},
      {HotKeyId4, &Form1::PushButton1_Click},
      {HotKeyId5, &Form1::PushButton6_Click},
  }};
  for (const auto& [id, handler] : table) {
    hotkeyDispatch_.Bind(id, [this, handler = handler] {
      Trap trap(services_.dialogs, Trap::Form1("ProcessMessages"));
      trap([&] { (this->*handler)(); });
    });
  }
  if (hotkeys_) {
    connect(hotkeys_.get(), &HotkeyBackend::Activated, this,
            [this](quint32 id) { hotkeyDispatch_.Press(id); });
  }
}

}  // namespace plinkora
