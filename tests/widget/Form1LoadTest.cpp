/*
 * Checks what Form1 takes from the settings store when it loads: titles, list contents and
 * headers, play mode, volume and the delayed first showing. Each test presets keys, builds the
 * form with LoadForm, then reads the widgets, the music object and the message boxes the fixture
 * recorded. A stored value that does not fit raises one recorded box, and the load goes on.
 */
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "Form1Fixture.h"
#include "app/ListView.h"

namespace plinkora::test {
namespace {

using Form1Load = Form1Fixture;

// With nothing stored, Option1 is checked, the slider sits at 50, the volume is -500, and no box
// is shown.
TEST_F(Form1Load, FirstStartWithAnEmptyStore) {
  Form1& form = LoadForm();
  EXPECT_EQ(form.windowTitle(), "Plinkora");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Plinkora");
  EXPECT_EQ(form.ListView1->Items().Count(), 0);
  EXPECT_EQ(form.ListView3->Items().Count(), 0);
  EXPECT_TRUE(form.Option1->isChecked());
  EXPECT_FALSE(form.Option2->isChecked());
  EXPECT_EQ(form.Slider1->value(), 50);
  EXPECT_EQ(form.Frame3->title(), "Volume Level = 50");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Volume(), -500);
  EXPECT_TRUE(form.Player().KeepsCurrentEntry());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Form1Load, ColumnHeaders) {
  Form1& form = LoadForm();
  EXPECT_EQ(form.ListView1->Items().headerData(0, Qt::Horizontal).toString(), "MP3 File(s)");
  EXPECT_EQ(form.ListView3->Items().headerData(0, Qt::Horizontal).toString(), "MP3 Folder(s)");
  EXPECT_EQ(form.ListView3->Items().columnCount(), 2);
  EXPECT_EQ(form.ListView1->header()->sectionSize(0), 433);
  EXPECT_EQ(form.ListView3->header()->sectionSize(0), 453);
  // The folder list's second column is kept one pixel wide.
  EXPECT_EQ(form.ListView3->header()->sectionSize(1), 1);
}

// Each name is followed by the separator, so the last piece is empty and adds nothing. ListView2
// gets the same names.
TEST_F(Form1Load, RestoresTheSavedFilesSplitAtTheSeparator) {
  Preset("Files", "/m/a.mp3||MySeparator12||/m/b c.mp3||MySeparator12||");
  Form1& form = LoadForm();
  EXPECT_EQ(form.ListView1->Items().Texts(), (QStringList{"/m/a.mp3", "/m/b c.mp3"}));
  EXPECT_EQ(form.ListView2->Items().Texts(), (QStringList{"/m/a.mp3", "/m/b c.mp3"}));
}

// The blank piece and the two empty pieces are dropped, while " /m/a.mp3 " keeps its spaces.
TEST_F(Form1Load, BlankPiecesAreSkippedAndBlanksAroundANameKept) {
  Preset("Files", "   ||MySeparator12|| /m/a.mp3 ||MySeparator12||||MySeparator12||");
  Form1& form = LoadForm();
  EXPECT_EQ(form.ListView1->Items().Texts(), (QStringList{" /m/a.mp3 "}));
}

// The semicolon inside "a;b/" splits that entry too, and the trailing semicolon adds nothing.
TEST_F(Form1Load, FolderPathsAreSplitAtEverySemicolon) {
  Preset("ListView3", "/music/a;b/;/other/;");
  Form1& form = LoadForm();
  EXPECT_EQ(form.ListView3->Items().Texts(), (QStringList{"/music/a", "b/", "/other/"}));
}

TEST_F(Form1Load, PlayModeFromTheStore) {
  struct Case {
    const char* option1;
    const char* option2;
    bool random;
    bool inOrder;
    size_t reports;
  };
  // With both stored as "1", only Option2 ends up checked. "0" and "0" leave neither checked,
  // unlike the empty store. A value that is not a number ("x", "yes") gives one Type mismatch box,
  // and the other option still applies.
  for (const Case& c : {Case{"0", "0", false, false, 0}, Case{"1", "1", false, true, 0},
                        Case{"0", "1", false, true, 0}, Case{"x", "0", false, false, 1},
                        Case{"1", "yes", true, false, 1}}) {
    SCOPED_TRACE(std::string(c.option1) + "/" + c.option2);
    dialogs.shown.clear();
    Preset("Option1", c.option1);
    Preset("Option2", c.option2);
    Form1& form = LoadForm();
    EXPECT_EQ(form.Option1->isChecked(), c.random);
    EXPECT_EQ(form.Option2->isChecked(), c.inOrder);
    ASSERT_EQ(dialogs.shown.size(), c.reports);
    if (c.reports > 0) {
      EXPECT_TRUE(dialogs.shown[0].text.startsWith(
          "Type mismatch\r\nin Tessaloop2021/08/31.Form1.Form_Load at line "));
      EXPECT_EQ(dialogs.shown[0].title, "Application Error");
    }
  }
}

TEST_F(Form1Load, VolumeLevelTakesTheLeadingNumberRoundedHalfToEven) {
  struct Case {
    const char* stored;
    int position;
    int volume;
  };
  // "75.6" gives 76, "2.5" gives the even 2, "99 dB" keeps its leading 99, and "abc" gives 0. The
  // expected volume is ten below 0 for each position under 100, so 76 gives -240, except that 0
  // gives -10000.
  for (const Case& c : {Case{"75.6", 76, -240}, Case{"2.5", 2, -980}, Case{"abc", 0, -10000},
                        Case{"100", 100, 0}, Case{"99 dB", 99, -10}}) {
    SCOPED_TRACE(c.stored);
    Preset("Volume Level", c.stored);
    Form1& form = LoadForm();
    EXPECT_EQ(form.Slider1->value(), c.position);
    EXPECT_EQ(form.Frame3->title(), QStringLiteral("Volume Level = %1").arg(c.position));
    EXPECT_EQ(music->Volume(), c.volume);
  }
}

// The slider refuses 250 and stays at 0, and an Invalid property value box is shown. The title and
// the volume then follow that 0, not the stored number.
TEST_F(Form1Load, AVolumeTheSliderRefusesIsReportedAndTheRestFollowsTheSlider) {
  Preset("Volume Level", "250");
  Form1& form = LoadForm();
  EXPECT_EQ(form.Slider1->value(), 0);
  EXPECT_EQ(form.Frame3->title(), "Volume Level = 0");
  EXPECT_EQ(music->Volume(), -10000);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("Invalid property value\r\n"));
}

