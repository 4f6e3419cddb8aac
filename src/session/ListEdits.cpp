#include "session/ListEdits.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "common/Wording.h"
#include "playlist/ListScans.h"
#include "playlist/NormalizePath.h"
#include "playlist/SampleFiles.h"

namespace plinkora {

ListEdits::ListEdits(SettingsStore& settings, ReportSink reports, ListWork::StepHook scanStep)
    : settings_(settings), work_(std::move(reports), std::move(scanStep)) {
  connect(&work_, &ListWork::BusyChanged, this, &ListEdits::BusyChanged);
  connect(&work_, &ListWork::Idle, this, &ListEdits::Idle);
  files_.SetColumnCaptions({Shown(text::kFilesHeader)});
  // The folder list has a second, empty column, as narrow as the view makes it.
  folders_.SetColumnCaptions({Shown(text::kFoldersHeader), QString()});
}

ListEdits::~ListEdits() = default;

void ListEdits::QueueScan(UserList list, bool busy, ListWork::Scan scan) {
  ListWork::Job job;
  job.kind = ListWork::Kind::Add;
  job.busy = busy;
  job.start = [scan = std::move(scan)] { return scan; };
  job.batch = [this, list](const PathBatch& found) { Of(list).AddMany(found); };
  work_.Queue(std::move(job));
}

void ListEdits::AddFiles(const QStringList& paths) {
  files_.AddMany(paths);
  Rebuild();
}

void ListEdits::AddTreeFiles(const QString& folder) {
  QueueScan(UserList::Files, true, [folder, playable = playable_](ScanContext& context) {
    ScanTreeFiles(folder, Trap::WindowLocation(report_location::kAddFolderFiles), playable,
                  context);
  });
  Rebuild();
}

void ListEdits::AddFolder(const QString& folder) {
  // The root "/" stays "/"; any other folder gets its trailing separator.
  folders_.Add(NormalizePath(folder + u'/'));
  Rebuild();
}

void ListEdits::AddSubfolders(const QString& folder) {
  const QString path = folder + u'/';
  folders_.Add(NormalizePath(path));
  QueueScan(UserList::Folders, true,
            [path](ScanContext& context) { ScanSubfolders(path, context); });
  Rebuild();
}

void ListEdits::Drop(UserList list, const QStringList& paths) {
  QueueScan(list, false, [paths](ScanContext& context) { ScanDrop(paths, context); });
  Rebuild();
}

void ListEdits::Open(const QStringList& paths, std::function<void(int firstAdded)> then) {
  auto firstAdded = std::make_shared<int>(0);
  ListWork::Job job;
  job.start = [this, paths, firstAdded]() -> ListWork::Scan {
    *firstAdded = files_.Count() + 1;
    // Files named from outside are taken in any format the player plays, whatever the choice.
    return [paths](ScanContext& context) {
      QStringList leftOut;
      ScanOpened(paths, AudioFiles::AllFormats(), context, leftOut);
      for (const QString& line : leftOut) {
        std::fprintf(stderr, "plinkora: %s\n", qPrintable(line));
      }
    };
  };
  job.batch = [this](const PathBatch& found) { files_.AddMany(found); };
  job.done = [this, firstAdded] {
    if (files_.Count() < *firstAdded) {
      *firstAdded = 0;  // nothing came: nothing changes
    }
  };
  work_.Queue(std::move(job));
  Rebuild();
  // After the rebuild, so that the entry's position in the play list is its own.
  ListWork::Job play;
  play.done = [firstAdded, then = std::move(then)] { then(*firstAdded); };
  work_.Queue(std::move(play));
}

void ListEdits::ClearFiles() {
  if (!IsBusy()) {
    files_.Clear();
  }
  Rebuild();
}

void ListEdits::ClearFolders() {
  folders_.Clear();
  Rebuild();
}

void ListEdits::RemoveSelectedFolder() {
  if (!IsBusy() && folders_.Count() > 0 && folders_.SelectedIndex() > 0) {
    folders_.Remove(folders_.SelectedIndex());
  }
  Rebuild();  // also while busy
}

void ListEdits::Select(UserList list, int index) {
  Of(list).Select(index);
}

// The play list trades the two entries too, so that a picked entry plays its own file.
void ListEdits::MoveFile(int from, int to) {
  const QString moved = files_.Item(from);
  const QString other = files_.Item(to);
  files_.Swap(from, to);
  if (playList_.Item(from) == moved && playList_.Item(to) == other) {
    playList_.Swap(from, to);
    emit EntriesSwapped(from, to);
  }
  files_.Select(to);
}

void ListEdits::LoadSamples() {
  LoadSampleFiles(settings_, files_);
}

void ListEdits::Rebuild() {
  work_.DropRebuilds();
  ListWork::Job job;
  job.kind = ListWork::Kind::Rebuild;
  job.busy = true;
  job.start = [this]() -> ListWork::Scan {
    emit PlayListReplacing();
    playList_.AssignFrom(files_);
    const QStringList folders = folders_.Texts();
    if (folders.isEmpty()) {
      return {};
    }
    return [folders, playable = playable_](ScanContext& context) {
      ScanPlayListFolders(folders, playable, context);
    };
  };
  job.batch = [this](const PathBatch& found) { playList_.AddMany(found); };
  job.done = [this] { emit PlayListReplaced(); };
  work_.Queue(std::move(job));
}

bool ListEdits::SetPlayable(AudioFiles playable) {
  if (playable == playable_) {
    return false;
  }
  playable_ = std::move(playable);
  Rebuild();
  return true;
}

}  // namespace plinkora
