/*
 * Tests how Session::Rebuild fills the play list: the chosen files come first, verbatim, then the
 * MP3 files found under each chosen folder. Odd folder entries and odd corners of a tree add
 * nothing and show no dialog. The fixture makes a session for each test and fills its lists
 * directly through SessionTestAccess. Its Rebuild helper starts the work, waits for the session to
 * settle and returns the play list's texts, while FileTree builds the files on disk and gives
 * their absolute paths.
 */
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "FileTree.h"
#include "SessionFixture.h"
#include "common/PathText.h"

namespace plinkora::test {
namespace {

// The play list, rebuilt by the session from the chosen files and folders.
class PlayListRebuildTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    MakeSession();
  }
  // The rebuild runs apart from the caller, so the wait is needed before the texts are read; a
  // failed wait is recorded and the texts are returned anyway.
  QStringList Rebuild() {
    session->Rebuild();
    EXPECT_TRUE(WaitSettled(*session));
    return playList().Texts();
  }
  QStringList Paths(std::initializer_list<const char*> relative) const {
    QStringList paths;
    for (const char* r : relative) {
      paths << tree.Path(QString::fromUtf8(r));
    }
    return paths;
  }
  // These reach the session's own lists, so a test can fill the chosen files and folders directly
  // and then call Rebuild once.
  PathList& files() { return SessionTestAccess::Files(*session); }
  PathList& folders() { return SessionTestAccess::Folders(*session); }
  PathList& playList() { return SessionTestAccess::PlayList(*session); }

  FileTree tree;
};

TEST_F(PlayListRebuildTest, EmptyListsGiveAnEmptyPlayList) {
  playList().AddMany({"/old.mp3"});
  EXPECT_TRUE(Rebuild().isEmpty());
  EXPECT_EQ(playList().SelectedIndex(), 0);
}

// Chosen files are copied one for one, a duplicate and a non-MP3 path included, ahead of the
// folder's file; the selection then reads 1, the first entry.
TEST_F(PlayListRebuildTest, ChosenFilesComeFirstOneForOne) {
  files().AddMany({"/m/a.mp3", "/m/b.mp3", "/m/a.mp3", "/gone.txt"});
  tree.File("M/x.mp3");
  folders().Add(tree.Path("M"));
  EXPECT_EQ(Rebuild(),
            (QStringList{"/m/a.mp3", "/m/b.mp3", "/m/a.mp3", "/gone.txt", tree.Path("M/x.mp3")}));
  EXPECT_EQ(playList().SelectedIndex(), 1);
}

// Worked order for M: its own files a.mp3 and b.MP3 come first. The extension matches in any case,
// c.wav and ~tmp.mp3 are left out, and the folder named x.mp3 is not taken. Then subfolder 10
// comes before Live in name order, and inside Live its d.mp3 comes before subfolder 2.
TEST_F(PlayListRebuildTest, AFolderGivesItsMp3FilesThenThoseOfItsSubFolders) {
  for (const char* name : {"M/a.mp3", "M/~tmp.mp3", "M/b.MP3", "M/c.wav", "M/Live/d.mp3",
                           "M/Live/2/e.mp3", "M/10/f.mp3"}) {
    tree.File(name);
  }
  tree.Folder("M/x.mp3");
  folders().Add(tree.Path("M/"));  // an entry ending in a separator gives the same paths
  EXPECT_EQ(Rebuild(),
            Paths({"M/a.mp3", "M/b.MP3", "M/10/f.mp3", "M/Live/d.mp3", "M/Live/2/e.mp3"}));
  EXPECT_TRUE(dialogs.shown.empty());
}

// A hidden name is left out only for a plain file; the read-only one and the link are taken, and
// the result comes in name order.
TEST_F(PlayListRebuildTest, OnlyPlainHiddenFilesAreLeftOut) {
  tree.File("M/.plain.mp3");           // 34: left out
  tree.File("M/.readonly.mp3", 0444);  // 35: taken
  tree.File("M/target.mp3");
  tree.Link("M/.link.mp3", "target.mp3");  // a link: taken
  folders().Add(tree.Path("M"));
  EXPECT_EQ(Rebuild(), Paths({"M/.link.mp3", "M/.readonly.mp3", "M/target.mp3"}));
}

