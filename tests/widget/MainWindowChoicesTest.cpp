// The window's menu of choices, the keys that reach every command, and what a screen reader is
// told about the controls.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>

#include "FakeGains.h"
#include "MainWindowFixture.h"
#include "app/ChoicesMenu.h"
#include "app/CommandButton.h"
#include "app/Layout.h"
#include "app/ListView.h"
#include "common/SavedLists.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

class MainWindowChoices : public MainWindowFixture {
 protected:
  // Three files in the file list, played in order.
  void PresetThreeFiles() { files = PresetFiles({"a.mp3", "b.mp3", "c.mp3"}); }

  // A right click, as the window system reports it, at a point of the window.
  bool RightClickOpensTheMenu(QPoint at) {
    ChoicesPopup()->hide();
    QWidget* target = form->childAt(at) ? form->childAt(at) : form;
    QContextMenuEvent local(QContextMenuEvent::Mouse, target->mapFrom(form, at),
                            form->mapToGlobal(at));
    QApplication::sendEvent(target, &local);
    return ChoicesPopup()->isVisible();
  }

  QStringList Captions() const {
    QStringList captions;
    for (QAction* action : ChoicesPopup()->actions()) {
      captions << action->text();
    }
    return captions;
  }

  QStringList files;
};

TEST_F(MainWindowChoices, TheMenuHoldsTheChoicesAsCheckableItems) {
  LoadForm();
  // One item for each choice the session offers, these three first.
  ASSERT_EQ(Captions().size(), static_cast<qsizetype>(kChoices.size()));
  EXPECT_EQ(Captions().mid(0, 3), (QStringList{"Shuffle Each Track Once", "Resume Where I Left Off",
                                               "Stop After This Track"}));
  for (QAction* action : ChoicesPopup()->actions()) {
    EXPECT_TRUE(action->isCheckable());
    EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
  }
}

// The right button opens it on the background and on the frames (and what sits in them), not on
// the lists, whose buttons do their own work.
TEST_F(MainWindowChoices, TheRightButtonOpensItOutsideTheLists) {
  LoadForm();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  const std::pair<const char*, QPoint> places[] = {
      {"background", {2, 2}},
      {"between two buttons",
       {WindowRect("PushButton5").right() + 4, WindowRect("PushButton5").center().y()}},
      {"the mode frame", WindowRect("Frame1").topLeft() + QPoint(300, 30)},
      {"the volume frame", WindowRect("Frame3").topLeft() + QPoint(4, 40)},
      {"an option", WindowRect("Option1").center()},
  };
  for (const auto& [name, at] : places) {
    EXPECT_TRUE(RightClickOpensTheMenu(at)) << name;
  }
  EXPECT_FALSE(RightClickOpensTheMenu(WindowRect("ListView1").center())) << "the file list";
  EXPECT_FALSE(RightClickOpensTheMenu(WindowRect("ListView3").center())) << "the folder list";
  EXPECT_FALSE(RightClickOpensTheMenu(WindowRect("ListView1").topLeft() + QPoint(20, 6)))
      << "the file list's header";
}

// The menu key and Shift+F10 open it wherever the focus is, with the first item active, so that
// the arrow keys and Return choose.
TEST_F(MainWindowChoices, TheKeyboardOpensItAndChoosesAnItem) {
  LoadForm();
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  for (QWidget* focus :
       {static_cast<QWidget*>(StartStopButton()), static_cast<QWidget*>(FileList())}) {
    SCOPED_TRACE(focus->objectName().toStdString());
    focus->setFocus();
    ChoicesPopup()->hide();
    QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(ChoicesPopup()->isVisible());
    EXPECT_EQ(ChoicesPopup()->activeAction(), ChoicesPopup()->actions().first());

    ChoicesPopup()->hide();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, focus->rect().center(),
                              focus->mapToGlobal(focus->rect().center()));
    QApplication::sendEvent(focus, &menuKey);
    ASSERT_TRUE(ChoicesPopup()->isVisible());
    EXPECT_EQ(ChoicesPopup()->activeAction(), ChoicesPopup()->actions().first());
  }
  QTest::keyClick(ChoicesPopup(), Qt::Key_Down);
  QTest::keyClick(ChoicesPopup(), Qt::Key_Return);
  EXPECT_TRUE(session->IsChosen(Choice::Resume));
  EXPECT_EQ(settings->GetSetting(settings_key::kResume), "1");
}

