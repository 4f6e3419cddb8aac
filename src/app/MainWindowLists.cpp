// Building the play list: the add and clear commands, drops and removal, samples. The window asks
// the user; the session changes the lists and rebuilds the play list.
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <algorithm>

#include "app/ListView.h"
#include "app/MainWindow.h"
#include "common/ErrorReport.h"
#include "common/Wording.h"
#include "playlist/NormalizePath.h"
#include "playlist/SampleFiles.h"

namespace plinkora {

void MainWindow::RebuildPlayList() {
  Trap trap(dialogs_, Trap::ModuleLocation(report_location::kRebuild));
  trap([&] { session_.Rebuild(); });
}

void MainWindow::AddFiles() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kAddFiles));
  OpenFileResult chosen;
  trap([&] {
    chosen = dialogs_.OpenFiles({Shown(text::kAddFilesTitle), Shown(text::kMp3Filter), true});
  });
  if (chosen.tooManyFiles) {
    dialogs_.MessageBox(Shown(text::kTooManyFiles), MessageStyle::Ok);
    return;
  }
  QStringList paths;
  trap([&] {
    if (chosen.fileName.isEmpty()) {
      return;  // cancelled
    }
    const QStringList parts = chosen.fileName.split(QChar(u'\0'));
    if (parts.size() == 1) {
      paths << parts.front();  // the one chosen file's full path, as it is
      return;
    }
    for (qsizetype i = 1; i < parts.size(); ++i) {
      paths << NormalizePath(parts.front() + u'/' + parts[i]);
    }
  });
  trap([&] {
    if (paths.isEmpty()) {
      session_.Rebuild();  // cancelled: the play list is rebuilt all the same
    } else {
      session_.AddFiles(paths);
    }
  });
}

QString MainWindow::ChooseFolder(Trap& trap, const QString& lastFolderKey) {
  // The picker opens where the user last was, also after a restart.
  QString lastFolder;
  trap([&] { lastFolder = session_.settings().GetSetting(lastFolderKey); });
  QString chosen;
  trap([&] { chosen = dialogs_.BrowseForFolder(Shown(text::kFolderPrompt), lastFolder); });
  if (!chosen.isEmpty()) {
    trap([&] { session_.settings().SaveSetting(lastFolderKey, chosen); });
  }
  return chosen;
}

void MainWindow::AddFolderFiles() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kAddFolderFiles));
  const QString chosen = ChooseFolder(trap, settings_key::kLastFolder);
  if (chosen.isEmpty()) {
    return;  // cancelled: no rebuild
  }
  trap([&] { session_.AddTreeFiles(chosen); });
}

void MainWindow::ClearFiles() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kClearFiles));
  trap([&] { session_.ClearFiles(); });
}

void MainWindow::AddFolders() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kAddFolders));
  const QString chosen = ChooseFolder(trap, settings_key::kLastFolderDot);
  trap([&] {
    if (chosen.isEmpty()) {
      session_.Rebuild();
    } else {
      session_.AddFolder(chosen);
    }
  });
}

void MainWindow::AddSubfolders() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kAddSubfolders));
  const QString chosen = ChooseFolder(trap, settings_key::kLastFolderDot);
  trap([&] {
    if (chosen.isEmpty()) {
      session_.Rebuild();
    } else {
      session_.AddSubfolders(chosen);
    }
  });
}

void MainWindow::ClearFolders() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kClearFolders));
  trap([&] { session_.ClearFolders(); });
}

void MainWindow::ConnectListDrops() {
  // Only lists of local files are taken; other data shows the no-drop pointer.
  const auto takesFiles = [](const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
      return false;
    }
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
  };
  FileList->SetDropHandlers(takesFiles,
                            [this](const QStringList& paths) { DropOnFileList(paths); });
  FolderList->SetDropHandlers(takesFiles,
                              [this](const QStringList& paths) { DropOnFolderList(paths); });
}

// A drop has no error report: what cannot be read gives nothing.
void MainWindow::DropOnFileList(const QStringList& paths) {
  session_.Drop(UserList::Files, paths);
}

void MainWindow::DropOnFolderList(const QStringList& paths) {
  session_.Drop(UserList::Folders, paths);
}

void MainWindow::FolderListDoubleClicked() {
  session_.RemoveSelectedFolder();
}

void MainWindow::FolderListKeyPressed(int keyCode) {
  if (keyCode == Qt::Key_Delete) {
    session_.RemoveSelectedFolder();
  }
}

void MainWindow::LoadSamples() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kLoadSamples));
  trap([&] {
    session_.LoadSamples();
    const Answer answer = dialogs_.MessageBox(Shown(text::kOpenSampleFolder), MessageStyle::YesNo);
    if (answer == Answer::Yes) {
      const QString folder = SampleFolder(ProgramFolder()) + u'/';
      // Without a word the user would wait for a window that never comes.
      dialogs_.OpenFolder(folder, [form = QPointer<MainWindow>(this), folder] {
        if (form) {
          form->dialogs_.MessageBox(Shown(text::kSampleFolderNotOpened).arg(folder),
                                    MessageStyle::Ok);
        }
      });
    }
  });
  trap([&] { session_.Rebuild(); });
}

}  // namespace plinkora
