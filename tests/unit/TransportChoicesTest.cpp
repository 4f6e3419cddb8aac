// The player's choices on a fake media object: shuffle each track once (with the choice made
// ahead), stop after this track, resume where the user left off, and moving within a track.
#include <QSet>
#include <QSignalSpy>

#include <functional>
#include <map>
#include <string>

#include "SeededRandom.h"
#include "TransportFixture.h"

namespace plinkora::test {
namespace {

// Names t1.mp3 up to tcount.mp3, counting from 1 so the number matches the entry.
QStringList Names(int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i) {
    names << QStringLiteral("t%1.mp3").arg(i);
  }
  return names;
}

class TransportChoices : public TransportTest {
 protected:
  // Random mode over a seeded source, so a run repeats for a given seed; the each-once choice is
  // set after Make because Make builds a new queue.
  Transport& MakeShuffled(int count, bool eachOnce = true, std::uint64_t seed = 1) {
    Transport& t = Make(Names(count), PlayMode::Random, std::make_unique<SeededRandom>(seed));
    queue->SetShuffleEachOnce(eachOnce);
    return t;
  }
};

// The same letter for the same file, different letters for different files.
void ExpectPattern(const QStringList& opened, const std::string& pattern) {
  // ASSERT rather than EXPECT: with the sizes unequal the loop below would index past the end of
  // opened.
  ASSERT_EQ(opened.size(), static_cast<qsizetype>(pattern.size()))
      << opened.join(' ').toStdString();
  std::map<char, QString> named;
  std::map<QString, char> letters;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const QString file = opened[static_cast<qsizetype>(i)];
    // emplace leaves an existing letter's file in place, so comparing it to this step's file
    // checks the letter always names one file; the reverse map checks no file gets two letters.
    // For abcba, step 3 must reopen the file of step 1.
    EXPECT_EQ(named.emplace(pattern[i], file).first->second, file) << "step " << i;
    EXPECT_EQ(letters.emplace(file, pattern[i]).first->second, pattern[i]) << "step " << i;
  }
}

struct RoundCase {
  const char* name;
  PlayMode mode;
  // S: Start/Stop, N: Next, P: Previous, E: the track ends
  const char* steps;
  const char* pattern;  // the files opened
};

class RoundThroughTheTransport : public TransportChoices,
                                 public testing::WithParamInterface<RoundCase> {};

