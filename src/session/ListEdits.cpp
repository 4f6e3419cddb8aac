/*
 * Holds the user's files and folders and the play list made from them. Each editing command either
 * edits a list at once or queues a job on ListWork, and then queues a rebuild. The rebuild job
 * copies the files into the play list and scans the listed folders. As it goes, it records how
 * many entries each listed folder added (listedParts_), because Merge needs those counts to place
 * changes from the watch. Changes from the watch are queued in live_ and merged a few at a time by
 * a zero-interval timer. Merging happens only while the play list belongs to the newest rebuild
 * (generation_) and that rebuild read every listed folder (whole_).
 */
#include "session/ListEdits.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <ranges>
#include <utility>

#include "common/Wording.h"
#include "playlist/FolderFiles.h"
#include "playlist/ListScans.h"
#include "playlist/NameOrder.h"
#include "playlist/NormalizePath.h"
#include "playlist/SampleFiles.h"
#include "playlist/TreeOrder.h"

namespace plinkora {

ListEdits::ListEdits(SettingsStore& settings, ReportSink reports, ListWork::StepHook scanStep)
    : settings_(settings), work_(std::move(reports), std::move(scanStep)) {
  connect(&work_, &ListWork::BusyChanged, this, &ListEdits::BusyChanged);
  connect(&work_, &ListWork::Idle, this, &ListEdits::Idle);
  liveTimer_.setInterval(0);
  connect(&liveTimer_, &QTimer::timeout, this, &ListEdits::MergeSome);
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
  // The list is chosen again when each batch arrives, so batches are added in the order the jobs
  // were queued.
  job.batch = [this, list](const PathBatch& found) { Of(list).AddMany(found); };
  work_.Queue(std::move(job));
}

void ListEdits::AddFiles(const QStringList& paths) {
  files_.AddMany(paths);
  Rebuild();
}

void ListEdits::AddTreeFiles(const QString& folder) {
  // playable_ is copied now, so this scan keeps the rule that was in force when it was queued,
  // even if SetPlayable changes it later.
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
  // This runs when the job's turn comes, after earlier queued jobs have added their files. With 10
  // files listed, the first opened file will be entry 11.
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
    // If the count never reached the expected position, no file was added, and `then` is passed 0.
    if (files_.Count() < *firstAdded) {
      *firstAdded = 0;  // nothing came: nothing changes
    }
  };
  work_.Queue(std::move(job));
  Rebuild();
  // After the rebuild, so that the entry's position in the play list is its own.
  ListWork::Job play;
  // This job has no start, so StartNext completes it at once, but only after the rebuild queued
  // before it is done. Its number is then a position in the rebuilt play list.
  play.done = [firstAdded, then = std::move(then)] { then(*firstAdded); };
  work_.Queue(std::move(play));
}

void ListEdits::ClearFiles() {
  // While busy, the files stay as they are, but the rebuild is still queued.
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
  // SelectedIndex counts from 1, so 0 means nothing is selected.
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
  // The play list is swapped only when the same positions still hold the same two files, so the
  // files part of the play list stays in step with files_.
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
  // Any older rebuild, queued or running, is dropped; this one replaces what it would have made.
  work_.DropRebuilds();
  ListWork::Job job;
  job.kind = ListWork::Kind::Rebuild;
  job.busy = true;
  // The watch's share of the scan, once the job's turn comes.
  auto scan = std::make_shared<std::shared_ptr<FolderWatch::Scan>>();
  job.start = [this, scan]() -> ListWork::Scan {
    // Changes from the watch that were told but not merged belong to the old tree, so they are
    // dropped before the play list is emptied.
    DropLive();
    emit PlayListReplacing();
    // Changes from the watch carry this number. Any that name an older rebuild are ignored by
    // FoldersChanged.
    ++generation_;
    whole_ = false;
    playList_.AssignFrom(files_);
    // The play list starts as a copy of files_; the folder entries are counted after this point.
    filesPart_ = playList_.Count();
    listedParts_.clear();
    const QStringList folders = folders_.Texts();
    listedRoots_.clear();
    for (const QString& folder : folders) {
      listedRoots_ << NormalizePath(folder + u'/');
    }
    *scan = watch_ ? watch_->BeginScan(folders, playable_, generation_) : nullptr;
    if (folders.isEmpty()) {
      return {};
    }
    return [folders, playable = playable_, watched = *scan](ScanContext& context) {
      if (watched) {
        context.folderOpened = [watched](int listed, const FolderScanner::OpenedFolder& folder) {
          return watched->Opened(listed, folder);
        };
      }
      ScanPlayListFolders(folders, playable, context);
    };
  };
  job.batch = [this](const PathBatch& found) { playList_.AddMany(found); };
  job.listedDone = [this] {
    // Each listed folder's part is the current count minus the files part and the earlier parts.
    // For example, filesPart_ 5, parts [3] and a count of 12 push 4.
    const int before = std::accumulate(listedParts_.begin(), listedParts_.end(), filesPart_);
    listedParts_.push_back(playList_.Count() - before);
  };
  job.done = [this, scan] {
    // A stopped or partial scan leaves fewer parts than roots, and then no changes from the watch
    // are merged until a full rebuild.
    whole_ = listedParts_.size() == static_cast<std::size_t>(listedRoots_.size());
    emit PlayListReplaced();
    if (watch_ && *scan) {
      // The watch is handed its scan only after the whole tree is listed, so its changes are
      // measured against a complete play list.
      watch_->Follow(std::move(*scan));
    }
  };
  work_.Queue(std::move(job));
}

