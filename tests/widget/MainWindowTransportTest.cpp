/*
 * Exercises the main window's transport commands over a list of empty files made in the fixture's
 * temporary folder. Each test watches the Start/Stop and Pause/Resume captions, the media object's
 * state, file, volume, balance and rate, and the file list's selection and scrolling. LoadWith
 * presets the files and play mode, loads the form and stops the first-show timer. Commands are
 * called as MainWindow member functions, often through member-function pointers in step tables,
 * and track ends are simulated through the media object.
 */
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <ostream>

#include "MainWindowFixture.h"
#include "app/CommandButton.h"
#include "app/ListView.h"
#include "common/Wording.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace plinkora::test {
namespace {

// The captions expected on the two transport buttons; each names its keyboard shortcut.
const QString kStart = QStringLiteral("Start Playing (Ctrl+Shift+X)");
const QString kStop = QStringLiteral("Stop Playing (Ctrl+Shift+X)");
const QString kPause = QStringLiteral("Pause (Ctrl+Shift+C)");
const QString kResume = QStringLiteral("Resume (Ctrl+Shift+C)");

// Chooses which play mode LoadWith presets; In Order is the default.
enum class Mode { Random, InOrder };

// A main window whose file list holds the given names, made as (empty) files. What the window
// does with the transport: its captions, its file list, its sliders and option buttons. (The
// transport's own behaviour is tested without a window, in TransportTest.)
class Transport : public MainWindowFixture {
 protected:
  // LoadWith makes the files in the temporary folder, so expected file names go through this.
  QString Path(const QString& name) const { return temp.filePath(name); }

  MainWindow& LoadWith(const QStringList& names, Mode mode = Mode::InOrder) {
    PresetFiles(names, mode == Mode::Random);
    MainWindow& f = LoadForm();
    FirstTick()->stop();  // the first tick would show the window; each test decides that itself
    return f;
  }

  QString Playing() const { return music->File(); }
  // Position of the current entry in the session's queue, 1-based in the tests below.
  int Current() const { return SessionTestAccess::Queue(*session).Current(); }

