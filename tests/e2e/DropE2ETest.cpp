// Files and folders dropped onto the real program by another X client over XDND, as a file
// manager drops them: what the lists take shows in the settings the program saves.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AppProcess.h"
#include "FileTree.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {
namespace {

constexpr int kWaitMs = 10000;  // generous for a shared machine; waits end when the state is there

QString FileUri(const QString& path) {
  return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

// One run of our XDND drag source against the window under a point of the main window.
struct DragRun {
  int exitCode = -1;
  QString output;
  bool Says(const QString& line) const { return output.split('\n').contains(line); }
};

class DropE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AppProcess::InTestbed()) {
      GTEST_SKIP() << "runs inside scripts/testbed";
    }
    ASSERT_TRUE(temp.isValid());
    configHome = temp.filePath("config");
    iniPath = AppProcess::SettingsFile(configHome);
    ASSERT_FALSE(iniPath.isEmpty());
  }

  void TearDown() override {
    if (app) {
      // Ends cleanly after the drops: no crash, nothing a sanitizer build would stop for.
      EXPECT_EQ(app->Stop(), 0) << app->Log().toStdString();
    }
  }

  QString Stored(const QString& key) const { return SettingsStore(iniPath).GetSetting(key); }

  void SaveLists(const QStringList& files, const QStringList& folders) const {
    SettingsStore store(iniPath);
    store.SaveSetting(settings_key::kFiles, SavedListText(files, kFilesSeparator));
    store.SaveSetting(settings_key::kFolders, SavedListText(folders, kFoldersSeparator));
  }

  void StartProgram() {
    app = std::make_unique<AppProcess>(PLINKORA_PROGRAM_DIR "/plinkora", configHome);
    ASSERT_TRUE(app->Start()) << app->Log().toStdString();
  }

  DragRun Drag(QPoint at, const QStringList& items, const QStringList& options = {}) const {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(PLINKORA_XDND_SOURCE, QStringList{"--window", app->WindowId(), "--at",
                                                 QStringLiteral("%1,%2").arg(at.x()).arg(at.y()),
                                                 "--timeout-ms", QString::number(kWaitMs)} +
                                         options + items);
    DragRun run;
    if (tool.waitForFinished(kWaitMs + 5000) && tool.exitStatus() == QProcess::NormalExit) {
      run.exitCode = tool.exitCode();
    } else {
      tool.kill();
      tool.waitForFinished();
    }
    run.output = QString::fromLocal8Bit(tool.readAll());
    return run;
  }

  // Waits until the program has saved `files` and `folders` as its lists.
  bool ListsSaved(const QStringList& files, const QStringList& folders) const {
    return WaitFor(
        [&] {
          return Stored(settings_key::kFiles) == SavedListText(files, kFilesSeparator) &&
                 Stored(settings_key::kFolders) == SavedListText(folders, kFoldersSeparator);
        },
        kWaitMs);
  }

  std::string Explain() const {
    return ("Files: " + Stored(settings_key::kFiles) +
            "\nListView3: " + Stored(settings_key::kFolders) + "\nprogram: " + app->Log())
        .toStdString();
  }

  QTemporaryDir temp;
  QString configHome;
  QString iniPath;
  FileTree tree;
  std::unique_ptr<AppProcess> app;
};

TEST_F(DropE2E, FilesAndAFolderOntoTheFileListAreAddedInOrder) {
  // Names that only survive a drop when the URIs are decoded: blanks, "#", "%", non-ASCII.
  for (const char* name : {"one.mp3", "two #2 100% é.txt", "D/a.mp3", "D/b.jpg", "D/~c.mp3",
                           "D/.hidden.mp3", "D/sub/e.mp3"}) {
    tree.File(name);
  }
  SaveLists({"/first.mp3"}, {});
  StartProgram();

  const DragRun run = Drag(MainWindowPoints::FileList(),
                           {FileUri(tree.Path("one.mp3")), FileUri(tree.Path("two #2 100% é.txt")),
                            "http://example.com/remote.mp3", FileUri(tree.Path("D"))});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.Says("status accept=1 action=XdndActionCopy")) << run.output.toStdString();
  EXPECT_TRUE(run.Says("served text/uri-list")) << run.output.toStdString();
  EXPECT_TRUE(run.Says("finished accept=1 action=XdndActionCopy")) << run.output.toStdString();

  // The folder gives its files and then those of its sub-folders; names starting with "~" and
  // plain hidden files stay out, the remote address is no local file.
  EXPECT_TRUE(ListsSaved({"/first.mp3", tree.Path("one.mp3"), tree.Path("two #2 100% é.txt"),
                          tree.Path("D/a.mp3"), tree.Path("D/b.jpg"), tree.Path("D/sub/e.mp3")},
                         {}))
      << Explain();
}

TEST_F(DropE2E, TenThousandFilesInOneDropAreAllAdded) {
  SaveLists({}, {});
  StartProgram();
  QStringList paths;
  QStringList uris;
  for (int i = 1; i <= 10000; ++i) {
    paths << tree.Path(QStringLiteral("many/%1.mp3").arg(i));
    uris << FileUri(paths.back());
  }
  const DragRun run = Drag(MainWindowPoints::FileList(), uris);
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(ListsSaved(paths, {})) << Stored(settings_key::kFiles).size();
}

TEST_F(DropE2E, AFolderOntoTheFolderListAddsTheFilesItHolds) {
  tree.File("E/f.mp3");
  tree.File("E/g.txt");
  tree.File("E/sub/h.mp3");
  SaveLists({}, {});
  StartProgram();

  const DragRun run = Drag(MainWindowPoints::FolderList(), {FileUri(tree.Path("E"))});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.Says("finished accept=1 action=XdndActionCopy")) << run.output.toStdString();
  // The folder list takes the file paths of the dropped folder, not the folder itself; the file
  // list is left alone.
  EXPECT_TRUE(
      ListsSaved({}, {tree.Path("E/f.mp3"), tree.Path("E/g.txt"), tree.Path("E/sub/h.mp3")}))
      << Explain();
}

TEST_F(DropE2E, PlainTextIsRefusedByBothListsEvenWhenDroppedAnyway) {
  tree.File("a.mp3");
  tree.File("marker.mp3");
  tree.File("F/f.mp3");
  SaveLists({"/first.mp3"}, {tree.Path("F")});
  StartProgram();

  for (const QPoint at : {MainWindowPoints::FileList(), MainWindowPoints::FolderList()}) {
    // A rude source drops although the list said no: the list must still take nothing.
    const DragRun run = Drag(at, {tree.Path("a.mp3"), FileUri(tree.Path("a.mp3"))},
                             {"--type", "text/plain", "--drop-refused"});
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.Says("status accept=0 action=none")) << run.output.toStdString();
    EXPECT_TRUE(run.Says("drop")) << run.output.toStdString();
    EXPECT_TRUE(run.Says("finished accept=0 action=none")) << run.output.toStdString();
  }
  // A drop that is taken afterwards: once it is saved, anything the refused drops had changed
  // would be saved with it.
  const DragRun marker = Drag(MainWindowPoints::FileList(), {FileUri(tree.Path("marker.mp3"))});
  EXPECT_EQ(marker.exitCode, 0) << marker.output.toStdString();
  EXPECT_TRUE(ListsSaved({"/first.mp3", tree.Path("marker.mp3")}, {tree.Path("F")})) << Explain();
}

}  // namespace
}  // namespace plinkora::test