TEST_P(RoundThroughTheTransport, PlaysThePattern) {
  const RoundCase& c = GetParam();
  // Three seeds give three orders, and the pattern must fit each.
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Transport& t = MakeShuffled(5, true, seed);
    queue->SetMode(c.mode);
    queue->KeepCurrentEntry();  // as after start-up
    for (const char* step = c.steps; *step != 0; ++step) {
      switch (*step) {
        case 'S':
          t.StartStop();
          break;
        case 'N':
          t.Next();
          break;
        case 'P':
          t.Previous();
          break;
        case 'E':
          EndTrackGapless();
          break;
      }
    }
    QStringList opened;
    // The fake records full paths; only the file names are compared.
    for (const QString& file : music->opened) {
      opened << QFileInfo(file).fileName();
    }
    ExpectPattern(opened, c.pattern);
    // No step may raise a dialog.
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

// Reading SEPNNE as ababcd: start opens a, the end b, Previous goes back to a, Next walks forward
// to b again, the next Next draws the new c, and the end d. In SESSE the second start opens the
// round's next entry c, not b again. In order, the sixth track wraps round to the first.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundThroughTheTransport,
    testing::Values(
        RoundCase{"EachEntryOnceWithoutAGap", PlayMode::Random, "SEEEE", "abcde"},
        RoundCase{"NextIsTheRoundsNextEntry", PlayMode::Random, "SNNEN", "abcde"},
        RoundCase{"PreviousWalksBack", PlayMode::Random, "SEEPP", "abcba"},
        RoundCase{"NextAfterPreviousWalksForwardThenDraws", PlayMode::Random, "SEPNNE", "ababcd"},
        RoundCase{"TheEndAfterPreviousWalksForwardToo", PlayMode::Random, "SEEPEE", "abcbcd"},
        RoundCase{"StopThenStartGoesOnWithTheRound", PlayMode::Random, "SESSE", "abcd"},
        RoundCase{"InOrderTheRoundStaysOutOfIt", PlayMode::InOrder, "SEEEEE", "abcdea"}),
    [](const testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

TEST_F(TransportChoices, InOrderWithTheChoiceOnPlaysTheListInOrder) {
  // Shuffle each once is on, yet in-order play goes t1, t2, t3 and wraps to t1.
  Transport& t = MakeShuffled(3);
  queue->SetMode(PlayMode::InOrder);
  queue->KeepCurrentEntry();
  t.StartStop();
  EndTrackGapless();
  EndTrackGapless();
  EndTrackGapless();
  EXPECT_EQ(music->opened,
            (QStringList{Path("t1.mp3"), Path("t2.mp3"), Path("t3.mp3"), Path("t1.mp3")}));
}

// Rounds follow one another through the ends of tracks: each a fresh order of every entry, the
// next never starting with the file that ended the last.
TEST_F(TransportChoices, RoundAfterRoundWithoutAGap) {
  // Four entries, seed 42: the start and 23 ends open 24 files, six rounds of four.
  Transport& t = MakeShuffled(4, true, 42);
  t.StartStop();
  for (int i = 0; i < 4 * 6 - 1; ++i) {
    EndTrackGapless();
  }
  ASSERT_EQ(music->opened.size(), 24);
  const QStringList list = playable.Texts();
  const QSet<QString> every(list.begin(), list.end());
  // Each block of four must hold every entry once, and after the first, its opening file must
  // differ from the one that closed the round before.
  for (int round = 0; round < 6; ++round) {
    const QStringList played = music->opened.mid(round * 4, 4);
    EXPECT_EQ(QSet<QString>(played.begin(), played.end()), every) << round;
    if (round > 0) {
      EXPECT_NE(played.first(), music->opened[round * 4 - 1]) << round;
    }
  }
}

// With the choice off, the round goes: the free draw of "Play randomly" decides again.
TEST_F(TransportChoices, TheChoiceOffDropsTheRound) {
  Transport& t = MakeShuffled(4);
  t.StartStop();
  EXPECT_FALSE(queue->Round().IsEmpty());
  // The spy is made before the choice goes off, so it counts only that change.
  QSignalSpy changes(queue.get(), &PlayQueue::RoundChanged);
  queue->SetShuffleEachOnce(false);
  EXPECT_TRUE(queue->Round().IsEmpty());
  EXPECT_EQ(changes.count(), 1);
  // Back on, the round is rebuilt around the track already playing.
  queue->SetShuffleEachOnce(true);
  EXPECT_EQ(queue->Round().State().next, 1) << "the playing track counts in the new round";
  EXPECT_EQ(queue->Round().State().order.first().path, music->File());
}

// A rebuild while a round plays: what is still to come loses the entries that left and gains the
// new ones; then the round ends.
TEST_F(TransportChoices, ARebuildChangesTheRestOfTheRound) {
  Transport& t = MakeShuffled(4, true, 5);
  t.StartStop();
  // Two files have opened: the start and one end.
  EndTrackGapless();
  const QStringList played = music->opened;
  QStringList list = playable.Texts();
  QString gone;
  // gone is the first entry not yet played, so removing it takes an entry still to come.
  for (const QString& file : list) {
    if (!played.contains(file)) {
      gone = file;
      break;
    }
  }
  list.removeOne(gone);
  // The new files are made on disk, as Make does for every file not named missing.
  for (const char* name : {"new1.mp3", "new2.mp3"}) {
    QFile file(Path(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    list << file.fileName();
  }
  // The list change sits between Replacing and Replaced, as in Make.
  queue->Replacing();
  playable.Assign(list);
  queue->Replaced();
  QSet<QString> toCome(list.begin(), list.end());
  for (const QString& file : played) {
    toCome.remove(file);
  }
  // Four entries less the gone one plus two new makes five; less the two played leaves three.
  ASSERT_EQ(toCome.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EndTrackGapless();
  }
  const QStringList rest = music->opened.mid(2);
  EXPECT_EQ(QSet<QString>(rest.begin(), rest.end()), toCome);
  // Two played plus three makes five, the whole rebuilt list.
  EXPECT_EQ(queue->Round().State().next, 5) << "the round of the rebuilt list is used up";
}

// A click on an entry plays it out of turn: it does not come again in this round.
TEST_F(TransportChoices, APickedEntryCountsAsPlayedInTheRound) {
  Transport& t = MakeShuffled(4, true, 8);
  t.StartStop();
  const int first = Current();
  // The entry after the first, wrapping 4 to 1, so it always differs from first.
  const int picked = first % 4 + 1;
  t.PickEntry(picked);  // stops
  t.StartStop();        // plays the picked entry
  ASSERT_EQ(Current(), picked);
  EndTrackGapless();
  EndTrackGapless();
  const QStringList all = music->opened;
  // Every entry shows up among the opened files, so the two ends brought neither the first nor the
  // picked entry again.
  EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 4) << all.join(' ').toStdString();
}

// ---- stop after this track ----

TEST_F(TransportChoices, StopAfterThisTrack) {
  // Each case runs its then step after the mark is set and says whether the marked track still
  // ends the playing.
  struct Case {
    const char* name;
    std::function<void(Transport&)> then;  // after the mark is set
    bool stopsAtTheEnd;
  };
  const Case cases[] = {
      {"the track ends", [](Transport&) {}, true},
      {"paused and resumed, the mark stays",
       [](Transport& t) {
         t.PauseResume();
         t.PauseResume();
       },
       true},
      {"Next clears it", [](Transport& t) { t.Next(); }, false},
      {"Previous clears it", [](Transport& t) { t.Previous(); }, false},
      {"Stop clears it",
       [](Transport& t) {
         t.StartStop();
         t.StartStop();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transport& t = Make({"a.mp3", "b.mp3", "c.mp3"});
    queue->KeepCurrentEntry();
    t.StartStop();
    // A file must be queued before the mark, so its removal can be seen.
    ASSERT_FALSE(music->QueuedNext().isEmpty());
    QSignalSpy marks(queue.get(), &PlayQueue::StopAfterTrackChanged);
    queue->SetStopAfterTrack(true);
    EXPECT_TRUE(music->QueuedNext().isEmpty()) << "nothing may follow the marked track";
    c.then(t);
    EXPECT_EQ(queue->StopsAfterTrack(), c.stopsAtTheEnd);
    EXPECT_EQ(music->QueuedNext().isEmpty(), c.stopsAtTheEnd);
    const QString playing = music->File();
    const qsizetype opened = music->opened.size();
    // The track ends as EndTrack in the fixture does: the queued file starts, else the end is
    // reported.
    if (!music->StartQueued()) {
      music->EndTrack();
    }
    if (c.stopsAtTheEnd) {
      EXPECT_EQ(t.State(), PlayState::Idle);
      EXPECT_EQ(music->State(), MediaState::Stopped);
      EXPECT_EQ(music->File(), playing);
      EXPECT_EQ(music->opened.size(), opened);
      // A late end report after stopping still opens nothing.
      t.OnTrackEnded();
      EXPECT_EQ(music->opened.size(), opened) << "stopped means stopped";
    } else {
      EXPECT_EQ(t.State(), PlayState::Playing);
      EXPECT_EQ(music->opened.size(), opened + 1);
    }
    // Every case ends with the mark cleared, and the spy has seen it set and then cleared.
    EXPECT_FALSE(queue->StopsAfterTrack());
    ASSERT_GE(marks.count(), 2);
    EXPECT_EQ(marks.last()[0].toBool(), false);
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

TEST_F(TransportChoices, TheMarkTakenBackLetsTheNextTrackFollowAgain) {
  Transport& t = Make({"a.mp3", "b.mp3"});
  queue->KeepCurrentEntry();
  t.StartStop();
  queue->SetStopAfterTrack(true);
  queue->SetStopAfterTrack(false);
  // Taking the mark back queues b again right away.
  EXPECT_EQ(music->QueuedNext(), Path("b.mp3"));
  EndTrackGapless();
  EXPECT_EQ(t.State(), PlayState::Playing);
}

// ---- resume ----

TEST_F(TransportChoices, StartResumesTheEntryAtItsPositionWhateverTheMode) {
  for (PlayMode mode : {PlayMode::Random, PlayMode::InOrder}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Transport& t =
        Make({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, mode, std::make_unique<SeededRandom>(3));
    queue->KeepCurrentEntry();
    // ResumeAt makes c the current entry at once, in either mode, before anything plays.
    queue->ResumeAt({{Path("c.mp3"), 0}, 42.5});
    EXPECT_EQ(Current(), 3) << "the resumed entry is the current one";
    t.StartStop();
    EXPECT_EQ(Playing(), "c.mp3");
    EXPECT_DOUBLE_EQ(music->Position(), 42.5);
    EXPECT_FALSE(queue->PendingResume());
    // Stopping and starting again plays from elsewhere, not from 42.5.
    t.StartStop();
    t.StartStop();
    EXPECT_NE(music->Position(), 42.5) << "only the first start resumes";
  }
}

TEST_F(TransportChoices, NextOrAPickInsteadOfStartForgetTheResume) {
  Transport& t = Make({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
  queue->KeepCurrentEntry();
  queue->ResumeAt({{Path("c.mp3"), 0}, 42.5});
  // Next instead of Start moves on from c to d from its beginning, and the resume is dropped.
  t.Next();
  EXPECT_EQ(Playing(), "d.mp3") << "moves on from the resumed entry";
  EXPECT_EQ(music->Position(), 0);
  EXPECT_FALSE(queue->PendingResume());

  // A second transport and queue from Make, resumed at c again, then a pick of entry 1.
  Transport& u = Make({"a.mp3", "b.mp3", "c.mp3"});
  queue->ResumeAt({{Path("c.mp3"), 0}, 42.5});
  u.PickEntry(1);
  EXPECT_EQ(Playing(), "a.mp3");
  EXPECT_EQ(music->Position(), 0);
}

// The entry is found by its text and copy, also once the list is there: the list is rebuilt at
// start-up after the resume point is read.
TEST_F(TransportChoices, TheResumedEntryIsFoundWhenTheListComes) {
  // The list is empty when the resume point arrives; it is matched once the list is assigned.
  Transport& t = Make({});
  queue->KeepCurrentEntry();
  queue->ResumeAt({{Path("b.mp3"), 1}, 7});
  for (const char* name : {"a.mp3", "b.mp3"}) {
    QFile file(Path(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  queue->Replacing();
  // Copies count from 0 in list order, so b copy 1 is the second b, entry 3.
  playable.Assign({Path("b.mp3"), Path("a.mp3"), Path("b.mp3")});
  queue->Replaced();
  EXPECT_EQ(Current(), 3) << "the second b";
  t.StartStop();
  EXPECT_EQ(Current(), 3);
  EXPECT_DOUBLE_EQ(music->Position(), 7);
}

// An entry that is gone from the list changes nothing; one whose file is gone is reported as a
// missing file is, and the next start moves on.
TEST_F(TransportChoices, AResumedFileThatVanished) {
  Transport& t = Make({"a.mp3", "b.mp3"});
  queue->KeepCurrentEntry();
  // gone.mp3 is not in the list, so the resume changes nothing: Start plays the current a from 0
  // with no dialog.
  queue->ResumeAt({{Path("gone.mp3"), 0}, 30});
  t.StartStop();
  EXPECT_EQ(Playing(), "a.mp3");
  EXPECT_EQ(music->Position(), 0);
  EXPECT_TRUE(dialogs.shown.empty());

  // missing-b.mp3 is in the list but Make never creates it.
  Transport& u = Make({"a.mp3", "missing-b.mp3", "c.mp3"});
  queue->KeepCurrentEntry();
  queue->ResumeAt({{Path("missing-b.mp3"), 0}, 30});
  u.StartStop();
  // Start shows the missing-file notice and opens nothing; Next then goes to c.
  EXPECT_EQ(dialogs.Texts(), QStringList{kMissing});
  EXPECT_TRUE(music->opened.isEmpty());
  u.Next();
  EXPECT_EQ(Playing(), "c.mp3");
  EXPECT_EQ(music->Position(), 0);
}

// With shuffle each track once, the resumed entry belongs to the round: the rest of the round
// follows it.
TEST_F(TransportChoices, TheResumedEntryCountsInTheRound) {
  Transport& t = MakeShuffled(4, true, 13);
  // No KeepCurrentEntry here: the resume alone decides what Start plays.
  queue->ResumeAt({{Path("t3.mp3"), 0}, 12});
  t.StartStop();
  EXPECT_EQ(Playing(), "t3.mp3");
  // Three ends after t3 must bring the other three, so four distinct files are opened.
  for (int i = 0; i < 3; ++i) {
    EndTrackGapless();
  }
  const QStringList all = music->opened;
  EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 4) << all.join(' ').toStdString();
}

TEST_F(TransportChoices, ThePlayingPointNamesTheEntryAndWhereItStands) {
  Transport& t = Make({"a.mp3", "b.mp3", "a.mp3"});
  // Nothing has played yet, so there is no point.
  EXPECT_FALSE(t.PlayingPoint());
  // Entry 3 is the second a.mp3, so the point names copy 1.
  t.PickEntry(3);
  music->Seek(61.25);
  // Paused, the track still gives a point with its position.
  t.PauseResume();
  const std::optional<ResumePoint> point = t.PlayingPoint();
  ASSERT_TRUE(point);
  EXPECT_EQ(point->entry, (ListEntry{Path("a.mp3"), 1}));
  EXPECT_DOUBLE_EQ(point->seconds, 61.25);
  t.StartStop();
  EXPECT_FALSE(t.PlayingPoint()) << "nothing plays: nothing to resume";
}

TEST_F(TransportChoices, SeekMovesThePlayingOrPausedTrack) {
  Transport& t = Make({"a.mp3"});
  // Seek answers with the position it reached; with nothing open that is 0.
  EXPECT_EQ(t.Seek(10), 0) << "nothing open";
  queue->KeepCurrentEntry();
  t.StartStop();
  EXPECT_DOUBLE_EQ(t.Seek(30.5), 30.5);
  EXPECT_DOUBLE_EQ(music->Position(), 30.5);
  // A negative target is held at 0.
  EXPECT_DOUBLE_EQ(t.Seek(-4), 0);
  t.PauseResume();
  EXPECT_DOUBLE_EQ(t.Seek(12), 12);
  t.StartStop();
  // Stopped, the seek is refused and the last position, 12, is returned.
  EXPECT_DOUBLE_EQ(t.Seek(50), 12) << "a stopped player does not move";
}

}  // namespace
}  // namespace plinkora::test
