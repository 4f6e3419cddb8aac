// The shut-down: keep where the track stands, stop, leave the tray, save the two lists, end at
// once.
#include <QCloseEvent>

#include <cstdio>
#include <cstdlib>

#include "app/Form1.h"
#include "common/ErrorReport.h"
#include "tray/cSysTray.h"

namespace plinkora {

void Form1::closeEvent(QCloseEvent* event) {
  Form_QueryUnload();
  event->accept();
}

// The sound stops and the icon leaves at once; the lists are saved once the list work that
// changes them has ended (a running add or drop finishes aside, a rebuild is dropped), so the
// saved lists are complete. The window is gone meanwhile.
void Form1::Form_QueryUnload() {
  if (unloading_) {
    return;  // a second request (another signal, the session's end) changes nothing
  }
  unloading_ = true;
  Trap trap(dialogs_, Trap::Form1("Form_QueryUnload"));

  // Where the track stands is kept before it stops (with "Resume Where I Left Off").
  trap([&] { session_.KeepResumePoint(); });
  trap([&] {
    if (Player().Music().State() != 0) {
      Player().Music().StopPlaying();
    }
  });
  trap([&] { cSysTray1->InTray(false); });
  trap([&] { Timer1.stop(); });
  trap([&] { session_.Settle([this] { FinishShutdown(); }); });
}

void Form1::FinishShutdown() {
  if (finished_) {
    return;
  }
  finished_ = true;
  Trap trap(dialogs_, Trap::Form1("Form_QueryUnload"));
  trap([&] { session_.SaveLists(); });
  trap([&] { SaveSettingsOrAsk(); });
  trap([&] { EndProgram(); });
}

// The lists are in memory only while the settings cannot be written: the user chooses whether to
// try again (after freeing space, say) or to close without them.
void Form1::SaveSettingsOrAsk() {
  SettingsStore& settings = session_.settings();
  while (!settings.Flush()) {
    const Answer answer = dialogs_.MessageBox(SettingsUnsavedOnCloseText(settings.FileName()),
                                              kStyleRetryCancel);
    if (answer != Answer::Retry) {
      return;
    }
  }
}

void Form1::EndProgram() {
  // The pipeline goes down here; every setting has been written, or the user chose to close
  // without.
  Player().ReleaseMusic();
  if (services_.endProgram) {
    services_.endProgram();
    return;
  }
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace plinkora
