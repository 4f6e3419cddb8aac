#include <QDir>
#include <QTimer>

#include "FileTree.h"
#include "MainWindowFixture.h"
#include "app/ListView.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

using MainWindowRebuild = MainWindowFixture;

TEST_F(MainWindowRebuild, TheWindowTakesEventsWhileTheBusyMarkShows) {
  FileTree tree;
  for (int i = 0; i < 20; ++i) {
    tree.File("M/" + QByteArray::number(i) + "/a.mp3");
  }
  MainWindow& form = MakeForm();
  SessionTestAccess::Files(*session).AddMany({"/chosen/1.mp3", "/chosen/2.mp3"});
  SessionTestAccess::Folders(*session).Add(tree.Path("M"));
  form.SetMousePointer(kPointerCustom);

  int handled = 0;
  bool busyMeanwhile = false;
  // Waits in the event queue ahead of everything the rebuild sends back.
  QMetaObject::invokeMethod(
      &form,
      [&] {
        ++handled;
        busyMeanwhile = form.MousePointer() == kPointerBusy;
        // A command handled meanwhile changes a list and asks for its own rebuild.
        SessionTestAccess::Files(*session).Remove(1);
        form.RebuildPlayList();
        EXPECT_EQ(form.MousePointer(), kPointerBusy) << "the outer rebuild is still running";
      },
      Qt::QueuedConnection);
  form.RebuildPlayList();
  Settle();

  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(busyMeanwhile);
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  const QStringList playList = PlayListView()->Items().Texts();
  ASSERT_EQ(playList.size(), 21) << "rebuilt again over the changed list";
  EXPECT_EQ(playList[0], "/chosen/2.mp3");
  EXPECT_EQ(playList[1], tree.Path("M/0/a.mp3"));
  EXPECT_EQ(playList[2], tree.Path("M/1/a.mp3"));
  EXPECT_EQ(playList[3], tree.Path("M/2/a.mp3"));
  EXPECT_EQ(PlayListView()->Items().SelectedIndex(), 1);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowRebuild, StartUpScansTheRestoredFolders) {
  FileTree tree;
  tree.File("M/b.mp3");
  tree.File("M/a.mp3");
  Preset(settings_key::kFiles, "/x.mp3||MySeparator12||");
  Preset(settings_key::kFolders, tree.Path("M/") + ";" + tree.Path("gone/") + ";");
  MainWindow& form = LoadFormSettled();
  EXPECT_EQ(PlayListView()->Items().Texts(),
            (QStringList{"/x.mp3", tree.Path("M/a.mp3"), tree.Path("M/b.mp3")}));
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
}

// A folder of the list whose drive is unplugged while the rebuild reads it: the rebuild ends
// quietly with what is still there, both lists keep their entries, and playback moves on.
TEST_F(MainWindowRebuild, AFolderThatGoesAwayDuringTheRebuildLeavesTheRestPlayable) {
  FileTree tree;
  tree.File("good.mp3");
  for (int i = 0; i < 20; ++i) {
    tree.File("U/" + QByteArray::number(i) + "/a.mp3");
  }
  tree.File("W/w.mp3");
  Preset(settings_key::kRandom, "0");
  Preset(settings_key::kInOrder, "1");
  int steps = 0;
  scanStep = [&] {
    if (++steps == 3) {  // the walk has opened U and is reading it
      QDir(tree.Path("U")).removeRecursively();
    }
  };
  MainWindow& form = LoadFormSettled();
  FirstTick()->stop();
  SessionTestAccess::Files(*session).Add(tree.Path("good.mp3"));
  SessionTestAccess::Folders(*session).AddMany({tree.Path("U/"), tree.Path("W/")});

  form.RebuildPlayList();
  Settle();

  EXPECT_FALSE(QDir(tree.Path("U")).exists()) << "the folder went while the rebuild ran";
  EXPECT_EQ(PlayListView()->Items().Texts(),
            (QStringList{tree.Path("good.mp3"), tree.Path("W/w.mp3")}));
  EXPECT_EQ(FolderList()->Items().Count(), 2) << "the folder entry stays for when it returns";
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  EXPECT_TRUE(dialogs.shown.empty());

  form.StartStop();
  EXPECT_EQ(music->File(), tree.Path("good.mp3"));
  form.Next();
  EXPECT_EQ(music->File(), tree.Path("W/w.mp3"));
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace plinkora::test
