/*
 * Drives Form1 on a FakeHotkeys backend to check four things: the first tick of Timer1 registers
 * the five Ctrl+Shift hotkeys and stops the timer; on the offscreen platform the window runs
 * without hotkeys and warns once; each press does what clicking its button does; and a press made
 * while a message box is open waits until the box closes. WarningLog catches Qt warnings for the
 * test that owns it, and the fixture's fake dialogs record every box shown.
 */
#include <QFile>
#include <QTest>

#include <array>
#include <ostream>

#include "FakeHotkeys.h"
#include "Form1Fixture.h"
#include "app/PushButton.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace plinkora::test {
namespace {

// Collects the program's warnings for as long as it lives.
class WarningLog {
 public:
  // The handler it replaces is kept so the destructor can put it back; the lines live in a
  // function-local static shared by every WarningLog.
  WarningLog() { previous_ = qInstallMessageHandler(&Collect); }
  ~WarningLog() {
    qInstallMessageHandler(previous_);
    // Clearing on the way out keeps one test's warnings out of the next.
    Lines().clear();
  }
  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }

 private:
  static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Only warnings are kept; other message types are dropped here and never passed to the
    // previous handler.
    if (type == QtWarningMsg) {
      Lines() << text;
    }
  }
  QtMessageHandler previous_ = nullptr;
};

class Form1Hotkeys : public Form1Fixture {
 protected:
  // Loads the window on fake hotkeys and lets the first tick of Timer1 run.
  void StartWithFakeHotkeys() {
    MakeForm();
    auto backend = std::make_unique<FakeHotkeys>();
    // Taken before the move, since backend is null once SetHotkeyBackend has it.
    hotkeys = backend.get();
    form->SetHotkeyBackend(std::move(backend));
    form->Form_Load();
    ASSERT_TRUE(hotkeys->registrations.empty()) << "nothing is registered before the first tick";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }));
  }

  // Files a.mp3, b.mp3 and c.mp3 in the file list, played in order.
  void StartWithThreeFiles() {
    QString stored;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
      QFile file(temp.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // Empty files joined with the separator the stored file list uses, so the Files setting
      // brings them back as the file list.
      stored += file.fileName() + QStringLiteral("||MySeparator12||");
    }
    Preset("Files", stored);
    // Option1 off and Option2 on mean play in order, which the steps below rely on to go a, b, c.
    Preset("Option1", "0");
    Preset("Option2", "1");
    StartWithFakeHotkeys();
  }

  QString Playing() const { return QFileInfo(music->FileName()).fileName(); }

  FakeHotkeys* hotkeys = nullptr;  // owned by the form
};

TEST_F(Form1Hotkeys, TheFirstTickRegistersTheFiveHotkeysInOrderAndShowsTheWindow) {
  StartWithFakeHotkeys();
  EXPECT_FALSE(form->Timer1.isActive());
  const std::array<quint32, 5> ids{form->HotKeyId1, form->HotKeyId2, form->HotKeyId3,
                                   form->HotKeyId4, form->HotKeyId5};
  const std::array<QString, 5> names{"A00F1", "A00F2", "A00F3", "A00F4", "A00F5"};
  const std::array<Qt::Key, 5> keys{Qt::Key_B, Qt::Key_V, Qt::Key_C, Qt::Key_X, Qt::Key_Z};
  ASSERT_EQ(hotkeys->registrations.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    // The i-th registration carries the id the backend gave the i-th name, so the hotkeys are
    // registered in the order A00F1 to A00F5.
    EXPECT_EQ(ids[i], hotkeys->ids.value(names[i])) << names[i].toStdString();
    EXPECT_EQ(hotkeys->registrations[i].id, ids[i]);
    EXPECT_EQ(hotkeys->registrations[i].key, keys[i]);
    EXPECT_EQ(hotkeys->registrations[i].modifiers, Qt::ControlModifier | Qt::ShiftModifier);
  }
}

