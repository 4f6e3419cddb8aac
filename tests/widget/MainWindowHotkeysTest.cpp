#include <QFile>
#include <QTest>

#include <array>
#include <ostream>

#include "FakeHotkeys.h"
#include "MainWindowFixture.h"
#include "app/CommandButton.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace plinkora::test {
namespace {

// Collects the program's warnings for as long as it lives.
class WarningLog {
 public:
  WarningLog() { previous_ = qInstallMessageHandler(&Collect); }
  ~WarningLog() {
    qInstallMessageHandler(previous_);
    Lines().clear();
  }
  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }

 private:
  static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) {
      Lines() << text;
    }
  }
  QtMessageHandler previous_ = nullptr;
};

class MainWindowHotkeys : public MainWindowFixture {
 protected:
  // Loads the window on fake hotkeys and lets the first tick of FirstTick run.
  void StartWithFakeHotkeys() {
    makeHotkeys = [this] {
      auto backend = std::make_unique<FakeHotkeys>();
      hotkeys = backend.get();
      return backend;
    };
    LoadForm();
    ASSERT_EQ(hotkeys, nullptr) << "the hotkeys are made by the first tick";
    ASSERT_TRUE(QTest::qWaitFor([&] { return hotkeys != nullptr; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }));
  }

  // Files a.mp3, b.mp3 and c.mp3 in the file list, played in order.
  void StartWithThreeFiles() {
    PresetFiles({"a.mp3", "b.mp3", "c.mp3"});
    StartWithFakeHotkeys();
  }

  QString Playing() const { return QFileInfo(music->File()).fileName(); }
  // The identifier the window got for the hotkey of that name.
  quint32 Id(const char* name) const { return hotkeys->ids.value(QLatin1String(name)); }

  FakeHotkeys* hotkeys = nullptr;  // owned by the form
};

TEST_F(MainWindowHotkeys, TheFirstTickRegistersTheFiveHotkeysInOrderAndShowsTheWindow) {
  StartWithFakeHotkeys();
  EXPECT_FALSE(FirstTick()->isActive());
  const std::array<const char*, 5> names{"A00F1", "A00F2", "A00F3", "A00F4", "A00F5"};
  const std::array<Qt::Key, 5> keys{Qt::Key_B, Qt::Key_V, Qt::Key_C, Qt::Key_X, Qt::Key_Z};
  ASSERT_EQ(hotkeys->ids.size(), 10) << "five hotkeys and five media keys";
  ASSERT_EQ(hotkeys->registrations.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(hotkeys->registrations[i].id, Id(names[i]));
    EXPECT_EQ(hotkeys->registrations[i].key, keys[i]);
    EXPECT_EQ(hotkeys->registrations[i].modifiers, Qt::ControlModifier | Qt::ShiftModifier);
  }
}

TEST_F(MainWindowHotkeys, WithoutADisplayTheProgramRunsWithoutHotkeysAndSaysSoOnce) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  WarningLog log;
  LoadForm();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }));
  ASSERT_NE(program->Hotkeys(), nullptr);
  EXPECT_FALSE(program->Hotkeys()->Backend().IsAvailable());
  EXPECT_FALSE(FirstTick()->isActive());  // no second tick, so no second message
  ASSERT_EQ(WarningLog::Lines().filter("hotkeys").size(), 1)
      << WarningLog::Lines().join('\n').toStdString();
  EXPECT_TRUE(dialogs.shown.empty());
}

