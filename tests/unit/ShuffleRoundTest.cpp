// Shuffle each track once: the round alone, on entries, with seeded random numbers.
#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "SeededRandom.h"
#include "playback/ShuffleRound.h"

namespace plinkora::test {
namespace {

QList<ListEntry> Entries(int count, const QString& prefix = QStringLiteral("/m/t")) {
  QList<ListEntry> entries;
  for (int i = 1; i <= count; ++i) {
    entries.append({prefix + QString::number(i) + QStringLiteral(".mp3"), 0});
  }
  return entries;
}

std::string Name(const ListEntry& e) {
  return e.path.toStdString() + "#" + std::to_string(e.copy);
}

// The entries follow the pattern: the same letter for the same entry, different letters for
// different entries.
void ExpectPattern(const std::vector<ListEntry>& played, const std::string& pattern) {
  ASSERT_EQ(played.size(), pattern.size());
  std::map<char, ListEntry> named;
  for (size_t i = 0; i < played.size(); ++i) {
    const auto [it, added] = named.emplace(pattern[i], played[i]);
    EXPECT_EQ(it->second, played[i]) << "step " << i << " should repeat '" << pattern[i] << "'";
    if (added) {
      for (const auto& [letter, entry] : named) {
        EXPECT_TRUE(letter == pattern[i] || entry != played[i])
            << "step " << i << ": " << Name(played[i]) << " is '" << letter << "' already";
      }
    }
  }
}

struct WalkCase {
  const char* name;
  int count;
  const char* steps;    // N: Next, P: Previous
  const char* pattern;  // what they play
};

class RoundWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(RoundWalk, PlaysThePattern) {
  const WalkCase& c = GetParam();
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    SeededRandom random(seed);
    ShuffleRound round;
    round.Match(Entries(c.count), random);
    std::vector<ListEntry> played;
    ListEntry afterNext;  // named before the last step, when it was Next
    for (const char* step = c.steps; *step != 0; ++step) {
      const bool next = *step == 'N';
      const ListEntry peeked = round.PeekAfterNext(random);
      played.push_back(next ? round.Next(random) : round.Previous(random));
      if (next && !afterNext.IsEmpty()) {
        // What is chosen two ahead for a gapless change is what plays.
        EXPECT_EQ(Name(played.back()), Name(afterNext)) << "step " << played.size() - 1;
      }
      afterNext = next ? peeked : ListEntry{};
    }
    ExpectPattern(played, c.pattern);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundWalk,
    testing::Values(WalkCase{"EveryEntryOncePerRound", 5, "NNNNN", "abcde"},
                    WalkCase{"PreviousWalksBackThroughTheRound", 4, "NNNPP", "abcba"},
                    WalkCase{"NextAfterPreviousWalksForwardAgain", 4, "NNNPPNN", "abcbabc"},
                    WalkCase{"ThenDrawsAnew", 4, "NNPNNN", "ababcd"},
                    WalkCase{"PreviousAtTheFirstEntryReplaysIt", 3, "NPPN", "aaab"},
                    WalkCase{"PreviousBeforeTheFirstEntryPlaysOne", 3, "PNN", "abc"},
                    WalkCase{"OneEntryPlaysEveryTime", 1, "NNPN", "aaaa"},
                    WalkCase{"TwoEntriesAlternateAcrossRounds", 2, "NNNNNN", "ababab"}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Plays `count` entries with Next and returns them.
std::vector<ListEntry> Play(ShuffleRound& round, RandomSource& random, int count) {
  std::vector<ListEntry> played;
  for (int i = 0; i < count; ++i) {
    played.push_back(round.Next(random));
  }
  return played;
}

QSet<ListEntry> SetOf(const std::vector<ListEntry>& entries) {
  return {entries.begin(), entries.end()};
}

// Rebuilds of the list: what is played in the rest of the round, for entries removed (played
// and to come) and added.
TEST(ShuffleRound, ARebuildKeepsTheRoundEntriesLeaveAndJoinIt) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    SeededRandom random(seed);
    ShuffleRound round;
    const QList<ListEntry> all = Entries(6);
    round.Match(all, random);
    const std::vector<ListEntry> first = Play(round, random, 3);
    // One played entry and one still to come leave; two new ones come.
    QSet<ListEntry> toCome = SetOf({all.begin(), all.end()}) - SetOf(first);
    const ListEntry goneToCome = *toCome.begin();
    QList<ListEntry> rebuilt;
    for (const ListEntry& e : all) {
      if (e != first[0] && e != goneToCome) {
        rebuilt.append(e);
      }
    }
    const QList<ListEntry> added = Entries(2, QStringLiteral("/new/n"));
    rebuilt.insert(1, added[0]);
    rebuilt.append(added[1]);
    const std::uint64_t orderBefore = round.OrderSerial();
    round.Match(rebuilt, random);
    EXPECT_NE(round.OrderSerial(), orderBefore);
    EXPECT_EQ(round.State().next, 2) << "the two played entries that stay";

    toCome.remove(goneToCome);
    toCome += SetOf({added.begin(), added.end()});
    const std::vector<ListEntry> rest = Play(round, random, 4);
    EXPECT_EQ(SetOf(rest), toCome);
    EXPECT_EQ(rest.size(), 4u);
    // Then a round of the rebuilt list.
    EXPECT_EQ(SetOf(Play(round, random, 6)), SetOf({rebuilt.begin(), rebuilt.end()}));
  }
}

TEST(ShuffleRound, TheSameEntriesLeaveTheRoundAsItIs) {
  SeededRandom random(7);
  ShuffleRound round;
  QList<ListEntry> entries = Entries(5);
  round.Match(entries, random);
  Play(round, random, 2);
  const RoundState before = round.State();
  const std::uint64_t serial = round.Serial();
  std::reverse(entries.begin(), entries.end());  // another order of the list is no change
  round.Match(entries, random);
  EXPECT_EQ(round.State(), before);
  EXPECT_EQ(round.Serial(), serial);
}

// The entry playing leaves the list: Next goes on with what is still to come, Previous walks
// back from the entry before it.
TEST(ShuffleRound, ThePlayingEntryLeavingTheListKeepsTheHistory) {
  SeededRandom random(11);
  ShuffleRound round;
  const QList<ListEntry> all = Entries(5);
  round.Match(all, random);
  const std::vector<ListEntry> played = Play(round, random, 3);
  QList<ListEntry> rebuilt = all;
  rebuilt.removeOne(played[2]);
  round.Match(rebuilt, random);
  const ListEntry next = round.Next(random);
  EXPECT_FALSE(SetOf(played).contains(next));
  EXPECT_EQ(round.Previous(random), played[1]);
}

// Each new entry lands at any place of the rest of the round with the same odds.
TEST(ShuffleRound, NewEntriesJoinTheRestAtRandomPlaces) {
  SeededRandom random(5);
  constexpr int kTrials = 4000;
  std::array<int, 4> at{};
  const ListEntry added{QStringLiteral("/new/n.mp3"), 0};
  for (int trial = 0; trial < kTrials; ++trial) {
    ShuffleRound round;
    QList<ListEntry> entries = Entries(4);
    round.Match(entries, random);
    round.Next(random);  // three still to come
    entries.append(added);
    round.Match(entries, random);
    const std::vector<ListEntry> rest = Play(round, random, 4);
    const auto found = std::find(rest.begin(), rest.end(), added);
    ASSERT_NE(found, rest.end());
    ++at[found - rest.begin()];
  }
  for (int count : at) {
    EXPECT_NEAR(count, kTrials / 4, kTrials / 4 * 0.12)
        << at[0] << " " << at[1] << " " << at[2] << " " << at[3];
  }
}

TEST(ShuffleRound, AFileListedTwiceIsTwoEntries) {
  SeededRandom random(3);
  ShuffleRound round;
  const QList<ListEntry> entries{{QStringLiteral("/m/x.mp3"), 0},
                                 {QStringLiteral("/m/x.mp3"), 1},
                                 {QStringLiteral("/m/y.mp3"), 0}};
  round.Match(entries, random);
  const std::vector<ListEntry> played = Play(round, random, 3);
  EXPECT_EQ(SetOf(played), SetOf({entries.begin(), entries.end()}));
}

// A picked entry plays out of turn: it does not come again in this round, the rest keeps its
// order. An entry that has played becomes the point the history walks from.
TEST(ShuffleRound, AnEntryPlayedOutOfTurnCountsAsPlayed) {
  SeededRandom random(9);
  ShuffleRound round;
  round.Match(Entries(5), random);
  const ListEntry first = round.Next(random);
  const RoundState state = round.State();
  const ListEntry last = state.order.last();
  const QList<ListEntry> between = state.order.mid(2, 2);
  round.Played(last, random);
  EXPECT_EQ(round.State().at, 1);
  const ListEntry afterLast = round.Next(random);
  EXPECT_EQ(afterLast, between[0]) << "the rest keeps its order";
  round.Played(first, random);
  EXPECT_EQ(round.Next(random), last) << "the history walks on from the first entry";
  EXPECT_EQ(round.Next(random), afterLast);
  const std::vector<ListEntry> rest = Play(round, random, 2);
  EXPECT_EQ(SetOf(rest), SetOf({state.order[1], between[1]}));
  EXPECT_EQ(round.State().next, 5);
}

TEST(ShuffleRound, ARestoredRoundThatDoesNotHoldTogetherIsDropped) {
  const QList<ListEntry> order = Entries(3);
  struct Case {
    qsizetype next, at;
    bool kept;
  };
  for (const Case& c : {Case{1, 0, true}, Case{3, 1, true}, Case{0, -1, true}, Case{4, 0, false},
                        Case{2, 2, false}, Case{-1, -1, false}, Case{1, -2, false}}) {
    SCOPED_TRACE(testing::Message() << c.next << " " << c.at);
    ShuffleRound round;
    round.Restore({order, c.next, c.at});
    EXPECT_EQ(round.IsEmpty(), !c.kept);
  }
}

// A kept round whose entries appear twice (a file written by hand) plays each entry once.
TEST(ShuffleRound, ARestoredRoundListingAnEntryTwiceKeepsItOnce) {
  SeededRandom random(2);
  const QList<ListEntry> entries = Entries(3);
  ShuffleRound round;
  round.Restore({{entries[0], entries[1], entries[0], entries[2]}, 1, 0});
  round.Match(entries, random);
  EXPECT_EQ(round.State().order.size(), 3);
  EXPECT_EQ(SetOf(Play(round, random, 2)), (QSet<ListEntry>{entries[1], entries[2]}));
}

// Measured: 1,000 rounds over 100 entries play each entry exactly once per round, and no round
// starts with the track that ended the round before.
TEST(ShuffleRoundMeasured, ThousandRoundsOfAHundredEntries) {
  constexpr int kEntries = 100;
  constexpr int kRounds = 1000;
  SeededRandom random(20240611);
  ShuffleRound round;
  const QList<ListEntry> all = Entries(kEntries);
  round.Match(all, random);
  const QSet<ListEntry> everyEntry(all.begin(), all.end());
  int incomplete = 0;
  int repeatedAtTheSeam = 0;
  ListEntry lastOfRound;
  for (int r = 0; r < kRounds; ++r) {
    const std::vector<ListEntry> played = Play(round, random, kEntries);
    if (SetOf(played) != everyEntry) {
      ++incomplete;
    }
    if (r > 0 && played.front() == lastOfRound) {
      ++repeatedAtTheSeam;
    }
    lastOfRound = played.back();
  }
  EXPECT_EQ(incomplete, 0);
  EXPECT_EQ(repeatedAtTheSeam, 0);
}

// P(X >= chi2) for X chi-square distributed with `df` degrees of freedom, by the Wilson-Hilferty
// normal approximation (its error is far below what matters here for df in the thousands).
double ChiSquareTail(double chi2, double df) {
  const double z = (std::cbrt(chi2 / df) - (1.0 - 2.0 / (9.0 * df))) / std::sqrt(2.0 / (9.0 * df));
  return 0.5 * std::erfc(z / std::sqrt(2.0));
}

TEST(ShuffleRoundMeasured, ChiSquareTailIsRight) {
  // Values of the chi-square table.
  EXPECT_NEAR(ChiSquareTail(124.342, 100), 0.05, 0.002);
  EXPECT_NEAR(ChiSquareTail(135.807, 100), 0.01, 0.001);
  EXPECT_NEAR(ChiSquareTail(99.334, 100), 0.5, 0.005);
}

// Measured: over 10,000 rounds of 100 entries, the place of each entry in its round is uniform
// (chi-square over the table of entries by places, whose rows and columns each add up to the
// number of rounds: (100 - 1)^2 degrees of freedom).
TEST(ShuffleRoundMeasured, EachEntryTakesEveryPlaceEquallyOften) {
  constexpr int kEntries = 100;
  constexpr int kRounds = 10000;
  SeededRandom random(77);
  ShuffleRound round;
  const QList<ListEntry> all = Entries(kEntries);
  round.Match(all, random);
  std::map<QString, int> index;
  for (int i = 0; i < kEntries; ++i) {
    index[all[i].path] = i;
  }
  std::vector<std::vector<int>> counts(kEntries, std::vector<int>(kEntries, 0));
  for (int r = 0; r < kRounds; ++r) {
    for (int place = 0; place < kEntries; ++place) {
      ++counts[index[round.Next(random).path]][place];
    }
  }
  constexpr double kExpected = static_cast<double>(kRounds) / kEntries;
  double chi2 = 0;
  for (const auto& row : counts) {
    for (int observed : row) {
      chi2 += (observed - kExpected) * (observed - kExpected) / kExpected;
    }
  }
  const double p = ChiSquareTail(chi2, (kEntries - 1.0) * (kEntries - 1.0));
  EXPECT_GT(p, 0.01) << "chi-square " << chi2;
  RecordProperty("chi_square", std::to_string(chi2));
  RecordProperty("p", std::to_string(p));
}

}  // namespace
}  // namespace plinkora::test