// One word stays whole, four words lose the last one, and twelve lose the last four.
TEST_F(Form1Load, ApplicationTitleCutsTheLastWords) {
  EXPECT_EQ(Form1::SetApplicationTitle("Plinkora"), "Plinkora");
  EXPECT_EQ(Form1::SetApplicationTitle("Morvanta Plinkora MP3 Player"), "Morvanta Plinkora MP3");
  EXPECT_EQ(
      Form1::SetApplicationTitle("One two three four five six seven eight nine ten eleven twelve"),
      "One two three four five six seven eight");
}

// The form stays hidden after loading while Timer1 runs at 10, and it appears only once that timer
// has fired.
TEST_F(Form1Load, TheWindowShowsOnTheFirstTick) {
  Form1& form = LoadForm();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.Timer1.isActive());
  EXPECT_EQ(form.Timer1.interval(), 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.isVisible(); }, 5000));
}

}  // namespace
}  // namespace plinkora::test

namespace plinkora::test {
namespace {

// The store's file lies under a plain file named blocked, so its folder can never be made.
class Form1UnwritableSettings : public Form1Fixture {
 protected:
  void SetUp() override {
    Form1Fixture::SetUp();
    // The settings folder is a plain file, so nothing can be written there, even by root.
    QFile blocker(temp.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The store is replaced after the base SetUp, so LoadForm uses this one.
    settings = std::make_unique<SettingsStore>(temp.filePath("blocked/Morvanta.ini"));
  }
};

TEST_F(Form1UnwritableSettings, TheProgramStartsWithDefaultsAndTellsOnce) {
  Form1& form = LoadForm();
  // Each of these changes asks for a write, yet the widgets must still take them.
  form.Slider1->setValue(70);
  form.Slider1->setValue(80);
  form.Option2->click();

  EXPECT_TRUE(form.Option2->isChecked());
  EXPECT_EQ(form.Frame3->title(), "Volume Level = 80");
  // The store writes a moment later and tells of the failure then; another failing write of
  // the same spell tells nothing more.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }, 5000));
  // Flush reports the failure to its caller by returning false.
  EXPECT_FALSE(settings->Flush());
  ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.Texts().join("\n").toStdString();
  EXPECT_EQ(dialogs.shown[0].text, SettingsNotSavedText(settings->FileName()));
  EXPECT_EQ(dialogs.shown[0].style, kStyleExclamation);
}

}  // namespace
}  // namespace plinkora::test
