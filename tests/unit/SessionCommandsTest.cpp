// The session's list commands without a window: each command from each state of the lists.
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "FileTree.h"
#include "SessionFixture.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

// Each test starts from the same tree: F holds two MP3 files, M holds a.mp3 and Sub/c.mp3, and N
// holds d.mp3 and e.txt.
class SessionCommands : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    for (const char* name :
         {"F/x.mp3", "F/y.mp3", "M/a.mp3", "M/Sub/c.mp3", "N/d.mp3", "N/e.txt"}) {
      tree.File(name);
    }
  }
  // Space-separated names relative to the tree's root, as paths.
  QStringList Paths(const QString& names) const {
    QStringList paths;
    // SkipEmptyParts makes an empty string give an empty list, as the table's empty columns need.
    for (const QString& name : names.split(u' ', Qt::SkipEmptyParts)) {
      paths << tree.Path(name);
    }
    return paths;
  }
  // What the rebuild finds in each chosen folder of the tree.
  QStringList PlayListOf(const QStringList& files, const QStringList& folders) const {
    // The expected play list comes from a fixed map rather than a scan, so the rebuild is checked
    // against known answers.
    const std::map<QString, QString> found{
        {"M/", "M/a.mp3 M/Sub/c.mp3"}, {"M/Sub/", "M/Sub/c.mp3"}, {"N/", "N/d.mp3"}};
    QStringList playList = files;
    for (const QString& folder : folders) {
      // Folder entries are absolute and end with a separator, so dropping the root and the
      // separator after it gives keys such as M/. An entry not in the map, such as the file
      // F/y.mp3 kept as a folder, adds nothing.
      const auto it = found.find(QString(folder).remove(0, tree.Root().size() + 1));
      if (it != found.end()) {
        playList << Paths(it->second);
      }
    }
    return playList;
  }

  FileTree tree;
};

