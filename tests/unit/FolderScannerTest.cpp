#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <climits>

#include "FakeDialogs.h"
#include "FileTree.h"
#include "common/PathText.h"
#include "common/Wording.h"
#include "playlist/FileChecks.h"
#include "playlist/FolderScanner.h"

namespace plinkora::test {
namespace {

class FolderScannerTest : public ::testing::Test {
 protected:
  // The collection seeded with one folder of the tree, walked; texts relative to the root.
  QStringList Walk(const QString& seed, bool recursive = true) {
    QStringList folders{tree.Path(seed)};
    scanner.CollectSubfolders(folders, recursive);
    return Relative(folders);
  }
  QStringList Relative(QStringList paths) const {
    for (QString& path : paths) {
      path.remove(0, tree.Root().size() + 1);
    }
    return paths;
  }

  FileTree tree;
  FakeDialogs dialogs;
  int served = 0;
  FolderScanner scanner{ShowIn(dialogs), [this] {
                          ++served;
                          return false;
                        }};
};

TEST_F(FolderScannerTest, BreadthFirstByLevelInNameOrder) {
  for (const char* folder : {"A/B/D", "A/C", "A/10/x", "A/2"}) {
    tree.Folder(folder);
  }
  tree.File("A/file.mp3");
  EXPECT_EQ(Walk("A/"), (QStringList{"A/", "A/2/", "A/10/", "A/B/", "A/C/", "A/10/x/", "A/B/D/"}));
  EXPECT_EQ(Walk("A/", false), (QStringList{"A/", "A/2/", "A/10/", "A/B/", "A/C/"}));
  EXPECT_EQ(Walk("A//"),
            (QStringList{"A//", "A//2/", "A//10/", "A//B/", "A//C/", "A//10/x/", "A//B/D/"}));
  EXPECT_GT(served, 0) << "the walk asks at its steps whether to stop";
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FolderScannerTest, HiddenFoldersAreWalkedTrashFoldersAreNot) {
  qputenv("XDG_DATA_HOME", tree.Path("A/.data").toUtf8());
  tree.Folder("A/.hidden/in");
  tree.Folder("A/.data/Trash/files/deep");
  tree.Folder("A/Trash/kept");  // only the user's own trash folder is one
  tree.Link("A/tlink", "A/.data/Trash");
  EXPECT_EQ(Walk("A/"), (QStringList{"A/", "A/.data/", "A/.hidden/", "A/Trash/", "A/.hidden/in/",
                                     "A/Trash/kept/"}));
  // A trash folder chosen itself stays in the collection but is not looked into.
  EXPECT_EQ(Walk("A/.data/Trash/"), QStringList{"A/.data/Trash/"});
  qunsetenv("XDG_DATA_HOME");
}

TEST_F(FolderScannerTest, NamesThatCannotBeShownAreSkippedWithTheirSubtree) {
  tree.Folder("A/fine?");
  tree.RawFolder("A/ctl\x01");
  tree.RawFolder("A/c1\xc2\x85");
  tree.RawFolder("A/latin\xe9");
  tree.Folder("A/Ärger");
  tree.RawFolder("A/latin\xe9/below");
  EXPECT_EQ(Walk("A/"), (QStringList{"A/", "A/fine?/", "A/Ärger/"}));
}

TEST_F(FolderScannerTest, LinksAreFollowedButNoFolderIsEnteredTwice) {
  tree.Folder("A/B/C");
  tree.Folder("outside/sub");
  tree.Link("A/B/C/up", "../../..");  // the link leads back to the tree's parent
  tree.Link("A/B/loop", "..");        // and to its own ancestor
  tree.Link("A/ext", "../outside");   // a link out of the tree is followed...
  tree.Link("A/ext2", "../outside");  // ...once
  tree.Link("A/broken", "../nowhere");
  // up leads to the parent of A: A and outside below it were entered already.
  EXPECT_EQ(Walk("A/"), (QStringList{"A/", "A/B/", "A/ext/", "A/B/C/", "A/ext/sub/", "A/B/C/up/"}));
}

TEST_F(FolderScannerTest, FoldersThatCannotBeListedLeaveSilently) {
  tree.Folder("A/locked/inner");
  tree.Folder("A/open/inner");
  tree.Folder("B");
  tree.Forbid("A/locked");
  tree.Forbid("B");
  Unprivileged user;
  if (!user.Works()) {
    GTEST_SKIP() << "cannot check access as another user here";
  }
  EXPECT_EQ(Walk("A/"), (QStringList{"A/", "A/open/", "A/open/inner/"}));
  EXPECT_EQ(Walk("B/"), QStringList{});
  QStringList seeds{tree.Path("B/"), tree.Path("A/open/"), tree.Path("missing/")};
  scanner.CollectSubfolders(seeds, true);
  EXPECT_EQ(Relative(seeds), (QStringList{"A/open/", "A/open/inner/"}));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FolderScannerTest, NamesAreTakenByteForByte) {
  // A leading U+FEFF belongs to the name: dropping it would name another file.
  const QByteArray bom = "\xef\xbb\xbf";
  const QByteArray folders[] = {bom + "sub", bom + bom + "x", "plain" + bom};
  const QByteArray files[] = {bom + "a.mp3", bom + bom + ".mp3", "b" + bom + ".mp3"};
  tree.Folder("A");
  QStringList expectedFolders{"A/"};
  QStringList expectedFiles;
  for (const QByteArray& folder : folders) {
    tree.RawFolder("A/" + folder);
    for (const QByteArray& file : files) {
      tree.RawFile("A/" + folder + "/" + file);
      expectedFiles << tree.Path(QString::fromUtf8("A/" + folder + "/" + file));
    }
  }
  QStringList taken;
  scanner.TakeTreeFiles(tree.Path("A"), {{"*.mp3"}, UnreadableFile::LeaveOut, {}},
                        [&](const PathBatch& paths) { taken << paths.Texts(); });
  expectedFiles.sort();
  taken.sort();
  EXPECT_EQ(taken.join(u'\n').toStdString(), expectedFiles.join(u'\n').toStdString());
  for (const QString& path : taken) {
    EXPECT_TRUE(FileExists(path)) << path.toStdString();
  }
  const QStringList walked = Walk("A/");
  EXPECT_EQ(walked.size(), 4);
  for (const QString& folder : walked) {
    EXPECT_TRUE(IsFolder(tree.Path(folder))) << folder.toStdString();
  }
}

// Any file name is taken, byte for byte: one that is not valid UTF-8 (a Latin-1 name), one
// with a line break, one that begins with a dash. A folder whose name is not valid UTF-8 is
// still skipped with everything below it.
TEST_F(FolderScannerTest, FileNamesThatAreNotUtf8AreTakenByteForByte) {
  const QByteArray names[] = {"-dash.mp3", "caf\xe9.mp3", "new\nline.mp3", "\xff\xfe.mp3"};
  for (const QByteArray& name : names) {
    tree.RawFile("A/" + name);
    tree.RawFile("A/Sub/" + name);
  }
  tree.RawFolder("A/latin\xe9");
  tree.RawFile("A/latin\xe9/skipped.mp3");
  QStringList expected;
  for (const char* folder : {"A/", "A/Sub/"}) {
    for (const QByteArray& name : names) {
      expected << PathText(tree.Raw(folder + name));
    }
  }
  QStringList taken;
  scanner.TakeTreeFiles(tree.Path("A"), {{"*.mp3"}, UnreadableFile::LeaveOut, {}},
                        [&](const PathBatch& paths) { taken << paths.Texts(); });
  EXPECT_EQ(taken, expected);
  for (qsizetype i = 0; i < taken.size(); ++i) {
    EXPECT_EQ(PathBytes(taken[i]), tree.Raw((i < 4 ? "A/" : "A/Sub/") + names[i % 4]));
    EXPECT_TRUE(FileExists(taken[i])) << i;
    EXPECT_EQ(TryFileAttributeValue(taken[i]), kRegularFileBit) << i;
  }
  EXPECT_EQ(GetFiles(tree.Path("A/Sub"), "*.*").size(), 4);
  EXPECT_TRUE(IsFolder(PathText(tree.Raw("A/latin\xe9"))));
  EXPECT_FALSE(FileExists(PathText(tree.Raw("A/latin\xe9"))));
  EXPECT_EQ(Walk("A/"), (QStringList{"A/", "A/Sub/"}));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FolderScannerTest, FilesWhosePathIsTooLongToOpenAreLeftOut) {
  // Folders nested until a file name can take the path to the longest one that can be opened.
  QByteArray deep = "A";
  while (tree.Raw(deep).size() < PATH_MAX - 256) {
    deep += '/' + QByteArray(200, 'd');
  }
  tree.Folder(deep);
  const qsizetype room = PATH_MAX - 1 - tree.Raw(deep).size() - 1;  // for "/" and the name
  const std::pair<QByteArray, bool> cases[] = {
      {QByteArray(room - 4, 'f') + ".mp3", true},
      {QByteArray(room - 3, 'g') + ".mp3", false},  // one byte too long
  };
  // Through the folder itself: its path is short enough, the file's is not.
  const int dir = ::open(tree.Raw(deep).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dir, 0);
  QStringList fitting;
  for (const auto& [name, fits] : cases) {
    const int fd = ::openat(dir, name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    if (fits) {
      fitting << QString::fromUtf8(name);
    }
  }
  QStringList taken;
  scanner.TakeTreeFiles(tree.Path("A"), {{"*.mp3"}, UnreadableFile::LeaveOut, {}},
                        [&](const PathBatch& paths) { taken << paths.Texts(); });
  EXPECT_EQ(GetFiles(tree.Path(deep), "*.mp3").join(u'\n').toStdString(),
            fitting.join(u'\n').toStdString());
  ASSERT_EQ(taken.size(), 1);
  EXPECT_TRUE(FileExists(taken.front()));
  for (const auto& [name, fits] : cases) {
    ::unlinkat(dir, name.constData(), 0);  // the tree's own clean-up goes by whole paths
  }
  ::close(dir);
}

TEST_F(FolderScannerTest, FilesComeOnlyFromFoldersThatCanBeSearched) {
  // A folder that may be read but not searched shows its names, yet none of its files can be
  // examined or played.
  const std::pair<const char*, mode_t> cases[] = {{"A/r", 0444}, {"A/rx", 0555}, {"A/x", 0111}};
  tree.File("A/top.mp3");
  for (const auto& [folder, mode] : cases) {
    tree.File(QByteArray(folder) + "/a.mp3");
    tree.File(QByteArray(folder) + "/.h.mp3", 0444);  // read-only: not a plain hidden file
    tree.Forbid(folder, mode);
  }
  Unprivileged user;
  if (!user.Works()) {
    GTEST_SKIP() << "cannot check access as another user here";
  }
  QStringList taken;
  scanner.TakeTreeFiles(tree.Path("A"), {{"*.mp3"}, UnreadableFile::LeaveOut, {}},
                        [&](const PathBatch& paths) { taken << Relative(paths.Texts()); });
  EXPECT_EQ(taken, (QStringList{"A/top.mp3", "A/rx/.h.mp3", "A/rx/a.mp3"}));
  EXPECT_TRUE(GetFiles(tree.Path("A/r"), "*.*").isEmpty());
  EXPECT_EQ(GetFiles(tree.Path("A/rx"), "*.*"), (QStringList{".h.mp3", "a.mp3"}));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FolderScannerTest, GetFilesListsMatchingRegularFilesInNameOrder) {
  for (const char* name :
       {"10.mp3", "2.mp3", "b.MP3", "a.mp3", ".hidden.mp3", "c.wav", "~tmp.mp3", "x.mp3.txt"}) {
    tree.File(QByteArray("A/") + name);
  }
  tree.Folder("A/dir.mp3");
  tree.Fifo("A/fifo.mp3");  // would block a reader
  tree.Link("A/link.mp3", "a.mp3");
  tree.Link("A/dangling.mp3", "gone.mp3");
  tree.RawFile("A/latin\xe9.mp3");
  tree.RawFile("A/tab\t.mp3");
  EXPECT_EQ(GetFiles(tree.Path("A"), "*.mp3"),
            (QStringList{".hidden.mp3", "2.mp3", "10.mp3", "a.mp3", "b.MP3",
                         PathText("latin\xe9.mp3"), "link.mp3", "tab\t.mp3", "~tmp.mp3"}));
  EXPECT_EQ(GetFiles(tree.Path("A/"), "*.*").size(), 11);
  tree.Folder("empty");
  EXPECT_TRUE(GetFiles(tree.Path("empty"), "*.*").isEmpty());
  EXPECT_TRUE(GetFiles(tree.Path("missing"), "*.*").isEmpty());
}

TEST_F(FolderScannerTest, GetFilesReturnsEveryName) {
  for (int i = 1; i <= 120; ++i) {
    tree.File("A/" + QByteArray::number(i) + ".mp3");
  }
  const QStringList names = GetFiles(tree.Path("A"), "*.mp3");
  ASSERT_EQ(names.size(), 120);
  EXPECT_EQ(names.front(), "1.mp3");
  EXPECT_EQ(names.back(), "120.mp3");
}

// A folder whose listing takes many reads of the system's folder entries: every file and the
// sub-folder among them are found, once each.
TEST_F(FolderScannerTest, AFolderListedInManyReadsGivesEveryEntryOnce) {
  constexpr int kFiles = 3000;  // some 200 KB of entries
  for (int i = 1; i <= kFiles; ++i) {
    tree.File("A/" + QByteArray::number(i) + " - a track with a long name to fill the listing.mp3");
  }
  tree.File("A/sub/b.mp3");
  const QStringList names = GetFiles(tree.Path("A"), "*.mp3");
  ASSERT_EQ(names.size(), kFiles);
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), kFiles);
  EXPECT_TRUE(names.back().startsWith(QString::number(kFiles) + " - "));

