// A large folder scanned into the file list while the user keeps using the window.
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include "FileTree.h"
#include "MainWindowFixture.h"
#include "app/CommandButton.h"
#include "app/ListView.h"
#include "common/SavedLists.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

using MainWindowScan = MainWindowFixture;

// Next, Stop and a close arrive while "Add All MP3 File(s) In Folder" reads a tree of 20,000
// files: each takes effect at once, and the close saves the lists only once the scan has handed
// over everything, so the saved file list is complete.
TEST_F(MainWindowScan, NextStopAndCloseWorkDuringALargeScanAndNothingIsLost) {
  FileTree tree;
  tree.File("one.mp3");
  QStringList expected{tree.Path("one.mp3")};
  for (int folder = 0; folder < 200; ++folder) {
    for (int file = 0; file < 100; ++file) {
      const QByteArray name = QByteArray::number(folder).rightJustified(3, '0') + "/" +
                              QByteArray::number(file).rightJustified(3, '0') + ".mp3";
      tree.File("Big/" + name);
      expected << tree.Path(QStringLiteral("Big/") + QString::fromLatin1(name));
    }
  }
  // The scan stops half-way until the test lets it go on: by then it has handed over a batch.
  std::atomic<int> steps{0};
  std::atomic<bool> goOn{false};
  scanStep = [&] {
    if (++steps == 10000) {
      while (!goOn) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  };
  Preset(settings_key::kFiles, tree.Path("one.mp3") + kFilesSeparator);
  MainWindow& form = LoadFormSettled();
  steps = 0;

  dialogs.folderResults = {tree.Path("Big")};
  form.AddFolderFiles();
  ASSERT_TRUE(QTest::qWaitFor([&] { return FileList()->Items().Count() > 1; }, 10000));
  ASSERT_TRUE(session->IsBusy());
  const int shownBefore = FileList()->Items().Count();

  form.Next();  // Next
  EXPECT_EQ(music->File(), tree.Path("one.mp3"));
  EXPECT_EQ(music->State(), MediaState::Playing);
  EXPECT_EQ(StartStopButton()->text(), "Stop Playing (Ctrl+Shift+X)");
  form.StartStop();  // Stop
  EXPECT_EQ(music->State(), MediaState::Stopped);
  EXPECT_EQ(StartStopButton()->text(), "Start Playing (Ctrl+Shift+X)");

  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(WaitEnded(300)) << "the close waits for the scan";
  EXPECT_TRUE(session->IsBusy());
  EXPECT_EQ(FileList()->Items().Count(), shownBefore);

  goOn = true;
  ASSERT_TRUE(WaitEnded());
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(FileList()->Items().Texts(), expected);
  EXPECT_EQ(SettingsStore(SettingsPath()).GetSetting(settings_key::kFiles),
            SavedListText(expected, kFilesSeparator));
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Texts().join('|').toStdString();
}

}  // namespace
}  // namespace plinkora::test