TEST_F(Form1Hotkeys, WithoutADisplayTheProgramRunsWithoutHotkeysAndSaysSoOnce) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  WarningLog log;
  LoadForm();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }));
  ASSERT_NE(form->Hotkeys(), nullptr);
  EXPECT_FALSE(form->Hotkeys()->IsAvailable());
  EXPECT_FALSE(form->Timer1.isActive());  // no second tick, so no second message
  ASSERT_EQ(WarningLog::Lines().filter("hotkeys").size(), 1)
      << WarningLog::Lines().join('\n').toStdString();
  EXPECT_TRUE(dialogs.shown.empty());
}

// A hotkey has exactly the effect of clicking its button.
TEST_F(Form1Hotkeys, EachHotkeyRunsItsButtonsHandler) {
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
    int state;            // of the media object
    int boxes;            // message boxes shown so far
  };
  // Each row is checked right after its press: the captions of PushButton1 and PushButton4, the
  // open file, the media state and the count of boxes; the unknown id at the end changes none of
  // them.
  const Step steps[] = {
      {"Ctrl+Shift+C", form->HotKeyId3, start, pause, "", 0, 1},  // nothing plays yet
      {"Ctrl+Shift+X", form->HotKeyId4, stop, pause, "a.mp3", 1, 1},
      {"Ctrl+Shift+C", form->HotKeyId3, stop, resume, "a.mp3", 2, 1},
      {"Ctrl+Shift+C", form->HotKeyId3, stop, pause, "a.mp3", 1, 1},
      {"Ctrl+Shift+B", form->HotKeyId1, stop, pause, "b.mp3", 1, 1},
      {"Ctrl+Shift+B", form->HotKeyId1, stop, pause, "c.mp3", 1, 1},
      {"Ctrl+Shift+Z", form->HotKeyId5, stop, pause, "b.mp3", 1, 1},
      {"Ctrl+Shift+V", form->HotKeyId2, start, pause, "b.mp3", 0, 1},
      {"Ctrl+Shift+V", form->HotKeyId2, stop, pause, "c.mp3", 1, 1},
      {"Ctrl+Shift+X", form->HotKeyId4, start, pause, "c.mp3", 0, 1},
      {"an unknown id", 0x7fff, start, pause, "c.mp3", 0, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    hotkeys->Press(step.id);
    EXPECT_EQ(form->PushButton1->text(), step.startCaption);
    EXPECT_EQ(form->PushButton4->text(), step.pauseCaption);
    EXPECT_EQ(Playing(), step.playing);
    EXPECT_EQ(music->State(), step.state);
    EXPECT_EQ(static_cast<int>(dialogs.shown.size()), step.boxes);
  }
  // The only box comes from the first step, Pause pressed before anything played.
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown[0].text, "Please start playing first.");
}

// A handler's box spins the event loop; a hotkey pressed meanwhile waits until it is closed.
TEST_F(Form1Hotkeys, AHotkeyPressedWhileAHandlerRunsWaitsForItsEnd) {
  StartWithThreeFiles();
  QString captionWhileTheBoxWasOpen;
  // Called by the fake when the Pause handler's box opens; it clears itself first so the press it
  // makes cannot re-enter it, and reads the caption while that box is still open.
  dialogs.onMessage = [&](const FakeDialogs::Shown&) {
    dialogs.onMessage = nullptr;
    hotkeys->Press(form->HotKeyId4);
    captionWhileTheBoxWasOpen = form->PushButton1->text();
  };
  hotkeys->Press(form->HotKeyId3);
  // Still Start while the box was open, so the Stop/Start press had not yet run; once the box
  // closed it ran and started a.mp3.
  EXPECT_EQ(captionWhileTheBoxWasOpen, "Start Playing (Ctrl+Shift+X)");
  EXPECT_EQ(form->PushButton1->text(), "Stop Playing (Ctrl+Shift+X)");
  EXPECT_EQ(Playing(), "a.mp3");
}

}  // namespace
}  // namespace plinkora::test
