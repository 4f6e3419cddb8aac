// The session's choices without a window: kept in the settings, the shuffle round and the resume
// point kept in the state folder across a restart.
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "FileTree.h"
#include "SeededRandom.h"
#include "SessionFixture.h"
#include "common/SavedLists.h"
#include "common/Wording.h"
#include "session/StateFiles.h"

namespace plinkora::test {
namespace {

class SessionChoices : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    makeRandom = [] { return std::make_unique<SeededRandom>(++seed); };
  }

  // Files in the chosen files and in one chosen folder.
  void PresetLists(int files, int inFolder) {
    QStringList chosen;
    for (int i = 1; i <= files; ++i) {
      const QByteArray name = "f" + QByteArray::number(i) + ".mp3";
      tree.File(name);
      chosen << tree.Path(QString::fromLatin1(name));
    }
    for (int i = 1; i <= inFolder; ++i) {
      tree.File("Folder/g" + QByteArray::number(i) + ".mp3");
    }
    Preset(settings_key::kFiles, SavedListText(chosen, kFilesSeparator));
    Preset(settings_key::kFolders,
           inFolder > 0 ? tree.Path("Folder") + QStringLiteral("/;") : QString());
  }

  // A start of the program as the window's load step makes it, then the list work settles.
  Session& Start() {
    Session& s = MakeSession();
    s.CreateMedia();
    s.RestoreFiles();
    s.RestoreFolders();
    s.Rebuild();
    s.RestoreMode(PlayMode::Random);
    s.RestoreMode(PlayMode::InOrder);
    s.RestoreChoices();
    s.KeepCurrentEntry();
    Settle();
    return s;
  }

