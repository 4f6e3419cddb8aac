// The window's life: help, skin, icon, tray and minimising into the tray.
#include <QEvent>

#include <cstdio>
#include <utility>

#include "app/MainWindow.h"
#include "appearance/ApplySkin.h"
#include "appearance/ProgramIcon.h"
#include "appearance/StyleSheetSkin.h"
#include "common/ErrorReport.h"
#include "common/ProgramInfo.h"
#include "common/Wording.h"
#include "session/TrackWords.h"
#include "tray/QtTrayPlatform.h"
#include "tray/TrayIcon.h"

namespace plinkora {

namespace {

// What the notification area shows of a tip.
constexpr qsizetype kTipLength = 127;

}  // namespace

void MainWindow::BuildWindowParts() {
  std::unique_ptr<TrayPlatform> platform;
  if (services_.makeTrayPlatform) {
    platform = services_.makeTrayPlatform();
  }
  if (!platform) {
    platform = std::make_unique<QtTrayPlatform>();
  }
  tray_ = new TrayIcon(std::move(platform), this);
  tray_->setObjectName(QString::fromLatin1(object_name::kTrayIcon));
  // The icon the control carries from the start; the tip is replaced at start-up.
  tray_->SetIcon(LoadProgramIcon());
  connect(tray_, &TrayIcon::Released, this, [this] { RestoreFromTray(); });

  skin_ = std::make_unique<StyleSheetSkin>();
  ConnectPointerFeedback();
}

void MainWindow::ShowHelp() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kHelp));
  trap([&] { dialogs_.MessageBox(Shown(text::kHelpText).arg(kWebHost), MessageStyle::Ok); });
}

void MainWindow::ApplySkin() {
  ApplySkinFrom(*this, ProgramFolder(), *skin_);
}

void MainWindow::ShowTitleAndIcon() {
  setWindowTitle(kProductName);
  setWindowIcon(LoadProgramIcon());
}

void MainWindow::PutIconInTray() {
  ShowTrackInTip();
  tray_->SetInTray(true);
}

void MainWindow::LeaveTray() {
  tray_->SetInTray(false);
}

void MainWindow::ShowTrackInTip() {
  if (tray_ == nullptr) {
    return;
  }
  // Under the name: the track, then a line for each state that lasts, in their order. The tip
  // holds 127 characters; the track's line is shortened first.
  QString states;
  if (const int unwatched = session_.UnwatchedFolders(); unwatched > 0) {
    states += QLatin1Char('\n') + Shown(text::kUnwatchedFolders).arg(unwatched);
  }
  if (const auto measuring = session_.MeasuringProgress()) {
    const QString line = Shown(text::kMeasuringLoudness)
                             .arg(ShownNumber(measuring->done), ShownNumber(measuring->total));
    states += QLatin1Char('\n') + line;
    // Without a notification area the tip is never seen: said once instead.
    if (!tray_->IsAvailable() && !std::exchange(measuringTold_, true)) {
      std::fprintf(stderr, "plinkora: %s\n", qPrintable(line));
    }
  }
  QString tip = kProductName;
  const QString file = session_.PlayingFile();
  if (session_.IsChosen(Choice::ShowTrackChanges) && session_.IsPlaying() && !file.isEmpty()) {
    const qsizetype room = kTipLength - tip.size() - states.size() - 1;
    if (room > 0) {
      tip += QLatin1Char('\n') + FitField(TrackLine(file, session_.Tags()), room);
    }
  }
  tray_->SetTip(FitField(tip + states, kTipLength));
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    HideInTrayWhenMinimized();
  }
}

void MainWindow::HideInTrayWhenMinimized() {
  if (!isMinimized() || hiddenInTray_) {
    return;
  }
  // Without a notification area there would be no way back: the window stays minimised the
  // ordinary way.
  if (!tray_->IsAvailable()) {
    return;
  }
  // Only hidden here: leaving the minimised state maps the window, and the window manager acts on
  // that after the hide, whichever comes first in the program. The state goes back to normal
  // when the window is brought back.
  hide();
  hiddenInTray_ = true;
  tray_->ShowBalloon(Shown(text::kMinimizedBalloon), kProductName, 5, true);
}

void MainWindow::RestoreFromTray() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  activateWindow();
  raise();
  setFocus(Qt::ActiveWindowFocusReason);
  hiddenInTray_ = false;
}

}  // namespace plinkora
