// Building the play list: the rebuild, the add and clear commands, drops and removal, samples.
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include "app/BatchedAdd.h"
#include "app/Form1.h"
#include "app/ListView.h"

#include <algorithm>
#include <utility>

#include "common/ErrorReport.h"
#include "playlist/EventLoopYield.h"
#include "playlist/FileChecks.h"
#include "playlist/FolderScanner.h"
#include "playlist/NormalizePath.h"
#include "playlist/SampleFiles.h"

namespace plinkora {

namespace {

// The busy mark (hourglass) for the length of some list work. Work that starts while the mark
// already shows leaves it showing at its end: the outer work clears it.
class BusyMark {
 public:
  explicit BusyMark(Form1& form) : form_(form), wasBusy_(form.MousePointer() == kPointerBusy) {
    form_.SetMousePointer(kPointerBusy);
  }
  ~BusyMark() {
    if (!wasBusy_) {
      form_.SetMousePointer(kPointerDefault);
    }
  }
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;

 private:
  Form1& form_;
  bool wasBusy_;
};

const QString kFolderPrompt = QStringLiteral("Please select folder:");

}  // namespace

void Form1::CorrelateListviewsWrapper() {
  Trap trap(services_.dialogs, Trap::Main("CorrelateListviewsWrapper"));
  if (rebuild_.IsRunning()) {
    rebuild_.Run(trap);  // only asks the running rebuild to go again when it ends
    return;
  }
  BusyMark busy(*this);
  trap([&] { transport_.PlayListRebuilding(); });
  rebuild_.Run(trap);
  trap([&] { transport_.PlayListChanged(); });
}

void Form1::PushButton5_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton5_Click"));
  OpenFileResult chosen;
  trap([&] {
    chosen = services_.dialogs.OpenFiles(
        {QStringLiteral("Add File(s) - Hold Ctrl or Shift to select multiple files"),
         QStringLiteral("MP3 Files (*.mp3)|*.mp3|"), true});
  });
  if (chosen.tooManyFiles) {
    services_.dialogs.MessageBox(
        QStringLiteral("You've selected too many files to add.") + QStringLiteral("\r\r") +
            QStringLiteral("Please try adding via the \"Add All\" button."),
        kStyleOk);
    return;
  }
  trap([&] {
    if (chosen.fileName.isEmpty()) {
      return;
    }
    const QStringList parts = chosen.fileName.split(QChar(u'\0'));
    if (parts.size() == 1) {
      listView1Items_.Add(parts.front());
      return;
    }
    QStringList paths;
    for (qsizetype i = 1; i < parts.size(); ++i) {
      paths << NormalizePath(parts.front() + u'/' + parts[i]);
    }
    listView1Items_.AddMany(paths);
  });
  trap([&] { CorrelateListviewsWrapper(); });
}

QString Form1::ChooseFolder(Trap& trap, const QString& lastFolderKey) {
  // The picker opens where the user last was, also after a restart.
  QString lastFolder;
  trap([&] { lastFolder = services_.settings.GetSetting(lastFolderKey); });
  QString chosen;
  trap([&] { chosen = services_.dialogs.BrowseForFolder(kFolderPrompt, lastFolder); });
  if (!chosen.isEmpty()) {
    trap([&] { services_.settings.SaveSetting(lastFolderKey, chosen); });
  }
  return chosen;
}

void Form1::PushButton2_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton2_Click"));
  const QString chosen = ChooseFolder(trap, QStringLiteral("LastFolder"));
  if (chosen.isEmpty()) {
    return;
  }
  {
    BusyMark busy(*this);
    trap([&] {
      EventLoopYield yield;
      FolderScanner scanner(services_.dialogs, yield);
      const auto isPlainHidden = [&trap](const QString& path) {
        bool plainHidden = false;
        trap([&] { plainHidden = FileAttributeValue(path) == kPlainHiddenFile; });
        return plainHidden;
      };
      BatchedAdd batch(listView1Items_);
      scanner.TakeTreeFiles(chosen, {QStringLiteral("*.mp3")}, isPlainHidden,
                            [&batch](const QStringList& paths) { batch.Add(paths); });
    });
  }
  trap([&] { CorrelateListviewsWrapper(); });
}

