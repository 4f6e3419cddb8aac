/*
 * Each list command's scan makes its own FolderScanner from the context, walks the file system
 * with it, and hands what it finds to context.take in order. Drop and open filters take every
 * name; the tree and rebuild filters take only the playable patterns. The rebuild adds, for each
 * listed folder, an opened-folder callback that carries the folder's index, and a listedDone call
 * after that folder's finds.
 */
#include "playlist/ListScans.h"

#include "common/PathText.h"
#include "common/Wording.h"
#include "playlist/FileChecks.h"
#include "playlist/FolderScanner.h"

namespace plinkora {

namespace {

// The one place where the scans' walker is made: it reports and stops as the scan's context
// says.
FolderScanner MakeScanner(ScanContext& context) {
  // Every scan stops and reports through the same context callbacks.
  return FolderScanner(context.report, context.stopRequested);
}

// Takes every name, leaves out unreadable files silently, and has no location to report under.
const TreeFilter kDropFilter{{QStringLiteral("*.*")}, UnreadableFile::LeaveOut, {}};

}  // namespace

void ScanTreeFiles(const QString& folder, const QString& location, const AudioFiles& playable,
                   ScanContext& context) {
  FolderScanner scanner = MakeScanner(context);
  // Unreadable files are reported under location and still taken.
  scanner.TakeTreeFiles(folder, {playable.Patterns(), UnreadableFile::ReportAndTake, location},
                        context.take);
}

void ScanSubfolders(const QString& folder, ScanContext& context) {
  FolderScanner scanner = MakeScanner(context);
  QStringList folders{folder};
  scanner.CollectSubfolders(folders, true);
  // The result list may begin with the chosen folder itself; only that first entry is dropped.
  if (!folders.isEmpty() && folders.front() == folder) {
    folders.removeFirst();  // the chosen folder itself is in already
  }
  // A stopped walk hands over no folders at all.
  if (!scanner.Stopped()) {
    context.take(PathBatch(folders));
  }
}

void ScanDrop(const QStringList& paths, ScanContext& context) {
  FolderScanner scanner = MakeScanner(context);
  for (const QString& path : paths) {
    if (scanner.Stopped()) {
      return;
    }
    if (IsFolder(path)) {
      scanner.TakeTreeFiles(path, kDropFilter, context.take);
    } else {
      context.take(PathBatch({path}));
    }
  }
}

void ScanOpened(const QStringList& paths, const AudioFiles& playable, ScanContext& context,
                QStringList& leftOut) {
  FolderScanner scanner = MakeScanner(context);
  for (const QString& path : paths) {
    if (scanner.Stopped()) {
      return;
    }
    if (!IsFolder(path)) {
      context.take(PathBatch({path}));
      continue;
    }
    PathBatch files;
    // The whole tree is gathered first, so nothing reaches take until the folder is judged.
    scanner.TakeTreeFiles(path, kDropFilter,
                          [&files](PathBatch found) { files.Append(std::move(found)); });
    bool holdsPlayable = false;
    // The search ends at the first playable name.
    for (qsizetype i = 0; i < files.Size() && !holdsPlayable; ++i) {
      holdsPlayable = playable.TakesName(files.Name(i));
    }
    if (holdsPlayable) {
      context.take(std::move(files));
    } else {
      // Such a folder adds no files, only a line for leftOut.
      leftOut << Shown(text::kNoMp3InFolder).arg(ShownPathText(path));
    }
  }
}

void ScanPlayListFolders(const QStringList& folders, const AudioFiles& playable,
                         ScanContext& context) {
  const QString location = Trap::ModuleLocation(report_location::kRebuild);
  Trap trap(context.report, location);
  FolderScanner scanner = MakeScanner(context);
  const TreeFilter filter{playable.Patterns(), UnreadableFile::ReportAndTake, location};
  for (int listed = 0; listed < folders.size(); ++listed) {
    if (scanner.Stopped()) {
      return;
    }
    const QString& chosen = folders[listed];
    // The callback is set again for each listed folder so that it carries that folder's index: the
    // third folder calls folderOpened(2, folder).
    if (context.folderOpened) {
      scanner.SetFolderOpened([&context, listed](const FolderScanner::OpenedFolder& folder) {
        return context.folderOpened(listed, folder);
      });
    }
    trap([&] {
      // Empty entries and ones that are not folders are not walked, yet listedDone still follows
      // for them.
      if (!chosen.isEmpty() && IsFolder(chosen)) {
        scanner.TakeTreeFiles(chosen, filter, context.take);
      }
    });
    // No listedDone once the scan has stopped.
    if (context.listedDone && !scanner.Stopped()) {
      context.listedDone();
    }
  }
}

}  // namespace plinkora
