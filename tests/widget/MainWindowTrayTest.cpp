/*
 * Tests the main window's tray behaviour and how it looks at start-up, using the fake tray, fake
 * dialogs and preset settings from MainWindowFixture. The fake tray records platform calls, the
 * tip, the icon and balloon messages. Tests push tray notices into it by hand to act as the
 * desktop. Each test loads the form through the fixture, acts on it, then reads back the fake
 * tray, the shown dialogs, the stored settings or grabbed pixels. Skin tests write a style file
 * under the program folder before the form loads, because loading reads it.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <map>

#include "MainWindowFixture.h"
#include "app/ChoicesMenu.h"
#include "app/CommandButton.h"
#include "app/ListView.h"
#include "common/ErrorReport.h"
#include "common/SavedLists.h"
#include "common/Wording.h"
#include "tray/TrayIcon.h"

namespace plinkora::test {
namespace {

using Notice = TrayPlatform::Notice;

// The expected balloon body, compared whole including its CR LF line break, so any change to the
// window's wording has to be made here too.
const QString kBalloonText = QStringLiteral(
    "has been minimized to the system tray.\r\nClick on the blue 'M' icon (M for Morvanta) to "
    "bring the software back.");

class MainWindowTray : public MainWindowFixture {
 protected:
  // The desktop takes each balloon down as soon as it is up, so no test waits for its time-out.
  void BalloonsGoAtOnce() {
    // Replaces whatever onMessage hook was there. Only messages with text lead to a hide, and the
    // hide is posted on a zero timer so it arrives after the show call has returned.
    tray->onMessage = [this](const FakeTrayPlatform::Message& m) {
      if (!m.text.isEmpty()) {
        QTimer::singleShot(0, [this] { tray->Notify(Notice::BalloonHidden); });
      }
    };
  }
  // ORs in the minimized flag so other state bits are kept; the window's own state-change handling
  // does the tray work.
  void Minimise(MainWindow& form) { form.setWindowState(form.windowState() | Qt::WindowMinimized); }
};

TEST_F(MainWindowTray, StartUpPutsTheIconWithItsTipIntoTheTray) {
  MainWindow& form = LoadForm();
  EXPECT_TRUE(Tray()->IsInTray());
  // The calls list must hold exactly "Add", so any other platform call at start-up fails the test.
  EXPECT_EQ(tray->calls, QStringList{"Add"});
  EXPECT_EQ(tray->tip, "Plinkora");
  EXPECT_FALSE(tray->icon.isNull());
  EXPECT_FALSE(form.windowIcon().isNull());
}

// Folders left without a watch for want of watches are said in the tip, under the name, while
// it lasts.
TEST_F(MainWindowTray, FoldersLeftUnwatchedAreSaidInTheTip) {
  // Following folders is preset before loading; without it no watch is made and the test would
  // skip below.
  Preset(settings_key::kFollowFolders, QStringLiteral("1"));
  const QString folder = temp.filePath(QStringLiteral("music"));
  // mkpath makes three folders (music, music/a, music/a/b), which the unwatched count below
  // depends on.
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/a/b")));
  Preset(settings_key::kFolders, SavedListText({folder}, kFoldersSeparator));
  LoadFormSettled();
  FolderWatch* watch = SessionTestAccess::Watch(*session);
  // Where no inotify watch can be had, the test skips instead of failing.
  if (watch == nullptr || !watch->IsAvailable()) {
    GTEST_SKIP() << "inotify cannot be had here";
  }
  // With three folders and a limit of one watch, two are left unwatched: the 2 in the expected
  // tip.
  watch->SetWatchLimit(1);
  // The spy is made before the rebuild so a quick signal is not missed.
  QSignalSpy unwatched(session, &Session::UnwatchedChanged);
  form->RebuildPlayList();
  ASSERT_TRUE(unwatched.wait(10'000));
  EXPECT_EQ(tray->tip, QStringLiteral("Plinkora\n") + Shown(text::kUnwatchedFolders).arg(2));
  // The whole tip, name and line included, must stay within 127 characters.
  EXPECT_LE(tray->tip.size(), 127);

  // A limit of 100 covers every folder, so the count drops to zero and the tip goes back to the
  // bare name.
  watch->SetWatchLimit(100);
  form->RebuildPlayList();
  ASSERT_TRUE(unwatched.wait(10'000));
  EXPECT_EQ(tray->tip, "Plinkora");
}

// While the play list's files are measured, the tip and the "Match Loudness" item say how far it
// is, with the numbers written as the language writes them; nothing once it is done.
TEST_F(MainWindowTray, MeasuringLoudnessIsSaidInTheTipAndTheMenu) {
  // Called before loading so the form takes the fake gains; the fixture then sets fakeGains, which
  // is checked for null below.
  UseFakeGains();
  Preset(settings_key::kMatchLoudness, QStringLiteral("1"));
  MainWindow& form = LoadFormSettled();
  FakeGains* gains = fakeGains;
  ASSERT_NE(gains, nullptr);
  QAction* item = form.findChild<ChoicesMenu*>()->ActionOf(Choice::MatchLoudness);
  // 1234 and 10000 come back as "1,234" and "10,000": the grouping marks come from the language's
  // number format, not from the values.
  gains->Tell(LoudnessGains::Progress{1234, 10000});
  EXPECT_EQ(tray->tip, "Plinkora\nMeasuring loudness: 1,234 of 10,000");
  EXPECT_EQ(item->text(), "Match Loudness (1,234 of 10,000)");
  // Progress changes only the item's text; it stays checked throughout.
  EXPECT_TRUE(item->isChecked());
  // nullopt says measuring is over, and both texts lose their count.
  gains->Tell(std::nullopt);
  EXPECT_EQ(tray->tip, "Plinkora");
  EXPECT_EQ(item->text(), "Match Loudness");
}

TEST_F(MainWindowTray, MinimiseHidesIntoTheTrayWithTheBalloonOnceAndATrayReleaseBringsItBack) {
  MainWindow& form = LoadForm();
  // Set after LoadForm so it takes the place of the fixture's hook for this test.
  BalloonsGoAtOnce();
  form.show();
  Minimise(form);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.IsHiddenInTray());
  // Exactly one balloon, titled with the program name and asking for 5000 ms.
  ASSERT_EQ(tray->messages.size(), 1u);
  EXPECT_EQ(tray->messages[0].text, kBalloonText);
  EXPECT_EQ(tray->messages[0].title, "Plinkora");
  EXPECT_EQ(tray->messages[0].msecs, 5000);

  // Moving over the icon or pressing without releasing does not bring it back.
  tray->Notify(Notice::MouseMove);
  // Neither a move nor a press alone counts as a click on the icon.
  tray->Notify(Notice::LeftDown);
  EXPECT_FALSE(form.isVisible());
  // A right-button release does, as a left one would.
  tray->Notify(Notice::RightUp);
  EXPECT_TRUE(form.isVisible());
  // Restoring also clears the minimized flag, so the next Minimise is a real state change.
  EXPECT_FALSE(form.isMinimized()) << "back in the normal state";
  EXPECT_FALSE(form.IsHiddenInTray());

  // The second minimise of the run shows no balloon.
  Minimise(form);
  EXPECT_FALSE(form.isVisible());
  // The count stays at one: the balloon comes only on the first minimise of a run.
  EXPECT_EQ(tray->messages.size(), 1u);
  tray->Notify(Notice::LeftUp);
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.isMinimized());
}

TEST_F(MainWindowTray, WithoutANotificationAreaMinimiseIsOrdinary) {
  MainWindow& form = LoadForm();
  // Switched off after loading but before minimising, so the window learns of it only when it is
  // minimised.
  tray->available = false;
  form.show();
  Minimise(form);
  // The window stays visible and only minimised, and no balloon is sent.
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.isMinimized());
  EXPECT_FALSE(form.IsHiddenInTray());
  EXPECT_TRUE(tray->messages.empty());
}

// The colour that covers most of a control, as drawn on the window.
QColor MostOfIt(MainWindow& form, QWidget* control) {
  // Grabs only the control's rectangle, mapped into form coordinates, so what is counted is what
  // the window drew there, parents' backgrounds included.
  const QImage shot =
      form.grab(QRect(control->mapTo(&form, QPoint(0, 0)), control->size())).toImage();
  // Counts each exact RGB value. The map is ordered, so on a tie max_element keeps the first
  // maximum, which is the lowest QRgb.
  std::map<QRgb, int> counts;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      ++counts[shot.pixel(x, y)];
    }
  }
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](auto& a, auto& b) { return a.second < b.second; });
  // A zero-sized control gives no counts; an invalid QColor is then returned rather than reading
  // end.
  return most == counts.end() ? QColor() : QColor(most->first);
}

TEST_F(MainWindowTray, WithoutASkinTheFramesOptionButtonsAndLabelsSitOnWhite) {
  MainWindow& form = LoadForm();
  // SettingsFrame lies below the client area and is never drawn.
  for (QWidget* w : {static_cast<QWidget*>(PlayModeFrame()), static_cast<QWidget*>(VolumeFrame()),
                     static_cast<QWidget*>(RandomOption()), static_cast<QWidget*>(InOrderOption()),
                     static_cast<QWidget*>(MinLabel()), static_cast<QWidget*>(MaxLabel())}) {
    // The object name is printed on failure to tell which control was not white.
    EXPECT_EQ(MostOfIt(form, w).name().toStdString(), "#ffffff") << w->objectName().toStdString();
  }
}

TEST_F(MainWindowTray, ASkinOfButtonsLeavesTheOtherCaptionsInTheWindowsFont) {
  // The destructor clears the application-wide sheet when the test leaves scope, even after a
  // failed ASSERT, so later tests are not styled.
  struct SheetGoesAfterwards {  // the skin reaches the whole application
    ~SheetGoesAfterwards() { qApp->setStyleSheet(QString()); }
  } sheetGoes;
  // The skin file is x/o.cjs under the program folder, written before LoadForm because loading
  // reads it.
  QDir().mkpath(ProgramFolder() + "/x");
  QFile skin(ProgramFolder() + "/x/o.cjs");
  ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
  skin.write("QPushButton { color: navy; }");
  skin.close();
  MainWindow& form = LoadForm();
  form.show();  // controls take their style when shown
  // Read after show; option buttons under a skin are expected to be drawn in this button-face
  // colour.
  const QColor face = form.palette().color(QPalette::Button);
  for (QWidget* w :
       {static_cast<QWidget*>(StartStopButton()), static_cast<QWidget*>(RandomOption()),
        static_cast<QWidget*>(PlayModeFrame()), static_cast<QWidget*>(MinLabel()),
        static_cast<QWidget*>(VolumeLabel()), static_cast<QWidget*>(FileList())}) {
    // Every listed control, buttons and others alike, keeps Arial bold 9 pt, since the sheet names
    // only a colour for push buttons.
    EXPECT_EQ(w->font().family().toStdString(), "Arial") << w->objectName().toStdString();
    EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
    EXPECT_EQ(w->font().pointSize(), 9) << w->objectName().toStdString();
  }
  EXPECT_EQ(StartStopButton()->palette().color(QPalette::ButtonText), QColor("navy"))
      << "the skin styles what it names";
  EXPECT_EQ(MostOfIt(form, RandomOption()).name(), face.name())
      << "option buttons turn button-face";
}

TEST_F(MainWindowTray, HelpShowsTheContactAddressEachTimeAndChangesNothing) {
  // One file name followed by separator text. After both help dialogs, the list and the stored
  // string must be unchanged, showing that help writes nothing back.
  Preset(settings_key::kFiles, "/m/a.mp3||MySeparator12||");
  MainWindow& form = LoadForm();
  form.ShowHelp();
  HelpButton()->click();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  // Each of the two messages must have the same text, the OK style and an empty title.
  for (const auto& shown : dialogs.shown) {
    EXPECT_EQ(shown.text,
              "Questions? Please contact Team Morvanta at http://www.morvanta.example/contact/");
    EXPECT_EQ(shown.style, MessageStyle::Ok);
    EXPECT_TRUE(shown.title.isEmpty());
  }
  EXPECT_EQ(FileList()->Items().Texts(), QStringList{"/m/a.mp3"});
  EXPECT_EQ(settings->GetSetting(settings_key::kFiles), "/m/a.mp3||MySeparator12||");
}

// Records the engine calls; can fail at loading.
class RecordingSkin : public SkinEngine {
 public:
  // calls_ refers to the caller's list, which must outlive this engine.
  explicit RecordingSkin(QStringList& calls, bool failLoad) : calls_(calls), failLoad_(failLoad) {}
  bool LoadSkin(const QString&, const QString&) override {
    // Recorded before the throw, so a failing load still leaves "LoadSkin" in the list.
    calls_ << "LoadSkin";
    if (failLoad_) {
      throw Failure("Skin file could not be loaded");
    }
    return false;
  }
  qint32 Options() const override { return 0; }
  void Options(qint32) override { calls_ << "Options"; }
  // Records the short labels "5" and "10" for these two calls; the expected lists in SkinAtStartUp
  // use the same labels.
  void ApplyToApplication(bool) override { calls_ << "5"; }
  void RepolishNow(bool) override { calls_ << "10"; }
  // Records the window's object name, so the expected entry reads ApplyWindow:Form1.
  void ApplyWindow(QWidget& w) override { calls_ << "ApplyWindow:" + w.objectName(); }

 private:
  QStringList& calls_;
  bool failLoad_;
};

// Each case prepares the skin path in its own way, starts the program with a recording engine,
// then checks the engine calls, the window background and any error report.
TEST_F(MainWindowTray, SkinAtStartUp) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool failLoad;
    QStringList calls;
    bool faced;
    size_t reports;
  };
  const QString x = ProgramFolder() + "/x";
  const auto writeSkin = [x](const QByteArray& bytes) {
    QDir().mkpath(x);
    QFile f(x + "/o.cjs");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
  };
  // The full call order expected whenever a skin file exists and loads.
  const QStringList all{"LoadSkin", "Options", "5", "10", "ApplyWindow:Form1"};
  // Absent, or a folder at the skin path, means no engine call and a white background. An empty or
  // unreadable file still runs every call. A load that throws stops after LoadSkin, yet still
  // gives button face and one report.
  const Case cases[] = {
      {"absent", [] {}, false, {}, false, 0},
      {"folder", [x] { QDir().mkpath(x + "/o.cjs"); }, false, {}, false, 0},
      {"empty", [&] { writeSkin(""); }, false, all, true, 0},
      {"corrupt", [&] { writeSkin(QByteArray("\xff\x00\x13", 3)); }, false, all, true, 0},
      {"engine fails", [&] { writeSkin("QLabel{}"); }, true, {"LoadSkin"}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the folder and earlier dialogs makes each case start on its own.
    QDir(x).removeRecursively();
    dialogs.shown.clear();
    c.make();
    QStringList calls;
    MainWindow& form = MakeForm();
    // The engine is swapped in after the form is made but before Start, which is where the skin is
    // read.
    form.UseSkinEngine(std::make_unique<RecordingSkin>(calls, c.failLoad));
    program->Start();
    EXPECT_EQ(calls, c.calls);
    // Faced cases expect the window's button-face colour; the others expect white.
    const QColor expected = c.faced ? form.palette().color(QPalette::Button) : QColor(Qt::white);
    for (QWidget* w : {static_cast<QWidget*>(&form), static_cast<QWidget*>(PlayModeFrame()),
                       static_cast<QWidget*>(VolumeFrame()), static_cast<QWidget*>(InOrderOption()),
                       static_cast<QWidget*>(MaxLabel())}) {
      EXPECT_EQ(w->palette().color(QPalette::Window), expected) << w->objectName().toStdString();
    }
    ASSERT_EQ(dialogs.shown.size(), c.reports);
    if (c.reports) {
      // The report starts with the failure's message and a CR LF, then a location line; the title
      // check shows start-up carried on after the report.
      EXPECT_TRUE(
          dialogs.shown[0].text.startsWith("Skin file could not be loaded\r\n"
                                           "in Tessaloop2021/08/31.Form1.Form_Load "));
      EXPECT_EQ(form.windowTitle(), "Plinkora") << "start-up goes on";
    }
  }
}

}  // namespace
}  // namespace plinkora::test