// "Match Loudness" is one more checkable item: kept in the settings, handed to the player, and
// checked at the next start.
TEST_F(MainWindowChoices, MatchLoudnessIsAKeptChoice) {
  int made = 0;
  makeLoudness = [&made]() -> std::unique_ptr<LoudnessGains> {
    ++made;
    return std::make_unique<FakeGains>();
  };
  LoadForm();
  QAction* match = ChoicesPopup()->ActionOf(Choice::MatchLoudness);
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->text(), "Match Loudness");
  EXPECT_TRUE(match->isCheckable());
  EXPECT_FALSE(match->isChecked()) << "off when absent";
  EXPECT_EQ(made, 0);
  match->trigger();
  EXPECT_EQ(settings->GetSetting(settings_key::kMatchLoudness), "1");
  EXPECT_TRUE(SessionTestAccess::Gains(*session).IsMatching());
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(settings->Flush());
  settings = std::make_unique<SettingsStore>(SettingsPath());
  LoadForm();
  EXPECT_TRUE(ChoicesPopup()->ActionOf(Choice::MatchLoudness)->isChecked());
  EXPECT_TRUE(SessionTestAccess::Gains(*session).IsMatching());
  ChoicesPopup()->ActionOf(Choice::MatchLoudness)->trigger();
  EXPECT_EQ(settings->GetSetting(settings_key::kMatchLoudness), "0");
  EXPECT_FALSE(SessionTestAccess::Gains(*session).IsMatching());
}

// The check marks are kept: a choice made in the menu is there at the next start.
TEST_F(MainWindowChoices, TheCheckMarksAreKept) {
  LoadForm();
  ChoicesPopup()->ActionOf(Choice::ShuffleEachOnce)->trigger();
  EXPECT_EQ(settings->GetSetting(settings_key::kShuffleEachOnce), "1");
  EXPECT_TRUE(SessionTestAccess::Queue(*session).Rules().eachOnce);
  ChoicesPopup()->ActionOf(Choice::StopAfterTrack)->trigger();
  ASSERT_TRUE(settings->Flush());
  settings = std::make_unique<SettingsStore>(SettingsPath());
  LoadForm();
  EXPECT_TRUE(ChoicesPopup()->ActionOf(Choice::ShuffleEachOnce)->isChecked());
  EXPECT_FALSE(ChoicesPopup()->ActionOf(Choice::Resume)->isChecked());
  EXPECT_FALSE(ChoicesPopup()->ActionOf(Choice::StopAfterTrack)->isChecked())
      << "the mark lasts for the track only";
}

// The mark goes when the marked track ends: the window shows "Start Playing" and the check mark
// is gone.
TEST_F(MainWindowChoices, TheMarkedTrackEndsAndTheWindowShowsStart) {
  PresetThreeFiles();
  LoadFormSettled();
  form->StartStop();
  ChoicesPopup()->ActionOf(Choice::StopAfterTrack)->trigger();
  ASSERT_TRUE(SessionTestAccess::Queue(*session).StopsAfterTrack());
  music->EndTrack();
  EXPECT_EQ(StartStopButton()->text(), "Start Playing (Ctrl+Shift+X)");
  EXPECT_FALSE(ChoicesPopup()->ActionOf(Choice::StopAfterTrack)->isChecked());
  EXPECT_EQ(music->opened, QStringList{files[0]});
}

