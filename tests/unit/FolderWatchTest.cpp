// The watch of the listed folders on a real file system: what it tells of each change, and when.
// Every wait is on the watch's own signal.
#include <QFile>
#include <QSignalSpy>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "FileTree.h"
#include "playlist/FolderWatch.h"
#include "playlist/ListScans.h"

namespace plinkora::test {
namespace {

using namespace std::chrono_literals;

class FolderWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!watch.IsAvailable()) {
      GTEST_SKIP() << "inotify cannot be had here";
    }
  }

  // The listed folders (relative; "" for the tree's root) read as a rebuild reads them, each
  // folder watched as it is opened, and followed from then on.
  void Follow(const QStringList& listed) {
    QStringList folders;
    for (const QString& folder : listed) {
      folders << (folder.isEmpty() ? tree.Root() : tree.Path(folder));
    }
    const std::shared_ptr<FolderWatch::Scan> scan =
        watch.BeginScan(folders, AudioFiles::Mp3(), kGeneration);
    ScanContext context{[](PathBatch) {}, [](const QString&) {}, [] { return false; },
                        [&](int at, const FolderScanner::OpenedFolder& folder) {
                          return scan->Opened(at, folder);
                        }};
    ScanPlayListFolders(folders, AudioFiles::Mp3(), context);
    watch.Follow(scan);
  }

  // What the next change tells of the folder (relative), waiting for changes until one tells of
  // it; each file by its name in that folder.
  QStringList NextOf(const QString& folder) {
    const QString text = (folder.isEmpty() ? tree.Root() : tree.Path(folder)) + u'/';
    for (;;) {
      if (changes.isEmpty() && !changes.wait(10'000)) {
        ADD_FAILURE() << "no change told of " << folder.toStdString();
        return {QStringLiteral("(none)")};
      }
      const QList<QVariant> change = changes.takeFirst();
      EXPECT_EQ(change[0].value<quint64>(), kGeneration);
      QStringList files;
      bool told = false;
      for (const FolderNow& now : change[1].value<QList<FolderNow>>()) {
        if (now.folder == text) {
          told = true;
          files.clear();
          for (const QString& file : now.files) {
            files << file.mid(text.size());
          }
          rewritten = now.rewritten;
        }
      }
      if (told) {
        return files;
      }
    }
  }

  static constexpr quint64 kGeneration = 7;
  FileTree tree;
  FolderWatch watch;
  QSignalSpy changes{&watch, &FolderWatch::Changed};
  QStringList rewritten;  // of the folder NextOf last told
};

// A file still open for writing is not taken; the next file closed is, and the open one once it
// is closed in its turn.
TEST_F(FolderWatchTest, AFileIsTakenOnlyOnceItIsWhole) {
  tree.Folder("a");
  Follow({"a"});
  QFile copying(tree.Path("a/1.mp3"));
  ASSERT_TRUE(copying.open(QIODevice::WriteOnly));
  ASSERT_EQ(copying.write(QByteArray(4096, 'x')), 4096);
  ASSERT_TRUE(copying.flush());
  tree.File("a/2.mp3");
  EXPECT_EQ(NextOf("a"), QStringList{"2.mp3"});
  copying.close();
  EXPECT_EQ(NextOf("a"), (QStringList{"1.mp3", "2.mp3"}));

  // Written unnamed, then given its name while still open (as copies and safe saves do it).
  const int unnamed = ::open(tree.Raw("a").constData(), O_TMPFILE | O_WRONLY, 0644);
  ASSERT_GE(unnamed, 0);
  ASSERT_EQ(::write(unnamed, "data", 4), 4);
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(unnamed);
  ASSERT_EQ(::linkat(AT_FDCWD, self.constData(), AT_FDCWD, tree.Raw("a/3.mp3").constData(),
                     AT_SYMLINK_FOLLOW),
            0);
  tree.File("a/4.mp3");
  EXPECT_EQ(NextOf("a"), (QStringList{"1.mp3", "2.mp3", "4.mp3"}));
  ::close(unnamed);
  EXPECT_EQ(NextOf("a"), (QStringList{"1.mp3", "2.mp3", "3.mp3", "4.mp3"}));

  // A folder that comes with a file still being written in it, as a copied album does.
  tree.File("album/1.mp3");
  QFile writing(tree.Path("album/2.mp3"));
  ASSERT_TRUE(writing.open(QIODevice::WriteOnly));
  ASSERT_EQ(std::rename(tree.Raw("album").constData(), tree.Raw("a/album").constData()), 0);
  EXPECT_EQ(NextOf("a/album"), QStringList{"1.mp3"});
  writing.close();
  EXPECT_EQ(NextOf("a/album"), (QStringList{"1.mp3", "2.mp3"}));
}

// Twenty files written one after the other are told in a change or two, not twenty.
TEST_F(FolderWatchTest, ABurstIsGathered) {
  tree.Folder("a");
  Follow({"a"});
  QStringList all;
  for (int i = 10; i < 30; ++i) {
    tree.File("a/" + QByteArray::number(i) + ".mp3");
    all << QString::number(i) + QStringLiteral(".mp3");
  }
  QStringList told = NextOf("a");
  int count = 1;
  while (told != all && count < 20) {
    told = NextOf("a");
    ++count;
  }
  EXPECT_EQ(told, all);
  EXPECT_LE(count, 2);
}

