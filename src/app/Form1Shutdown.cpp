// The shut-down: stop, leave the tray, save the two lists, end at once.
#include <QCloseEvent>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#include "app/Form1.h"
#include "app/ListAutosave.h"
#include "app/ListView.h"
#include "common/ErrorReport.h"
#include "common/SavedLists.h"
#include "tray/cSysTray.h"

namespace plinkora {

namespace {

void LetEventsRun() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

}  // namespace

void Form1::closeEvent(QCloseEvent* event) {
  Form_QueryUnload();
  event->accept();
}

void Form1::Form_QueryUnload() {
  // Events run during the sequence; a second request (another signal, the session's end)
  // must not start it again.
  if (unloading_) {
    return;
  }
  unloading_ = true;
  Trap trap(services_.dialogs, Trap::Form1("Form_QueryUnload"));

  trap([&] {
    if (transport_.Music().State() != 0) {
      transport_.Music().StopPlaying();
    }
  });
  trap([&] { cSysTray1->InTray(false); });
  trap([&] { Timer1.stop(); });
  trap([&] { LetEventsRun(); });
  trap([&] { autosave_.reset(); });
  trap([&] { SaveFileList(); });
  trap([&] { SaveFolderList(); });
  trap([&] { LetEventsRun(); });
  trap([&] { EndProgram(); });
}

// A store that cannot be written tells the user once (the settings store does); the shut-down
// goes on and ends the program all the same.
void Form1::SaveFileList() {
  services_.settings.SaveSetting(kFilesKey,
                                 SavedListText(ListView1->Items().Texts(), kFilesSeparator));
}

void Form1::SaveFolderList() {
  services_.settings.SaveSetting(kFoldersKey,
                                 SavedListText(ListView3->Items().Texts(), kFoldersSeparator));
}

void Form1::EndProgram() {
  // Settings are written a moment after they change: what is still unsaved goes out now.
  services_.settings.Flush();
  transport_.ReleaseMusic();
  if (services_.endProgram) {
    services_.endProgram();
    return;
  }
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace plinkora
