/*
 * Checks how the next play-list entry is chosen: RandomIndex turns a fraction into an entry from 1
 * to count, and ChooseByMode picks an entry from a TrackRequest by play mode, fed by a
 * ScriptedRandom that hands out listed fractions. Entries count from 1, and 0 means no entry. The
 * last two tests run on ClockRandom, checking its reseeding and that random play never repeats the
 * current entry.
 */
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <set>
#include <string>

#include "ScriptedRandom.h"
#include "playback/TrackSelector.h"

namespace plinkora {
namespace {

using test::ScriptedRandom;

// The cases fit floor(count × fraction) + 1, held at count: 3 × 0.3334 gives 2, 10 × 0.55 gives 6,
// and 3 × 1.0 would give 4 but yields 3.
TEST(RandomIndex, ScalesTheFractionOntoOneToCount) {
  struct Case {
    int count;
    double fraction;
    int expected;
  };
  for (const Case& c :
       {Case{1, 0.0, 1}, Case{1, 0.999, 1}, Case{3, 0.0, 1}, Case{3, 0.3333, 1}, Case{3, 0.3334, 2},
        Case{3, 0.6667, 3}, Case{3, 0.9999999, 3}, Case{3, 1.0, 3}, Case{10, 0.55, 6}}) {
    SCOPED_TRACE(testing::Message() << c.count << " x " << c.fraction);
    EXPECT_EQ(RandomIndex(c.count, c.fraction), c.expected);
  }
}

struct SelectionCase {
  std::string name;
  TrackRequest request;
  std::deque<double> fractions;  // the draws the choice may take, in order
  int expected;
};

// Lets a failing row print its name instead of raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* out) {
  *out << c.name;
}

class Selection : public testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, ChoosesTheExpectedEntry) {
  const SelectionCase& c = GetParam();
  // The scripted source hands out c.fractions in order; rows for in-order play or a picked entry
  // list none.
  ScriptedRandom random(c.fractions);
  EXPECT_EQ(ChooseByMode(c.request, random), c.expected);
}

constexpr PlayMode kRandom = PlayMode::Random;
constexpr PlayMode kInOrder = PlayMode::InOrder;
constexpr PlayMode kNeither = PlayMode::Neither;

// Random rows fit a draw over count − 1 entries that steps past the current one: count 3, current
// 2, fraction 0.5 gives RandomIndex(2, 0.5) = 2, moved past 2 to 3, while 0.0 gives 1 and stays.
// With no current entry the draw covers all of count. A picked entry from 1 to count beats every
// mode; one beyond count plays the current entry.
INSTANTIATE_TEST_SUITE_P(
    Table, Selection,
    testing::Values(
        // name, {count, current, picked, mode, keepCurrent, goBack}, fractions, expected
        SelectionCase{"EmptyListHasNoEntry", {0, 0, 0, kRandom, false, false}, {}, 0},
        SelectionCase{"RandomOneEntryPlaysIt", {1, 1, 0, kRandom, false, false}, {0.7}, 1},
        SelectionCase{"RandomTwoEntriesAlternateFrom1", {2, 1, 0, kRandom, false, false}, {0.0}, 2},
        SelectionCase{
            "RandomTwoEntriesAlternateFrom2", {2, 2, 0, kRandom, false, false}, {0.99}, 1},
        SelectionCase{"RandomThreeSkipsCurrentLow", {3, 2, 0, kRandom, false, false}, {0.0}, 1},
        SelectionCase{"RandomThreeSkipsCurrentHigh", {3, 2, 0, kRandom, false, false}, {0.5}, 3},
        SelectionCase{"RandomThreeFromLast", {3, 3, 0, kRandom, false, false}, {0.99}, 2},
        SelectionCase{
            "RandomWithoutCurrentTakesFirstDraw", {3, 0, 0, kRandom, false, false}, {0.5}, 2},
        SelectionCase{"RandomIgnoresKeepCurrent", {3, 1, 0, kRandom, true, false}, {0.0}, 2},
        SelectionCase{"InOrderForward", {3, 1, 0, kInOrder, false, false}, {}, 2},
        SelectionCase{"InOrderWrapsForward", {3, 3, 0, kInOrder, false, false}, {}, 1},
        SelectionCase{"InOrderBack", {3, 3, 0, kInOrder, false, true}, {}, 2},
        SelectionCase{"InOrderWrapsBack", {3, 1, 0, kInOrder, false, true}, {}, 3},
        SelectionCase{"InOrderKeepsCurrent", {3, 2, 0, kInOrder, true, false}, {}, 2},
        SelectionCase{"InOrderKeepsCurrentGoingBack", {3, 2, 0, kInOrder, true, true}, {}, 2},
        SelectionCase{"InOrderSingleEntryRepeats", {1, 1, 0, kInOrder, false, false}, {}, 1},
        SelectionCase{
            "InOrderWithoutCurrentStartsAtFirst", {3, 0, 0, kInOrder, false, false}, {}, 1},
        SelectionCase{
            "InOrderWithoutCurrentBackStartsAtLast", {3, 0, 0, kInOrder, false, true}, {}, 3},
        SelectionCase{"InOrderKeepWithoutCurrentHasNone", {3, 0, 0, kInOrder, true, false}, {}, 0},
        SelectionCase{"NeitherModeKeepsCurrent", {3, 2, 0, kNeither, false, false}, {}, 2},
        SelectionCase{"PickedWinsOverRandom", {3, 1, 3, kRandom, false, false}, {}, 3},
        SelectionCase{"PickedWinsOverInOrder", {3, 1, 1, kInOrder, false, true}, {}, 1},
        SelectionCase{"PickedMayBeTheCurrentEntry", {3, 2, 2, kRandom, false, false}, {}, 2},
        SelectionCase{"PickedBeyondTheEndPlaysCurrent", {3, 2, 4, kRandom, false, false}, {}, 2},
        SelectionCase{"PickedBeyondTheEndSkipsTheMode", {3, 2, 7, kInOrder, false, false}, {}, 2}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST(ChooseByMode, RandomChoiceReseedsFromTheClockSource) {
  // The scripted source counts its reseeds through this int.
  int reseeds = 0;
  ScriptedRandom random(std::deque<double>{0.1}, &reseeds);
  // One random choice must reseed exactly once.
  ChooseByMode({3, 1, 0, kRandom, false, false}, random);
  EXPECT_EQ(reseeds, 1);
}

// For each count, 400 chained choices must each stay in 1..count, differ from the entry before,
// and together reach every entry, the first one included.
TEST(ChooseByMode, ClockRandomNeverRepeatsTheCurrentEntryAndReachesEveryOther) {
  ClockRandom random;
  for (int count : {2, 3, 5}) {
    SCOPED_TRACE(count);
    int current = 1;
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      const int next = ChooseByMode({count, current, 0, kRandom, false, false}, random);
      ASSERT_GE(next, 1);
      ASSERT_LE(next, count);
      ASSERT_NE(next, current);
      seen.insert(next);
      current = next;
    }
    EXPECT_EQ(static_cast<int>(seen.size()), count);
  }
}

// Fifty reseeds in a tight loop must each give a different first fraction in [0, 1), so the seed
// does not rest on the clock's tick alone.
TEST(ClockRandom, ReseedsWithinOneClockTickStillDiffer) {
  ClockRandom random;
  std::set<double> firsts;
  for (int i = 0; i < 50; ++i) {
    random.Reseed();
    const double f = random.NextFraction();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    firsts.insert(f);
  }
  EXPECT_EQ(firsts.size(), 50u);
}

}  // namespace
}  // namespace plinkora