  // The track plays to its end: the file queued to follow starts, else the end is reported.
  void EndTrack() {
    // StartQueued returns false when no file was queued, and only then is the end reported.
    if (!music->StartQueued()) {
      music->EndTrack();
    }
  }
};

TEST_F(Transport, CaptionsAndStateFollowEveryCommand) {
  MainWindow& form = LoadWith({"a.mp3", "b.mp3", "c.mp3"});
  struct Step {
    const char* command;
    void (MainWindow::*handler)();
    QString start;
    QString pause;
    bool playing;
    MediaState state;
    const char* file;
  };
  // Each step runs one command, then checks both captions, the playing flag, the media state and
  // file. A stop resets the pause caption. The first Start plays "a", but a later Start moves on
  // to "b".
  const Step steps[] = {
      {"Start", &MainWindow::StartStop, kStop, kPause, true, MediaState::Playing, "a.mp3"},
      {"Pause", &MainWindow::PauseResume, kStop, kResume, true, MediaState::Paused, "a.mp3"},
      {"Resume", &MainWindow::PauseResume, kStop, kPause, true, MediaState::Playing, "a.mp3"},
      {"Pause", &MainWindow::PauseResume, kStop, kResume, true, MediaState::Paused, "a.mp3"},
      {"Stop while paused", &MainWindow::StartStop, kStart, kPause, false, MediaState::Stopped,
       "a.mp3"},
      {"Start again", &MainWindow::StartStop, kStop, kPause, true, MediaState::Playing, "b.mp3"},
      {"Pause", &MainWindow::PauseResume, kStop, kResume, true, MediaState::Paused, "b.mp3"},
      {"Next while paused", &MainWindow::Next, kStop, kPause, true, MediaState::Playing, "c.mp3"},
      {"Pause", &MainWindow::PauseResume, kStop, kResume, true, MediaState::Paused, "c.mp3"},
      {"Previous while paused", &MainWindow::Previous, kStop, kPause, true, MediaState::Playing,
       "b.mp3"},
      {"Stop", &MainWindow::StartStop, kStart, kPause, false, MediaState::Stopped, "b.mp3"},
      {"Next while idle", &MainWindow::Next, kStop, kPause, true, MediaState::Playing, "c.mp3"},
      {"Stop", &MainWindow::StartStop, kStart, kPause, false, MediaState::Stopped, "c.mp3"},
      {"Previous while idle", &MainWindow::Previous, kStop, kPause, true, MediaState::Playing,
       "b.mp3"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.command);
    (form.*s.handler)();
    EXPECT_EQ(StartStopButton()->text(), s.start);
    EXPECT_EQ(PauseButton()->text(), s.pause);
    EXPECT_EQ(session->IsPlaying(), s.playing);
    EXPECT_EQ(music->State(), s.state);
    EXPECT_EQ(Playing(), Path(s.file));
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Transport, StartWithAnEmptyListSaysSoAndTheNextPressReturnsToIdle) {
  MainWindow& form = LoadWith({});
  // With no files the press reports "No files added." yet the caption turns to Stop while nothing
  // plays; the next press only turns it back to Start, with no second report.
  form.StartStop();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "No files added.");
  EXPECT_EQ(dialogs.shown[0].style, MessageStyle::Ok);
  EXPECT_EQ(StartStopButton()->text(), kStop);
  EXPECT_FALSE(session->IsPlaying());

  form.StartStop();
  EXPECT_EQ(StartStopButton()->text(), kStart);
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(Transport, PauseBeforeAnythingPlays) {
  MainWindow& form = LoadWith({"a.mp3"});
  // Pausing while stopped only reports; the caption and media state stay as they were.
  form.PauseResume();
  EXPECT_EQ(dialogs.Texts(), QStringList{"Please start playing first."});
  EXPECT_EQ(dialogs.shown[0].style, MessageStyle::Ok);
  EXPECT_EQ(PauseButton()->text(), kPause);
  EXPECT_EQ(music->State(), MediaState::Stopped);
}

TEST_F(Transport, FirstInOrderStartPlaysTheCurrentEntryButNextMovesOn) {
  struct Case {
    const char* name;
    void (MainWindow::*handler)();
    const char* file;
  };
  // From a fresh In Order load, Start plays the current entry a, Next goes to b, and Previous
  // wraps from 1 to 3, playing c. After any of them the queue no longer keeps its current entry.
  for (const Case& c :
       {Case{"Start", &MainWindow::StartStop, "a.mp3"}, Case{"Next", &MainWindow::Next, "b.mp3"},
        Case{"Previous", &MainWindow::Previous, "c.mp3"}}) {
    SCOPED_TRACE(c.name);
    MainWindow& form = LoadWith({"a.mp3", "b.mp3", "c.mp3"});
    (form.*c.handler)();
    EXPECT_EQ(Playing(), Path(c.file));
    EXPECT_FALSE(SessionTestAccess::Queue(*session).KeepsCurrentEntry());
  }
}

TEST_F(Transport, TheEndOfEachTrackPlaysTheListInOrderAndWrapsAround) {
  MainWindow& form = LoadWith({"a.mp3", "b.mp3", "c.mp3"});
  form.StartStop();
  // Each end opens the next file later, so the loop waits until opened holds played files: five in
  // all, wrapping from c back to a.
  for (int played = 2; played <= 5; ++played) {
    EndTrack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return music->opened.size() == played; }, 5000));
  }
  EXPECT_EQ(music->opened, (QStringList{Path("a.mp3"), Path("b.mp3"), Path("c.mp3"), Path("a.mp3"),
                                        Path("b.mp3")}));
  EXPECT_EQ(StartStopButton()->text(), kStop);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Transport, TheFileListShowsThePlayedEntryAtTheTopWhileTheWindowIsVisible) {
  QStringList names;
  for (int i = 1; i <= 40; ++i) {
    names << QStringLiteral("t%1.mp3").arg(i);
  }
  MainWindow& form = LoadWith(names);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Fewer than 12 rows fit, so entry 25 can only be seen once the list scrolls.
  ASSERT_GT(FileList()->RowHeight() * 12, FileList()->viewport()->height());

  session->Select(UserList::Files, 25);
  form.FileListClicked();
  ASSERT_EQ(Playing(), Path("t25.mp3"));
  // The played entry becomes the top visible row and the selection, and the list gets focus;
  // Previous then moves both to 24.
  EXPECT_EQ(FileList()->FirstVisibleIndex(), 25);
  EXPECT_EQ(FileList()->Items().SelectedIndex(), 25);
  EXPECT_EQ(form.focusWidget(), FileList());

  form.Previous();
  EXPECT_EQ(FileList()->FirstVisibleIndex(), 24);
  EXPECT_EQ(FileList()->Items().SelectedIndex(), 24);
}