// A hotkey has exactly the effect of clicking its button.
TEST_F(MainWindowHotkeys, EachHotkeyRunsItsButtonsHandler) {
  StartWithThreeFiles();
  const QString start = "Start Playing (Ctrl+Shift+X)";
  const QString stop = "Stop Playing (Ctrl+Shift+X)";
  const QString pause = "Pause (Ctrl+Shift+C)";
  const QString resume = "Resume (Ctrl+Shift+C)";
  struct Step {
    const char* keys;
    quint32 id;
    QString startCaption;
    QString pauseCaption;
    const char* playing;  // the open file
    MediaState state;     // of the media object
    int boxes;            // message boxes shown so far
  };
  const Step steps[] = {
      {"Ctrl+Shift+C", Id("A00F3"), start, pause, "", MediaState::Stopped, 1},  // nothing plays yet
      {"Ctrl+Shift+X", Id("A00F4"), stop, pause, "a.mp3", MediaState::Playing, 1},
      {"Ctrl+Shift+C", Id("A00F3"), stop, resume, "a.mp3", MediaState::Paused, 1},
      {"Ctrl+Shift+C", Id("A00F3"), stop, pause, "a.mp3", MediaState::Playing, 1},
      {"Ctrl+Shift+B", Id("A00F1"), stop, pause, "b.mp3", MediaState::Playing, 1},
      {"Ctrl+Shift+B", Id("A00F1"), stop, pause, "c.mp3", MediaState::Playing, 1},
      {"Ctrl+Shift+Z", Id("A00F5"), stop, pause, "b.mp3", MediaState::Playing, 1},
      {"Ctrl+Shift+V", Id("A00F2"), start, pause, "b.mp3", MediaState::Stopped, 1},
      {"Ctrl+Shift+V", Id("A00F2"), stop, pause, "c.mp3", MediaState::Playing, 1},
      {"Ctrl+Shift+X", Id("A00F4"), start, pause, "c.mp3", MediaState::Stopped, 1},
      {"an unknown id", 0x7fff, start, pause, "c.mp3", MediaState::Stopped, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    hotkeys->Press(step.id);
    EXPECT_EQ(StartStopButton()->text(), step.startCaption);
    EXPECT_EQ(PauseButton()->text(), step.pauseCaption);
    EXPECT_EQ(Playing(), step.playing);
    EXPECT_EQ(music->State(), step.state);
    EXPECT_EQ(static_cast<int>(dialogs.shown.size()), step.boxes);
  }
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown[0].text, "Please start playing first.");
}

// The keyboard's media keys act as the remote control's commands of the same names: never a box.
TEST_F(MainWindowHotkeys, TheMediaKeysActAsTheRemoteControlsCommands) {
  StartWithThreeFiles();
  ASSERT_EQ(hotkeys->mediaKeys.size(), 5);
  struct Step {
    Qt::Key key;
    const char* playing;
    MediaState state;
  };
  const Step steps[] = {
      {Qt::Key_MediaPause, "", MediaState::Stopped},  // nothing plays: nothing to pause
      {Qt::Key_MediaPlay, "a.mp3", MediaState::Playing},
      {Qt::Key_MediaPlay, "a.mp3", MediaState::Paused},
      {Qt::Key_MediaPlay, "a.mp3", MediaState::Playing},
      {Qt::Key_MediaNext, "b.mp3", MediaState::Playing},
      {Qt::Key_MediaPause, "b.mp3", MediaState::Paused},
      {Qt::Key_MediaPause, "b.mp3", MediaState::Paused},
      {Qt::Key_MediaPrevious, "a.mp3", MediaState::Playing},
      {Qt::Key_MediaStop, "a.mp3", MediaState::Stopped},
      {Qt::Key_MediaStop, "a.mp3", MediaState::Stopped},
      {Qt::Key_MediaPlay, "b.mp3", MediaState::Playing},
  };
  int step = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(step++);
    hotkeys->Press(hotkeys->mediaKeys.value(s.key));
    EXPECT_EQ(Playing(), s.playing);
    EXPECT_EQ(music->State(), s.state);
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

// Media keys that another program holds (a desktop's media-key service) are left to it: no box,
// and the hotkeys work as before.
TEST_F(MainWindowHotkeys, MediaKeysHeldElsewhereShowNoBox) {
  makeHotkeys = [this] {
    auto backend = std::make_unique<FakeHotkeys>();
    backend->heldElsewhere = {Qt::Key_MediaPlay, Qt::Key_MediaNext};
    hotkeys = backend.get();
    return backend;
  };
  PresetFiles({"a.mp3", "b.mp3"});
  LoadForm();
  ASSERT_TRUE(QTest::qWaitFor([&] { return hotkeys != nullptr && form->isVisible(); }));
  hotkeys->Press(Id("A00F4"));
  EXPECT_EQ(Playing(), "a.mp3");
  EXPECT_TRUE(dialogs.shown.empty());
}

// A box waits for its answer without holding anything up: a hotkey pressed while it is open runs
// at once, and the player plays on.
TEST_F(MainWindowHotkeys, AHotkeyPressedWhileABoxIsOpenRunsAtOnce) {
  StartWithThreeFiles();
  hotkeys->Press(Id("A00F3"));  // Pause before anything plays: a box, not answered yet
  ASSERT_EQ(dialogs.Texts(), QStringList{"Please start playing first."});
  hotkeys->Press(Id("A00F4"));
  EXPECT_EQ(StartStopButton()->text(), "Stop Playing (Ctrl+Shift+X)");
  EXPECT_EQ(Playing(), "a.mp3");
  dialogs.AnswerAll();
  EXPECT_EQ(music->State(), MediaState::Playing) << "the answer changes nothing";
}

}  // namespace
}  // namespace plinkora::test