  // The end of a run as the shut-down makes it: the resume point, then everything written.
  void Close() {
    session->BeginShutDown();
    bool closed = false;
    session->FinishShutDown([&] { closed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    music = nullptr;  // it went with the shut-down
    DropSession();
    // The next run reads the file afresh.
    settings = std::make_unique<SettingsStore>(SettingsPath());
  }

  // The track ends; the file queued ahead follows.
  void EndTrack() {
    if (!music->StartQueued()) {
      music->EndTrack();
    }
  }

  static inline std::uint64_t seed = 0;
  FileTree tree;
};

TEST_F(SessionChoices, KeptChoicesAreSavedAtOnceAndTheMarkIsNot) {
  Session& s = MakeSession();
  QSignalSpy changes(&s, &Session::ChoiceChanged);
  s.Choose(Choice::ShuffleEachOnce, true);
  s.Choose(Choice::Resume, true);
  s.Choose(Choice::StopAfterTrack, true);
  EXPECT_EQ(settings->GetSetting(settings_key::kShuffleEachOnce), "1");
  EXPECT_EQ(settings->GetSetting(settings_key::kResume), "1");
  EXPECT_TRUE(SessionTestAccess::Queue(s).Rules().eachOnce);
  EXPECT_TRUE(SessionTestAccess::Queue(s).StopsAfterTrack());
  s.Choose(Choice::ShuffleEachOnce, false);
  EXPECT_EQ(settings->GetSetting(settings_key::kShuffleEachOnce), "0");
  EXPECT_FALSE(SessionTestAccess::Queue(s).Rules().eachOnce);
  EXPECT_EQ(changes.count(), 4);
  ASSERT_TRUE(settings->Flush());
  QFile file(SettingsPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("Stop")) << "the mark lasts for the track only";
}

TEST_F(SessionChoices, TheKeptChoicesComeBackAtStartUpOffWhenAbsent) {
  struct Case {
    const char* shuffle;  // nullptr: absent
    const char* resume;
    bool shuffleOn, resumeOn;
  };
  int run = 0;
  for (const Case& c : {Case{nullptr, nullptr, false, false}, Case{"1", "0", true, false},
                        Case{"0", "1", false, true}, Case{"yes", "2", false, false}}) {
    SCOPED_TRACE(testing::Message()
                 << (c.shuffle ? c.shuffle : "-") << " " << (c.resume ? c.resume : "-"));
    DropSession();
    settings = std::make_unique<SettingsStore>(temp.filePath(QStringLiteral("s%1.ini").arg(++run)));
    if (c.shuffle) {
      Preset(settings_key::kShuffleEachOnce, c.shuffle);
    }
    if (c.resume) {
      Preset(settings_key::kResume, c.resume);
    }
    Session& s = MakeSession();
    s.RestoreChoices();
    EXPECT_EQ(s.IsChosen(Choice::ShuffleEachOnce), c.shuffleOn);
    EXPECT_EQ(SessionTestAccess::Queue(s).Rules().eachOnce, c.shuffleOn);
    EXPECT_EQ(s.IsChosen(Choice::Resume), c.resumeOn);
    EXPECT_FALSE(s.IsChosen(Choice::StopAfterTrack));
  }
}

// "Play All Audio Formats" widens what the folder scans take, at once and after a restart; the
// files the user named stay in the play list whatever they are.
TEST_F(SessionChoices, AllAudioFormatsWidensTheFolderScansAndKeepsTheNamedFiles) {
  for (const char* name : {"Folder/a.mp3", "Folder/b.FLAC", "Folder/c.opus", "Folder/d.txt",
                           "Folder/e.m4a", "Folder/f.ogg", "Folder/g.wav", "x.flac"}) {
    tree.File(name);
  }
  Preset(settings_key::kFiles, SavedListText({tree.Path("x.flac")}, kFilesSeparator));
  Preset(settings_key::kFolders, tree.Path("Folder") + QStringLiteral("/;"));
  const auto names = [this] {
    QStringList names;
    for (const QString& path : session->PlayList().Texts()) {
      names << QDir(tree.Path(QString())).relativeFilePath(path);
    }
    return names;
  };
  const QStringList mp3Only{"x.flac", "Folder/a.mp3"};
  const QStringList every{"x.flac",       "Folder/a.mp3", "Folder/b.FLAC", "Folder/c.opus",
                          "Folder/e.m4a", "Folder/f.ogg", "Folder/g.wav"};

  Session& s = Start();
  EXPECT_EQ(names(), mp3Only);
  s.Choose(Choice::AllAudioFormats, true);
  Settle();
  EXPECT_EQ(names(), every);
  EXPECT_EQ(settings->GetSetting(settings_key::kAllAudioFormats), "1");

  Close();
  Start();
  EXPECT_TRUE(session->IsChosen(Choice::AllAudioFormats));
  EXPECT_EQ(names(), every) << "the choice comes back before the play list is whole";
  session->Choose(Choice::AllAudioFormats, false);
  Settle();
  EXPECT_EQ(names(), mp3Only);
}

// Files named from outside the window ("Open With", the command line) are taken in any format
// the player plays, with the choice off too: the first playable one plays.
TEST_F(SessionChoices, FilesOpenedFromOutsideAreTakenInAnyFormat) {
  tree.File("notes.txt");
  tree.File("b.opus");
  tree.File("Album/01.flac");
  tree.File("Album/02.flac");
  Session& s = Start();
  ASSERT_FALSE(s.IsChosen(Choice::AllAudioFormats));
  bool done = false;
  s.OpenAndPlay({tree.Path("notes.txt"), tree.Path("b.opus"), tree.Path("Album")},
                [&] { done = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  Settle();
  EXPECT_EQ(s.Files().Texts(),
            (QStringList{tree.Path("notes.txt"), tree.Path("b.opus"), tree.Path("Album/01.flac"),
                         tree.Path("Album/02.flac")}));
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->File(), tree.Path("b.opus"));
  EXPECT_EQ(music->State(), MediaState::Playing);
}

// The mark goes by itself when the track ends; whoever shows the choice is told.
TEST_F(SessionChoices, TheEndOfTheMarkedTrackClearsTheChoice) {
  PresetLists(3, 0);
  Preset(settings_key::kRandom, "0");
  Preset(settings_key::kInOrder, "1");
  Session& s = Start();
  s.Run(Command::StartStop);
  s.Choose(Choice::StopAfterTrack, true);
  QSignalSpy changes(&s, &Session::ChoiceChanged);
  EndTrack();
  EXPECT_EQ(s.State(), PlayState::Idle);
  EXPECT_FALSE(s.IsChosen(Choice::StopAfterTrack));
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes[0][1].toBool(), false);
}

// A restart in the middle of a round plays exactly the rest of it, in its order, and then a new
// round.
TEST_F(SessionChoices, ARestartInTheMiddleOfARoundPlaysExactlyTheRest) {
  PresetLists(3, 3);
  Preset(settings_key::kShuffleEachOnce, "1");
  Start();
  session->Run(Command::StartStop);
  EndTrack();
  const RoundState before = SessionTestAccess::Queue(*session).Round().State();
  ASSERT_EQ(before.next, 2);
  const QStringList firstRun = music->opened;
  Close();

  Start();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !SessionTestAccess::Queue(*session).Round().IsEmpty(); }, 5000));
  EXPECT_EQ(SessionTestAccess::Queue(*session).Round().State(), before);
  session->Run(Command::StartStop);
  for (int i = 0; i < 4; ++i) {
    EndTrack();
  }
  QStringList expected;
  for (qsizetype i = 2; i < before.order.size(); ++i) {
    expected << before.order[i].path;
  }
  ASSERT_EQ(music->opened.size(), 5);
  EXPECT_EQ(music->opened.mid(0, 4), expected);
  EXPECT_NE(music->opened[4], expected.last()) << "a new round never starts with the last track";
  EXPECT_FALSE(firstRun.contains(music->opened[0]));
}