TEST_F(Transport, AHiddenWindowLeavesTheFileListAlone) {
  MainWindow& form = LoadWith({"a.mp3", "b.mp3", "c.mp3"});
  ASSERT_FALSE(form.isVisible());
  form.Next();
  form.Next();
  ASSERT_EQ(Playing(), Path("c.mp3"));
  // The queue moves on to 3 while the hidden list keeps its selection at 1.
  EXPECT_EQ(Current(), 3);
  EXPECT_EQ(FileList()->Items().SelectedIndex(), 1);
}

TEST_F(Transport, AFileFromAChosenFolderLeavesTheFileListSelectionAsItWas) {
  MainWindow& form = LoadWith({"a.mp3", "b.mp3"});
  form.show();
  QFile folderFile(Path("in-folder.mp3"));
  ASSERT_TRUE(folderFile.open(QIODevice::WriteOnly));
  // The play list gets a file after a and b that is not in the file list.
  SessionTestAccess::PlayList(*session).Add(Path("in-folder.mp3"));
  form.Next();  // b
  ASSERT_EQ(FileList()->Items().SelectedIndex(), 2);
  form.Next();  // the folder's file
  EXPECT_EQ(Playing(), Path("in-folder.mp3"));
  // The selection stays on b, the last file-list entry played.
  EXPECT_EQ(FileList()->Items().SelectedIndex(), 2);
}

TEST_F(Transport, AClickOnTheFileListStartsOrStopsAndThePickedEntryPlaysNext) {
  MainWindow& form = LoadWith({"a.mp3", "b.mp3", "c.mp3"}, Mode::Random);
  // In Random mode too, an idle click plays the selected entry, here position 3.
  session->Select(UserList::Files, 3);
  form.FileListClicked();  // idle: starts the clicked entry whatever the mode
  EXPECT_EQ(Playing(), Path("c.mp3"));
  EXPECT_EQ(StartStopButton()->text(), kStop);

  session->Select(UserList::Files, 2);
  form.FileListClicked();  // playing: stops
  EXPECT_EQ(StartStopButton()->text(), kStart);
  EXPECT_FALSE(session->IsPlaying());
  // The stopping click opened no new file.
  EXPECT_EQ(music->opened.size(), 1);

  form.StartStop();
  // The entry selected at the stopping click plays at the next Start, after which PickedEntry is
  // back to 0.
  EXPECT_EQ(Playing(), Path("b.mp3"));
  EXPECT_EQ(SessionTestAccess::Queue(*session).PickedEntry(), 0);
  form.Next();  // the pick is used once
  EXPECT_NE(Playing(), Path("b.mp3"));

  // Position 0 means no selection.
  session->Select(UserList::Files, 0);
  form.FileListClicked();  // nothing selected: nothing happens
  EXPECT_EQ(StartStopButton()->text(), kStop);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Transport, ThePlayModeIsSavedAtOnceAndTakesEffectAtTheNextTrack) {
  MainWindow& form = LoadWith({"a.mp3", "b.mp3", "c.mp3"}, Mode::Random);
  form.StartStop();
  const int playing = Current();
  InOrderOption()->click();
  // The switch is written to the store at once but leaves the playing track alone.
  EXPECT_EQ(settings->GetSetting(settings_key::kRandom), "0");
  EXPECT_EQ(settings->GetSetting(settings_key::kInOrder), "1");
  EXPECT_EQ(music->opened.size(), 1);
  EndTrack();
  // In order from the playing entry: 3 % 3 + 1 wraps to 1, while 1 becomes 2.
  EXPECT_EQ(Current(), playing % 3 + 1);

  RandomOption()->click();
  // The file follows a moment later; a second store reads what it holds.
  ASSERT_TRUE(settings->Flush());
  EXPECT_EQ(SettingsStore(SettingsPath()).GetSetting(settings_key::kRandom), "1");
  EXPECT_EQ(SettingsStore(SettingsPath()).GetSetting(settings_key::kInOrder), "0");
}

