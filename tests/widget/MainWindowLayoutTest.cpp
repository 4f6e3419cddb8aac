#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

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
  for (const auto& [name, caption] : captions) {
    auto* button = form.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->text(), caption) << name;
  }
  // Every control of the table stands in its place, in its parent.
  for (const ControlPlace& place : kLayout) {
    const QString name = QString::fromLatin1(place.name.data(), place.name.size());
    SCOPED_TRACE(name.toStdString());
    auto* control = form.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr);
    const QString parent = QString::fromLatin1(place.parent.data(), place.parent.size());
    EXPECT_EQ(control->parentWidget()->objectName(), parent);
    EXPECT_EQ(control->geometry(), QRect(place.left, place.top, place.width, place.height));
  }
  EXPECT_EQ(form.findChild<QGroupBox*>("Frame1")->title(), "Random Option");
  EXPECT_EQ(form.findChild<QRadioButton*>("Option1")->text(), "Play randomly");
  EXPECT_EQ(form.findChild<QRadioButton*>("Option2")->text(), "Play in order");
  EXPECT_EQ(form.findChild<QGroupBox*>("Frame3")->title(), "Volume Control");
  EXPECT_EQ(form.findChild<QLabel*>("Label2")->text(), "Min.");
  EXPECT_EQ(form.findChild<QLabel*>("Label3")->text(), "Max.");
  // Two fixed points of the window's design, in pixels.
  EXPECT_EQ(form.FileList->geometry(), QRect(8, 8, 520, 169));
  EXPECT_EQ(form.FolderList->geometry(), QRect(8, 251, 520, 89));
  EXPECT_EQ(form.StartStopButton->geometry(), QRect(8, 417, 520, 27));
  EXPECT_EQ(WindowRect("Option2"), QRect(160, 538, 113, 17)) << "inside its frame";
}

TEST_F(MainWindowLayout, HiddenControlsExistButCannotBeSeen) {
  MainWindow& form = MakeForm();
  form.show();
  EXPECT_FALSE(form.PlayListView->isVisible());
  // The settings frame lies below the client area: its sliders are there, but off the window.
  EXPECT_GE(form.SettingsFrame->geometry().top(), form.height());
  EXPECT_TRUE(form.VolumeSlider->isVisible());
  EXPECT_EQ(form.VolumeSlider->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

TEST_F(MainWindowLayout, SlidersHaveTheirRangesAndSteps) {
  MainWindow& form = MakeForm();
  struct Case {
    QSlider* slider;
    int min, max, small, large, tick, value;
  };
  for (const Case& c : {Case{form.VolumeLevelSlider, 0, 100, 1, 5, 1, 0},
                        Case{form.VolumeSlider, 0, 10000, 5000, 10000, 10000, 10000},
                        Case{form.BalanceSlider, -10000, 10000, 1000, 2000, 2000, 0},
                        Case{form.SpeedSlider, 0, 100, 1, 2, 10, 50}}) {
    SCOPED_TRACE(c.slider->objectName().toStdString());
    EXPECT_EQ(c.slider->minimum(), c.min);
    EXPECT_EQ(c.slider->maximum(), c.max);
    EXPECT_EQ(c.slider->singleStep(), c.small);
    EXPECT_EQ(c.slider->pageStep(), c.large);
    EXPECT_EQ(c.slider->tickInterval(), c.tick);
    EXPECT_EQ(c.slider->value(), c.value);
  }
}

TEST_F(MainWindowLayout, FontAndTooltips) {
  MainWindow& form = MakeForm();
  EXPECT_EQ(form.font().family(), "Arial");
  EXPECT_TRUE(form.font().bold());
  EXPECT_EQ(form.font().pointSize(), 9);
  EXPECT_EQ(form.FileList->toolTip(),
            "Double-click item to play it. Move | line to right and out of window to reveal "
            "full names.");
  EXPECT_TRUE(form.FolderList->toolTip().isEmpty());
  EXPECT_TRUE(form.StartStopButton->toolTip().isEmpty());
}

// The next widget that the Tab key reaches after w.
QWidget* NextTabStop(QWidget* w) {
  for (QWidget* next = w->nextInFocusChain(); next != w; next = next->nextInFocusChain()) {
    if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && !next->isHidden()) {
      return next;
    }
  }
  return w;
}

TEST_F(MainWindowLayout, TabOrderFollowsTheWindowsDesign) {
  MainWindow& form = MakeForm();
  const QList<QWidget*> expected = {
      form.FileList,        form.AddFilesButton,    form.AddFolderFilesButton,
      form.StartStopButton, form.ClearFilesButton,  form.SamplesButton,
      form.VolumeSlider,    form.BalanceSlider,     form.SpeedSlider,
      form.PauseButton,     form.PreviousButton,    form.NextButton,
      form.RandomOption,    form.InOrderOption,     form.VolumeLevelSlider,
      form.HelpButton,      form.AddFoldersButton,  form.AddSubfoldersButton,
      form.FolderList,      form.ClearFoldersButton};
  for (qsizetype i = 1; i < expected.size(); ++i) {
    EXPECT_EQ(NextTabStop(expected[i - 1]), expected[i]) << expected[i]->objectName().toStdString();
  }
}

}  // namespace
}  // namespace plinkora::test
