// The first tick after start-up: the system-wide hotkeys, the window, and the hotkey dispatch.
#include <QKeySequence>

#include <cstdio>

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
  trap([&] { RegisterMediaKeys(); });
  trap([&] { show(); });
  trap([&] { ConnectHotkeys(); });
}

void MainWindow::RegisterMediaKeys() {
  if (!hotkeys_ || !hotkeys_->OffersMediaKeys()) {
    return;
  }
  QStringList held;
  for (std::size_t i = 0; i < kMediaKeys.size(); ++i) {
    mediaKeyIds_[i] = hotkeys_->IdFor(QLatin1String(kMediaKeys[i].name));
    if (!hotkeys_->RegisterMediaKey(mediaKeyIds_[i], kMediaKeys[i].key)) {
      held << QKeySequence(kMediaKeys[i].key).toString(QKeySequence::PortableText);
    }
  }
  if (!held.isEmpty()) {
    std::fprintf(stderr,
                 "plinkora: the media keys %s are taken by another program; they reach Plinkora "
                 "through MPRIS where the desktop passes them on\n",
                 qPrintable(held.join(QStringLiteral(", "))));
  }
}

void MainWindow::RunMediaKey(MediaKeyAction action) {
  switch (action) {
    case MediaKeyAction::Play:
      session_.PlayPause();
      break;
    case MediaKeyAction::Pause:
      session_.Pause();
      break;
    case MediaKeyAction::Stop:
      session_.Stop();
      break;
    case MediaKeyAction::Next:
      session_.Run(Command::Next);
      break;
    case MediaKeyAction::Previous:
      session_.Run(Command::Previous);
      break;
  }
}

// Qt's event loop is the program's message pump; this hooks the hotkeys into it. A press is
// matched against the hotkeys in the table's order and runs the first match's command through
// the session at once; no command waits for a box, so a press never finds another one running.
void MainWindow::ConnectHotkeys() {
  for (std::size_t i = 0; i < kHotkeys.size(); ++i) {
    hotkeyDispatch_.Bind(hotkeyIds_[i],
                         [this, command = kHotkeys[i].command] { session_.Run(command); });
  }
  for (std::size_t i = 0; i < kMediaKeys.size(); ++i) {
    if (mediaKeyIds_[i] != 0) {
      hotkeyDispatch_.Bind(mediaKeyIds_[i],
                           [this, action = kMediaKeys[i].action] { RunMediaKey(action); });
    }
  }
  if (hotkeys_) {
    connect(hotkeys_.get(), &HotkeyBackend::Activated, this,
            [this](quint32 id) { hotkeyDispatch_.Press(id); });
  }
}

}  // namespace plinkora
