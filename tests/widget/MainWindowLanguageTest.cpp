// The window in the user's language: its words, and every caption fitting its fixed control.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <vector>

#include "MainWindowFixture.h"
#include "app/Captions.h"
#include "app/ChoicesMenu.h"
#include "app/CommandButton.h"
#include "app/Layout.h"
#include "app/ListView.h"
#include "common/Language.h"

namespace plinkora::test {
namespace {

using MainWindowLanguage = MainWindowFixture;

QString Name(std::string_view name) {
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The room a caption has in its control, in pixels, as the style draws it.
int Room(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    return button->style()
        ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents,
                         &option, button)
        .width();
  }
  if (auto* label = qobject_cast<QLabel*>(control)) {
    return label->contentsRect().width() - 2 * label->margin();
  }
  return 0;
}

// Every caption the window can show, with the control that shows it: the table's controls with
// the words they show now, and the words the transport buttons and the volume frame change to.
struct Caption {
  QWidget* control;
  QString words;
};

std::vector<Caption> EveryCaption(MainWindow& form) {
  std::vector<Caption> captions;
  for (const ControlPlace& place : kLayout) {
    QWidget* control = form.findChild<QWidget*>(Name(place.name));
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      captions.push_back({control, button->text()});
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      captions.push_back({control, label->text()});
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
      captions.push_back({control, frame->title()});
    }
  }
  QWidget* startStop = form.findChild<QWidget*>("PushButton1");
  QWidget* pause = form.findChild<QWidget*>("PushButton4");
  captions.push_back({startStop, CommandCaption(text::kStop, Command::StartStop)});
  captions.push_back({pause, CommandCaption(text::kResume, Command::PauseResume)});
  captions.push_back({form.findChild<QWidget*>("Frame3"), Shown(text::kVolumeLevel).arg(100)});
  return captions;
}

// How many pixels of the words' glyphs lie beyond the room they have; 0 when nothing is cut.
int Overflow(const Caption& caption) {
  const QFontMetrics metrics(caption.control->font());
  if (auto* frame = qobject_cast<QGroupBox*>(caption.control)) {
    // A frame's title sits inside its border, a few pixels in from either side.
    return std::max(0, metrics.horizontalAdvance(caption.words) + 16 - frame->width());
  }
  // Labels and option buttons set their words from the left edge of their room: what counts is
  // where the last glyph's ink ends (a colon's advance reaches past it).
  const int ink = metrics.tightBoundingRect(caption.words).right() + 1;
  const bool fromLeft = qobject_cast<QPushButton*>(caption.control) == nullptr;
  return std::max(
      0, (fromLeft ? ink : metrics.horizontalAdvance(caption.words)) - Room(caption.control));
}

QString Header(const ListView* list) {
  return list->model()->headerData(0, Qt::Horizontal).toString();
}

TEST_F(MainWindowLanguage, AGermanWindowSpeaksGermanInCaptionsHeadersMenuAndBoxes) {
  const Language german(QStringLiteral("de"));
  const QStringList files = PresetFiles({QStringLiteral("a.mp3")});
  MainWindow& form = LoadFormSettled();
  FirstTick()->stop();
  EXPECT_EQ(StartStopButton()->text(), "Wiedergabe starten (Ctrl+Shift+X)");
  EXPECT_EQ(AddFilesButton()->text(), "MP3-Datei(en) hinzufügen");
  EXPECT_EQ(RandomOption()->text(), "Zufällig");
  EXPECT_EQ(VolumeLabel()->text(), "Lautst.:");
  EXPECT_EQ(Header(FileList()), "MP3-Datei(en)");
  EXPECT_EQ(Header(FolderList()), "MP3-Ordner");
  QStringList items;
  for (const QAction* action : ChoicesPopup()->actions()) {
    items << action->text();
  }
  EXPECT_TRUE(items.contains("Lautheit angleichen")) << items.join(", ").toStdString();

  ASSERT_TRUE(QFile::remove(files[0]));
  form.StartStop();
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown.back().text, "Die ausgewählte Datei existiert nicht.");
}

TEST_F(MainWindowLanguage, EveryCaptionFitsItsControlInEveryLanguage) {
  std::vector<QString> languages{QString()};  // English first
  for (const char* shipped : kTranslatedLanguages) {
    languages.push_back(Name(shipped));
  }
  const QString pictures = QDir::current().filePath(QStringLiteral("window-languages"));
  QDir().mkpath(pictures);
  for (const QString& name : languages) {
    SCOPED_TRACE(name.isEmpty() ? std::string("English") : name.toStdString());
    const Language language(name);
    MainWindow& form = LoadFormSettled();
    FirstTick()->stop();
    for (const Caption& caption : EveryCaption(form)) {
      EXPECT_EQ(Overflow(caption), 0)
          << caption.control->objectName().toStdString() << ": \"" << caption.words.toStdString()
          << "\" is cut, in " << caption.control->font().toString().toStdString()
          << ", with room for " << Room(caption.control) << " px";
    }
    for (ListView* list : {FileList(), FolderList()}) {
      const QString words = Header(list);
      EXPECT_LE(QFontMetrics(list->header()->font()).horizontalAdvance(words) + 8,
                list->header()->sectionSize(0))
          << words.toStdString();
    }
    // The window as a user of the language sees it, for a look by eye.
    form.grab().save(QDir(pictures).filePath(
        QStringLiteral("%1.png").arg(name.isEmpty() ? QStringLiteral("en") : name)));
  }
}

}  // namespace
}  // namespace plinkora::test
