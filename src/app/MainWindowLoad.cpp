// The load step: brings the program from launch to its ready state, in one fixed order.
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSlider>

#include "app/CursorFile.h"
#include "app/Layout.h"
#include "app/ListView.h"
#include "app/MainWindow.h"
#include "common/ErrorReport.h"
#include "common/Paths.h"
#include "common/ProgramInfo.h"
#include "common/Wording.h"

namespace plinkora {

// Cuts the name at its last blank at least once, then keeps cutting while it is over 40
// characters. So "Alpha Beta Gamma" becomes "Alpha Beta" even though it was already short. A name
// with no blank left is returned as it stands, even when above 40.
QString MainWindow::ShortTitle(const QString& productName) {
  QString title = productName;
  do {
    const qsizetype blank = title.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) {
      break;  // a name without a blank stays whole
    }
    title.truncate(blank);
  } while (title.size() > 40);
  return title;
}

// Each step is handed to the trap on its own, and the trap reports a failure under the load
// location. The order carries data: the lists are restored before the play list is rebuilt, and
// the slider is shown and turned into the volume only after its level is restored.
void MainWindow::Load() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kLoad));

  trap([&] { ApplySkin(); });
  trap([&] { setWindowTitle(kProductName); });
  trap([&] { setWindowIcon(ProgramIcon()); });
  trap([&] { QGuiApplication::setApplicationDisplayName(ShortTitle(kProductName)); });
  trap([&] { LoadPointerImage(); });
  trap([&] { session_.RecordSamples(); });
  trap([&] { session_.CreateMedia(); });
  trap([&] {
    FileList->header()->resizeSection(0, kFileColumnWidth);
    FolderList->header()->resizeSection(0, kFolderColumnWidth);
    // The header's minimum section size is the smallest size it allows, so it is lowered to 1
    // before column 1 is narrowed to one pixel.
    FolderList->header()->setMinimumSectionSize(1);
    FolderList->header()->resizeSection(1, 1);
  });
  trap([&] { session_.RestoreFiles(); });
  trap([&] { session_.RestoreFolders(); });
  trap([&] { RebuildPlayList(); });
  trap([&] { session_.RestoreMode(PlayMode::Random); });
  trap([&] { session_.RestoreMode(PlayMode::InOrder); });
  trap([&] { session_.RestoreVolumeLevel(); });
  trap([&] { ShowVolumeLevel(VolumeLevelSlider->value()); });
  trap([&] { session_.SetVolume(VolumeFromSlider()); });
  trap([&] { session_.RestoreChoices(); });
  trap([&] { session_.KeepCurrentEntry(); });
  trap([&] { PutIconInTray(); });
  trap([&] {
    FirstTick.setInterval(10);
    FirstTick.start();
  });
  // From here on every change of the two lists reaches the disk within a second.
  session_.StartAutosave();
}

// A missing file, or one that does not load, leaves customPointer_ as it was.
void MainWindow::LoadPointerImage() {
  const QString path = JoinPath(ProgramFolder(), QStringLiteral("HAND-M.CUR"));
  if (!PathExists(path)) {
    return;
  }
  if (auto cursor = LoadCursorFile(path)) {
    customPointer_ = *cursor;
  }
}

}  // namespace plinkora
