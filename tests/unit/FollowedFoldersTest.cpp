// What a live change of a listed folder does to the play list: each file joins where a rebuild
// would list it and leaves where it went, and the entry playing, what follows it in order, the
// round and the tracks heard all survive. The changes are handed in as the watch tells them.
#include <QSet>

#include "FakeGains.h"
#include "FileTree.h"
#include "SeededRandom.h"
#include "SessionFixture.h"
#include "playlist/FolderFiles.h"
#include "playlist/NormalizePath.h"

namespace plinkora::test {
namespace {

class FollowedFolders : public SessionFixture {
 protected:
  // The session over `listed` folders of the tree (relative; "" for its root), the play list
  // rebuilt.
  Session& Listed(const QStringList& listed, bool random = false) {
    QStringList folders;
    for (const QString& folder : listed) {
      folders << (folder.isEmpty() ? tree.Root() : tree.Path(folder));
    }
    Preset(settings_key::kFolders, folders.join(u';') + u';');
    Preset(settings_key::kRandom, random ? QStringLiteral("1") : QStringLiteral("0"));
    Preset(settings_key::kInOrder, random ? QStringLiteral("0") : QStringLiteral("1"));
    Session& s = MakeSession();
    s.CreateMedia();
    s.RestoreFolders();
    s.RestoreMode(PlayMode::Random);
    s.RestoreMode(PlayMode::InOrder);
    s.Rebuild();
    Settle();
    return s;
  }

  // The folder (relative) as it stands now, told to every listed folder that holds it, as the
  // watch tells it.
  void Tell(const QString& folder, const QStringList& rewritten = {}) {
    ListEdits& lists = SessionTestAccess::Lists(*session);
    QList<FolderNow> told;
    const QString text = NormalizePath(tree.Path(folder) + u'/');
    for (int listed = 0; listed < lists.Folders().Count(); ++listed) {
      const QString root = NormalizePath(lists.Folders().Item(listed + 1) + u'/');
      if (text.startsWith(root)) {
        QStringList written;
        for (const QString& file : rewritten) {
          written << tree.Path(file);
        }
        told.append({listed, text, Taken(text), written});
      }
    }
    lists.FoldersChanged(lists.Generation(), told);
    Settle();
  }

  // The files the lists take from a folder, in name order.
  static QStringList Taken(const QString& folder) {
    QStringList files;
    TreeFilter filter;
    filter.patterns = {QStringLiteral("*.mp3")};
    TakeFolderFiles(folder, ReadFileNames(folder), filter, {},
                    [&](PathBatch batch) { files = batch.Texts(); });
    return files;
  }

  QString Name(int position) const {
    return QDir(tree.Root()).relativeFilePath(session->PlayList().Item(position));
  }
  QString Ahead() const {
    const QString path = SessionTestAccess::Queue(*session).Ahead().Ahead().path;
    return path.isEmpty() ? QString() : QDir(tree.Root()).relativeFilePath(path);
  }

