// The player without a window: the transport on a fake media object, scripted dialogs and a
// scripted random source.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>

#include "ScriptedRandom.h"
#include "TransportFixture.h"

namespace plinkora {

void PrintTo(PlayState state, std::ostream* out) {
  const char* names[] = {"Idle", "Armed", "Playing", "Paused"};
  *out << names[static_cast<int>(state)];
}

namespace test {
namespace {

using Command = void (Transport::*)();

// Every button command from every state. The list is a, b, c in order, with a current.
TEST_F(TransportTest, EveryCommandFromEveryState) {
  struct Case {
    PlayState from;
    const char* command;
    Command run;
    PlayState to;
    MediaState mediaState;
    const char* playing;  // the open file afterwards
    const char* box;      // the one message shown, if any
  };
  const Command startStop = &Transport::StartStop;
  const Command pause = &Transport::PauseResume;
  const Command next = &Transport::Next;
  const Command previous = &Transport::Previous;
  const Case cases[] = {
      {PlayState::Idle, "Start", startStop, PlayState::Playing, MediaState::Playing, "a.mp3",
       nullptr},
      {PlayState::Idle, "Pause", pause, PlayState::Idle, MediaState::Stopped, "",
       "Please start playing first."},
      {PlayState::Idle, "Next", next, PlayState::Playing, MediaState::Playing, "b.mp3", nullptr},
      {PlayState::Idle, "Previous", previous, PlayState::Playing, MediaState::Playing, "c.mp3",
       nullptr},
      {PlayState::Armed, "Stop", startStop, PlayState::Idle, MediaState::Stopped, "", nullptr},
      {PlayState::Armed, "Pause", pause, PlayState::Armed, MediaState::Stopped, "",
       "Please start playing first."},
      {PlayState::Armed, "Next", next, PlayState::Playing, MediaState::Playing, "b.mp3", nullptr},
      {PlayState::Armed, "Previous", previous, PlayState::Playing, MediaState::Playing, "c.mp3",
       nullptr},
      {PlayState::Playing, "Stop", startStop, PlayState::Idle, MediaState::Stopped, "a.mp3",
       nullptr},
      {PlayState::Playing, "Pause", pause, PlayState::Paused, MediaState::Paused, "a.mp3", nullptr},
      {PlayState::Playing, "Next", next, PlayState::Playing, MediaState::Playing, "b.mp3", nullptr},
      {PlayState::Playing, "Previous", previous, PlayState::Playing, MediaState::Playing, "c.mp3",
       nullptr},
      {PlayState::Paused, "Stop", startStop, PlayState::Idle, MediaState::Stopped, "a.mp3",
       nullptr},
      {PlayState::Paused, "Resume", pause, PlayState::Playing, MediaState::Playing, "a.mp3",
       nullptr},
      {PlayState::Paused, "Next", next, PlayState::Playing, MediaState::Playing, "b.mp3", nullptr},
      {PlayState::Paused, "Previous", previous, PlayState::Playing, MediaState::Playing, "c.mp3",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(c.from) << " + " << c.command);
    dialogs.shown.clear();
    Transport& t = Make({"a.mp3", "b.mp3", "c.mp3"});
    queue->KeepCurrentEntry();  // as after start-up
    switch (c.from) {
      case PlayState::Idle:
        break;
      case PlayState::Armed:  // a start that ended at a message
        ASSERT_TRUE(QFile::rename(Path("a.mp3"), Path("a.away")));
        t.StartStop();
        ASSERT_TRUE(QFile::rename(Path("a.away"), Path("a.mp3")));
        ASSERT_EQ(dialogs.Texts(), QStringList{kMissing});
        dialogs.shown.clear();
        break;
      case PlayState::Playing:
        t.StartStop();
        break;
      case PlayState::Paused:
        t.StartStop();
        t.PauseResume();
        break;
    }
    ASSERT_EQ(t.State(), c.from);
    QSignalSpy changes(&t, &Transport::StateChanged);
    (t.*c.run)();
    EXPECT_EQ(t.State(), c.to);
    EXPECT_EQ(t.IsPlaying(), c.to == PlayState::Playing || c.to == PlayState::Paused);
    EXPECT_EQ(music->State(), c.mediaState);
    EXPECT_EQ(Playing(), QLatin1String(c.playing));
    EXPECT_EQ(dialogs.Texts(), c.box ? QStringList{c.box} : QStringList{});
    if (c.from != c.to) {
      ASSERT_FALSE(changes.isEmpty());
      EXPECT_EQ(changes.last()[0].value<PlayState>(), c.to);
    }
  }
}

TEST_F(TransportTest, TheFirstInOrderStartPlaysTheCurrentEntryThenTheListRepeats) {
  Transport& t = Make({"a.mp3", "b.mp3", "c.mp3"});
  queue->KeepCurrentEntry();
  t.StartStop();
  for (int i = 0; i < 4; ++i) {
    EndTrack();
  }
  EXPECT_EQ(music->opened, (QStringList{Path("a.mp3"), Path("b.mp3"), Path("c.mp3"), Path("a.mp3"),
                                        Path("b.mp3")}));
  EXPECT_FALSE(queue->KeepsCurrentEntry());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TransportTest, RandomModeNeverPlaysTheSameEntryTwiceInARow) {
  for (int count : {1, 2, 3}) {
    SCOPED_TRACE(count);
    QStringList names;
    for (int i = 0; i < count; ++i) {
      names << QStringLiteral("r%1.mp3").arg(i);
    }
    Transport& t = Make(names, PlayMode::Random, std::make_unique<ClockRandom>());
    t.StartStop();
    for (int i = 0; i < 30; ++i) {
      EndTrack();
    }
    ASSERT_EQ(music->opened.size(), 31);
    for (qsizetype i = 1; i < music->opened.size(); ++i) {
      if (count == 1) {
        EXPECT_EQ(music->opened[i], music->opened[i - 1]);
      } else {
        EXPECT_NE(music->opened[i], music->opened[i - 1]);
      }
      if (count == 2 && i >= 2) {
        EXPECT_EQ(music->opened[i], music->opened[i - 2]);  // two entries alternate
      }
    }
  }
}

TEST_F(TransportTest, TheMessagesOfAStartThatCannotPlay) {
  struct Case {
    const char* name;
    QStringList names;
    int picked;  // 0: the current entry
    const char* box;
  };
  const Case cases[] = {
      {"empty list", {}, 0, "No files added."},
      {"empty entry", {""}, 0, "You must open or select a file first."},
      {"missing file", {"missing-a.mp3", "b.mp3"}, 0, "File selected does not exists."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.shown.clear();
    Transport& t = Make(c.names);
    queue->KeepCurrentEntry();
    t.StartStop();
    ASSERT_EQ(dialogs.Texts(), QStringList{c.box});
    EXPECT_EQ(dialogs.shown[0].style, MessageStyle::Ok);
    EXPECT_EQ(t.State(), PlayState::Armed);  // the button reads stop, nothing plays
    EXPECT_TRUE(music->opened.isEmpty());

    t.StartStop();  // back to idle without a word
    EXPECT_EQ(t.State(), PlayState::Idle);
    EXPECT_EQ(dialogs.shown.size(), 1u);
  }
}

TEST_F(TransportTest, AMissingFileIsReportedAndTheNextPressSkipsPastIt) {
  Transport& t = Make({"a.mp3", "missing-b.mp3", "c.mp3"});
  queue->KeepCurrentEntry();
  t.StartStop();
  t.Next();
  EXPECT_EQ(dialogs.Texts(), QStringList{kMissing});
  EXPECT_EQ(Playing(), "a.mp3");  // the old track plays on
  EXPECT_EQ(music->State(), MediaState::Playing);
  EXPECT_EQ(Current(), 2);
  t.Next();
  EXPECT_EQ(Playing(), "c.mp3");
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(TransportTest, NeitherFolderNorFifoNorDanglingLinkCountsAsAFile) {
  Transport& t = Make({"a.mp3"}, PlayMode::Neither);
  const QString folder = Path("folder.mp3");
  const QString fifo = Path("fifo.mp3");
  const QString link = Path("dangling.mp3");
  const QString goodLink = Path("good-link.mp3");
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(Path("nowhere.mp3"), link));
  ASSERT_TRUE(QFile::link(Path("a.mp3"), goodLink));
  queue->Replacing();
  playable.Assign({folder, fifo, link, goodLink});
  queue->Replaced();
  for (int i = 1; i <= 3; ++i) {
    queue->Pick(i);
    t.StartTrack(Move::Start);
  }
  EXPECT_EQ(dialogs.Texts(), (QStringList{kMissing, kMissing, kMissing}));
  EXPECT_TRUE(music->opened.isEmpty());
  queue->Pick(4);
  t.StartTrack(Move::Start);
  EXPECT_EQ(music->File(), goodLink);
}

// The end of a track that meets a missing file tells it and waits: a second report of the same
// end shows no second box. Once the box is closed the end moves on, past the missing file; a box
// of the user's own start does not hold the end back.
TEST_F(TransportTest, MissingFilesAtTheEndOfATrackShowOneBoxAtATime) {
  Transport& t = Make({"a.mp3", "missing-b.mp3", "missing-c.mp3"});
  queue->KeepCurrentEntry();
  t.StartStop();
  t.Next();  // onto the first missing file: told, and a plays on
  ASSERT_EQ(dialogs.Texts(), QStringList{kMissing});
  music->EndTrack();  // the end tries the next entry: missing too
  t.OnTrackEnded();   // the same end reported again while its box is open
  EXPECT_EQ(dialogs.Texts(), (QStringList{kMissing, kMissing}));
  EXPECT_EQ(music->opened, QStringList{Path("a.mp3")});
  dialogs.AnswerAll();
  EXPECT_EQ(dialogs.Texts(), (QStringList{kMissing, kMissing})) << "one box for each try";
  EXPECT_EQ(music->opened, (QStringList{Path("a.mp3"), Path("a.mp3")})) << "round to the start";
  EXPECT_EQ(music->State(), MediaState::Playing);
}

// Stop pressed, or a playing entry clicked, when the track already stands at its end, before the
// monitor looks: stopped means stopped, and a later Start goes on without a message.
TEST_F(TransportTest, StopAtTheVeryEndOfATrack) {
  struct Case {
    const char* name;
    std::function<void(Transport&)> stop;
  };
  const Case cases[] = {{"Stop", [](Transport& t) { t.StartStop(); }},
                        {"a click on the playing entry", [](Transport& t) { t.PickEntry(2); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.shown.clear();
    Transport& t = Make({"a.mp3", "b.mp3"});
    queue->KeepCurrentEntry();
    t.StartStop();
    music->FinishTrack();
    c.stop(t);
    t.OnTrackEnded();  // the end reported after the stop
    EXPECT_EQ(music->opened.size(), 1);
    EXPECT_EQ(t.State(), PlayState::Idle);

    t.StartStop();
    EXPECT_EQ(Playing(), "b.mp3");
    EXPECT_EQ(t.State(), PlayState::Playing);
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

TEST_F(TransportTest, APausedTrackIsNeverSkippedAndAZeroLengthTrackHaltsTheAdvance) {
  Transport& t = Make({"a.mp3", "b.mp3", "c.mp3"});
  music->lengths[Path("b.mp3")] = 0;
  queue->KeepCurrentEntry();
  t.StartStop();
  music->Seek(99.9);
  t.PauseResume();
  // Nothing is polled: only news of the media object moves the player on, and none is waiting.
  QCoreApplication::processEvents();
  EXPECT_EQ(music->opened.size(), 1);

  t.PauseResume();
  EndTrack();
  ASSERT_EQ(Playing(), "b.mp3");
  for (int i = 0; i < 5; ++i) {
    EndTrack();
  }
  EXPECT_EQ(music->opened.size(), 2);
}

TEST_F(TransportTest, APickedEntryPlaysOnceWhateverTheMode) {
  Transport& t =
      Make({"a.mp3", "b.mp3", "c.mp3"}, PlayMode::Random,
           // one draw for Next, and two ahead after each of the four starts
           std::make_unique<ScriptedRandom>(std::deque<double>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
  t.PickEntry(3);  // idle: starts the picked entry
  EXPECT_EQ(Playing(), "c.mp3");
  EXPECT_EQ(queue->PickedEntry(), 0);
  t.PickEntry(2);  // playing: stops, and the pick waits
  EXPECT_EQ(t.State(), PlayState::Idle);
  EXPECT_EQ(music->opened.size(), 1);
  t.StartStop();
  EXPECT_EQ(Playing(), "b.mp3");
  t.Next();  // the pick is used once: a random draw
  EXPECT_EQ(Playing(), "a.mp3");

  t.StartStop();
  t.PickEntry(5);  // beyond the end (the lists changed): dropped, the current entry plays
  EXPECT_EQ(Playing(), "a.mp3");
  EXPECT_EQ(music->opened.size(), 4);
  EXPECT_EQ(queue->PickedEntry(), 0);
}

TEST_F(TransportTest, EveryOpenedFileGetsTheLevelsSetLast) {
  Transport& t = Make({"a.mp3", "b.mp3"});
  t.SetVolume(-700);
  t.SetBalance(-4000);
  t.SetSpeed(1.5);
  queue->KeepCurrentEntry();
  t.StartStop();
  EXPECT_EQ(music->Volume(), -700);
  EXPECT_EQ(music->Balance(), -4000);
  EXPECT_DOUBLE_EQ(music->Rate(), 1.5);

  t.SetVolume(-5000);  // reaches the open file at once
  EXPECT_EQ(music->Volume(), -5000);
  EndTrack();
  ASSERT_EQ(Playing(), "b.mp3");
  EXPECT_EQ(music->Volume(), -5000);
  EXPECT_EQ(music->Balance(), -4000);
  EXPECT_DOUBLE_EQ(music->Rate(), 1.5);
}

TEST_F(TransportTest, TrackStartedNamesEachFileOnceAfterItPlays) {
  Transport& t = Make({"a.mp3", "b.mp3"});
  QStringList started;
  QObject::connect(&t, &Transport::TrackStarted, [&](const QString& file) {
    EXPECT_EQ(music->State(), MediaState::Playing);
    started << file;
  });
  queue->KeepCurrentEntry();
  t.StartStop();
  t.Next();
  t.StartStop();
  EXPECT_EQ(started, (QStringList{Path("a.mp3"), Path("b.mp3")}));
}

TEST_F(TransportTest, AFailingStepIsReportedAsTheWindowsAndTheRestStillRuns) {
  QFile file(Path("a.mp3"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  PlayQueue plays(playable, std::make_unique<ClockRandom>(), FileExists);
  plays.Replacing();
  playable.Assign({Path("a.mp3")});
  plays.Replaced();
  Transport t(plays, gains);  // no media object
  QObject::connect(&t, &Transport::Told, [&](const Notice& notice) { dialogs.MessageBox(notice); });
  t.StartTrack(Move::Start);
  ASSERT_FALSE(dialogs.shown.empty());
  for (const auto& box : dialogs.shown) {
    EXPECT_EQ(box.style, MessageStyle::Exclamation);
    EXPECT_EQ(box.title, "Application Error");
    EXPECT_TRUE(box.text.contains("in Tessaloop2021/08/31.Form1.PlayTheFile at line "))
        << box.text.toStdString();
  }
  EXPECT_TRUE(t.IsPlaying());
  t.OnTrackEnded();  // and the end of a track copes with the missing object

  dialogs.shown.clear();
  t.PauseResume();
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_TRUE(dialogs.shown[0].text.contains("in Tessaloop2021/08/31.Form1.PushButton4_Click "));
}

// While a track plays, the entry its end would start is chosen by the same rules and its file is
// queued; the end then starts exactly that entry.
TEST_F(TransportTest, TheEntryChosenAheadIsTheOneTheEndWouldStart) {
  struct Case {
    const char* name;
    PlayMode mode;
    int count;
    int current;
    // the two made ahead (the start plays a picked entry), then the one made ahead once the first
    // has followed
    std::deque<double> draws;
    int ahead;
  };
  const Case cases[] = {
      {"in order, the next entry", PlayMode::InOrder, 3, 1, {}, 2},
      {"in order, wraps to the first", PlayMode::InOrder, 3, 3, {}, 1},
      {"in order, a list of one", PlayMode::InOrder, 1, 1, {}, 1},
      {"random, never the playing entry", PlayMode::Random, 3, 2, {0.6, 0.0, 0.0}, 3},
      {"random, the lowest draw", PlayMode::Random, 3, 2, {0.0, 0.0, 0.0}, 1},
      {"random, two entries alternate", PlayMode::Random, 2, 1, {0.99, 0.0, 0.0}, 2},
      {"random, a list of one", PlayMode::Random, 1, 1, {0.5, 0.0, 0.0}, 1},
      {"neither mode: the playing entry again", PlayMode::Neither, 3, 2, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList names;
    for (int i = 1; i <= c.count; ++i) {
      names << QStringLiteral("t%1.mp3").arg(i);
    }
    Transport& t = Make(names, c.mode, std::make_unique<ScriptedRandom>(c.draws));
    t.PickEntry(c.current);
    ASSERT_EQ(Current(), c.current);
    EXPECT_EQ(queue->Ahead().Ahead().entry, c.ahead);
    EXPECT_EQ(music->QueuedNext(), playable.Item(c.ahead));
    EndTrack();
    EXPECT_EQ(music->File(), playable.Item(c.ahead));
    EXPECT_EQ(Current(), c.ahead);
    EXPECT_EQ(music->opened.size(), 2) << "followed in the same pipeline, not opened again";
  }
}

// The entry after the next one is chosen and queued too, as the end of the next one would choose
// it, and it is the one that follows when its turn comes: no second draw for it.
TEST_F(TransportTest, TheEntryAfterTheNextIsQueuedTooAndKeptWhenItsTurnComes) {
  struct Case {
    const char* name;
    PlayMode mode;
    std::deque<double> draws;  // the two made ahead at the start, then one after each change
    QStringList queued;        // next and after next: at the start, after one, after two changes
  };
  const Case cases[] = {
      {"in order", PlayMode::InOrder, {}, {"c", "d", "d", "a", "a", "b"}},
      {"random", PlayMode::Random, {0.0, 0.99, 0.0, 0.5}, {"a", "d", "d", "a", "a", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transport& t = Make({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, c.mode,
                        std::make_unique<ScriptedRandom>(c.draws));
    t.PickEntry(2);
    QStringList queued;
    for (int change = 0; change < 3; ++change) {
      queued << QFileInfo(music->QueuedNext()).baseName()
             << QFileInfo(music->QueuedAfterNext()).baseName();
      if (change < 2) {
        ASSERT_TRUE(music->StartQueued());
      }
    }
    EXPECT_EQ(queued, c.queued);
    EXPECT_EQ(music->opened.size(), 3) << "each followed in the same pipeline";
  }
}

// What follows is never withdrawn while the choice after a change is made: a short track whose end
// is read in that moment would end with nothing to follow, and a gap would be heard.
TEST_F(TransportTest, ATrackChangeNeverLeavesTheMediaObjectWithNothingToFollow) {
  for (const PlayMode mode : {PlayMode::InOrder, PlayMode::Random}) {
    SCOPED_TRACE(mode == PlayMode::Random ? "random" : "in order");
    Transport& t = Make({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, mode,
                        std::make_unique<ScriptedRandom>(
                            std::deque<double>{0.0, 0.99, 0.5, 0.2, 0.7, 0.4, 0.9, 0.1}));
    t.PickEntry(1);
    for (int change = 0; change < 3; ++change) {
      music->queuedHistory.clear();
      ASSERT_TRUE(music->StartQueued());
      EXPECT_FALSE(music->queuedHistory.isEmpty()) << "nothing queued after change " << change;
      EXPECT_FALSE(music->queuedHistory.contains(QString()))
          << "after change " << change << ": " << music->queuedHistory.join(", ").toStdString();
    }
  }
}

// A list that holds one file more than once: each file is queued for its entry, and the entry it
// was queued for becomes current when it starts, not the first entry of that file.
TEST_F(TransportTest, RepeatedFilesAreQueuedAndStartedAsTheirOwnEntries) {
  struct Case {
    const char* name;
    QStringList names;
    PlayMode mode;
    std::deque<double> draws;
    int picked;
    bool toRandom;             // "Play randomly" is chosen once the first track plays
    std::vector<int> current;  // the current entry after each change without a gap
  };
  const Case cases[] = {
      {"in order",
       {"a.mp3", "b.mp3", "a.mp3", "a.mp3", "b.mp3"},
       PlayMode::InOrder,
       {},
       1,
       false,
       {2, 3, 4, 5, 1, 2}},
      {"random picks the other copy of the file queued",
       {"a.mp3", "b.mp3", "a.mp3", "c.mp3"},
       PlayMode::InOrder,
       {0.0, 0.0, 0.0},
       2,
       true,
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transport& t = Make(c.names, c.mode, std::make_unique<ScriptedRandom>(c.draws));
    t.PickEntry(c.picked);
    if (c.toRandom) {
      queue->SetMode(PlayMode::Random);
    }
    std::vector<int> current;
    for (size_t i = 0; i < c.current.size(); ++i) {
      ASSERT_EQ(music->QueuedEntry(), queue->Ahead().Ahead().entry);
      ASSERT_TRUE(music->StartQueued());
      current.push_back(Current());
    }
    EXPECT_EQ(current, c.current);
    EXPECT_EQ(music->opened.size(), 1 + static_cast<qsizetype>(c.current.size()))
        << "each followed in the same pipeline";
  }
}

// The queued file starting is the end-of-track step: the entry becomes current, the window is
// told, and the next choice is made ahead.
TEST_F(TransportTest, TheQueuedFileStartingIsTheEndOfTrackStep) {
  Transport& t = Make({"a.mp3", "b.mp3", "c.mp3"});
  queue->KeepCurrentEntry();
  t.StartStop();
  QStringList started;
  QObject::connect(&t, &Transport::TrackStarted, [&](const QString& file) { started << file; });
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(music->StartQueued());
  }
  EXPECT_EQ(started, (QStringList{Path("b.mp3"), Path("c.mp3"), Path("a.mp3"), Path("b.mp3")}));
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(music->QueuedNext(), Path("c.mp3"));
  EXPECT_EQ(t.State(), PlayState::Playing);
  EXPECT_FALSE(queue->KeepsCurrentEntry());
  EXPECT_TRUE(dialogs.shown.empty());
}

// Every command, a mode change and a rebuild of the list just before the end drop the choice made
// ahead; what follows is chosen again from the state as it then is.
TEST_F(TransportTest, ChangesJustBeforeTheEndDropTheChoiceMadeAhead) {
  struct Case {
    const char* name;
    std::function<void(Transport&, PlayQueue&, PathList&)> change;
    const char* queued;   // what follows the playing track afterwards; "" for nothing
    const char* playing;  // the open file afterwards
  };
  const Case cases[] = {
      {"Next", [](Transport& t, PlayQueue&, PathList&) { t.Next(); }, "c.mp3", "b.mp3"},
      {"Previous", [](Transport& t, PlayQueue&, PathList&) { t.Previous(); }, "a.mp3", "d.mp3"},
      {"Stop", [](Transport& t, PlayQueue&, PathList&) { t.StartStop(); }, "", "a.mp3"},
      {"a click on an entry", [](Transport& t, PlayQueue&, PathList&) { t.PickEntry(3); }, "",
       "a.mp3"},
      {"Pause keeps it", [](Transport& t, PlayQueue&, PathList&) { t.PauseResume(); }, "b.mp3",
       "a.mp3"},
      {"the mode", [](Transport&, PlayQueue& q, PathList&) { q.SetMode(PlayMode::Neither); },
       "a.mp3", "a.mp3"},
      {"a rebuild",
       [this](Transport&, PlayQueue& q, PathList& list) {
         q.Replacing();
         list.Assign({Path("a.mp3"), Path("d.mp3"), Path("b.mp3")});
         q.Replaced();
       },
       "d.mp3", "a.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transport& t = Make({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    queue->KeepCurrentEntry();
    t.StartStop();
    ASSERT_EQ(music->QueuedNext(), Path("b.mp3"));
    music->Seek(99.9);  // just before the end
    c.change(t, *queue, playable);
    EXPECT_EQ(Playing(), QLatin1String(c.playing));
    EXPECT_EQ(QFileInfo(music->QueuedNext()).fileName(), QLatin1String(c.queued));
  }
}

// A missing file is never queued: the track ends, and the end-of-track step shows its box, once,
// and moves on past it once the box is closed.
TEST_F(TransportTest, AMissingNextFileIsNotQueuedAndShowsItsBoxOnce) {
  Transport& t = Make({"a.mp3", "missing-b.mp3", "c.mp3"});
  queue->KeepCurrentEntry();
  t.StartStop();
  EXPECT_EQ(queue->Ahead().Ahead().entry, 2);
  EXPECT_TRUE(music->QueuedNext().isEmpty());
  EndTrack();
  EXPECT_EQ(dialogs.Texts(), QStringList{kMissing});
  EXPECT_EQ(Current(), 2) << "the current entry stays on the missing file";
  dialogs.AnswerAll();
  EXPECT_EQ(Playing(), "c.mp3");
  EXPECT_EQ(dialogs.Texts(), QStringList{kMissing});
}

// A file that fails mid-way counts as ended: the next entry starts.
TEST_F(TransportTest, AnErrorMidwayMovesOn) {
  Transport& t = Make({"a.mp3", "b.mp3"});
  queue->KeepCurrentEntry();
  t.StartStop();
  music->Queue({});  // the error came before the queued file could take over
  music->FailTrack(QStringLiteral("Internal data stream error."));
  EXPECT_EQ(Playing(), "b.mp3");
  EXPECT_TRUE(dialogs.shown.empty());
}

// A lost sound output is the media object's to bridge: no end of the track, no failure, no new
// file; the play state, the entry and the place stay.
TEST_F(TransportTest, ALostOutputIsNeitherAnEndNorAFailure) {
  Transport& t = Make({"a.mp3", "b.mp3", "c.mp3"});
  queue->KeepCurrentEntry();
  t.StartStop();
  QSignalSpy opened(music, &MediaObject::Opened);
  ASSERT_TRUE(opened.wait(1000));
  music->Seek(42.0);
  music->SetOutput(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(t.State(), PlayState::Playing);
  EXPECT_EQ(Playing(), "a.mp3");
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(music->Position(), 42.0);
  EXPECT_EQ(music->opened.size(), 1);
  music->SetOutput(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(Playing(), "a.mp3");
  EXPECT_EQ(music->opened.size(), 1);
  EXPECT_TRUE(dialogs.shown.empty()) << "a server that restarts while a track plays is no news";
}

// Only a start that the user asked for, and that finds no output at all, is told: once.
TEST_F(TransportTest, AStartOfTheUsersWithNoOutputIsToldOnce) {
  struct Case {
    const char* name;
    std::function<void(Transport&, FakeMusic&)> run;
    int boxes;
  };
  const Case cases[] = {
      {"Start with no output",
       [](Transport& t, FakeMusic& m) {
         m.SetOutput(false);
         t.StartStop();
       },
       1},
      {"Next with no output",
       [](Transport& t, FakeMusic& m) {
         m.SetOutput(false);
         t.Next();
       },
       1},
      {"the output found missing while the started file opens",
       [](Transport& t, FakeMusic& m) {
         t.StartStop();
         m.SetOutput(false);
       },
       1},
      {"the output lost while a track plays",
       [](Transport& t, FakeMusic& m) {
         t.StartStop();
         QSignalSpy opened(&m, &MediaObject::Opened);
         ASSERT_TRUE(opened.wait(1000));
         m.SetOutput(false);
       },
       0},
      {"the end of a track starts the next with no output",
       [](Transport& t, FakeMusic& m) {
         t.StartStop();
         QSignalSpy opened(&m, &MediaObject::Opened);
         ASSERT_TRUE(opened.wait(1000));
         m.SetOutput(false);
         m.EndTrack();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.shown.clear();
    Transport& t = Make({"a.mp3", "b.mp3", "c.mp3"});
    c.run(t, *music);
    if (c.boxes > 0) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }, 1000));
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(static_cast<int>(dialogs.shown.size()), c.boxes)
        << dialogs.Texts().join('\n').toStdString();
    if (c.boxes > 0) {
      EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("no sound output")));
      EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Plinkora will play")));
      EXPECT_EQ(dialogs.shown[0].style, MessageStyle::Ok);
    }
    EXPECT_EQ(t.State(), PlayState::Playing);
    const int openedBefore = music->opened.size();
    music->SetOutput(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(music->opened.size(), openedBefore) << "the same file goes on";
    EXPECT_EQ(music->State(), MediaState::Playing);
    EXPECT_EQ(static_cast<int>(dialogs.shown.size()), c.boxes);
  }
}

// A file whose decoder is missing is never queued for a gapless change (it would fail in the
// middle of the join); at its turn it fails as a file that cannot be played, and the next one
// follows. What to install is told once per run: on stderr at the end of a track, in a box when
// the user started the file.
TEST_F(TransportTest, AFileWithoutItsDecoderIsNeverQueuedAndIsToldOnce) {
  const QString package = QStringLiteral("gstreamer1.0-libav");
  for (const bool userFirst : {false, true}) {
    SCOPED_TRACE(userFirst ? "the user starts it first" : "its turn comes first");
    dialogs.shown.clear();
    Transport& t = Make({"a.mp3", "b.m4a", "c.mp3"});
    music->missingDecoders.insert(Path("b.m4a"), package);
    if (userFirst) {
      t.PickEntry(2);
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_TRUE(dialogs.shown[0].text.contains(package));
      music->FailTrack(QStringLiteral("no decoder"));
      EXPECT_EQ(Playing(), "c.mp3") << "skipped";
      t.PickEntry(2);  // stop
      t.PickEntry(2);
      EXPECT_EQ(dialogs.shown.size(), 1u) << "once per run";
      continue;
    }
    queue->KeepCurrentEntry();
    t.StartStop();
    EXPECT_EQ(Playing(), "a.mp3");
    EXPECT_TRUE(music->QueuedNext().isEmpty()) << "b waits for the end of a, unqueued";
    EndTrack();
    EXPECT_EQ(Playing(), "b.m4a");
    music->FailTrack(QStringLiteral("no decoder"));
    EXPECT_EQ(Playing(), "c.mp3");
    EXPECT_TRUE(dialogs.shown.empty()) << "told on stderr, not in a box";
  }
}

}  // namespace
}  // namespace test
}  // namespace plinkora
