/*
 * Drives the main window's start-up from a settings store prepared with Preset before LoadForm,
 * then reads back the widgets, the media object, the session queue and the reported dialogs.
 * Stored texts are split into the file and folder lists. The play mode and volume level are
 * parsed, and bad values are reported as dialogs. The window shows itself only from a short timer.
 * A second fixture points the store at a path below a plain file, so every write fails, and checks
 * that the failure is told once.
 */
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/ListView.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

using MainWindowLoad = MainWindowFixture;

TEST_F(MainWindowLoad, FirstStartWithAnEmptyStore) {
  MainWindow& form = LoadForm();
  EXPECT_EQ(form.windowTitle(), "Plinkora");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Plinkora");
  EXPECT_EQ(FileList()->Items().Count(), 0);
  EXPECT_EQ(FolderList()->Items().Count(), 0);
  EXPECT_TRUE(RandomOption()->isChecked());
  EXPECT_FALSE(InOrderOption()->isChecked());
  // Level 50 reaches the media object as −500, that is (50 − 100) × 10.
  EXPECT_EQ(VolumeLevelSlider()->value(), 50);
  EXPECT_EQ(VolumeFrame()->title(), "Volume Level = 50");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Volume(), -500);
  // A fresh queue keeps its current entry, so the first In Order start plays that entry rather
  // than moving on.
  EXPECT_TRUE(SessionTestAccess::Queue(*session).KeepsCurrentEntry());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowLoad, ColumnHeaders) {
  LoadForm();
  EXPECT_EQ(FileList()->Items().headerData(0, Qt::Horizontal).toString(), "MP3 File(s)");
  EXPECT_EQ(FolderList()->Items().headerData(0, Qt::Horizontal).toString(), "MP3 Folder(s)");
  EXPECT_EQ(FolderList()->Items().columnCount(), 2);
  // The folder list's second column is one pixel wide, so in practice only the first column shows.
  EXPECT_EQ(FileList()->header()->sectionSize(0), 433);
  EXPECT_EQ(FolderList()->header()->sectionSize(0), 453);
  EXPECT_EQ(FolderList()->header()->sectionSize(1), 1);
}

TEST_F(MainWindowLoad, RestoresTheSavedFilesSplitAtTheSeparator) {
  // Every name is followed by the separator, so the trailing one leaves an empty last piece, which
  // is dropped; the play list gets the same two files in the same order.
  Preset(settings_key::kFiles, "/m/a.mp3||MySeparator12||/m/b c.mp3||MySeparator12||");
  LoadForm();
  EXPECT_EQ(FileList()->Items().Texts(), (QStringList{"/m/a.mp3", "/m/b c.mp3"}));
  EXPECT_EQ(PlayListView()->Items().Texts(), (QStringList{"/m/a.mp3", "/m/b c.mp3"}));
}

TEST_F(MainWindowLoad, BlankPiecesAreSkippedAndBlanksAroundANameKept) {
  // The pieces are "   ", " /m/a.mp3 ", "" and "": the all-blank and empty ones go, and the one
  // name keeps its own leading and trailing blanks.
  Preset(settings_key::kFiles, "   ||MySeparator12|| /m/a.mp3 ||MySeparator12||||MySeparator12||");
  LoadForm();
  EXPECT_EQ(FileList()->Items().Texts(), (QStringList{" /m/a.mp3 "}));
}

TEST_F(MainWindowLoad, FolderPathsAreSplitAtEverySemicolon) {
  // The trailing ";" yields an empty last piece, which is not listed; "b/" is kept exactly as
  // written.
  Preset(settings_key::kFolders, "/music/a;b/;/other/;");
  LoadForm();
  EXPECT_EQ(FolderList()->Items().Texts(), (QStringList{"/music/a", "b/", "/other/"}));
}

TEST_F(MainWindowLoad, PlayModeFromTheStore) {
  struct Case {
    const char* option1;
    const char* option2;
    bool random;
    bool inOrder;
    size_t reports;
  };
  // Random is read before InOrder. "1","1" ends with only In Order checked. "x" is reported as a
  // type mismatch and leaves Random unchecked. In "1","yes" Random stays checked while the bad
  // second value is reported.
  for (const Case& c : {Case{"0", "0", false, false, 0}, Case{"1", "1", false, true, 0},
                        Case{"0", "1", false, true, 0}, Case{"x", "0", false, false, 1},
                        Case{"1", "yes", true, false, 1}}) {
    SCOPED_TRACE(std::string(c.option1) + "/" + c.option2);
    // The dialog log outlives each load, so it is emptied before every case.
    dialogs.shown.clear();
    Preset(settings_key::kRandom, c.option1);
    Preset(settings_key::kInOrder, c.option2);
    LoadForm();
    EXPECT_EQ(RandomOption()->isChecked(), c.random);
    EXPECT_EQ(InOrderOption()->isChecked(), c.inOrder);
    ASSERT_EQ(dialogs.shown.size(), c.reports);
    if (c.reports > 0) {
      EXPECT_TRUE(dialogs.shown[0].text.startsWith(
          "Type mismatch\r\nin Tessaloop2021/08/31.Form1.Form_Load at line "));
      EXPECT_EQ(dialogs.shown[0].title, "Application Error");
    }
  }
}

