// The play queue over a play list that changes while a track plays: the entry playing, what
// follows it in order, the round and the tracks heard survive each kind of change.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ScriptedRandom.h"
#include "SeededRandom.h"
#include "playback/PlayQueue.h"
#include "playlist/PathList.h"

namespace plinkora::test {
namespace {

QStringList Paths(const char* names) {
  QStringList paths;
  for (const QString& name : QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts)) {
    paths << QStringLiteral("/m/%1.mp3").arg(name);
  }
  return paths;
}

QString NameOf(const QString& path) {
  return path.isEmpty() ? QString() : path.section(u'/', -1).chopped(4);
}

class PlayQueueTest : public ::testing::Test {
 protected:
  PlayQueue& Make(const char* names, PlayMode mode,
                  std::unique_ptr<RandomSource> random = std::make_unique<SeededRandom>(1)) {
    queue =
        std::make_unique<PlayQueue>(list, std::move(random), [](const QString&) { return true; });
    queue->Replacing();
    list.Assign(Paths(names));
    queue->Replaced();
    queue->SetMode(mode);
    return *queue;
  }

  // The player starts the picked entry and its track is under way.
  QString PlayPicked(int position) {
    queue->Pick(position);
    const Chosen chosen = queue->Take(Move::Start);
    queue->SetUnderway(true);
    return NameOf(chosen.file);
  }

  // The entry chosen ahead starts without a gap, as the media object reports it.
  QString FollowAhead() {
    const QueuedTrack ahead = queue->Ahead().Ahead();
    EXPECT_TRUE(queue->AheadStarted(ahead.entry, ahead.path));
    return NameOf(ahead.path);
  }

  QString Ahead() const { return NameOf(queue->Ahead().Ahead().path); }
  QString Playing() const { return NameOf(list.Item(queue->Current())); }

  PathList list;
  std::unique_ptr<PlayQueue> queue;
};

// In order, c plays; each change of the list keeps c playing, and what follows it is what follows
// it in the changed list.
TEST_F(PlayQueueTest, EveryChangeOfTheListKeepsTheEntryPlayingAndWhatFollowsIt) {
  struct Case {
    const char* name;
    std::function<void(PathList&, PlayQueue&)> change;
    const char* playing;  // the current entry afterwards; "" when it left
    const char* ahead;
  };
  const Case cases[] = {
      {"nothing changes", [](PathList&, PlayQueue&) {}, "c", "d"},
      {"entries added before it",
       [](PathList& list, PlayQueue& queue) {
         queue.Replacing();  // a list of its own order: rebuilt whole
         list.Assign(Paths("x y a b c d e"));
         queue.Replaced();
       },
       "c", "d"},
      {"entries added at the end",
       [](PathList& list, PlayQueue& queue) {
         list.AddMany(Paths("x y"));
         queue.EntriesAdded(6, 2);
       },
       "c", "d"},
      {"the entry after it removed",
       [](PathList& list, PlayQueue& queue) {
         list.Remove(4);
         queue.EntriesRemoved(4, 1);
       },
       "c", "e"},
      {"entries before it removed",
       [](PathList& list, PlayQueue& queue) {
         list.Remove(1);
         list.Remove(1);
         queue.EntriesRemoved(1, 2);
       },
       "c", "d"},
      {"it left the list: the entry that followed it is next",
       [](PathList& list, PlayQueue& queue) {
         list.Remove(3);
         queue.EntriesRemoved(3, 1);
       },
       "", "d"},
      {"it and the rest left: the first is next",
       [](PathList& list, PlayQueue& queue) {
         for (int i = 0; i < 3; ++i) {
           list.Remove(3);
         }
         queue.EntriesRemoved(3, 3);
       },
       "", "a"},
      {"moved down a place, as Alt+Down moves it",
       [](PathList& list, PlayQueue& queue) {
         list.Swap(3, 4);
         queue.EntriesSwapped(3, 4);
       },
       "c", "e"},
      {"the list replaced whole, without it",
       [](PathList& list, PlayQueue& queue) {
         queue.Replacing();
         list.Assign(Paths("a b d e"));
         queue.Replaced();
       },
       "", "d"},
      {"the list replaced whole, with it elsewhere",
       [](PathList& list, PlayQueue& queue) {
         queue.Replacing();
         list.Assign(Paths("e c a"));
         queue.Replaced();
       },
       "c", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayQueue& queue = Make("a b c d e", PlayMode::InOrder);
    ASSERT_EQ(PlayPicked(3), "c");
    ASSERT_EQ(Ahead(), "d");
    c.change(list, queue);
    EXPECT_EQ(queue.CurrentEntry().IsEmpty() ? QString() : NameOf(queue.CurrentEntry().path),
              QLatin1String(c.playing));
    EXPECT_EQ(Ahead(), QLatin1String(c.ahead));
    EXPECT_EQ(FollowAhead(), QLatin1String(c.ahead)) << "the end plays what was chosen ahead";
  }
}

// A file listed twice is two entries: the one playing stays itself when the other copy moves.
TEST_F(PlayQueueTest, TheEntryPlayingIsItsOwnCopyOfAFileListedTwice) {
  PlayQueue& queue = Make("a b a c", PlayMode::InOrder);
  ASSERT_EQ(PlayPicked(3), "a");
  queue.Replacing();
  list.Assign(Paths("a x b a c"));
  queue.Replaced();
  EXPECT_EQ(queue.Current(), 4) << "the second a";
  EXPECT_EQ(Ahead(), "c");
}

// The round survives a change of the list while a track plays: what played stays played, an
// entry that left leaves the rest of the round, a new one joins it; every entry still plays once.
TEST_F(PlayQueueTest, TheRoundSurvivesAChangeWhileATrackPlays) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    PlayQueue& queue = Make("a b c d e", PlayMode::Random, std::make_unique<SeededRandom>(seed));
    queue.SetShuffleEachOnce(true);
    queue.Pick(1);
    const QString first = NameOf(queue.Take(Move::Start).file);
    queue.SetUnderway(true);
    QStringList heard{first, FollowAhead()};
    // One that has not played leaves, a new one comes.
    QString leaving;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      if (!heard.contains(name)) {
        leaving = name;
        break;
      }
    }
    const int at = list.Texts().indexOf(QStringLiteral("/m/%1.mp3").arg(leaving)) + 1;
    list.Remove(at);
    queue.EntriesRemoved(at, 1);
    list.Add(QStringLiteral("/m/n.mp3"));
    queue.EntriesAdded(list.Count(), 1);
    EXPECT_EQ(Playing(), heard.last()) << "the entry playing stays current";
    for (int i = 0; i < 3; ++i) {
      heard << FollowAhead();
    }
    QStringList expected{"a", "b", "c", "d", "e", "n"};
    expected.removeOne(leaving);
    QStringList sorted = heard;
    sorted.sort();
    EXPECT_EQ(sorted, expected) << heard.join(u' ').toStdString();
  }
}