void ListEdits::FoldersChanged(quint64 generation, const QList<FolderNow>& folders) {
  if (generation != generation_ || !whole_ || folders.isEmpty()) {
    return;
  }
  // The first change after a quiet spell opens the ChangesBegin/ChangesEnd bracket and starts the
  // merging timer.
  if (live_.empty()) {
    emit ChangesBegin();
    liveTimer_.start();
  }
  live_.insert(live_.end(), folders.begin(), folders.end());
}

void ListEdits::MergeSome() {
  // A slice this long keeps the window answering while thousands of folders come in.
  constexpr auto kSlice = std::chrono::milliseconds(4);
  const auto end = std::chrono::steady_clock::now() + kSlice;
  QStringList changed;
  // At least one folder is merged on each pass unless the slice has already run out. The rest
  // waits for the next timer tick.
  while (!live_.empty() && std::chrono::steady_clock::now() < end) {
    const QStringList joined = Merge(live_.front());
    for (const QString& file : live_.front().rewritten) {
      // A rewritten file that did not newly join keeps its place but is still reported, so others
      // can read it again.
      if (!joined.contains(file)) {
        changed << file;  // written anew in place
      }
    }
    changed << joined;
    live_.pop_front();
  }
  if (live_.empty()) {
    liveTimer_.stop();
    emit ChangesEnd();
  }
  if (!changed.isEmpty()) {
    emit FilesChanged(changed);
  }
}

void ListEdits::DropLive() {
  if (!live_.empty()) {
    live_.clear();
    liveTimer_.stop();
    emit ChangesEnd();
  }
}

QStringList ListEdits::Merge(const FolderNow& now) {
  QStringList came;
  const auto listed = static_cast<std::size_t>(now.listed);
  // A folder outside the tree the last rebuild read, or one that names no recorded part, is
  // skipped.
  if (listed >= listedParts_.size() || !now.folder.startsWith(listedRoots_[now.listed])) {
    return came;
  }
  const qsizetype rootLength = listedRoots_[now.listed].size();
  // Entries count from 1. With filesPart_ 5 and parts [3, 4, 2], listed folder 2 spans start 13 to
  // end 15, the end not included.
  const int start = filesPart_ + 1 +
                    std::accumulate(listedParts_.begin(),
                                    listedParts_.begin() + static_cast<std::ptrdiff_t>(listed), 0);
  const int end = start + listedParts_[listed];
  // The folder's entries stand together, where the scan's order puts the folder.
  const auto entries = std::views::iota(start, end);
  // A binary search finds the first entry whose folder is not ordered before now.folder. The
  // folder's own entries, if any, begin there.
  const int lo =
      start + static_cast<int>(std::ranges::partition_point(
                                   entries,
                                   [&](int i) {
                                     return CompareTreeFolders(FolderOfPath(playList_.Item(i)),
                                                               now.folder, rootLength) < 0;
                                   }) -
                               entries.begin());
  // Then the files that went leave, and those that came join, each by its name's place.
  int at = lo;
  int added = 0;
  int removed = 0;
  qsizetype next = 0;  // in now.files
  const auto nameOf = [](const QString& path) {
    return QStringView(path).sliced(path.lastIndexOf(u'/') + 1);
  };
  for (;;) {
    // The part's end moves with every insert and removal made so far.
    const QString entry = at < end + added - removed ? playList_.Item(at) : QString();
    const bool inFolder = !entry.isEmpty() && FolderOfPath(entry) == now.folder;
    if (!inFolder && next == now.files.size()) {
      break;
    }
    // 1 inserts files before the entry, -1 removes the entry, and 0 keeps it. Once the folder's
    // entries run out, every file left is inserted.
    const int order = !inFolder ? 1
                      : next == now.files.size()
                          ? -1
                          : CompareNames(nameOf(entry), nameOf(now.files[next]));
    if (order == 0) {
      ++at;
      ++next;
    } else if (order < 0) {
      playList_.Remove(at, 1);
      ++removed;
      emit EntriesRemoved(at, 1);
    } else {
      qsizetype last = next + 1;
      // Files whose names come before the current entry's name go in as one run; once the folder's
      // entries are used up, the run takes every file left. For example, with entries a, c, e and
      // files a, b, e: b is inserted before c, c is removed, and e is kept.
      while (last < now.files.size() &&
             (!inFolder || CompareNames(nameOf(entry), nameOf(now.files[last])) > 0)) {
        ++last;
      }
      const QStringList joining = now.files.mid(next, last - next);
      playList_.Insert(at, joining);
      emit EntriesAdded(at, static_cast<int>(joining.size()));
      came << joining;
      at += static_cast<int>(joining.size());
      added += static_cast<int>(joining.size());
      next = last;
    }
  }
  // The part's count is updated so that the starts of later listed folders stay right.
  listedParts_[listed] += added - removed;
  return came;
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