TEST_F(MainWindowLoad, VolumeLevelTakesTheLeadingNumberRoundedHalfToEven) {
  struct Case {
    const char* stored;
    int position;
    int volume;
  };
  // "75.6" rounds to 76, giving (76 − 100) × 10 = −240. "2.5" rounds to the even 2, giving −980.
  // "abc" has no leading number and reads as 0, which maps to −10000 rather than following the
  // formula. "99 dB" reads as 99.
  for (const Case& c : {Case{"75.6", 76, -240}, Case{"2.5", 2, -980}, Case{"abc", 0, -10000},
                        Case{"100", 100, 0}, Case{"99 dB", 99, -10}}) {
    SCOPED_TRACE(c.stored);
    Preset(settings_key::kVolumeLevel, c.stored);
    LoadForm();
    EXPECT_EQ(VolumeLevelSlider()->value(), c.position);
    EXPECT_EQ(VolumeFrame()->title(), QStringLiteral("Volume Level = %1").arg(c.position));
    EXPECT_EQ(music->Volume(), c.volume);
  }
}

TEST_F(MainWindowLoad, AVolumeTheSliderRefusesIsReportedAndTheRestFollowsTheSlider) {
  // 250 lies outside the slider's range, so the slider keeps 0, the caption and media volume
  // follow the slider, and an "Invalid property value" report is shown.
  Preset(settings_key::kVolumeLevel, "250");
  LoadForm();
  EXPECT_EQ(VolumeLevelSlider()->value(), 0);
  EXPECT_EQ(VolumeFrame()->title(), "Volume Level = 0");
  EXPECT_EQ(music->Volume(), -10000);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("Invalid property value\r\n"));
}

TEST_F(MainWindowLoad, ApplicationTitleCutsTheLastWords) {
  // One word stays whole, four words lose the last one, and twelve words keep only the first
  // eight.
  EXPECT_EQ(Program::ShortTitle("Plinkora"), "Plinkora");
  EXPECT_EQ(Program::ShortTitle("Morvanta Plinkora MP3 Player"), "Morvanta Plinkora MP3");
  EXPECT_EQ(Program::ShortTitle("One two three four five six seven eight nine ten eleven twelve"),
            "One two three four five six seven eight");
}

TEST_F(MainWindowLoad, TheWindowShowsOnTheFirstTick) {
  MainWindow& form = LoadForm();
  // LoadForm leaves the window hidden; a running 10 ms timer shows it.
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(FirstTick()->isActive());
  EXPECT_EQ(FirstTick()->interval(), 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.isVisible(); }, 5000));
}

}  // namespace
}  // namespace plinkora::test

namespace plinkora::test {
namespace {

class MainWindowUnwritableSettings : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // The settings folder is a plain file, so nothing can be written there, even by root.
    QFile blocker(temp.filePath("blocked"));
    // The file must exist, so the settings path below it names a folder that cannot be made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings = std::make_unique<SettingsStore>(temp.filePath("blocked/Morvanta.ini"));
  }
};

TEST_F(MainWindowUnwritableSettings, TheProgramStartsWithDefaultsAndTellsOnce) {
  LoadForm();
  // Three changes, each of which gives the store something to save.
  VolumeLevelSlider()->setValue(70);
  VolumeLevelSlider()->setValue(80);
  InOrderOption()->click();

  EXPECT_TRUE(InOrderOption()->isChecked());
  EXPECT_EQ(VolumeFrame()->title(), "Volume Level = 80");
  // The store writes a moment later and tells of the failure then; another failing write of
  // the same spell tells nothing more.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }, 5000));
  // A further write still fails but adds no second dialog; the one dialog names the store's file
  // with the exclamation style.
  EXPECT_FALSE(settings->Flush());
  ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.Texts().join("\n").toStdString();
  EXPECT_EQ(dialogs.shown[0].text, Shown(text::kSettingsNotSaved).arg(settings->FileName()));
  EXPECT_EQ(dialogs.shown[0].style, MessageStyle::Exclamation);
}

}  // namespace
}  // namespace plinkora::test
