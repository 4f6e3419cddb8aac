/*
 * Checks the program's shut-down: what it writes to the settings store, the order in which it
 * stops playback, saves and removes the tray icon, and that it ends exactly once. Failing writes
 * come from a folder standing where the settings file should be. The dialogs' queued answers then
 * decide between closing anyway and retrying. The last test saves tens of thousands of entries and
 * loads them in a new program, checking that none is lost or altered.
 */
#include <QCloseEvent>
#include <QDir>
#include <QTimer>

#include "MainWindowFixture.h"
#include "app/ListView.h"
#include "common/Wording.h"
#include "tray/TrayIcon.h"

namespace plinkora::test {
namespace {

using MainWindowShutdown = MainWindowFixture;

TEST_F(MainWindowShutdown, SavesBothListsInTheirExactFormatsAndEnds) {
  LoadForm();
  SessionTestAccess::Files(*session).Assign({"/m/a.mp3", "/m/b.mp3"});
  SessionTestAccess::Folders(*session).Assign({"/music"});
  // The shut-down goes on in the event loop, so the test waits for its end.
  program->ShutDown();
  ASSERT_TRUE(WaitEnded());
  // Each file is followed by the separator and each folder by ";", the last one included.
  EXPECT_EQ(settings->GetSetting(settings_key::kFiles),
            "/m/a.mp3||MySeparator12||/m/b.mp3||MySeparator12||");
  EXPECT_EQ(settings->GetSetting(settings_key::kFolders), "/music;");
  EXPECT_EQ(programEnds, 1);
  EXPECT_FALSE(SessionTestAccess::Player(*session).HasMedia())
      << "the pipeline goes down before the end";
  EXPECT_FALSE(Tray()->IsInTray());
  // The tray icon is added at load and removed once at the end.
  EXPECT_EQ(tray->calls, (QStringList{"Add", "Remove"}));
  EXPECT_FALSE(FirstTick()->isActive());
  EXPECT_TRUE(dialogs.shown.empty());
  // The file on disk holds the same, for the next start.
  EXPECT_EQ(SettingsStore(SettingsPath()).GetSetting(settings_key::kFolders), "/music;");
}

TEST_F(MainWindowShutdown, EmptyListsAreSavedAsEmptyTexts) {
  Preset(settings_key::kFiles, "/old.mp3||MySeparator12||");
  Preset(settings_key::kFolders, "/old;");
  MakeForm();
  program->ShutDown();
  ASSERT_TRUE(WaitEnded());
  // The lists are empty at shut-down here, and the presets are overwritten with empty texts rather
  // than removed, since the fallback "absent" is not returned.
  EXPECT_EQ(settings->GetSetting(settings_key::kFiles, "absent"), "");
  EXPECT_EQ(settings->GetSetting(settings_key::kFolders, "absent"), "");
}

TEST_F(MainWindowShutdown, ClosingWhilePlayingStopsBeforeAnythingIsSaved) {
  MainWindow& form = LoadForm();
  SessionTestAccess::Files(*session).Assign({"/m/a.mp3"});
  music->Open("/m/a.mp3");
  music->Play();
  ASSERT_EQ(music->State(), MediaState::Playing);
  // Runs while the shut-down lets waiting events run, before the lists are written.
  std::optional<MediaState> stateBeforeSaving;
  QString filesBeforeSaving = "unset";
  QMetaObject::invokeMethod(
      &form,
      [&] {
        // By the time this queued call runs, playback is already stopped and the file list key is
        // not yet written.
        stateBeforeSaving = music->State();
        filesBeforeSaving = settings->GetSetting(settings_key::kFiles, "absent");
      },
      Qt::QueuedConnection);
  form.close();
  ASSERT_TRUE(WaitEnded());
  EXPECT_EQ(stateBeforeSaving, MediaState::Stopped);
  EXPECT_EQ(filesBeforeSaving, "absent");
  EXPECT_EQ(settings->GetSetting(settings_key::kFiles), "/m/a.mp3||MySeparator12||");
  EXPECT_EQ(programEnds, 1);
}

TEST_F(MainWindowShutdown, ASecondRequestDuringTheShutDownIsIgnored) {
  MainWindow& form = LoadForm();
  // Queued, so this second request arrives while the first shut-down is under way.
  QMetaObject::invokeMethod(
      &form, [&] { program->ShutDown(); }, Qt::QueuedConnection);
  program->ShutDown();
  ASSERT_TRUE(WaitEnded());
  // Delivers anything still posted, so a late second end would show in programEnds.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(programEnds, 1);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowShutdown, AStoreThatCannotBeWrittenIsToldOnceAndTheProgramStillEnds) {
  // A folder where the settings file should be: no write can succeed, whoever runs the test.
  ASSERT_TRUE(QDir(temp.path()).mkpath("blocked.ini"));
  settings = std::make_unique<SettingsStore>(temp.filePath("blocked.ini"));
  LoadForm();
  SessionTestAccess::Files(*session).Assign({"/m/a.mp3"});
  // Cancel on the Retry/Cancel question is the choice to close anyway.
  dialogs.answers = {Answer::Cancel};  // "Close Anyway"
  program->ShutDown();
  ASSERT_TRUE(WaitEnded());
  // First the ordinary save failure, then the question about closing with unsaved settings.
  ASSERT_EQ(dialogs.shown.size(), 2u) << dialogs.Texts().join("\n").toStdString();
  EXPECT_EQ(dialogs.shown[0].text, Shown(text::kSettingsNotSaved).arg(settings->FileName()));
  EXPECT_EQ(dialogs.shown[1].text, Shown(text::kSettingsUnsavedOnClose).arg(settings->FileName()));
  EXPECT_EQ(dialogs.shown[1].style, MessageStyle::RetryCancel);
  EXPECT_EQ(programEnds, 1);
}

// Closing while the settings still cannot be written asks; once the way is free, "Try Again"
// saves the lists and the program ends.
TEST_F(MainWindowShutdown, TryAgainSavesTheListsOnceTheFileCanBeWritten) {
  ASSERT_TRUE(QDir(temp.path()).mkpath("blocked.ini"));
  settings = std::make_unique<SettingsStore>(temp.filePath("blocked.ini"));
  LoadForm();
  SessionTestAccess::Files(*session).Assign({"/m/a.mp3"});
  // One answer is used per question; the folder goes during the second question, so the retry
  // after it can write the file.
  dialogs.answers = {Answer::Retry, Answer::Retry};
  int asked = 0;
  dialogs.onMessage = [&](const FakeDialogs::Shown& shown) {
    if (shown.style == MessageStyle::RetryCancel && ++asked == 2) {
      QDir(temp.filePath("blocked.ini")).removeRecursively();  // the user makes room
    }
  };
  program->ShutDown();
  ASSERT_TRUE(WaitEnded());
  // The first retry still failed and asked a second time.
  EXPECT_EQ(asked, 2) << "asked again while it still failed";
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(SettingsStore(temp.filePath("blocked.ini")).GetSetting(settings_key::kFiles),
            "/m/a.mp3||MySeparator12||");
}

TEST_F(MainWindowShutdown, SavedListsComeBackWholeAtTheNextStart) {
  // Names with blanks, a semicolon, non-ASCII letters, and leading and trailing blanks, then
  // 40,000 generated entries in each list.
  QStringList files = {"/m/with blanks/a b.mp3", "/m/semi;colon.mp3", "/m/Ärger/Ωmega ♫.mp3",
                       " /m/lead and trail blank.mp3 "};
  for (int i = 0; i < 40000; ++i) {
    files << QStringLiteral("/music/album %1/track %2.mp3").arg(i / 20).arg(i);
  }
  QStringList folders = {"/m/with blanks", "/m/Ärger", "/Ωmega"};
  for (int i = 0; i < 40000; ++i) {
    folders << QStringLiteral("/missing/folder %1").arg(i);
  }
  {
    LoadForm();
    SessionTestAccess::Files(*session).Assign(files);
    SessionTestAccess::Folders(*session).Assign(folders);
    program->ShutDown();
    ASSERT_TRUE(WaitEnded());
  }
  program.reset();
  // The next start reads the saved file through a new store.
  settings = std::make_unique<SettingsStore>(SettingsPath());
  LoadForm();
  EXPECT_EQ(FileList()->Items().Count(), files.size());
  EXPECT_EQ(FileList()->Items().Texts(), files);
  EXPECT_EQ(FolderList()->Items().Texts(), folders);
}

}  // namespace
}  // namespace plinkora::test
