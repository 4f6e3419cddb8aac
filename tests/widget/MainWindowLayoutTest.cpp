/*
 * Checks the main window's fixed geometry against its design: the client size and window buttons,
 * each control's parent, rectangle and caption, the fonts, the sliders' ranges and key steps,
 * which controls stay out of sight, and the Tab order. Each test builds a fresh window with
 * MakeForm and finds controls by object name or through the fixture's accessors, so the names in
 * these tables must match the names the window gives its widgets.
 */
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/CommandButton.h"
#include "app/Layout.h"
#include "app/ListView.h"

namespace plinkora::test {
namespace {

using MainWindowLayout = MainWindowFixture;

TEST_F(MainWindowLayout, ClientAreaIsFixed) {
  MainWindow& form = MakeForm();
  EXPECT_EQ(form.size(), QSize(536, 634));
  // Equal minimum and maximum sizes keep the window from being resized, and without the maximize
  // hint the user can only minimize it.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(MainWindowLayout, EveryControlSitsAtItsPlaceWithItsCaption) {
  MainWindow& form = MakeForm();
  const std::pair<const char*, const char*> captions[] = {
      {"PushButton5", "Add MP3 File(s)"},
      {"PushButton2", "Add All MP3 File(s) In Folder"},
      {"PushButton11", "Clear List"},
      {"PushButton3", "Load Sample/Example Files"},
      {"PushButton15", "Add Folder(s)"},
      {"PushButton21", "Add All Subfolders In Folder"},
      {"PushButton10", "Clear List"},
      {"PushButton9", "Help"},
      {"PushButton1", "Start Playing (Ctrl+Shift+X)"},
      {"PushButton4", "Pause (Ctrl+Shift+C)"},
      {"PushButton6", "Previous MP3 (Ctrl+Shift+Z)"},
      {"PushButton7", "Next MP3 (Ctrl+Shift+B)"},
  };
  // ASSERT ends the test at the first missing button, before its null pointer is used for its
  // text.
  for (const auto& [name, caption] : captions) {
    auto* button = form.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->text(), caption) << name;
  }
  // Every control stands at its place in its parent: the window's design in twips, fifteen to a
  // pixel.
  struct Place {
    const char* name;
    const char* parent;
    int left, top, width, height;
  };
  // A child's place is measured inside its parent, so the controls of a frame carry offsets within
  // that frame, not window coordinates.
  const Place places[] = {
      {"ListView1", "Form1", 120, 120, 7800, 2535},
      {"PushButton5", "Form1", 120, 2750, 3840, 405},
      {"PushButton2", "Form1", 4080, 2750, 3840, 405},
      {"PushButton11", "Form1", 120, 3260, 3840, 405},
      {"PushButton3", "Form1", 4080, 3260, 3840, 405},
      {"ListView3", "Form1", 120, 3760, 7800, 1335},
      {"PushButton15", "Form1", 120, 5190, 3840, 405},
      {"PushButton21", "Form1", 4080, 5190, 3840, 405},
      {"PushButton10", "Form1", 120, 5700, 3840, 405},
      {"PushButton9", "Form1", 4080, 5700, 3840, 405},
      {"PushButton1", "Form1", 120, 6255, 7800, 405},
      {"PushButton4", "Form1", 120, 6765, 7800, 405},
      {"PushButton6", "Form1", 120, 7275, 3840, 405},
      {"PushButton7", "Form1", 4080, 7275, 3840, 405},
      {"Frame1", "Form1", 120, 7770, 7800, 705},
      {"Option1", "Frame1", 240, 300, 1695, 255},
      {"Option2", "Frame1", 2280, 300, 1695, 255},
      {"Frame3", "Form1", 120, 8535, 7800, 855},
      {"Slider1", "Frame3", 540, 300, 6555, 315},
      {"Label2", "Frame3", 150, 360, 375, 195},
      {"Label3", "Frame3", 7170, 345, 405, 225},
      {"Frame2", "Form1", 120, 11340, 7800, 2265},
      {"Volume", "Frame2", 945, 160, 6660, 630},
      {"Balance", "Frame2", 945, 855, 6660, 630},
      {"Speed", "Frame2", 945, 1530, 6660, 630},
      {"Label1_0", "Frame2", 135, 383, 690, 225},
      {"Label1_1", "Frame2", 135, 1065, 735, 225},
      {"Label1_2", "Frame2", 135, 1740, 585, 225},
      {"ListView2", "Form1", 1440, 0, 1200, 525},
  };
  // Twips to pixels, rounded as the design's own figures are.
  const auto pixels = [](int twips) { return (twips + 7) / 15; };
  // Worked example for Option2: left (2280+7)/15 = 152, top (300+7)/15 = 20, width (1695+7)/15 =
  // 113, height (255+7)/15 = 17, all relative to Frame1.
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    auto* control = form.findChild<QWidget*>(place.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), place.parent);
    EXPECT_EQ(control->geometry(), QRect(pixels(place.left), pixels(place.top), pixels(place.width),
                                         pixels(place.height)));
  }
  EXPECT_EQ(form.findChild<QGroupBox*>("Frame1")->title(), "Random Option");
  EXPECT_EQ(form.findChild<QRadioButton*>("Option1")->text(), "Play randomly");
  EXPECT_EQ(form.findChild<QRadioButton*>("Option2")->text(), "Play in order");
  EXPECT_EQ(form.findChild<QGroupBox*>("Frame3")->title(), "Volume Control");
  EXPECT_EQ(form.findChild<QLabel*>("Label2")->text(), "Min.");
  EXPECT_EQ(form.findChild<QLabel*>("Label3")->text(), "Max.");
  // Frame1 lies at (120+7)/15 = 8 across and (7770+7)/15 = 518 down, so Option2 sits at 8+152 =
  // 160 and 518+20 = 538 in the window, with its own 113 by 17 size.
  EXPECT_EQ(WindowRect("Option2"), QRect(160, 538, 113, 17)) << "the tests' look-up of a place";
}