void Form1::PushButton11_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton11_Click"));
  trap([&] {
    if (!IsBusy()) {
      listView1Items_.Clear();
    }
  });
  trap([&] { CorrelateListviewsWrapper(); });
}

void Form1::PushButton15_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton15_Click"));
  const QString chosen = ChooseFolder(trap, QStringLiteral("LastFolderDot"));
  if (!chosen.isEmpty()) {
    BusyMark busy(*this);
    // The root "/" stays "/"; any other folder gets its trailing separator.
    trap([&] { listView3Items_.Add(NormalizePath(chosen + u'/')); });
  }
  trap([&] { CorrelateListviewsWrapper(); });
}

void Form1::PushButton21_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton21_Click"));
  const QString chosen = ChooseFolder(trap, QStringLiteral("LastFolderDot"));
  if (!chosen.isEmpty()) {
    BusyMark busy(*this);
    const QString path = chosen + u'/';
    QStringList folders{path};
    trap([&] { listView3Items_.Add(NormalizePath(path)); });
    trap([&] {
      EventLoopYield yield;
      FolderScanner scanner(services_.dialogs, yield);
      scanner.GetSubDirectories2016(folders, true);
      if (!folders.isEmpty() && folders.front() == path) {
        folders.removeFirst();  // the chosen folder itself is in already
      }
      listView3Items_.AddMany(folders);
    });
  }
  trap([&] { CorrelateListviewsWrapper(); });
}

void Form1::PushButton10_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton10_Click"));
  trap([&] { listView3Items_.Clear(); });
  trap([&] { CorrelateListviewsWrapper(); });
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

// A dropped folder gives all its files and those of its sub-folders, breadth-first; anything
// else is taken as it is. A drop has no error report: what cannot be read gives nothing.
void Form1::AddDropped(PathList& list, const QStringList& paths) {
  EventLoopYield yield;
  FolderScanner scanner(services_.dialogs, yield);
  const auto isPlainHidden = [](const QString& path) {
    const auto value = TryFileAttributeValue(path);
    return !value || *value == kPlainHiddenFile;  // a file gone meanwhile is left out
  };
  BatchedAdd batch(list);
  for (const QString& path : paths) {
    if (!IsFolder(path)) {
      batch.Add({path});
      continue;
    }
    scanner.TakeTreeFiles(path, {QStringLiteral("*.*")}, isPlainHidden,
                          [&batch](const QStringList& found) { batch.Add(found); });
  }
}

void Form1::ListView1_OLEDragDrop(const QStringList& paths) {
  AddDropped(listView1Items_, paths);
  CorrelateListviewsWrapper();
}

void Form1::ListView3_OLEDragDrop(const QStringList& paths) {
  AddDropped(listView3Items_, paths);
  CorrelateListviewsWrapper();
}

void Form1::RemoveSelectedFolder() {
  if (!IsBusy() && listView3Items_.Count() > 0 && listView3Items_.SelectedIndex() > 0) {
    listView3Items_.Remove(listView3Items_.SelectedIndex());
  }
  CorrelateListviewsWrapper();  // also while busy
}

void Form1::ListView3_DblClick() {
  RemoveSelectedFolder();
}

void Form1::ListView3_KeyDown(int keyCode) {
  if (keyCode == Qt::Key_Delete) {
    RemoveSelectedFolder();
  }
}

void Form1::SaveSampleSnapshot() {
  EventLoopYield yield;
  FolderScanner scanner(services_.dialogs, yield);
  plinkora::SaveSampleSnapshot(services_.settings, ProgramFolder(), scanner);
}

void Form1::PushButton3_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton3_Click"));
  trap([&] {
    LoadSampleFiles(services_.settings, listView1Items_);
    const Answer answer = services_.dialogs.MessageBox(
        QStringLiteral("Would you like this software to open the folder where these sample files "
                       "are stored (so that you can view them before working with them)?"),
        kStyleYesNo);
    if (answer == Answer::Yes) {
      const QString folder = SampleFolder(ProgramFolder()) + u'/';
      // Without a word the user would wait for a window that never comes.
      services_.dialogs.OpenFolder(folder, [form = QPointer<Form1>(this), folder] {
        if (form) {
          form->services_.dialogs.MessageBox(SampleFolderNotOpenedText(folder), kStyleOk);
        }
      });
    }
  });
  trap([&] { CorrelateListviewsWrapper(); });
}

}  // namespace plinkora
