#include "playlist/ListScans.h"

#include "common/PathText.h"
#include "common/Wording.h"
#include "playlist/FileChecks.h"
#include "playlist/FolderScanner.h"
#include "playlist/NameOrder.h"

#include <algorithm>

namespace plinkora {

namespace {

const QString kMp3Pattern = QStringLiteral("*.mp3");
const QString kAllFiles = QStringLiteral("*.*");

// The extensions the play list takes, as one text split at ";".
QStringList PlayablePatterns() {
  QStringList patterns;
  for (const QString& extension : QStringLiteral("mp3").split(u';')) {
    if (!extension.trimmed().isEmpty()) {
      patterns << QStringLiteral("*.") + extension;
    }
  }
  return patterns;
}

FolderScanner MakeScanner(ScanContext& context) {
  return FolderScanner(context.report, context.stopRequested);
}

const TreeFilter kDropFilter{{kAllFiles}, UnreadableFile::LeaveOut, {}};

}  // namespace

void ScanTreeFiles(const QString& folder, const QString& location, ScanContext& context) {
  FolderScanner scanner = MakeScanner(context);
  scanner.TakeTreeFiles(folder, {{kMp3Pattern}, UnreadableFile::ReportAndTake, location},
                        context.take);
}

void ScanSubfolders(const QString& folder, ScanContext& context) {
  FolderScanner scanner = MakeScanner(context);
  QStringList folders{folder};
  scanner.CollectSubfolders(folders, true);
  if (!folders.isEmpty() && folders.front() == folder) {
    folders.removeFirst();  // the chosen folder itself is in already
  }
  if (!scanner.Stopped()) {
    context.take(folders);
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
      context.take({path});
    }
  }
}

void ScanOpened(const QStringList& paths, ScanContext& context, QStringList& leftOut) {
  FolderScanner scanner = MakeScanner(context);
  for (const QString& path : paths) {
    if (scanner.Stopped()) {
      return;
    }
    if (!IsFolder(path)) {
      context.take({path});
      continue;
    }
    QStringList files;
    scanner.TakeTreeFiles(path, kDropFilter,
                          [&files](const QStringList& found) { files << found; });
    const bool holdsMp3 = std::any_of(files.begin(), files.end(), [](const QString& file) {
      return MatchesPattern(QStringView(file).mid(file.lastIndexOf(u'/') + 1), kMp3Pattern);
    });
    if (holdsMp3) {
      context.take(files);
    } else {
      leftOut
          << QStringLiteral("%1: no MP3 files in this folder; left out").arg(ShownPathText(path));
    }
  }
}

void ScanPlayListFolders(const QStringList& folders, ScanContext& context) {
  const QString location = Trap::ModuleLocation(report_location::kRebuild);
  Trap trap(context.report, location);
  FolderScanner scanner = MakeScanner(context);
  const TreeFilter filter{PlayablePatterns(), UnreadableFile::ReportAndTake, location};
  for (const QString& chosen : folders) {
    if (scanner.Stopped()) {
      return;
    }
    trap([&] {
      if (!chosen.isEmpty() && IsFolder(chosen)) {
        scanner.TakeTreeFiles(chosen, filter, context.take);
      }
    });
  }
}

}  // namespace plinkora