  QStringList taken;
  scanner.TakeTreeFiles(tree.Path("A"), {{"*.mp3"}, UnreadableFile::LeaveOut, {}},
                        [&](const PathBatch& paths) { taken << Relative(paths.Texts()); });
  ASSERT_EQ(taken.size(), kFiles + 1);
  EXPECT_EQ(taken.back(), "A/sub/b.mp3");
}

TEST_F(FolderScannerTest, TreeFilesComeFolderByFolderWithoutTildeNamesAndPlainHiddenFiles) {
  for (const char* name : {"A/a.mp3", "A/~tmp.mp3", "A/.h.mp3", "A/c.wav", "A/d.mp3", "A/sub/b.mp3",
                           "A/sub/deeper/c.mp3", "A/.hidden/d.mp3"}) {
    tree.File(name);
  }
  tree.File("A/.keep.mp3", 0444);  // hidden and read-only: not a plain hidden file
  QList<QStringList> batches;
  scanner.TakeTreeFiles(tree.Path("A/"), {{"*.mp3", "*.wav"}, UnreadableFile::LeaveOut, {}},
                        [&](const PathBatch& paths) { batches << Relative(paths.Texts()); });
  // Within a folder, one name order whichever pattern a name matches.
  EXPECT_EQ(batches, (QList<QStringList>{{"A/.keep.mp3", "A/a.mp3", "A/c.wav", "A/d.mp3"},
                                         {"A/.hidden/d.mp3"},
                                         {"A/sub/b.mp3"},
                                         {"A/sub/deeper/c.mp3"}}));
}

// A dot-file that goes away before its attributes are read: the commands that report take it
// with a report under their own name, a drop leaves it out without a word.
TEST_F(FolderScannerTest, ADotFileWhoseAttributesCannotBeReadIsReportedAndTakenOrLeftOut) {
  tree.File("A/.gone.mp3");
  tree.File("A/a.mp3");
  for (const UnreadableFile rule : {UnreadableFile::ReportAndTake, UnreadableFile::LeaveOut}) {
    SCOPED_TRACE(static_cast<int>(rule));
    dialogs.shown.clear();
    QStringList taken;
    int steps = 0;
    FolderScanner racing{ShowIn(dialogs), [&] {
                           // At the first entry the folder's names have been read: the file
                           // goes before it is examined.
                           if (++steps == 2) {
                             QFile::remove(tree.Path("A/.gone.mp3"));
                           }
                           return false;
                         }};
    racing.TakeTreeFiles(tree.Path("A"),
                         {{"*.mp3"}, rule, Trap::WindowLocation(report_location::kAddFolderFiles)},
                         [&](const PathBatch& paths) { taken << Relative(paths.Texts()); });
    if (rule == UnreadableFile::ReportAndTake) {
      EXPECT_EQ(taken, (QStringList{"A/.gone.mp3", "A/a.mp3"}));
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_TRUE(
          dialogs.shown[0].text.contains("in Tessaloop2021/08/31.Form1.PushButton2_Click "));
    } else {
      EXPECT_EQ(taken, QStringList{"A/a.mp3"});
      EXPECT_TRUE(dialogs.shown.empty());
    }
    tree.File("A/.gone.mp3");
  }
}

// The album of matched loudness: the files of a playing file's folder, by the rules the scans
// take files by, hidden files included.
TEST_F(FolderScannerTest, TheFolderOfAFileHoldsTheFilesAScanTakesFromIt) {
  for (const char* name : {"A/10.mp3", "A/2.MP3", "A/a.mp3", "A/.plain.mp3", "A/~tmp.mp3",
                           "A/c.wav", "A/sub/deeper.mp3"}) {
    tree.File(name);
  }
  tree.File("A/.readonly.mp3", 0444);  // hidden, but not a plain hidden file
  tree.Fifo("A/fifo.mp3");
  tree.Link("A/.link.mp3", "a.mp3");
  tree.RawFile("A/latin\xe9.mp3");
  QStringList scanned;
  scanner.TakeTreeFiles(tree.Path("A"),
                        {AudioFiles::Mp3().Patterns(), UnreadableFile::LeaveOut, {}},
                        [&](const PathBatch& paths) { scanned << paths.Texts(); });
  scanned.removeAll(tree.Path("A/sub/deeper.mp3"));
  const QStringList album = PlayableFolderFiles(tree.Path("A/a.mp3"), AudioFiles::Mp3(), 64);
  EXPECT_EQ(album, scanned);
  EXPECT_EQ(Relative(album), (QStringList{"A/.link.mp3", "A/.readonly.mp3", "A/2.MP3", "A/10.mp3",
                                          "A/a.mp3", "A/" + PathText("latin\xe9.mp3")}));
  EXPECT_EQ(PlayableFolderFiles(tree.Path("A/a.mp3"), AudioFiles::Mp3(), 3).size(), 4)
      << "a folder of more than `most` files shows as one";
  EXPECT_TRUE(PlayableFolderFiles(tree.Path("gone/a.mp3"), AudioFiles::Mp3(), 64).isEmpty());
}

TEST_F(FolderScannerTest, AChosenTrashFolderGivesItsOwnFilesOnly) {
  qputenv("XDG_DATA_HOME", tree.Path("data").toUtf8());
  tree.File("data/Trash/files/gone.mp3");
  tree.File("data/Trash/top.mp3");
  QStringList taken;
  scanner.TakeTreeFiles(tree.Path("data/Trash"), {{"*.mp3"}, UnreadableFile::LeaveOut, {}},
                        [&](const PathBatch& paths) { taken << Relative(paths.Texts()); });
  EXPECT_EQ(taken, QStringList{"data/Trash/top.mp3"});
  qunsetenv("XDG_DATA_HOME");
}

// A tree that goes away while it is walked, as a drive does when it is unplugged, at every point
// of the walk in turn: the walk ends, silently, with only files the tree held, each once.
TEST_F(FolderScannerTest, ATreeThatGoesAwayDuringTheWalkEndsItSilently) {
  const QStringList all{"A/1.mp3", "A/B/2.mp3", "A/C/4.mp3", "A/C/5.mp3", "A/B/D/3.mp3"};
  const auto makeTree = [&] {
    for (const QString& file : all) {
      tree.File(file.toUtf8());
    }
  };
  const auto walkRemovingAt = [&](int removeAt) {
    makeTree();
    int calls = 0;
    FolderScanner walker{ShowIn(dialogs), [&] {
                           if (++calls == removeAt) {
                             QDir(tree.Path("A")).removeRecursively();
                           }
                           return false;
                         }};
    QStringList taken;
    walker.TakeTreeFiles(tree.Path("A"), {{"*.mp3"}, UnreadableFile::LeaveOut, {}},
                         [&](const PathBatch& paths) { taken << Relative(paths.Texts()); });
    QDir(tree.Path("A")).removeRecursively();
    return std::pair{taken, calls};
  };

  const auto [undisturbed, yields] = walkRemovingAt(0);
  ASSERT_EQ(undisturbed, all);
  ASSERT_GT(yields, 3);
  for (int removeAt = 1; removeAt <= yields; ++removeAt) {
    const QStringList taken = walkRemovingAt(removeAt).first;
    EXPECT_EQ(taken.size(), QSet<QString>(taken.begin(), taken.end()).size()) << removeAt;
    for (const QString& file : taken) {
      EXPECT_TRUE(all.contains(file)) << file.toStdString() << " at " << removeAt;
    }
    if (removeAt < yields) {  // names read before the last yield are already taken
      EXPECT_LT(taken.size(), all.size()) << "removed at yield " << removeAt;
    }
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace plinkora::test
