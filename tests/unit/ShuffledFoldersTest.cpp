// Shuffle whole folders through the player, on a fake media object: folders in random order,
// each played through in list order without a gap, Previous and Next along what was heard, the
// round of folders across rebuilds, and the odd lists (one folder, a file listed twice, a folder
// whose files went missing).
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <string>

#include "SeededRandom.h"
#include "TransportFixture.h"

namespace plinkora::test {
namespace {

// Three folders of three files, their entries mixed through the list as overlapping folder
// lists and single files leave them.
const QStringList kMixed{"a/1.mp3", "b/1.mp3", "a/2.mp3", "c/1.mp3", "b/2.mp3",
                         "a/3.mp3", "c/2.mp3", "b/3.mp3", "c/3.mp3"};

class ShuffledFolders : public TransportTest {
 protected:
  Transport& MakeFolders(const QStringList& names, bool round, std::uint64_t seed) {
    for (const QString& name : names) {
      EXPECT_TRUE(QDir().mkpath(QFileInfo(Path(name)).path()));
    }
    Transport& t = Make(names, PlayMode::Random, std::make_unique<SeededRandom>(seed));
    queue->SetShuffleFolders(true);
    queue->SetShuffleEachOnce(round);
    return t;
  }

  // The files opened, as "a/1".
  QStringList Heard() const {
    QStringList heard;
    for (const QString& file : music->opened) {
      heard << QDir(temp.path()).relativeFilePath(file).chopped(4);
    }
    return heard;
  }

  // Plays `tracks` tracks from a start by Start/Stop, every change gapless.
  QStringList PlayGapless(int tracks) {
    transport->StartStop();
    for (int i = 1; i < tracks; ++i) {
      EndTrackGapless();
    }
    return Heard();
  }
};

QString FolderOf(const QString& heard) {
  return heard.section(QLatin1Char('/'), 0, 0);
}

// The heard tracks as passes through one folder each: a pass ends where its folder does, or
// where another folder begins.
QList<QStringList> Runs(const QStringList& heard, const QMap<QString, QStringList>& folders) {
  QList<QStringList> runs;
  for (const QString& track : heard) {
    if (runs.isEmpty() || FolderOf(runs.last().first()) != FolderOf(track) ||
        runs.last().size() == folders.value(FolderOf(track)).size()) {
      runs.append(QStringList());
    }
    runs.last().append(track);
  }
  return runs;
}

// Every pass is its folder whole and in order (the last one may still be playing); with
// `apart`, no folder follows itself while there are others.
void ExpectWholeFolders(const QStringList& heard, const QMap<QString, QStringList>& folders,
                        bool apart = true) {
  const QList<QStringList> runs = Runs(heard, folders);
  for (qsizetype i = 0; i < runs.size(); ++i) {
    const QStringList& whole = folders.value(FolderOf(runs[i].first()));
    EXPECT_EQ(runs[i], whole.mid(0, runs[i].size())) << heard.join(' ').toStdString();
    if (i + 1 < runs.size()) {
      EXPECT_EQ(runs[i].size(), whole.size()) << heard.join(' ').toStdString();
      if (apart && folders.size() > 1) {
        EXPECT_NE(FolderOf(runs[i].first()), FolderOf(runs[i + 1].first()))
            << heard.join(' ').toStdString();
      }
    }
  }
}

const QMap<QString, QStringList> kMixedFolders{
    {"a", {"a/1", "a/2", "a/3"}}, {"b", {"b/1", "b/2", "b/3"}}, {"c", {"c/1", "c/2", "c/3"}}};

TEST_F(ShuffledFolders, EachFolderPlaysThroughInListOrderAndNeverTwiceInARow) {
  for (const bool round : {false, true}) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", seed " << seed);
      MakeFolders(kMixed, round, seed);
      const QStringList heard = PlayGapless(36);
      ExpectWholeFolders(heard, kMixedFolders);
      if (round) {
        // Every folder once per round of nine tracks.
        const QList<QStringList> runs = Runs(heard, kMixedFolders);
        for (qsizetype r = 0; r + 3 <= runs.size(); r += 3) {
          const QSet<QString> folders{FolderOf(runs[r][0]), FolderOf(runs[r + 1][0]),
                                      FolderOf(runs[r + 2][0])};
          EXPECT_EQ(folders.size(), 3) << heard.join(' ').toStdString();
        }
      }
      EXPECT_TRUE(dialogs.shown.empty());
    }
  }
}

// The play list of one folder plays it through and again; a file that overlapping folders list
// twice plays once per pass; two folders take turns.
struct ListCase {
  const char* name;
  QStringList list;
  QMap<QString, QStringList> folders;
};

class ShuffledFolderLists : public ShuffledFolders, public testing::WithParamInterface<ListCase> {};