// With whole folders shuffled, the round of folders is kept as the round of tracks is: after a
// restart the folders not heard yet in this round come first, each played through.
TEST_F(SessionChoices, ARestartKeepsTheRoundOfFolders) {
  QString folders;
  for (const char* folder : {"F1", "F2", "F3", "F4"}) {
    for (const char* file : {"/a.mp3", "/b.mp3"}) {
      tree.File(QByteArray(folder) + file);
    }
    folders += tree.Path(QLatin1String(folder)) + QStringLiteral("/;");
  }
  Preset(settings_key::kFolders, folders);
  Preset(settings_key::kShuffleEachOnce, "1");
  Preset(settings_key::kShuffleFolders, "1");
  Start();
  ASSERT_TRUE(SessionTestAccess::Queue(*session).Rules().wholeFolders);
  session->Run(Command::StartStop);
  EndTrack();
  EndTrack();  // one folder through, the next one begun
  const RoundState before = SessionTestAccess::Queue(*session).FolderRound().State();
  ASSERT_EQ(before.next, 2);
  Close();

  Start();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !SessionTestAccess::Queue(*session).FolderRound().IsEmpty(); }, 5000));
  EXPECT_EQ(SessionTestAccess::Queue(*session).FolderRound().State(), before);
  session->Run(Command::StartStop);
  for (int i = 0; i < 3; ++i) {
    EndTrack();
  }
  QStringList expected;
  for (qsizetype i = 2; i < before.order.size(); ++i) {
    expected << before.order[i].path + QStringLiteral("a.mp3")
             << before.order[i].path + QStringLiteral("b.mp3");
  }
  EXPECT_EQ(music->opened, expected) << "the rest of the round, each folder whole";
  bool settled = false;
  session->Settle([&] { settled = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return settled; }, 10000));
  const QDir state(StateFolder());
  const auto order = ReadStateFile(state.filePath(QLatin1String(kFolderRoundOrderFile)));
  const auto place = ReadStateFile(state.filePath(QLatin1String(kFolderRoundPlaceFile)));
  ASSERT_TRUE(order && place);
  const std::optional<KeptRound> kept = ParseRound(*order, *place);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->state, SessionTestAccess::Queue(*session).FolderRound().State());
}