TEST_F(Transport, EveryTrackPlaysAtTheLevelsTheSlidersShow) {
  MainWindow& form = LoadWith({"a.mp3", "b.mp3", "c.mp3"});
  VolumeLevelSlider()->setValue(30);
  BalanceSlider()->setValue(-4000);
  SpeedSlider()->setValue(75);
  form.StartStop();
  // Level 30 gives (30 − 100) × 10 = −700; speed 75 gives rate 1.5.
  EXPECT_EQ(music->Volume(), -700);
  EXPECT_EQ(music->Balance(), -4000);
  EXPECT_DOUBLE_EQ(music->Rate(), 1.5);

  // Both volume sliders drive the media volume; the next track plays at −5000 from this one.
  VolumeSlider()->setValue(5000);  // moved last: it decides
  EndTrack();
  ASSERT_EQ(Playing(), Path("b.mp3"));
  EXPECT_EQ(music->Volume(), -5000);
  EXPECT_EQ(music->Balance(), -4000);
  EXPECT_DOUBLE_EQ(music->Rate(), 1.5);

  // Level 100 maps to 0 once the next track starts.
  VolumeLevelSlider()->setValue(100);
  form.Next();
  EXPECT_EQ(music->Volume(), 0);
}

TEST_F(Transport, TheSlidersWriteThroughInTheMediaObjectsUnits) {
  LoadWith({});
  struct Case {
    int slider1;
    int volume;
    const char* caption;
  };
  // Level 0 gives −10000, and levels 1 to 100 give (level − 100) × 10, so 1 is −990 and 99 is −10.
  // Each move also stores the level as its number.
  for (const Case& c : {Case{0, -10000, "Volume Level = 0"}, Case{1, -990, "Volume Level = 1"},
                        Case{99, -10, "Volume Level = 99"}, Case{100, 0, "Volume Level = 100"}}) {
    SCOPED_TRACE(c.slider1);
    VolumeLevelSlider()->setValue(c.slider1);
    EXPECT_EQ(music->Volume(), c.volume);
    EXPECT_EQ(VolumeFrame()->title(), c.caption);
    EXPECT_EQ(settings->GetSetting(settings_key::kVolumeLevel), QString::number(c.slider1));
  }
  // Speed positions 0, 50 and 100 give rates 0.1, 1.0 and 2.0.
  for (auto [position, rate] : {std::pair{0, 0.1}, {50, 1.0}, {100, 2.0}}) {
    SpeedSlider()->setValue(position);
    EXPECT_DOUBLE_EQ(music->Rate(), rate);
  }
  // Balance positions pass through unchanged at both ends.
  for (int balance : {-10000, 10000}) {
    BalanceSlider()->setValue(balance);
    EXPECT_EQ(music->Balance(), balance);
  }
  // This volume slider maps position p to p − 10000, so 2500 gives −7500.
  for (auto [position, volume] : {std::pair{0, -10000}, {2500, -7500}, {10000, 0}}) {
    VolumeSlider()->setValue(position);
    EXPECT_EQ(music->Volume(), volume);
  }
}

}  // namespace
}  // namespace plinkora::test