TEST_P(ShuffledFolderLists, PlayWholeFolders) {
  const ListCase& c = GetParam();
  for (const bool round : {false, true}) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", seed " << seed);
      MakeFolders(c.list, round, seed);
      const QStringList heard = PlayGapless(12);
      ExpectWholeFolders(heard, c.folders);
      if (c.folders.size() == 2) {
        const QList<QStringList> runs = Runs(heard, c.folders);
        EXPECT_GE(runs.size(), 4) << "the two folders take turns";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShuffledFolderLists,
    testing::Values(ListCase{"OneFolderPlaysThroughAndAgain",
                             {"a/1.mp3", "a/2.mp3", "a/3.mp3"},
                             {{"a", {"a/1", "a/2", "a/3"}}}},
                    ListCase{"TwoFoldersTakeTurns",
                             {"b/1.mp3", "a/1.mp3", "b/2.mp3"},
                             {{"a", {"a/1"}}, {"b", {"b/1", "b/2"}}}},
                    ListCase{"AFileListedTwicePlaysOncePerPass",
                             {"a/1.mp3", "a/2.mp3", "b/1.mp3", "a/1.mp3", "a/2.mp3", "b/1.mp3"},
                             {{"a", {"a/1", "a/2"}}, {"b", {"b/1"}}}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Previous walks back through the tracks heard, into the folder before; Next walks forward along
// them again and then goes on within the folder.
TEST_F(ShuffledFolders, PreviousAndNextWalkTheTracksHeardAcrossFolders) {
  for (const bool round : {false, true}) {
    SCOPED_TRACE(round);
    Transport& t = MakeFolders(kMixed, round, 7);
    PlayGapless(4);  // a folder through, and the first track of the next
    QStringList heard = Heard();
    ASSERT_EQ(FolderOf(heard[0]), FolderOf(heard[2]));
    ASSERT_NE(FolderOf(heard[2]), FolderOf(heard[3]));
    t.Previous();
    t.Previous();
    t.Next();
    t.Next();
    t.Next();
    heard = Heard();
    EXPECT_EQ(heard.mid(4), (QStringList{heard[2], heard[1], heard[2], heard[3],
                                         FolderOf(heard[3]) + QStringLiteral("/2")}));
  }
}

// Resumed in the middle of a folder, the rest of that folder follows; Stop After This Track
// stops at the end of the marked track, inside a folder too.
TEST_F(ShuffledFolders, ResumeInAFolderPlaysTheRestOfItAndTheMarkStopsInIt) {
  Transport& t = MakeFolders(kMixed, true, 2);
  queue->ResumeAt({{Path("b/2.mp3"), 0}, 12.5});
  t.StartStop();
  EXPECT_EQ(music->Position(), 12.5);
  EndTrackGapless();
  queue->SetStopAfterTrack(true);
  EndTrack();
  EXPECT_EQ(Heard(), (QStringList{"b/2", "b/3"}));
  EXPECT_EQ(t.State(), PlayState::Idle);
}

// A rebuild keeps the round of folders: a folder that left the list leaves it, a new one joins
// it, and where the folders stand in the list does not matter.
TEST_F(ShuffledFolders, ARebuildKeepsTheRoundOfFolders) {
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    MakeFolders(kMixed, true, seed);
    PlayGapless(2);
    const QString playing = FolderOf(Heard().last());
    // The folder playing stays, one of the others leaves, a new one joins at the front.
    const QString leaving = playing == "a" ? QStringLiteral("b") : QStringLiteral("a");
    QStringList rebuilt;
    ASSERT_TRUE(QDir().mkpath(Path("d")));
    for (const char* name : {"d/1.mp3", "d/2.mp3"}) {
      QFile file(Path(QLatin1String(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      rebuilt << file.fileName();
    }
    for (const QString& name : kMixed) {
      if (!name.startsWith(leaving)) {
        rebuilt << Path(name);
      }
    }
    queue->Replacing();
    playable.Assign(rebuilt);
    queue->Replaced();

    QSet<QString> inRound;
    for (const ListEntry& folder : queue->FolderRound().State().order) {
      inRound.insert(QDir(temp.path()).relativeFilePath(folder.path.chopped(1)));
    }
    EXPECT_EQ(inRound, QSet<QString>({"a", "b", "c", "d"}) - QSet<QString>{leaving});
    for (int i = 0; i < 12; ++i) {
      EndTrackGapless();
    }
    const QStringList after = Heard().mid(2);
    for (const QString& track : after) {
      EXPECT_NE(FolderOf(track), leaving) << "a folder that left the list is not heard again";
    }
    EXPECT_TRUE(after.contains(QStringLiteral("d/1")));
  }
}

// A folder whose files all went missing costs one box, not one per file; the folders around it
// play as before.
TEST_F(ShuffledFolders, AFolderWhoseFilesWentMissingIsSkippedWithOneBox) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    Transport& t = MakeFolders(
        {"a/1.mp3", "missing/1.mp3", "a/2.mp3", "missing/2.mp3", "missing/3.mp3", "b/1.mp3"}, true,
        seed);
    t.PickEntry(1);
    for (int i = 0; i < 12; ++i) {
      const qsizetype opened = music->opened.size();
      const std::size_t boxes = dialogs.shown.size();
      EndTrack();
      dialogs.AnswerAll();
      ASSERT_LE(dialogs.shown.size(), boxes + 1) << "one box for the folder";
      EXPECT_EQ(music->opened.size(), opened + 1) << "and the next folder plays at once";
    }
    EXPECT_GE(dialogs.shown.size(), 3u) << "the missing folder came round in every round";
    EXPECT_EQ(dialogs.Texts(), QStringList(static_cast<qsizetype>(dialogs.shown.size()), kMissing));
    // The folder before the missing one may follow it: apart, but heard back to back.
    ExpectWholeFolders(Heard(), {{"a", {"a/1", "a/2"}}, {"b", {"b/1"}}}, false);
  }
}

}  // namespace
}  // namespace plinkora::test
