// The first tick after start-up: the system-wide hotkeys, the window, and the hotkey dispatch.
#include "app/MainWindow.h"
#include "common/ErrorReport.h"
#include "common/Wording.h"
#include "hotkeys/MakeHotkeyBackend.h"

namespace plinkora {

void MainWindow::OnFirstTick() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kFirstTick));
  // The first tick is the only one; stopping first also keeps an error box from ticking again.
  trap([&] { FirstTick.stop(); });
  trap([&] { hotkeys_ = services_.makeHotkeys ? services_.makeHotkeys() : MakeHotkeyBackend(); });
  for (std::size_t i = 0; i < kHotkeys.size(); ++i) {
    trap([&] { hotkeyIds_[i] = hotkeys_->IdFor(QLatin1String(kHotkeys[i].name)); });
  }
  // A combination another program holds stays without effect; the others still work.
  for (std::size_t i = 0; i < kHotkeys.size(); ++i) {
    trap([&] { hotkeys_->Register(hotkeyIds_[i], kHotkeys[i].modifiers, kHotkeys[i].key); });
  }
  trap([&] { show(); });
  trap([&] { ConnectHotkeys(); });
}

// Qt's event loop is the program's message pump; this hooks the hotkeys into it. A press is
// matched against the hotkeys in the table's order and runs the first match's command through
// the session at once; no command waits for a box, so a press never finds another one running.
void MainWindow::ConnectHotkeys() {
  for (std::size_t i = 0; i < kHotkeys.size(); ++i) {
    hotkeyDispatch_.Bind(hotkeyIds_[i],
                         [this, command = kHotkeys[i].command] { session_.Run(command); });
  }
  if (hotkeys_) {
    connect(hotkeys_.get(), &HotkeyBackend::Activated, this,
            [this](quint32 id) { hotkeyDispatch_.Press(id); });
  }
}

}  // namespace plinkora