// Busy means a file and a folder were just added without settling, so their work still runs when
// the command comes; Both is the same state once settled.
TEST_F(SessionCommands, EveryCommandFromEveryStateOfTheLists) {
  enum class State { Empty, Both, Busy };
  using Command = std::function<void(Session&, const FileTree&)>;
  struct Case {
    State state;
    const char* name;
    Command command;
    const char* files;    // afterwards
    const char* folders;  // afterwards
  };
  const Command addFiles = [](Session& s, const FileTree& t) { s.AddFiles({t.Path("F/y.mp3")}); };
  const Command addTree = [](Session& s, const FileTree& t) { s.AddTreeFiles(t.Path("N")); };
  const Command addFolder = [](Session& s, const FileTree& t) { s.AddFolder(t.Path("N")); };
  const Command addSub = [](Session& s, const FileTree& t) { s.AddSubfolders(t.Path("M")); };
  const Command dropFiles = [](Session& s, const FileTree& t) {
    s.Drop(UserList::Files, {t.Path("N"), t.Path("F/y.mp3")});
  };
  const Command dropFolders = [](Session& s, const FileTree& t) {
    s.Drop(UserList::Folders, {t.Path("F/y.mp3")});
  };
  const Command clearFiles = [](Session& s, const FileTree&) { s.ClearFiles(); };
  const Command clearFolders = [](Session& s, const FileTree&) { s.ClearFolders(); };
  const Command remove = [](Session& s, const FileTree&) { s.RemoveSelectedFolder(); };
  // Worked rows: adding subfolders from Both gives M/ M/ M/Sub/, the folder itself and its
  // subfolder added beside the existing M/. Dropping on the files adds every file of N, e.txt
  // included, while adding a tree's files takes only d.mp3. From Busy, clearing the files and
  // removing a folder change nothing.
  const Case cases[] = {
      {State::Empty, "add files", addFiles, "F/y.mp3", ""},
      {State::Empty, "add a tree's files", addTree, "N/d.mp3", ""},
      {State::Empty, "add a folder", addFolder, "", "N/"},
      {State::Empty, "add subfolders", addSub, "", "M/ M/Sub/"},
      {State::Empty, "drop on the files", dropFiles, "N/d.mp3 N/e.txt F/y.mp3", ""},
      {State::Empty, "drop on the folders", dropFolders, "", "F/y.mp3"},
      {State::Empty, "clear the files", clearFiles, "", ""},
      {State::Empty, "clear the folders", clearFolders, "", ""},
      {State::Empty, "remove a folder", remove, "", ""},
      {State::Both, "add files", addFiles, "F/x.mp3 F/y.mp3", "M/"},
      {State::Both, "add a tree's files", addTree, "F/x.mp3 N/d.mp3", "M/"},
      {State::Both, "add a folder", addFolder, "F/x.mp3", "M/ N/"},
      {State::Both, "add subfolders", addSub, "F/x.mp3", "M/ M/ M/Sub/"},
      {State::Both, "drop on the files", dropFiles, "F/x.mp3 N/d.mp3 N/e.txt F/y.mp3", "M/"},
      {State::Both, "drop on the folders", dropFolders, "F/x.mp3", "M/ F/y.mp3"},
      {State::Both, "clear the files", clearFiles, "", "M/"},
      {State::Both, "clear the folders", clearFolders, "F/x.mp3", ""},
      {State::Both, "remove a folder", remove, "F/x.mp3", ""},
      {State::Busy, "add files", addFiles, "F/x.mp3 F/y.mp3", "M/"},
      {State::Busy, "add a tree's files", addTree, "F/x.mp3 N/d.mp3", "M/"},
      {State::Busy, "add a folder", addFolder, "F/x.mp3", "M/ N/"},
      {State::Busy, "add subfolders", addSub, "F/x.mp3", "M/ M/ M/Sub/"},
      {State::Busy, "drop on the files", dropFiles, "F/x.mp3 N/d.mp3 N/e.txt F/y.mp3", "M/"},
      {State::Busy, "drop on the folders", dropFolders, "F/x.mp3", "M/ F/y.mp3"},
      {State::Busy, "clear the files", clearFiles, "F/x.mp3", "M/"},  // not while busy
      {State::Busy, "clear the folders", clearFolders, "F/x.mp3", ""},
      {State::Busy, "remove a folder", remove, "F/x.mp3", "M/"},  // not while busy
  };
  const char* stateNames[] = {"empty", "both lists", "busy"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << stateNames[static_cast<int>(c.state)] << ": " << c.name);
    // A new session for each case keeps the lists of one row from leaking into the next.
    Session& s = MakeSession();
    if (c.state != State::Empty) {
      s.AddFiles({tree.Path("F/x.mp3")});
      s.AddFolder(tree.Path("M"));
      if (c.state == State::Both) {
        Settle();
      }
    }
    // Guards the starting state: without it, a Busy row could run against a settled session.
    ASSERT_EQ(s.IsBusy(), c.state == State::Busy);
    c.command(s, tree);
    Settle();
    EXPECT_FALSE(s.IsBusy());
    EXPECT_EQ(s.Files().Texts(), Paths(QString::fromLatin1(c.files)));
    EXPECT_EQ(s.Folders().Texts(), Paths(QString::fromLatin1(c.folders)));
    EXPECT_EQ(s.PlayList().Texts(), PlayListOf(s.Files().Texts(), s.Folders().Texts()))
        << "every command ends with a rebuild";
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Texts().join('|').toStdString();
  }
}

// MoveFile(1, 3) trades entries 1 and 3, counted from 1: x, y, a becomes a, y, x. The play list
// trades the same two places, and the queue's current index moves from 1 to 3 so it still names
// x.mp3.
TEST_F(SessionCommands, MovedFilesTradeTheirPlaceInThePlayListAndTheCurrentEntryFollows) {
  Session& s = MakeSession();
  s.CreateMedia();
  s.AddFiles(Paths("F/x.mp3 F/y.mp3 M/a.mp3"));
  Settle();
  s.PickEntry(1);  // x.mp3 plays: the current entry
  s.MoveFile(1, 3);
  EXPECT_EQ(s.Files().Texts(), Paths("M/a.mp3 F/y.mp3 F/x.mp3"));
  EXPECT_EQ(s.Files().SelectedIndex(), 3) << "the moved entry is selected where it went";
  EXPECT_EQ(s.PlayList().Texts(), Paths("M/a.mp3 F/y.mp3 F/x.mp3"));
  EXPECT_EQ(SessionTestAccess::Queue(s).Current(), 3) << "the current entry is still x.mp3";
}

