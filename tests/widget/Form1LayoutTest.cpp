/*
 * Checks Form1's fixed window, the place and caption of each control, the controls that exist but
 * are not seen, the sliders' ranges and steps, the font and tooltips, and the Tab order. Button
 * places are written in twips and turned into pixels at 15 twips to a pixel before they are
 * compared. NextTabStop walks the focus chain the way the Tab key does, and the last test follows
 * it from each control to the next.
 */
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

#include "Form1Fixture.h"
#include "app/ListView.h"
#include "app/PushButton.h"

namespace plinkora::test {
namespace {

using Form1Layout = Form1Fixture;

TEST_F(Form1Layout, ClientAreaIsFixed) {
  Form1& form = MakeForm();
  EXPECT_EQ(form.size(), QSize(536, 634));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  // A fixed size leaves no maximize button, while minimizing stays possible.
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(Form1Layout, EveryControlSitsAtItsPlaceWithItsCaption) {
  Form1& form = MakeForm();
  struct Case {
    const char* name;
    const char* caption;
    QRect twips;
  };
  const Case cases[] = {
      {"PushButton5", "Add MP3 File(s)", {120, 2750, 3840, 405}},
      {"PushButton2", "Add All MP3 File(s) In Folder", {4080, 2750, 3840, 405}},
      {"PushButton11", "Clear List", {120, 3260, 3840, 405}},
      {"PushButton3", "Load Sample/Example Files", {4080, 3260, 3840, 405}},
      {"PushButton15", "Add Folder(s)", {120, 5190, 3840, 405}},
      {"PushButton21", "Add All Subfolders In Folder", {4080, 5190, 3840, 405}},
      {"PushButton10", "Clear List", {120, 5700, 3840, 405}},
      {"PushButton9", "Help", {4080, 5700, 3840, 405}},
      {"PushButton1", "Start Playing (Ctrl+Shift+X)", {120, 6255, 7800, 405}},
      {"PushButton4", "Pause (Ctrl+Shift+C)", {120, 6765, 7800, 405}},
      {"PushButton6", "Previous MP3 (Ctrl+Shift+Z)", {120, 7275, 3840, 405}},
      {"PushButton7", "Next MP3 (Ctrl+Shift+B)", {4080, 7275, 3840, 405}},
  };
  for (const Case& c : cases) {
    auto* button = form.findChild<QPushButton*>(c.name);
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(button->text(), c.caption) << c.name;
    // Twips to pixels at 15 per pixel, rounded: y 2750 gives 183.33, so 183; height 405 gives 27;
    // x 120 gives 8.
    const QRect px(qRound(c.twips.x() / 15.0), qRound(c.twips.y() / 15.0),
                   qRound(c.twips.width() / 15.0), qRound(c.twips.height() / 15.0));
    EXPECT_EQ(button->geometry(), px) << c.name;
  }
  EXPECT_EQ(form.findChild<QGroupBox*>("Frame1")->title(), "Random Option");
  EXPECT_EQ(form.findChild<QRadioButton*>("Option1")->text(), "Play randomly");
  EXPECT_EQ(form.findChild<QRadioButton*>("Option2")->text(), "Play in order");
  EXPECT_EQ(form.findChild<QGroupBox*>("Frame3")->title(), "Volume Control");
  EXPECT_EQ(form.findChild<QLabel*>("Label2")->text(), "Min.");
  EXPECT_EQ(form.findChild<QLabel*>("Label3")->text(), "Max.");
  // The list views are given in pixels directly.
  EXPECT_EQ(form.ListView1->geometry(), QRect(8, 8, 520, 169));
  EXPECT_EQ(form.ListView3->geometry(), QRect(8, 251, 520, 89));
}

TEST_F(Form1Layout, HiddenControlsExistButCannotBeSeen) {
  Form1& form = MakeForm();
  form.show();
  // The play list, ListView2, stays hidden even with the window shown.
  EXPECT_FALSE(form.ListView2->isVisible());
  // The settings frame lies below the client area: its sliders are there, but off the window.
  EXPECT_GE(form.Frame2->geometry().top(), form.height());
  // Volume, unlike Frame2's contents, is seen and reachable with Tab.
  EXPECT_TRUE(form.Volume->isVisible());
  EXPECT_EQ(form.Volume->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

TEST_F(Form1Layout, SlidersHaveTheirRangesAndSteps) {
  Form1& form = MakeForm();
  struct Case {
    QSlider* slider;
    int min, max, small, large, tick, value;
  };
  // Volume runs 0 to 10000 and starts at its top; Balance runs -10000 to 10000 and starts centred
  // at 0; Speed starts at 50, the middle of 0 to 100.
  for (const Case& c : {Case{form.Slider1, 0, 100, 1, 5, 1, 0},
                        Case{form.Volume, 0, 10000, 5000, 10000, 10000, 10000},
                        Case{form.Balance, -10000, 10000, 1000, 2000, 2000, 0},
                        Case{form.Speed, 0, 100, 1, 2, 10, 50}}) {
    SCOPED_TRACE(c.slider->objectName().toStdString());
    EXPECT_EQ(c.slider->minimum(), c.min);
    EXPECT_EQ(c.slider->maximum(), c.max);
    EXPECT_EQ(c.slider->singleStep(), c.small);
    EXPECT_EQ(c.slider->pageStep(), c.large);
    EXPECT_EQ(c.slider->tickInterval(), c.tick);
    EXPECT_EQ(c.slider->value(), c.value);
  }
}

TEST_F(Form1Layout, FontAndTooltips) {
  Form1& form = MakeForm();
  EXPECT_EQ(form.font().family(), "Arial");
  EXPECT_TRUE(form.font().bold());
  EXPECT_EQ(form.font().pointSize(), 9);
  EXPECT_EQ(form.ListView1->toolTip(),
            "Double-click item to play it. Move | line to right and out of window to reveal "
            "full names.");
  EXPECT_TRUE(form.ListView3->toolTip().isEmpty());
  EXPECT_TRUE(form.PushButton1->toolTip().isEmpty());
}

// The next widget that the Tab key reaches after w.
QWidget* NextTabStop(QWidget* w) {
  // One pass round the chain, skipping widgets without Tab focus, disabled ones and explicitly
  // hidden ones; returns w itself if nothing else qualifies. isHidden is used rather than
  // isVisible, so a form that was never shown and widgets placed off the window still count.
  for (QWidget* next = w->nextInFocusChain(); next != w; next = next->nextInFocusChain()) {
    if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && !next->isHidden()) {
      return next;
    }
  }
  return w;
}

TEST_F(Form1Layout, TabOrderFollowsTheWindowsDesign) {
  Form1& form = MakeForm();
  const QList<QWidget*> expected = {
      form.ListView1,   form.PushButton5,  form.PushButton2,  form.PushButton1, form.PushButton11,
      form.PushButton3, form.Volume,       form.Balance,      form.Speed,       form.PushButton4,
      form.PushButton6, form.PushButton7,  form.Option1,      form.Option2,     form.Slider1,
      form.PushButton9, form.PushButton15, form.PushButton21, form.ListView3,   form.PushButton10};
  // Each pair is checked on its own, so a break in the chain names the widget that should have
  // come next.
  for (qsizetype i = 1; i < expected.size(); ++i) {
    EXPECT_EQ(NextTabStop(expected[i - 1]), expected[i]) << expected[i]->objectName().toStdString();
  }
}

}  // namespace
}  // namespace plinkora::test
