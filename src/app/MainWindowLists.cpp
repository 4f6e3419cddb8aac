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
  trap([&] {
    // MP3 files first, as always; every format the player plays second, while it plays them.
    QString filter = AudioFiles::Mp3().DialogFilter(Shown(text::kMp3Filter));
    if (session_.Playable() != AudioFiles::Mp3()) {
      filter += session_.Playable().DialogFilter(
          Shown(text::kAudioFilter).arg(session_.Playable().PatternText()));
    }
    dialogs_.OpenFiles({Shown(text::kAddFilesTitle), filter, true},
                       [this](const OpenFileResult& chosen) { AddChosenFiles(chosen); });
  });
}

void MainWindow::AddChosenFiles(const OpenFileResult& chosen) {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kAddFiles));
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

void MainWindow::ChooseFolder(const char* location, const QString& lastFolderKey,
                              std::function<void(const QString&)> chosen) {
  Trap trap(dialogs_, Trap::WindowLocation(location));
  // The picker opens where the user last was, also after a restart.
  QString lastFolder;
  trap([&] { lastFolder = session_.Settings().GetSetting(lastFolderKey); });
  trap([&] {
    dialogs_.BrowseForFolder(
        Shown(text::kFolderPrompt), lastFolder,
        [this, location, lastFolderKey, chosen = std::move(chosen)](const QString& folder) {
          if (!folder.isEmpty()) {
            Trap trap(dialogs_, Trap::WindowLocation(location));
            trap([&] { session_.Settings().SaveSetting(lastFolderKey, folder); });
          }
          chosen(folder);
        });
  });
}

void MainWindow::AddFolderFiles() {
  ChooseFolder(report_location::kAddFolderFiles, settings_key::kLastFolder,
               [this](const QString& chosen) {
                 if (chosen.isEmpty()) {
                   return;  // cancelled: no rebuild
                 }
                 Trap trap(dialogs_, Trap::WindowLocation(report_location::kAddFolderFiles));
                 trap([&] { session_.AddTreeFiles(chosen); });
               });
}

void MainWindow::ClearFiles() {
  Trap trap(dialogs_, Trap::WindowLocation(report_location::kClearFiles));
  trap([&] { session_.ClearFiles(); });
}

void MainWindow::AddFolders() {
  AddChosenFolder(report_location::kAddFolders,
                  [](Session& session, const QString& folder) { session.AddFolder(folder); });
}

void MainWindow::AddSubfolders() {
  AddChosenFolder(report_location::kAddSubfolders,
                  [](Session& session, const QString& folder) { session.AddSubfolders(folder); });
}

// The folder commands rebuild the play list also when the picker is cancelled.
void MainWindow::AddChosenFolder(const char* location, AddToSession add) {
  ChooseFolder(location, settings_key::kLastFolderDot,
               [this, location, add = std::move(add)](const QString& chosen) {
                 Trap trap(dialogs_, Trap::WindowLocation(location));
                 trap([&] {
                   if (chosen.isEmpty()) {
                     session_.Rebuild();
                   } else {
                     add(session_, chosen);
                   }
                 });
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
  fileList_->SetDropHandlers(takesFiles,
                             [this](const QStringList& paths) { DropOnFileList(paths); });
  folderList_->SetDropHandlers(takesFiles,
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
    dialogs_.MessageBox(
        {Shown(text::kOpenSampleFolder), MessageStyle::YesNo, {}, [this](Answer answer) {
           if (answer == Answer::Yes) {
             OpenSampleFolder();
           }
         }});
  });
  trap([&] { session_.Rebuild(); });
}

void MainWindow::OpenSampleFolder() {
  const QString folder = SampleFolder(ProgramFolder()) + u'/';
  // Without a word the user would wait for a window that never comes.
  dialogs_.OpenFolder(folder, [window = QPointer<MainWindow>(this), folder] {
    if (window) {
      window->dialogs_.MessageBox(Shown(text::kSampleFolderNotOpened).arg(folder),
                                  MessageStyle::Ok);
    }
  });
}

}  // namespace plinkora
