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
  trap([&] { session_.BeginShutDown(); });
  trap([&] { Tray->SetInTray(false); });
  trap([&] { FirstTick.stop(); });
  trap([&] {
    session_.FinishShutDown([this] {
      finished_ = true;
      EndProgram();
    });
  });
}

void MainWindow::FinishShutdown() {
  if (finished_) {
    return;
  }
  finished_ = true;
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kShutDown));
  if (!unloading_) {
    trap([&] { session_.BeginShutDown(); });
  }
  trap([&] { session_.ShutDownNow(); });
  trap([&] { EndProgram(); });
}

void MainWindow::EndProgram() {
  if (services_.endProgram) {
    services_.endProgram();
    return;
  }
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace plinkora
