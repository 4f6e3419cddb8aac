// The one choice of what plays next, alone: a place, the rules and the move in, the entry and the
// place moved on out, with scripted draws and no media object.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "ScriptedRandom.h"
#include "SeededRandom.h"
#include "playback/NextEntry.h"
#include "playlist/PathList.h"

namespace plinkora::test {
namespace {

constexpr PlayRules kInOrder{PlayMode::InOrder};
constexpr PlayRules kRandom{PlayMode::Random};
constexpr PlayRules kNeither{PlayMode::Neither};
constexpr PlayRules kEachOnce{PlayMode::Random, true};
constexpr PlayRules kFolders{PlayMode::Random, false, true};
constexpr PlayRules kFoldersEachOnce{PlayMode::Random, true, true};

// "a1 a2 b1" is the play list /a/1.mp3 /a/2.mp3 /b/1.mp3: a letter is a folder.
QStringList Texts(const char* names) {
  QStringList texts;
  for (const QString& name : QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts)) {
    texts << QStringLiteral("/%1/%2.mp3").arg(name.left(1), name.mid(1));
  }
  return texts;
}

ListEntry Entry(const char* name, int copy = 0) {
  return {Texts(name).first(), copy};
}

// A round of the list's entries in the order given, `next` of them played, `at` the one playing.
ShuffleRound RoundOf(const char* order, qsizetype next, qsizetype at) {
  QList<ListEntry> entries;
  for (const QString& text : Texts(order)) {
    entries.append({text, 0});
  }
  ShuffleRound round;
  round.Restore({entries, next, at});
  return round;
}

// A round of the list's folders ("a c b"), as whole-folder shuffle keeps it.
ShuffleRound FolderRoundOf(const char* folders, qsizetype next, qsizetype at) {
  QList<ListEntry> entries;
  for (const QString& folder : QString::fromLatin1(folders).split(u' ', Qt::SkipEmptyParts)) {
    entries.append({QStringLiteral("/%1/").arg(folder), 0});
  }
  ShuffleRound round;
  round.Restore({entries, next, at});
  return round;
}

struct Case {
  std::string name;
  const char* list;
  PlayPlace from;
  PlayRules rules;
  Move move;
  std::deque<double> draws;  // every draw the choice may take, in order
  int entry;                 // what plays
  double startAt = 0;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class NextEntryTable : public testing::TestWithParam<Case> {};

TEST_P(NextEntryTable, ChoosesTheEntryAndMovesThePlaceThere) {
  const Case& c = GetParam();
  PathList list;
  list.Assign(Texts(c.list));
  const PlayListIndex index(list);
  ScriptedRandom draws(c.draws);
  const FileCheck exists = [](const QString& path) { return !path.contains(u"missing"); };
  const Step step = NextEntry(c.from, c.rules, c.move, index, draws, exists);
  EXPECT_EQ(step.entry, c.entry);
  EXPECT_EQ(step.startAt, c.startAt);
  EXPECT_EQ(step.place.current, c.entry);
  EXPECT_FALSE(step.place.currentLeft);
  EXPECT_EQ(step.place.picked, 0) << "a pick is used once";
  EXPECT_FALSE(step.place.keepCurrent);
  EXPECT_FALSE(step.place.resume) << "every start drops the point to resume";
}

const ResumePoint kResumeB{Entry("a2"), 42.5};

INSTANTIATE_TEST_SUITE_P(
    Table, NextEntryTable,
    testing::Values(
        // In order, and neither mode.
        Case{"InOrderTheEndPlaysTheNext",
             "a1 a2 a3",
             {.current = 1},
             kInOrder,
             Move::TrackEnd,
             {},
             2},
        Case{"InOrderNextWrapsToTheFirst", "a1 a2 a3", {.current = 3}, kInOrder, Move::Next, {}, 1},
        Case{"InOrderPreviousStepsBack",
             "a1 a2 a3",
             {.current = 2},
             kInOrder,
             Move::Previous,
             {},
             1},
        Case{"InOrderPreviousWrapsToTheLast",
             "a1 a2 a3",
             {.current = 1},
             kInOrder,
             Move::Previous,
             {},
             3},
        Case{"InOrderStartKeepsTheCurrentEntry",
             "a1 a2 a3",
             {.current = 2, .keepCurrent = true},
             kInOrder,
             Move::Start,
             {},
             2},
        Case{"InOrderNextMovesOnThoughTheCurrentIsKept",
             "a1 a2 a3",
             {.current = 2, .keepCurrent = true},
             kInOrder,
             Move::Next,
             {},
             3},
        Case{"NeitherModePlaysTheCurrentEntryAgain",
             "a1 a2 a3",
             {.current = 2},
             kNeither,
             Move::Next,
             {},
             2},
        Case{"AnEmptyListHasNothing", "", {.current = 0}, kInOrder, Move::Start, {}, 0},
        // The current entry left the list: `current` names the one that followed it.
        Case{"LeftInOrderTheFollowerPlaysNext",
             "a1 a2 a3",
             {.current = 2, .currentLeft = true},
             kInOrder,
             Move::TrackEnd,
             {},
             2},
        Case{"LeftAsTheLastInOrderTheFirstPlaysNext",
             "a1 a2",
             {.current = 3, .currentLeft = true},
             kInOrder,
             Move::Next,
             {},
             1},
        Case{"LeftPreviousPlaysTheOneBeforeTheGap",
             "a1 a2 a3",
             {.current = 2, .currentLeft = true},
             kInOrder,
             Move::Previous,
             {},
             1},
        Case{"LeftRandomMayDrawTheFollower",
             "a1 a2 a3",
             {.current = 2, .currentLeft = true},
             kRandom,
             Move::TrackEnd,
             {0.5},
             2},
        // Random.
        Case{"RandomNeverTheCurrentEntryLow",
             "a1 a2 a3",
             {.current = 2},
             kRandom,
             Move::TrackEnd,
             {0.0},
             1},
        Case{"RandomNeverTheCurrentEntryHigh",
             "a1 a2 a3",
             {.current = 2},
             kRandom,
             Move::Next,
             {0.5},
             3},
        Case{"RandomPreviousIsAnotherDraw",
             "a1 a2 a3",
             {.current = 3},
             kRandom,
             Move::Previous,
             {0.0},
             1},
        Case{"RandomListOfOne", "a1", {.current = 1}, kRandom, Move::TrackEnd, {0.7}, 1},
        // A pick wins once, whatever the mode; one beyond the end leaves the current entry.
        Case{"APickWinsOverRandom",
             "a1 a2 a3",
             {.current = 1, .picked = 3},
             kRandom,
             Move::Start,
             {},
             3},
        Case{"APickWinsOverTheRound",
             "a1 a2 a3",
             {.current = 1, .picked = 2, .round = RoundOf("a1 a3 a2", 1, 0)},
             kEachOnce,
             Move::Start,
             {},
             2},
        Case{"APickBeyondTheEndPlaysTheCurrentEntry",
             "a1 a2 a3",
             {.current = 2, .picked = 7},
             kInOrder,
             Move::Start,
             {},
             2},
        // A point to resume: Start plays it where it was left, in any mode; Next does not.
        Case{"StartResumesWhateverTheMode",
             "a1 a2 a3",
             {.current = 3, .resume = kResumeB},
             kRandom,
             Move::Start,
             {},
             2,
             42.5},
        Case{"NextForgetsTheResume",
             "a1 a2 a3",
             {.current = 2, .resume = kResumeB},
             kInOrder,
             Move::Next,
             {},
             3},
        Case{"AResumeOfAnEntryNotListedChangesNothing",
             "a1 a3",
             {.current = 1, .keepCurrent = true, .resume = kResumeB},
             kInOrder,
             Move::Start,
             {},
             1},
        // The round of tracks.
        Case{"TheRoundsNextEntry",
             "a1 a2 a3",
             {.current = 3, .round = RoundOf("a3 a1 a2", 1, 0)},
             kEachOnce,
             Move::TrackEnd,
             {},
             1},
        Case{"PreviousWalksBackThroughTheRound",
             "a1 a2 a3",
             {.current = 1, .round = RoundOf("a3 a1 a2", 2, 1)},
             kEachOnce,
             Move::Previous,
             {},
             3},
        Case{"NextAfterPreviousWalksForwardAgain",
             "a1 a2 a3",
             {.current = 3, .round = RoundOf("a3 a1 a2", 2, 0)},
             kEachOnce,
             Move::Next,
             {},
             1},
        // The round is used up: the next one is drawn, and never begins with the last file.
        Case{"ANewRoundNeverBeginsWithTheLastFile",
             "a1 a2",
             {.current = 2, .round = RoundOf("a1 a2", 2, 1)},
             kEachOnce,
             Move::TrackEnd,
             {0.0, 0.0},
             1},
        // Whole folders: on within the folder, then the first of another folder.
        Case{"AFolderPlaysThrough", "a1 b1 a2", {.current = 1}, kFolders, Move::TrackEnd, {}, 3},
        Case{"AtAFoldersEndAnotherFolderBegins",
             "a1 b1 a2 b2",
             {.current = 3},
             kFolders,
             Move::TrackEnd,
             {0.0},
             2},
        Case{"StartBeginsAnotherFolder",
             "a1 a2 b1 b2",
             {.current = 1},
             kFolders,
             Move::Start,
             {0.0},
             3},
        Case{
            "TheRoundOfFoldersNamesTheNextFolder",
            "a1 b1 c1",
            {.current = 1, .folders = {.lastFolder = "/a/", .round = FolderRoundOf("a c b", 1, 0)}},
            kFoldersEachOnce,
            Move::TrackEnd,
            {},
            3},
        Case{"PreviousWalksBackThroughTheTracksHeard",
             "a1 a2 b1",
             {.current = 3,
              .folders = {.heard = {Entry("a1"), Entry("a2"), Entry("b1")},
                          .cursor = 2,
                          .lastFolder = "/b/"}},
             kFolders,
             Move::Previous,
             {},
             2},
        Case{"AFolderWhoseFilesWentMissingIsPassedOver",
             "a1 amissing2 amissing3 a4",
             {.current = 2},
             kFolders,
             Move::TrackEnd,
             {},
             4}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The choice keeps nothing: the same place and the same draws give the same step, and the entry
// after the next one is the choice made from the place the next one leaves.
TEST(NextEntry, TheSamePlaceAndDrawsGiveTheSameStep) {
  PathList list;
  list.Assign(Texts("a1 a2 b1 b2 c1"));
  const PlayListIndex index(list);
  const FileCheck exists = [](const QString&) { return true; };
  for (const PlayRules& rules : {kInOrder, kRandom, kEachOnce, kFolders, kFoldersEachOnce}) {
    PlayPlace from{.current = 2};
    SeededRandom matching(1);
    if (rules.UsesRound()) {
      from.round.Match(index.Entries(), matching);
    }
    if (rules.UsesFolderRound()) {
      from.folders.round.Match(index.Folders().FolderEntries(), matching);
    }
    SeededRandom first(7);
    SeededRandom second(7);
    const Step once = NextEntry(from, rules, Move::TrackEnd, index, first, exists);
    const Step again = NextEntry(from, rules, Move::TrackEnd, index, second, exists);
    EXPECT_EQ(once.entry, again.entry);
    EXPECT_EQ(once.place.round.State(), again.place.round.State());
    const Step after = NextEntry(once.place, rules, Move::TrackEnd, index, first, exists);
    EXPECT_NE(after.entry, 0);
    EXPECT_EQ(after.place.current, after.entry);
  }
}

}  // namespace
}  // namespace plinkora::test