TEST_F(SessionCommands, OpenedFilesPlayOnceThePlayListHoldsThem) {
  Session& s = MakeSession();
  s.CreateMedia();
  s.AddFiles(Paths("F/x.mp3"));
  int firstAdded = -1;
  int playListCount = 0;
  // Open appends N's files, its text file included, and M/Sub's MP3. It then calls back with the
  // first new index, 2 after x.mp3 at 1, only once the play list already holds all four.
  SessionTestAccess::Lists(s).Open(Paths("N M/Sub"), [&](int first) {
    firstAdded = first;
    playListCount = s.PlayList().Count();
  });
  Settle();
  EXPECT_EQ(firstAdded, 2);
  EXPECT_EQ(s.Files().Texts(), Paths("F/x.mp3 N/d.mp3 N/e.txt M/Sub/c.mp3"));
  EXPECT_EQ(playListCount, 4) << "the rebuild came first";

  tree.File("P/notes.txt");
  SessionTestAccess::Lists(s).Open(Paths("P"), [&](int first) { firstAdded = first; });
  Settle();
  EXPECT_EQ(firstAdded, 0) << "a folder without MP3 files adds nothing";
  EXPECT_EQ(s.Files().Count(), 4);
}

TEST_F(SessionCommands, ModeAndLevelsAreKeptAndSaved) {
  Session& s = MakeSession();
  s.ChooseMode(PlayMode::InOrder);
  EXPECT_EQ(s.Mode(), PlayMode::InOrder);
  EXPECT_EQ(settings->GetSetting(settings_key::kRandom), "0");
  EXPECT_EQ(settings->GetSetting(settings_key::kInOrder), "1");
  struct Case {
    int level;
    int volume;
  };
  // Worked levels: the volume is (level minus 100) times 10, so 1 gives -990 and 50 gives -500,
  // except level 0, which gives -10000. Each level is saved as given.
  for (const Case& c :
       {Case{0, -10000}, Case{1, -990}, Case{50, -500}, Case{99, -10}, Case{100, 0}}) {
    s.SetVolumeLevel(c.level);
    EXPECT_EQ(s.Volume(), c.volume) << c.level;
    EXPECT_EQ(settings->GetSetting(settings_key::kVolumeLevel), QString::number(c.level));
  }
  // SetVolume moves the volume only; the level stays at 100 from the loop above.
  s.SetVolume(-5000);
  EXPECT_EQ(s.Volume(), -5000) << "the one moved last decides";
  EXPECT_EQ(s.VolumeLevel(), 100) << "the slider stays where it is";
}

// Settle waits out the pending adds before its callback runs and drops the rebuild they would
// start. The files count 1, only N/d.mp3 from the tree, while the play list stays empty.
TEST_F(SessionCommands, SettlingFinishesAddsAndDropsRebuilds) {
  Session& s = MakeSession();
  s.AddFolder(tree.Path("M"));
  s.AddTreeFiles(tree.Path("N"));
  bool settled = false;
  int filesThen = 0;
  s.Settle([&] {
    settled = true;
    filesThen = s.Files().Count();
  });
  EXPECT_FALSE(settled) << "the add still runs";
  ASSERT_TRUE(WaitSettled(s));
  EXPECT_TRUE(settled);
  EXPECT_EQ(filesThen, 1) << "the add was complete";
  EXPECT_EQ(s.PlayList().Count(), 0) << "the rebuild was dropped";
}

}  // namespace
}  // namespace plinkora::test