// M gives M/Live/d.mp3 through its subfolder, and M/Live gives it again: entries are not merged.
TEST_F(PlayListRebuildTest, NestedChosenFoldersGiveTheirFilesOnceForEach) {
  tree.File("M/Live/d.mp3");
  folders().AddMany({tree.Path("M/"), tree.Path("M/Live/")});
  EXPECT_EQ(Rebuild(), Paths({"M/Live/d.mp3", "M/Live/d.mp3"}));
}

TEST_F(PlayListRebuildTest, EntriesThatAreNotFoldersAddNothingAndReportNothing) {
  tree.File("M/a.mp3");
  tree.Folder("empty");
  folders().AddMany({"", tree.Path("gone/"), tree.Path("M/a.mp3"), tree.Path("empty"), "   "});
  EXPECT_TRUE(Rebuild().isEmpty());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PlayListRebuildTest, BadCornersOfATreeNeitherHangNorReport) {
  tree.File("M/a.mp3");
  tree.Fifo("M/x.mp3");
  tree.Link("M/loop", "..");
  tree.Link("M/self", ".");
  tree.RawFile("M/latin\xe9.mp3");
  tree.RawFile("M/ctl\x01.mp3");
  tree.RawFolder("M/ctl\x02");
  tree.File("M/ctl\x02/hidden-by-name.mp3");
  tree.File("M/locked/in.mp3");
  tree.Forbid("M/locked");
  tree.File("M/open/in.mp3");
  folders().Add(tree.Path("M"));
  StartSettingsWriter();
  // Whether the forbidden folder is skipped depends on Unprivileged taking effect; when it cannot,
  // M/locked/in.mp3 is readable and expected.
  Unprivileged user;
  // A name that is not valid UTF-8 is taken with its bytes, in name order.
  const QString latin = PathText(tree.Raw("M/latin\xe9.mp3"));
  const QStringList expected =
      user.Works()
          ? Paths({"M/a.mp3", "M/ctl\x01.mp3"}) + QStringList{latin} + Paths({"M/open/in.mp3"})
          : Paths({"M/a.mp3", "M/ctl\x01.mp3"}) + QStringList{latin} +
                Paths({"M/locked/in.mp3", "M/open/in.mp3"});
  // Absent from the result: the FIFO named x.mp3, anything through the loop and self links, and
  // the file inside M/ctl\x02. The wait returning at all shows the links were not followed
  // forever.
  EXPECT_EQ(Rebuild(), expected);
  EXPECT_TRUE(dialogs.shown.empty());
}

// A Rebuild asked while one scans is not lost. After the wait, the play list holds /second.mp3,
// assigned by the queued handler, so the work ran again with the newer lists, and the handler ran
// only once.
TEST_F(PlayListRebuildTest, ARequestWhileRunningMakesItGoAgain) {
  tree.File("M/a.mp3");
  files().Add("/first.mp3");
  folders().Add(tree.Path("M"));
  int requests = 0;
  bool wasRunning = false;
  // Runs while the first rebuild scans, as a handler of the window would: it waits in the event
  // queue ahead of everything the rebuild sends back.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        wasRunning = session->IsBusy();
        files().Assign({"/second.mp3"});
        session->Rebuild();
        ++requests;
      },
      Qt::QueuedConnection);
  // Rebuild returns before the scan ends, which is why IsBusy is already true and the queued
  // handler sees the session running.
  session->Rebuild();
  EXPECT_TRUE(session->IsBusy());
  EXPECT_TRUE(WaitSettled(*session));
  EXPECT_EQ(playList().Texts(), (QStringList{"/second.mp3", tree.Path("M/a.mp3")}));
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(wasRunning);
  EXPECT_FALSE(session->IsBusy());
}

}  // namespace
}  // namespace plinkora::test