// A folder made or moved into the tree is read whole with the folders below it, and watched:
// what comes into it later is told too. Files that go, and a folder that goes, are told gone.
TEST_F(FolderWatchTest, FoldersThatComeAreFollowedAndWhatGoesIsToldGone) {
  tree.File("a/1.mp3");
  tree.File("a/2.mp3");
  tree.File("outside/b/1.mp3");
  tree.File("outside/b/c/1.mp3");
  Follow({"a"});
  tree.File("a/new/1.mp3");
  EXPECT_EQ(NextOf("a/new"), QStringList{"1.mp3"});
  ASSERT_EQ(std::rename(tree.Raw("outside/b").constData(), tree.Raw("a/b").constData()), 0);
  EXPECT_EQ(NextOf("a/b/c"), QStringList{"1.mp3"});
  tree.File("a/b/c/2.mp3");
  EXPECT_EQ(NextOf("a/b/c"), (QStringList{"1.mp3", "2.mp3"}));
  tree.File("a/new/2.mp3");
  EXPECT_EQ(NextOf("a/new"), (QStringList{"1.mp3", "2.mp3"}));

  ASSERT_TRUE(QFile::remove(tree.Path("a/1.mp3")));
  ASSERT_EQ(std::rename(tree.Raw("a/2.mp3").constData(), tree.Raw("a/2.txt").constData()), 0);
  EXPECT_EQ(NextOf("a"), QStringList{});
  ASSERT_EQ(std::rename(tree.Raw("a/b").constData(), tree.Raw("outside/b").constData()), 0);
  EXPECT_EQ(NextOf("a/b/c"), QStringList{});
}

// A file written anew in place (its tags edited) is told as rewritten.
TEST_F(FolderWatchTest, AFileWrittenInPlaceIsToldRewritten) {
  tree.File("a/1.mp3");
  tree.File("a/2.mp3");
  Follow({"a"});
  QFile file(tree.Path("a/2.mp3"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_EQ(file.write("tags"), 4);
  file.close();
  EXPECT_EQ(NextOf("a"), (QStringList{"1.mp3", "2.mp3"}));
  EXPECT_EQ(rewritten, QStringList{tree.Path("a/2.mp3")});

  // Saved whole aside, then moved over its old self, as taggers save.
  tree.File("a/.1.mp3.new");
  ASSERT_EQ(std::rename(tree.Raw("a/.1.mp3.new").constData(), tree.Raw("a/1.mp3").constData()), 0);
  EXPECT_EQ(NextOf("a"), (QStringList{"1.mp3", "2.mp3"}));
  EXPECT_EQ(rewritten, QStringList{tree.Path("a/1.mp3")});
}

// A listed folder that is not there is waited for, also several levels down; when it is made
// its files are told. When it goes they are told gone, and when it comes back, told again.
TEST_F(FolderWatchTest, AListedFolderThatIsNotThereIsWaitedFor) {
  tree.Folder("here");
  Follow({"here", "later/on"});
  tree.File("later/on/1.mp3");
  EXPECT_EQ(NextOf("later/on"), QStringList{"1.mp3"});
  ASSERT_EQ(std::rename(tree.Raw("later").constData(), tree.Raw("gone").constData()), 0);
  EXPECT_EQ(NextOf("later/on"), QStringList{});
  ASSERT_EQ(std::rename(tree.Raw("gone").constData(), tree.Raw("later").constData()), 0);
  EXPECT_EQ(NextOf("later/on"), QStringList{"1.mp3"});
}

// Beyond the watches the program may take, folders are read again now and then, and only while
// the program plays: the unwatched folder's new file is told once playing begins, not before.
TEST_F(FolderWatchTest, FoldersBeyondTheLimitAreReadAgainOnlyWhilePlaying) {
  tree.File("a/1.mp3");
  tree.File("a/b/1.mp3");
  QSignalSpy unwatched(&watch, &FolderWatch::Unwatched);
  watch.SetWatchLimit(1);
  watch.SetRescanInterval(50ms);
  Follow({"a"});
  ASSERT_TRUE(unwatched.wait(10'000));
  EXPECT_EQ(unwatched[0][0].toInt(), 1) << "one folder of two without a watch";
  EXPECT_EQ(unwatched[0][1].toInt(), 1);

  // Not playing: the watched folder's change is told, and by then many rescans would have run.
  tree.File("a/b/2.mp3");
  tree.File("a/2.mp3");
  ASSERT_TRUE(changes.wait(10'000));
  for (const FolderNow& now : changes.takeFirst()[1].value<QList<FolderNow>>()) {
    EXPECT_NE(now.folder, tree.Path("a/b/"));
  }
  watch.SetPlaying(true);
  EXPECT_EQ(NextOf("a/b"), (QStringList{"1.mp3", "2.mp3"}));
}

}  // namespace
}  // namespace plinkora::test
