// Building the play list: the add and clear commands, drops and removal, samples. The window asks
// the user; the session changes the lists and rebuilds the play list.
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <algorithm>

#include "app/Form1.h"
#include "app/ListView.h"
#include "common/ErrorReport.h"
#include "playlist/NormalizePath.h"
#include "playlist/SampleFiles.h"

namespace plinkora {

namespace {

const QString kFolderPrompt = QStringLiteral("Please select folder:");

}  // namespace

void Form1::CorrelateListviewsWrapper() {
  Trap trap(dialogs_, Trap::Main("CorrelateListviewsWrapper"));
  trap([&] { session_.Rebuild(); });
}

void Form1::PushButton5_Click() {
  Trap trap(dialogs_, Trap::Form1("PushButton5_Click"));
  OpenFileResult chosen;
  trap([&] {
    chosen = dialogs_.OpenFiles(
        {QStringLiteral("Add File(s) - Hold Ctrl or Shift to select multiple files"),
         QStringLiteral("MP3 Files (*.mp3)|*.mp3|"), true});
  });
  if (chosen.tooManyFiles) {
    dialogs_.MessageBox(QStringLiteral("You've selected too many files to add.") +
                            QStringLiteral("\r\r") +
                            QStringLiteral("Please try adding via the \"Add All\" button."),
                        kStyleOk);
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

QString Form1::ChooseFolder(Trap& trap, const QString& lastFolderKey) {
  // The picker opens where the user last was, also after a restart.
  QString lastFolder;
  trap([&] { lastFolder = session_.settings().GetSetting(lastFolderKey); });
  QString chosen;
  trap([&] { chosen = dialogs_.BrowseForFolder(kFolderPrompt, lastFolder); });
  if (!chosen.isEmpty()) {
    trap([&] { session_.settings().SaveSetting(lastFolderKey, chosen); });
  }
  return chosen;
}

void Form1::PushButton2_Click() {
  Trap trap(dialogs_, Trap::Form1("PushButton2_Click"));
  const QString chosen = ChooseFolder(trap, QStringLiteral("LastFolder"));
  if (chosen.isEmpty()) {
    return;  // cancelled: no rebuild
  }
  trap([&] { session_.AddTreeFiles(chosen); });
}

void Form1::PushButton11_Click() {
  Trap trap(dialogs_, Trap::Form1("PushButton11_Click"));
  trap([&] { session_.ClearFiles(); });
}

void Form1::PushButton15_Click() {
  Trap trap(dialogs_, Trap::Form1("PushButton15_Click"));
  const QString chosen = ChooseFolder(trap, QStringLiteral("LastFolderDot"));
  trap([&] {
    if (chosen.isEmpty()) {
      session_.Rebuild();
    } else {
      session_.AddFolder(chosen);
    }
  });
}

void Form1::PushButton21_Click() {
  Trap trap(dialogs_, Trap::Form1("PushButton21_Click"));
  const QString chosen = ChooseFolder(trap, QStringLiteral("LastFolderDot"));
  trap([&] {
    if (chosen.isEmpty()) {
      session_.Rebuild();
    } else {
      session_.AddSubfolders(chosen);
    }
  });
}

void Form1::PushButton10_Click() {
  Trap trap(dialogs_, Trap::Form1("PushButton10_Click"));
  trap([&] { session_.ClearFolders(); });
}

void Form1::ConnectListDrops() {
  // Only lists of local files are taken; other data shows the no-drop pointer.
  const auto takesFiles = [](const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
      return false;
    }
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
  };
  ListView1->SetDropHandlers(takesFiles,
                             [this](const QStringList& paths) { ListView1_OLEDragDrop(paths); });
  ListView3->SetDropHandlers(takesFiles,
                             [this](const QStringList& paths) { ListView3_OLEDragDrop(paths); });
}

// A drop has no error report: what cannot be read gives nothing.
void Form1::ListView1_OLEDragDrop(const QStringList& paths) {
  session_.Drop(UserList::Files, paths);
}

void Form1::ListView3_OLEDragDrop(const QStringList& paths) {
  session_.Drop(UserList::Folders, paths);
}

void Form1::ListView3_DblClick() {
  session_.RemoveSelectedFolder();
}

void Form1::ListView3_KeyDown(int keyCode) {
  if (keyCode == Qt::Key_Delete) {
    session_.RemoveSelectedFolder();
  }
}

void Form1::PushButton3_Click() {
  Trap trap(dialogs_, Trap::Form1("PushButton3_Click"));
  trap([&] {
    session_.LoadSamples();
    const Answer answer = dialogs_.MessageBox(
        QStringLiteral("Would you like this software to open the folder where these sample files "
                       "are stored (so that you can view them before working with them)?"),
        kStyleYesNo);
    if (answer == Answer::Yes) {
      const QString folder = SampleFolder(ProgramFolder()) + u'/';
      // Without a word the user would wait for a window that never comes.
      dialogs_.OpenFolder(folder, [form = QPointer<Form1>(this), folder] {
        if (form) {
          form->dialogs_.MessageBox(SampleFolderNotOpenedText(folder), kStyleOk);
        }
      });
    }
  });
  trap([&] { session_.Rebuild(); });
}

}  // namespace plinkora