// Every command of the window is one the keyboard reaches: the buttons, options and sliders are
// in the tab order (see the layout test); the file list plays its selected entry with Return
// and moves it with Alt+Up and Alt+Down, as the mouse does.
TEST_F(MainWindowChoices, TheFileListAnswersTheKeysOfItsMouseCommands) {
  PresetThreeFiles();
  LoadFormSettled();
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  FileList()->setFocus();
  session->Select(UserList::Files, 2);
  QTest::keyClick(FileList(), Qt::Key_Return);
  EXPECT_EQ(music->File(), files[1]);
  EXPECT_EQ(StartStopButton()->text(), "Stop Playing (Ctrl+Shift+X)");

  session->Select(UserList::Files, 1);
  QTest::keyClick(FileList(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(session->Files().Texts(), (QStringList{files[1], files[0], files[2]}));
  EXPECT_EQ(FileList()->Items().SelectedIndex(), 2);
  QTest::keyClick(FileList(), Qt::Key_Down, Qt::AltModifier);
  QTest::keyClick(FileList(), Qt::Key_Down, Qt::AltModifier);  // at the end: stays
  EXPECT_EQ(session->Files().Texts(), (QStringList{files[1], files[2], files[0]}));
  QTest::keyClick(FileList(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(session->Files().Texts(), (QStringList{files[1], files[0], files[2]}));
}

QString AccessibleName(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

// What a screen reader says of each control: the lists by their headers, the settings' sliders
// by their labels; the captions stay.
TEST_F(MainWindowChoices, EveryControlHasTheNameAScreenReaderSays) {
  LoadForm();
  EXPECT_EQ(AccessibleName(FileList()), "MP3 File(s)");
  EXPECT_EQ(AccessibleName(FolderList()), "MP3 Folder(s)");
  EXPECT_EQ(AccessibleName(VolumeSlider()), "Volume:");
  EXPECT_EQ(AccessibleName(BalanceSlider()), "Balance:");
  EXPECT_EQ(AccessibleName(SpeedSlider()), "Speed:");
  EXPECT_EQ(AccessibleName(StartStopButton()), "Start Playing (Ctrl+Shift+X)");
  EXPECT_EQ(AccessibleName(RandomOption()), "Play randomly");
  EXPECT_EQ(VolumeLabel()->text(), "Volume:");
  EXPECT_EQ(SettingsFrame()->title(), "Settings");
}

// The menu's items are told with their check marks.
TEST_F(MainWindowChoices, TheMenuAndItsCheckMarksAreTold) {
  LoadForm();
  session->Choose(Choice::Resume, true);
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(ChoicesPopup());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
  ASSERT_EQ(menu->childCount(), static_cast<int>(kChoices.size()));
  const bool checked[] = {false, true, false};
  for (int i = 0; i < 3; ++i) {
    QAccessibleInterface* item = menu->child(i);
    EXPECT_EQ(item->text(QAccessible::Name), Captions()[i]);
    EXPECT_TRUE(item->state().checkable);
    EXPECT_EQ(static_cast<bool>(item->state().checked), checked[i]) << i;
  }
}

// "Follow Folder Changes" is the last item, on when the settings do not name it, and kept as "0"
// once turned off; off, a file that comes into a listed folder waits for a rebuild, and turning it
// on brings the play list up to date at once.
TEST_F(MainWindowChoices, FollowFolderChangesIsOnUnlessTurnedOff) {
  Preset(settings_key::kFollowFolders, QString());  // as if the key were absent
  const QString folder = temp.filePath(QStringLiteral("music"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(QFile(folder + QStringLiteral("/a.mp3")).open(QIODevice::WriteOnly));
  Preset(settings_key::kFolders, SavedListText({folder}, kFoldersSeparator));
  LoadFormSettled();
  QAction* follow = ChoicesPopup()->ActionOf(Choice::FollowFolders);
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(ChoicesPopup()->actions().last(), follow);
  EXPECT_EQ(follow->text(), "Follow Folder Changes");
  EXPECT_TRUE(follow->isChecked());

  follow->trigger();
  EXPECT_EQ(settings->GetSetting(settings_key::kFollowFolders), "0");
  ASSERT_TRUE(QFile(folder + QStringLiteral("/b.mp3")).open(QIODevice::WriteOnly));
  Settle();
  EXPECT_EQ(session->PlayList().Count(), 1) << "off: the play list waits for a rebuild";
  follow->trigger();
  EXPECT_EQ(settings->GetSetting(settings_key::kFollowFolders), "1");
  Settle();
  EXPECT_EQ(session->PlayList().Count(), 2);

  follow->trigger();
  ASSERT_TRUE(settings->Flush());
  settings = std::make_unique<SettingsStore>(SettingsPath());
  LoadFormSettled();
  EXPECT_FALSE(ChoicesPopup()->ActionOf(Choice::FollowFolders)->isChecked());
}

}  // namespace
}  // namespace plinkora::test