// The entry chosen to follow the next one stays chosen when the next one starts: it is on its
// way in the media object already.
TEST_F(PlayQueueTest, TheEntryAfterTheNextStaysChosenWhenTheNextStarts) {
  PlayQueue& queue = Make("a b c d", PlayMode::Random,
                          std::make_unique<ScriptedRandom>(std::deque<double>{0.0, 0.99, 0.5}));
  ASSERT_EQ(PlayPicked(2), "b");
  const QueuedTrack after = queue.Ahead().After();
  ASSERT_FALSE(after.IsEmpty());
  FollowAhead();
  EXPECT_EQ(queue.Ahead().Ahead(), after);
}

// Nothing is chosen ahead while no track is under way, while the list is replaced, or with stop
// after this track; what a Start plays is chosen once and kept for it.
TEST_F(PlayQueueTest, WhatFollowsIsChosenOnlyWhileSomethingMayFollow) {
  PlayQueue& queue = Make("a b c", PlayMode::InOrder);
  EXPECT_TRUE(queue.Ahead().IsEmpty()) << "nothing under way";
  PlayPicked(1);
  EXPECT_EQ(Ahead(), "b");
  queue.SetStopAfterTrack(true);
  EXPECT_TRUE(queue.Ahead().IsEmpty()) << "stop after this track";
  queue.SetStopAfterTrack(false);
  EXPECT_EQ(Ahead(), "b");
  queue.Replacing();
  EXPECT_TRUE(queue.Ahead().IsEmpty()) << "while the list is replaced";
  queue.Replaced();
  EXPECT_EQ(Ahead(), "b");
  queue.SetUnderway(false);
  EXPECT_TRUE(queue.Ahead().IsEmpty());
  EXPECT_EQ(NameOf(queue.PeekStart().file), "b");
  EXPECT_EQ(NameOf(queue.Take(Move::Start).file), "b");
}

// A change of what the choice depends on is told, so that the media object hears it.
TEST_F(PlayQueueTest, AChangeOfWhatFollowsIsTold) {
  PlayQueue& queue = Make("a b c", PlayMode::InOrder);
  PlayPicked(1);
  QSignalSpy told(&queue, &PlayQueue::NextChanged);
  queue.SetMode(PlayMode::Neither);
  ASSERT_FALSE(told.isEmpty());
  EXPECT_EQ(Ahead(), "a") << "neither mode: the entry playing again";
}

}  // namespace
}  // namespace plinkora::test