// The files on disk hold the round as it stands once the session has settled, and the round is
// written aside: the order once, the place at every track.
TEST_F(SessionChoices, TheRoundOnDiskIsTheRoundOnceSettled) {
  PresetLists(4, 0);
  Preset(settings_key::kShuffleEachOnce, "1");
  Start();
  session->Run(Command::StartStop);
  EndTrack();
  EndTrack();
  bool settled = false;
  session->Settle([&] { settled = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return settled; }, 10000));
  const QString folder = StateFolder();
  const auto order = ReadStateFile(QDir(folder).filePath(QLatin1String(kRoundOrderFile)));
  const auto place = ReadStateFile(QDir(folder).filePath(QLatin1String(kRoundPlaceFile)));
  ASSERT_TRUE(order && place);
  const std::optional<KeptRound> kept = ParseRound(*order, *place);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->state, SessionTestAccess::Queue(*session).Round().State());

  session->Choose(Choice::ShuffleEachOnce, false);
  settled = false;
  session->Settle([&] { settled = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return settled; }, 10000));
  EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QLatin1String(kRoundOrderFile))));
  EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QLatin1String(kRoundPlaceFile))));
}

// A state file that is not the program's (corrupt, cut, foreign) is ignored: a new round.
TEST_F(SessionChoices, ACorruptRoundFileStartsANewRound) {
  PresetLists(4, 0);
  Preset(settings_key::kShuffleEachOnce, "1");
  ASSERT_TRUE(WriteStateFile(QDir(StateFolder()).filePath(QLatin1String(kRoundOrderFile)),
                             "plinkora shuffle round 1\nid 00000000000000ff\nnext 9\n"));
  Start();
  session->Run(Command::StartStop);
  for (int i = 0; i < 3; ++i) {
    EndTrack();
  }
  const QStringList opened = music->opened;
  EXPECT_EQ(QSet<QString>(opened.begin(), opened.end()).size(), 4);
  EXPECT_TRUE(dialogs.shown.empty());
}

// Resume across a restart: the entry that played is current again, and Start plays it from where
// it stood, whatever the mode.
TEST_F(SessionChoices, ResumeAcrossARestart) {
  PresetLists(2, 3);
  Preset(settings_key::kResume, "1");
  Start();
  session->PickEntry(4);  // a file of the folder
  const QString file = music->File();
  music->Seek(37.5);
  Close();
  const std::optional<QByteArray> kept =
      ReadStateFile(QDir(StateFolder()).filePath(QLatin1String(kResumeFile)));
  ASSERT_TRUE(kept);

  Start();
  EXPECT_EQ(session->PlayList().Item(SessionTestAccess::Queue(*session).Current()), file);
  session->Run(Command::StartStop);
  EXPECT_EQ(music->File(), file);
  EXPECT_DOUBLE_EQ(music->Position(), 37.5);
  EXPECT_TRUE(dialogs.shown.empty());
}

// Closed while stopped, or with the choice off: nothing is resumed at the next start.
TEST_F(SessionChoices, NothingPlayingNothingResumed) {
  PresetLists(3, 0);
  Preset(settings_key::kResume, "1");
  Preset(settings_key::kRandom, "0");
  Preset(settings_key::kInOrder, "1");
  Start();
  session->PickEntry(3);
  music->Seek(20);
  session->Run(Command::StartStop);  // stopped
  Close();
  Start();
  session->Run(Command::StartStop);
  EXPECT_EQ(QFileInfo(music->File()).fileName(), "f1.mp3");
  EXPECT_EQ(music->Position(), 0);
}

// The resumed file is gone from its folder by the next start: Start makes a new choice, without
// a word.
TEST_F(SessionChoices, AResumedFileThatVanishedFromItsFolder) {
  PresetLists(1, 2);
  Preset(settings_key::kResume, "1");
  Preset(settings_key::kRandom, "0");
  Preset(settings_key::kInOrder, "1");
  Start();
  session->PickEntry(3);
  const QString file = music->File();
  music->Seek(12);
  Close();
  ASSERT_TRUE(QFile::remove(file));
  Start();
  session->Run(Command::StartStop);
  EXPECT_EQ(QFileInfo(music->File()).fileName(), "f1.mp3");
  EXPECT_EQ(music->Position(), 0);
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace plinkora::test