TEST_F(MainWindowLayout, HiddenControlsExistButCannotBeSeen) {
  MainWindow& form = MakeForm();
  form.show();
  EXPECT_FALSE(PlayListView()->isVisible());
  // The settings frame lies below the client area: its sliders are there, but off the window.
  EXPECT_GE(SettingsFrame()->geometry().top(), form.height());
  // Frame2 starts at (11340+7)/15 = 756 pixels, below the 634-pixel client height. Even so, the
  // volume slider counts as visible and takes Tab focus, so the keyboard can reach it although
  // nobody sees it.
  EXPECT_TRUE(VolumeSlider()->isVisible());
  EXPECT_EQ(VolumeSlider()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

// Each slider as the keyboard moves it: where it starts, its ends, an arrow key's step and a page
// key's step.
TEST_F(MainWindowLayout, SlidersMoveByTheirStepsBetweenTheirEnds) {
  MainWindow& form = MakeForm();
  struct Case {
    const char* name;
    int start, min, max, arrowStep, pageStep, tick;
  };
  // Worked numbers: Balance goes to -10000 on Home and to -9000 after one Right. Volume's page
  // step spans its whole range, so PageDown from 10000 lands on 0.
  const Case cases[] = {
      Case{"Slider1", 0, 0, 100, 1, 5, 1}, Case{"Volume", 10000, 0, 10000, 5000, 10000, 10000},
      Case{"Balance", 0, -10000, 10000, 1000, 2000, 2000}, Case{"Speed", 50, 0, 100, 1, 2, 10}};
  // Where they start, before any moves: the volume sliders show each other's moves.
  for (const Case& c : cases) {
    EXPECT_EQ(form.findChild<QSlider*>(c.name)->value(), c.start) << c.name;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* slider = form.findChild<QSlider*>(c.name);
    ASSERT_NE(slider, nullptr);
    // Home and End jump to the ends, Right adds one step and PageDown takes away a page step. Each
    // step check therefore starts from a known end, not from wherever the previous key left the
    // value.
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(slider->value(), c.min);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), c.min + c.arrowStep);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(slider->value(), c.max);
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_EQ(slider->value(), c.max - c.pageStep);
    EXPECT_EQ(slider->tickInterval(), c.tick);
  }
}

// The captions are set in Arial, bold, 9 points, or in its metric twin where Arial is not
// installed: the captions fit their buttons as they were drawn for.
TEST_F(MainWindowLayout, CaptionsAreInArialBoldOrItsTwinAndOneListHasATip) {
  MainWindow& form = MakeForm();
  for (const char* name : {"PushButton1", "Label2", "Option1"}) {
    SCOPED_TRACE(name);
    // QFontInfo reports the font actually matched on this system, not the one requested, which is
    // why a substitute family can pass.
    const QFontInfo shown(form.findChild<QWidget*>(name)->font());
    EXPECT_TRUE(shown.family() == "Arial" || shown.family() == "Liberation Sans")
        << shown.family().toStdString();
    EXPECT_TRUE(shown.bold());
    EXPECT_EQ(shown.pointSize(), 9);
  }
  EXPECT_EQ(FileList()->toolTip(),
            "Double-click item to play it. Move | line to right and out of window to reveal "
            "full names.");
  EXPECT_TRUE(FolderList()->toolTip().isEmpty());
  EXPECT_TRUE(StartStopButton()->toolTip().isEmpty());
}

// The next widget that the Tab key reaches after w.
QWidget* NextTabStop(QWidget* w) {
  // Goes once round the focus chain, skipping widgets without Tab focus, disabled ones and ones
  // hidden outright. It returns w when the chain wraps back to it. isHidden, unlike isVisible,
  // lets the sliders lying off the window still count as stops.
  for (QWidget* next = w->nextInFocusChain(); next != w; next = next->nextInFocusChain()) {
    if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && !next->isHidden()) {
      return next;
    }
  }
  return w;
}

TEST_F(MainWindowLayout, TabOrderFollowsTheWindowsDesign) {
  MakeForm();
  const QList<QWidget*> expected = {
      FileList(),         AddFilesButton(),      AddFolderFilesButton(), StartStopButton(),
      ClearFilesButton(), SamplesButton(),       VolumeSlider(),         BalanceSlider(),
      SpeedSlider(),      PauseButton(),         PreviousButton(),       NextButton(),
      RandomOption(),     InOrderOption(),       VolumeLevelSlider(),    HelpButton(),
      AddFoldersButton(), AddSubfoldersButton(), FolderList(),           ClearFoldersButton()};
  // Each neighbouring pair is checked on its own, so a misplaced widget reports exactly which link
  // breaks. The last widget's successor is not checked.
  for (qsizetype i = 1; i < expected.size(); ++i) {
    EXPECT_EQ(NextTabStop(expected[i - 1]), expected[i]) << expected[i]->objectName().toStdString();
  }
}

}  // namespace
}  // namespace plinkora::test