  FileTree tree;
};

// Files that come into folders old and new, at every level, and a file that goes: the play list
// is what a rebuild of the changed tree makes, also where one listed folder lies in another.
TEST_F(FollowedFolders, ALiveChangeLeavesThePlayListAsARebuildWould) {
  for (const char* name : {"a/1.mp3", "a/3.mp3", "b/1.mp3", "b/x/1.mp3", "z.mp3"}) {
    tree.File(name);
  }
  Session& s = Listed({"", "a"});
  tree.File("a/2.mp3");
  tree.File("0.mp3");
  tree.File("c/1.mp3");
  tree.File("c/d/1.mp3");
  tree.File("b/x/0.mp3");
  ASSERT_TRUE(QFile::remove(tree.Path("b/1.mp3")));
  for (const char* folder : {"a", "", "c", "c/d", "b/x", "b"}) {
    Tell(QString::fromLatin1(folder));
  }
  const QStringList live = s.PlayList().Texts();
  s.Rebuild();
  Settle();
  EXPECT_EQ(live, s.PlayList().Texts());
  EXPECT_EQ(live.count(tree.Path("a/2.mp3")), 2) << "once for each listed folder it lies in";
}

// In order, the entry playing stays current: a file that comes after it in its folder follows it;
// when the entry playing goes, the one that followed it comes next.
TEST_F(FollowedFolders, InOrderTheEntryPlayingAndWhatFollowsItSurvive) {
  for (const char* name : {"a/1.mp3", "a/3.mp3", "a/5.mp3"}) {
    tree.File(name);
  }
  Session& s = Listed({"a"});
  s.PickEntry(1);
  ASSERT_EQ(Ahead(), "a/3.mp3");
  tree.File("a/2.mp3");
  Tell("a");
  EXPECT_EQ(Name(SessionTestAccess::Queue(s).Current()), "a/1.mp3");
  EXPECT_EQ(Ahead(), "a/2.mp3");

  ASSERT_TRUE(QFile::remove(tree.Path("a/1.mp3")));
  Tell("a");
  EXPECT_EQ(music->File(), tree.Path("a/1.mp3")) << "the track playing plays on";
  EXPECT_EQ(Ahead(), "a/2.mp3") << "the entry that followed the one that went";
}

// In random play with each track once, a file that comes joins what is still to come of the
// round; what played stays played, and Previous still walks back through it.
TEST_F(FollowedFolders, ANewFileJoinsTheRoundAndTheHistoryStays) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    for (const char* name : {"a/1.mp3", "a/2.mp3", "a/3.mp3", "a/4.mp3"}) {
      tree.File(name);
    }
    makeRandom = [seed] { return std::make_unique<SeededRandom>(seed); };
    Preset(settings_key::kShuffleEachOnce, QStringLiteral("1"));
    Session& s = Listed({"a"}, true);
    s.RestoreChoices();
    s.Run(Command::StartStop);
    ASSERT_TRUE(music->StartQueued());
    const QString first = music->opened[0];
    const QString second = music->File();
    tree.File("a/9.mp3");
    Tell("a");
    const RoundState& round = SessionTestAccess::Queue(s).Round().State();
    EXPECT_EQ(round.order.size(), 5);
    EXPECT_EQ(round.next, 2) << "the two played stay played";
    // The rest of the round: the three not played and the new one, each once.
    QSet<QString> rest;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(music->StartQueued());
      rest.insert(music->File());
    }
    EXPECT_EQ(rest.size(), 3);
    EXPECT_FALSE(rest.contains(first));
    EXPECT_FALSE(rest.contains(second));
    // Five heard; three steps back is the second.
    for (int back = 0; back < 3; ++back) {
      s.Run(Command::Previous);
    }
    EXPECT_EQ(music->File().toStdString(), second.toStdString())
        << "Previous walks back through the round heard";
    s.Run(Command::StartStop);
    for (const char* name : {"a/1.mp3", "a/2.mp3", "a/3.mp3", "a/4.mp3", "a/9.mp3"}) {
      QFile::remove(tree.Path(QString::fromLatin1(name)));
    }
  }
}

// A file that went before the watch told it, in its turn at a track's end, is passed over
// without a box: the one after it plays. Not followed, its turn shows the box as always.
TEST_F(FollowedFolders, AFileThatWentBeforeItWasToldIsPassedOverQuietly) {
  for (const bool follow : {true, false}) {
    SCOPED_TRACE(follow);
    for (const char* name : {"a/1.mp3", "a/2.mp3", "a/3.mp3"}) {
      tree.File(name);
    }
    Preset(settings_key::kFollowFolders, follow ? QStringLiteral("1") : QStringLiteral("0"));
    Session& s = Listed({"a"});
    dialogs.shown.clear();
    s.PickEntry(1);
    ASSERT_EQ(music->File(), tree.Path("a/1.mp3"));
    ASSERT_TRUE(QFile::remove(tree.Path("a/2.mp3")));
    music->EndTrack();
    if (follow) {
      EXPECT_EQ(music->File(), tree.Path("a/3.mp3"));
      EXPECT_TRUE(dialogs.shown.empty());
    } else {
      EXPECT_EQ(dialogs.Texts(), QStringList{Shown(text::kFileMissing)});
    }
    s.Run(Command::StartStop);
    DropSession();
  }
}

// Under "Match Loudness", a file that joins is measured like the others, and one written anew in
// place is measured again.
TEST_F(FollowedFolders, FilesThatJoinOrAreRewrittenAreMeasured) {
  FakeGains* gains = nullptr;
  makeLoudness = [&gains]() -> std::unique_ptr<LoudnessGains> {
    auto made = std::make_unique<FakeGains>();
    gains = made.get();
    return made;
  };
  tree.File("a/1.mp3");
  Session& s = Listed({"a"});
  s.Choose(Choice::MatchLoudness, true);
  ASSERT_NE(gains, nullptr);
  gains->prepared.clear();
  tree.File("a/2.mp3");
  Tell("a");
  const QPair<QString, LoudnessGains::Kind> second{tree.Path("a/2.mp3"),
                                                   LoudnessGains::Kind::Track};
  EXPECT_TRUE(gains->prepared.contains(second));
  gains->prepared.clear();
  Tell("a", {"a/2.mp3"});
  EXPECT_TRUE(gains->prepared.contains(second));
  gains->prepared.clear();
  Tell("a");
  EXPECT_FALSE(gains->prepared.contains(second)) << "unchanged, it is not measured again";
}

}  // namespace
}  // namespace plinkora::test
