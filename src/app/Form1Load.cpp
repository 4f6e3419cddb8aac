// The load step: brings the program from launch to its ready state, in one fixed order.
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QSlider>

#include "app/CursorFile.h"
#include "app/Form1.h"
#include "app/ListAutosave.h"
#include "app/ListView.h"
#include "app/Twips.h"
#include "common/ErrorReport.h"
#include "common/NumberText.h"
#include "common/Paths.h"
#include "common/ProgramInfo.h"
#include "common/SavedLists.h"

namespace plinkora {

namespace {}  // namespace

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
  Trap trap(services_.dialogs, Trap::Form1("Form_Load"));
  auto& settings = services_.settings;

  trap([&] { ApplySkin(); });
  trap([&] { setWindowTitle(kProductName); });
  trap([&] { setWindowIcon(ProgramIcon()); });
  trap([&] { QGuiApplication::setApplicationDisplayName(SetApplicationTitle(kProductName)); });
  trap([&] { LoadPointerImage(); });
  trap([&] {
    if (settings.GetSetting(QStringLiteral("Snapshot")).isEmpty()) {
      SaveSampleSnapshot();
    }
  });
  trap([&] { transport_.SetMusic(services_.makeMusic()); });
  trap([&] {
    listView1Items_.SetColumnCaptions({QStringLiteral("MP3 File(s)")});
    ListView1->header()->resizeSection(0, TwipsToPixels(6500));
    listView3Items_.SetColumnCaptions({QStringLiteral("MP3 Folder(s)"), QString()});
    ListView3->header()->resizeSection(0, TwipsToPixels(6800));
    ListView3->header()->setMinimumSectionSize(1);
    ListView3->header()->resizeSection(1, 1);
  });
  trap([&] {
    listView1Items_.AddMany(RestoredList(settings.GetSetting(kFilesKey), kFilesSeparator));
  });
  trap([&] {
    listView3Items_.AddMany(RestoredList(settings.GetSetting(kFoldersKey), kFoldersSeparator));
  });
  trap([&] { CorrelateListviewsWrapper(); });
  trap([&] {
    Option1->setChecked(StrictNumber(settings.GetSetting(QStringLiteral("Option1"), "1")) == 1);
  });
  trap([&] {
    Option2->setChecked(StrictNumber(settings.GetSetting(QStringLiteral("Option2"), "0")) == 1);
  });
  trap([&] {
    const long long level =
        RoundHalfEven(LeadingNumber(settings.GetSetting(QStringLiteral("Volume Level"), "50")));
    if (level < Slider1->minimum() || level > Slider1->maximum()) {
      throw Failure("Invalid property value");
    }
    Slider1->setValue(static_cast<int>(level));
  });
  trap([&] {
    Frame3->setTitle(QStringLiteral("Volume Level = ") + QString::number(Slider1->value()));
  });
  trap([&] { transport_.Music().Volume(VolumeFromSlider()); });
  trap([&] { transport_.KeepCurrentEntry(); });
  trap([&] { PutIconInTray(); });
  trap([&] {
    Timer1.setInterval(10);
    Timer1.start();
  });
  // From here on every change of the two lists reaches the disk within a second.
  autosave_ = std::make_unique<ListAutosave>(
      std::initializer_list<PathList*>{&listView1Items_, &listView3Items_}, [this] {
        SaveFileList();
        SaveFolderList();
      });
}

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
