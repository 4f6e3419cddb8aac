// Matched loudness in the player: the gain each file starts with, the file queued ahead with its
// own gain, the fallback for a file not known yet, and the choice taking effect from the next
// track.
#include "FakeGains.h"
#include "SeededRandom.h"
#include "TransportFixture.h"

namespace plinkora::test {
namespace {

using Kind = LoudnessGains::Kind;

class TransportLoudness : public TransportTest {
 protected:
  Transport& MakeMatching(const QStringList& names, PlayMode mode, bool on = true) {
    Transport& t = Make(names, mode, std::make_unique<SeededRandom>(5));
    gains.SetSource(&fake);
    gains.SetMatching(on);
    return t;
  }
  void KnowAll(const QStringList& names, Kind kind, double first) {
    double gain = first;
    for (const QString& name : names) {
      fake.Know(Path(name), kind, gain);
      gain -= 1.0;
    }
  }
  FakeGains fake;  // what the measurement knows
};

const QStringList kFiles{"a.mp3", "b.mp3", "c.mp3"};

TEST_F(TransportLoudness, OffEveryFilePlaysAsItIs) {
  MakeMatching(kFiles, PlayMode::Random, false);
  KnowAll(kFiles, Kind::Track, -5.0);
  transport->StartStop();
  EXPECT_EQ(music->TrackGain(), 0.0);
  EXPECT_FALSE(music->QueuedNext().isEmpty());
  EXPECT_EQ(music->QueuedGain(), 0.0);
  ASSERT_TRUE(music->StartQueued());
  EXPECT_EQ(music->TrackGain(), 0.0);
  EXPECT_TRUE(fake.prepared.isEmpty()) << "nothing is asked of the measurement";
}

// Random play gives each file its own gain, in order and with whole folders shuffled the
// folder's: the file started and the file queued ahead alike.
TEST_F(TransportLoudness, EachFileStartsAtItsOwnGain) {
  struct Case {
    const char* name;
    PlayMode mode;
    bool folders;
    Kind kind;
  };
  for (const auto& [name, mode, folders, kind] :
       {Case{"random", PlayMode::Random, false, Kind::Track},
        Case{"in order", PlayMode::InOrder, false, Kind::Album},
        Case{"whole folders", PlayMode::Random, true, Kind::Album}}) {
    SCOPED_TRACE(name);
    fake.gains.clear();
    MakeMatching(kFiles, mode);
    queue->SetShuffleFolders(folders);
    KnowAll(kFiles, kind, -2.0);
    KnowAll(kFiles, kind == Kind::Track ? Kind::Album : Kind::Track, 9.0);  // the other kind
    transport->StartStop();
    const auto gainOf = [&](const QString& file) { return *fake.Gain(file, kind); };
    EXPECT_EQ(music->TrackGain(), gainOf(music->File()));
    for (int change = 0; change < 3; ++change) {
      ASSERT_FALSE(music->QueuedNext().isEmpty());
      EXPECT_EQ(music->QueuedGain(), gainOf(music->QueuedNext()));
      ASSERT_FALSE(music->QueuedAfterNext().isEmpty());
      EXPECT_EQ(music->QueuedAfterGain(), gainOf(music->QueuedAfterNext()));
      ASSERT_TRUE(music->StartQueued());
      EXPECT_EQ(music->TrackGain(), gainOf(music->File()));
    }
  }
}

// A file whose gain is not known yet starts at the fallback and keeps it to its end; the file
// queued ahead takes its own gain as soon as it is known, until it has started.
TEST_F(TransportLoudness, AFileNotKnownYetStartsAtTheFallbackAndKeepsIt) {
  MakeMatching(kFiles, PlayMode::InOrder);
  fake.fallback = -4.5;
  transport->StartStop();
  const QString first = music->File();
  EXPECT_EQ(music->TrackGain(), -4.5);
  EXPECT_TRUE(fake.prepared.contains(qMakePair(first, Kind::Album))) << "asked for at once";
  fake.Know(first, Kind::Album, -9.0);
  EXPECT_EQ(music->TrackGain(), -4.5) << "never changed in the middle of a track";

  const QString next = music->QueuedNext();
  ASSERT_FALSE(next.isEmpty());
  EXPECT_TRUE(fake.prepared.contains(qMakePair(next, Kind::Album))) << "measured ahead";
  EXPECT_EQ(music->QueuedGain(), -4.5);
  fake.Know(next, Kind::Album, 3.0);
  EXPECT_EQ(music->QueuedNext(), next);
  EXPECT_EQ(music->QueuedGain(), 3.0) << "known in time: its own";
  ASSERT_TRUE(music->StartQueued());
  EXPECT_EQ(music->TrackGain(), 3.0);

  // Known only once it plays: too late for it.
  const QString third = music->QueuedNext();
  ASSERT_TRUE(music->StartQueued());
  EXPECT_EQ(music->TrackGain(), -4.5);
  fake.Know(third, Kind::Album, 7.0);
  EXPECT_EQ(music->TrackGain(), -4.5);
}

// The choice takes effect from the next track: the one playing keeps its level, the one queued
// to follow takes the new choice at once.
TEST_F(TransportLoudness, TheChoiceTakesEffectFromTheNextTrack) {
  MakeMatching(kFiles, PlayMode::InOrder, false);
  KnowAll(kFiles, Kind::Album, -6.0);
  transport->StartStop();
  const QString next = music->QueuedNext();
  ASSERT_FALSE(next.isEmpty());
  gains.SetMatching(true);
  EXPECT_EQ(music->TrackGain(), 0.0) << "the playing track keeps its level";
  EXPECT_EQ(music->QueuedNext(), next) << "the same file follows";
  EXPECT_EQ(music->QueuedGain(), *fake.Gain(next, Kind::Album));
  ASSERT_TRUE(music->StartQueued());
  EXPECT_EQ(music->TrackGain(), *fake.Gain(next, Kind::Album));
  gains.SetMatching(false);
  EXPECT_EQ(music->TrackGain(), *fake.Gain(next, Kind::Album));
  EXPECT_EQ(music->QueuedGain(), 0.0);
  ASSERT_TRUE(music->StartQueued());
  EXPECT_EQ(music->TrackGain(), 0.0);
}

// In order, the entry that Start will play has its gain worked out while nothing plays.
TEST_F(TransportLoudness, InOrderTheEntryToStartIsPreparedAhead) {
  MakeMatching(kFiles, PlayMode::InOrder, false);
  transport->PickEntry(2);  // b plays, and stops: it is the current entry
  transport->StartStop();
  queue->KeepCurrentEntry();
  gains.SetMatching(true);
  EXPECT_TRUE(fake.prepared.contains(qMakePair(Path("b.mp3"), Kind::Album)));
  fake.Know(Path("b.mp3"), Kind::Album, -7.0);
  transport->StartStop();
  EXPECT_EQ(Playing(), "b.mp3");
  EXPECT_EQ(music->TrackGain(), -7.0);
}

}  // namespace
}  // namespace plinkora::test
