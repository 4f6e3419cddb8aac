// What a later start hands the running player: files dropped and played, commands run in order,
// and files held back while the list work runs.
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "FileTree.h"
#include "MainWindowFixture.h"
#include "app/ListView.h"
#include "common/Wording.h"
#include "remote/RemoteControl.h"

namespace plinkora::test {
namespace {

class RemoteControlTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // Live/~c.mp3 is absent from the list the first test expects, while b.jpg is present. The fifo
    // named pipe.mp3 and the text-only folder must add nothing.
    tree.File("Live/b.jpg");
    tree.File("Live/a.mp3");
    tree.File("Live/~c.mp3");
    tree.File("Live/Encore/d.mp3");
    tree.File("one.mp3");
    tree.File("NoMusic/notes.txt");
    tree.Fifo("pipe.mp3");
    // one.mp3 is already in the file list, so every check sees additions after it.
    Preset(settings_key::kFiles, tree.Path("one.mp3"));
    LoadFormSettled();
  }

  RemoteControl MakeRemote() {
    // The sink records commands in the order they run.
    return RemoteControl(*session, [this](RemoteCommand c) { commands.push_back(c); });
  }
  QStringList FileTexts() const { return FileList()->Items().Texts(); }

  FileTree tree;
  std::vector<RemoteCommand> commands;
};

TEST_F(RemoteControlTest, FilesGoInAsADropAndTheFirstMp3Plays) {
  RemoteControl remote(*session);
  remote.Open({tree.Path("Live"), tree.Path("one.mp3")});
  Settle();
  // The preset one.mp3 comes first. Live's entries follow, then one.mp3 again, which shows a
  // duplicate is kept. a.mp3 is the first mp3 of the drop, so it is the one that plays.
  const QStringList expected{tree.Path("one.mp3"), tree.Path("Live/a.mp3"), tree.Path("Live/b.jpg"),
                             tree.Path("Live/Encore/d.mp3"), tree.Path("one.mp3")};
  EXPECT_EQ(FileTexts(), expected);
  EXPECT_EQ(PlayListView()->Items().Texts(), expected) << "the play list was not rebuilt";
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->File(), tree.Path("Live/a.mp3"));
  EXPECT_TRUE(session->IsPlaying());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RemoteControlTest, WhilePlayingTheGivenFileTakesOver) {
  RemoteControl remote(*session);
  // Starts one.mp3 first, so the Open happens while music is playing.
  form->StartStop();
  ASSERT_EQ(music->File(), tree.Path("one.mp3"));
  remote.Open({tree.Path("Live/Encore/d.mp3")});
  Settle();
  EXPECT_EQ(music->File(), tree.Path("Live/Encore/d.mp3"));
  EXPECT_TRUE(session->IsPlaying());
  EXPECT_TRUE(dialogs.shown.empty()) << "no \"Please stop playing first.\"";
}

TEST_F(RemoteControlTest, PathsThatGiveNoMusicAddNothingAndPlayNothing) {
  RemoteControl remote(*session);
  remote.Open({tree.Path("gone.mp3"), tree.Path("pipe.mp3"), tree.Path("NoMusic")});
  Settle();
  EXPECT_EQ(FileTexts(), QStringList{tree.Path("one.mp3")});
  EXPECT_FALSE(session->IsPlaying());
  // The good one among bad ones still goes in.
  remote.Open({tree.Path("gone.mp3"), tree.Path("Live/Encore"), tree.Path("NoMusic")});
  Settle();
  EXPECT_EQ(FileTexts(), (QStringList{tree.Path("one.mp3"), tree.Path("Live/Encore/d.mp3")}));
  EXPECT_EQ(music->File(), tree.Path("Live/Encore/d.mp3"));
}

TEST_F(RemoteControlTest, FilesWaitForListWorkToEndCommandsDoNot) {
  RemoteControl remote = MakeRemote();
  SessionTestAccess::Folders(*session).Add(tree.Path("Live"));
  // Rebuilding reads the added folder aside, which leaves the session busy.
  form->RebuildPlayList();  // list work: the folder is read aside
  ASSERT_TRUE(session->IsBusy());
  remote.Command(RemoteCommand::Next);
  remote.Open({tree.Path("Live/a.mp3")});
  remote.Command(RemoteCommand::PauseResume);
  // Next runs at once. The Open is held back, and PauseResume waits behind it because it came
  // after the files.
  EXPECT_EQ(commands, std::vector<RemoteCommand>{RemoteCommand::Next});
  EXPECT_EQ(FileTexts(), QStringList{tree.Path("one.mp3")}) << "dropped during list work";

  // The held files land as the second entry; the waiting command runs after them.
  ASSERT_TRUE(QTest::qWaitFor([&] { return FileTexts().size() == 2; }, 5000));
  Settle();
  EXPECT_EQ(commands, (std::vector<RemoteCommand>{RemoteCommand::Next, RemoteCommand::PauseResume}))
      << "the command after the files ran before them";
}

}  // namespace
}  // namespace plinkora::test
