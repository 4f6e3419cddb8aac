// The load step: brings the program from launch to its ready state, in one fixed order.
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSlider>

#include "app/CursorFile.h"
#include "app/Form1.h"
#include "app/ListView.h"
#include "app/Twips.h"
#include "common/ErrorReport.h"
#include "common/Paths.h"
#include "common/ProgramInfo.h"

namespace plinkora {

// Cuts the last blank-separated word at least once, then keeps cutting while the title is over 40
// characters: "Alpha Beta Gamma" gives "Alpha Beta". A name with no blank, or an empty one, comes
// back unchanged.
QString Form1::SetApplicationTitle(const QString& productName) {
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

void Form1::Form_Load() {
  Trap trap(dialogs_, Trap::Form1("Form_Load"));

  trap([&] { ApplySkin(); });
  trap([&] { setWindowTitle(kProductName); });
  trap([&] { setWindowIcon(ProgramIcon()); });
  // The display name is the shortened title, while the window title keeps the full product name.
  trap([&] { QGuiApplication::setApplicationDisplayName(SetApplicationTitle(kProductName)); });
  trap([&] { LoadPointerImage(); });
  trap([&] { session_.RecordSamples(); });
  trap([&] { session_.CreateMusic(); });
  trap([&] {
    session_.Files().SetColumnCaptions({QStringLiteral("MP3 File(s)")});
    ListView1->header()->resizeSection(0, TwipsToPixels(6500));
    session_.Folders().SetColumnCaptions({QStringLiteral("MP3 Folder(s)"), QString()});
    ListView3->header()->resizeSection(0, TwipsToPixels(6800));
    // Lowering the header's minimum first lets the blank second column be narrowed to a single
    // pixel.
    ListView3->header()->setMinimumSectionSize(1);
    ListView3->header()->resizeSection(1, 1);
  });
  trap([&] { session_.RestoreFiles(); });
  trap([&] { session_.RestoreFolders(); });
  trap([&] { CorrelateListviewsWrapper(); });
  trap([&] { session_.RestoreMode(PlayMode::Random); });
  trap([&] { session_.RestoreMode(PlayMode::InOrder); });
  trap([&] { session_.RestoreVolumeLevel(); });
  trap([&] {
    // The caption reads the slider, so it has to follow RestoreVolumeLevel to show the restored
    // level.
    Frame3->setTitle(QStringLiteral("Volume Level = ") + QString::number(Slider1->value()));
  });
  // The player's volume is likewise taken from the slider only once its restored position is in
  // place.
  trap([&] { Player().Music().Volume(VolumeFromSlider()); });
  trap([&] { session_.RestoreChoices(); });
  trap([&] { Player().KeepCurrentEntry(); });
  trap([&] { PutIconInTray(); });
  trap([&] {
    Timer1.setInterval(10);
    Timer1.start();
  });
  // From here on every change of the two lists reaches the disk within a second.
  session_.StartAutosave();
}

// A missing cursor file, or one that fails to load, leaves customPointer_ as it was.
void Form1::LoadPointerImage() {
  const QString path = JoinPath(ProgramFolder(), QStringLiteral("HAND-M.CUR"));
  if (!PathExists(path)) {
    return;
  }
  if (auto cursor = LoadCursorFile(path)) {
    customPointer_ = *cursor;
  }
}

}  // namespace plinkora
