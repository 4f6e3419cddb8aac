// The shut-down: keep where the track stands, stop, leave the tray, save the two lists, end at
// once.
#include <QCloseEvent>

#include <cstdio>
#include <cstdlib>

#include "app/MainWindow.h"
#include "common/ErrorReport.h"
#include "common/Wording.h"
#include "tray/TrayIcon.h"

namespace plinkora {

void MainWindow::closeEvent(QCloseEvent* event) {
  ShutDown();
  event->accept();
}

// The sound stops and the icon leaves at once; the lists are saved once the list work that
// changes them has ended (a running add or drop finishes aside, a rebuild is dropped), so the
// saved lists are complete. The window is gone meanwhile.
void MainWindow::ShutDown() {
  if (unloading_) {
    return;  // a second request (another signal, the session's end) changes nothing
  }
  unloading_ = true;
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kShutDown));

  // Where the track stands is kept before it stops (with "Resume Where I Left Off").
  trap([&] { session_.KeepResumePoint(); });
  trap([&] {
    if (Player().Media().State() != MediaState::Stopped) {
      Player().Media().Stop();
    }
  });
  trap([&] { Tray->SetInTray(false); });
  trap([&] { FirstTick.stop(); });
  trap([&] { session_.Settle([this] { FinishShutdown(); }); });
}

void MainWindow::FinishShutdown() {
  if (finished_) {
    return;
  }
  finished_ = true;
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kShutDown));
  trap([&] { session_.SaveLists(); });
  trap([&] { SaveSettingsOrAsk(); });
  trap([&] { EndProgram(); });
}

// The lists are in memory only while the settings cannot be written: the user chooses whether to
// try again (after freeing space, say) or to close without them.
void MainWindow::SaveSettingsOrAsk() {
  SettingsStore& settings = session_.settings();
  while (!settings.Flush()) {
    const Answer answer = dialogs_.MessageBox(
        Shown(text::kSettingsUnsavedOnClose).arg(settings.FileName()), MessageStyle::RetryCancel);
    if (answer != Answer::Retry) {
      return;
    }
  }
}

void MainWindow::EndProgram() {
  // The pipeline goes down here; every setting has been written, or the user chose to close
  // without.
  Player().ReleaseMedia();
  if (services_.endProgram) {
    services_.endProgram();
    return;
  }
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace plinkora
