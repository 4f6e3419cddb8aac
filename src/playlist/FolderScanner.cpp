#include "playlist/FolderScanner.h"

#include <QStringBuilder>

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <set>
#include <utility>

#include "common/ErrorReport.h"
#include "common/PathText.h"
#include "playlist/FileChecks.h"
#include "playlist/NameOrder.h"
#include "playlist/NormalizePath.h"

namespace plinkora {

namespace {

using Identity = std::pair<dev_t, ino_t>;

std::optional<Identity> UserTrashIdentity() {
  QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  if (dataHome.isEmpty()) {
    dataHome = qgetenv("HOME") + "/.local/share";
  }
  struct stat info {};
  if (::stat((dataHome + "/Trash").constData(), &info) != 0) {
    return std::nullopt;
  }
  return Identity{info.st_dev, info.st_ino};
}

QByteArrayView LastName(QByteArrayView path) {
  while (path.size() > 1 && path.endsWith('/')) {
    path.chop(1);
  }
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? path : path.sliced(slash + 1);
}

bool IsNeverLookedInto(int attributes) {
  return attributes == kHiddenSystemFolder || attributes == kHiddenSystemFolderLink;
}

}  // namespace

// What one walk remembers.
struct FolderScanner::Walk {
  std::set<Identity> entered;
  std::optional<Identity> userTrash = UserTrashIdentity();
  int opened = 0;  // the folders handed to the hook so far
};

FolderScanner::Listing FolderScanner::ReadFolder(const QString& folder, int parent, Walk& walk,
                                                 QStringList& subFolders, FileNames* fileNames) {
  const QByteArray path = PathBytes(folder);
  if (path.size() >= PATH_MAX) {
    return Listing::NotLookedInto;
  }
  const OpenFolder dir(path);
  if (!dir.IsOpen()) {
    const int error = dir.Error();
    return error == EACCES || error == EPERM || error == ENOENT ? Listing::Refused
                                                                : Listing::NotLookedInto;
  }
  const int fd = dir.Fd();
  if (Step()) {
    return Listing::NotLookedInto;
  }
  struct stat self {};
  if (::fstat(fd, &self) != 0 || !walk.entered.insert({self.st_dev, self.st_ino}).second) {
    return Listing::NotLookedInto;
  }
  // Only trash folders can be hidden system folders: examine those candidates only.
  const QByteArrayView name = LastName(path);
  const bool mayBeTrash = name.startsWith(".Trash") ||
                          (walk.userTrash && *walk.userTrash == Identity{self.st_dev, self.st_ino});
  if (mayBeTrash && path != "/" &&
      IsNeverLookedInto(TryFileAttributeValue(folder).value_or(kDirectoryBit))) {
    return Listing::NotLookedInto;
  }
  if (opened_ && !opened_({walk.opened++, parent, folder, fd, self})) {
    return Listing::NotLookedInto;
  }

  FileReading reading;
  reading.stop = [this] { return Step(); };
  FolderEntries entries = ReadFolderEntries(fd, path, fileNames && IsSearchable(fd), true, reading);
  if (entries.stopped) {
    return Listing::NotLookedInto;
  }
  if (entries.failed) {
    return Listing::Refused;  // the folder went away while it was read
  }
  for (const qsizetype i :
       entries.folders.Sorted([](QByteArrayView sub) { return !HasInvalidCharacters(sub); })) {
    subFolders << folder % PathText(entries.folders.At(i)) % u'/';
  }
  if (fileNames) {
    *fileNames = std::move(entries.files);
  }
  return Listing::LookedInto;
}

bool FolderScanner::WouldLookInto(const QString& folder) {
  if (!IsFolder(folder) || Step()) {
    return false;
  }
  return folder == u"/" ||
         !IsNeverLookedInto(TryFileAttributeValue(folder).value_or(kDirectoryBit));
}

void FolderScanner::CollectSubfolders(QStringList& folders, bool recursive) {
  WalkLevels(folders, recursive, nullptr);
}

bool FolderScanner::Step() {
  stopped_ = stopped_ || (step_ && step_());
  return stopped_;
}

// The walk behind CollectSubfolders. With visit, every folder of the result is handed over
// with its files as soon as it has been read, in the order of the result.
void FolderScanner::WalkLevels(QStringList& folders, bool recursive, const FolderVisit* visit) {
  Trap trap(report_, Trap::ScanLocation());
  Walk walk;
  QStringList level = folders;  // the texts present when the walk starts
  // The walk's number of each folder's parent, for the hook (-1: a starting folder).
  std::vector<int> parents(static_cast<std::size_t>(level.size()), -1);
  bool seeds = true;
  while (!level.isEmpty()) {
    QStringList below;
    std::vector<int> belowParents;
    QStringList lookedInto;
    for (qsizetype i = 0; i < level.size(); ++i) {
      const QString& folder = level[i];
      if (stopped_) {
        return;
      }
      FileNames fileNames;
      Listing listing = Listing::NotLookedInto;
      const int id = walk.opened;
      trap([&] {
        listing = ReadFolder(folder, parents[static_cast<std::size_t>(i)], walk, below,
                             visit ? &fileNames : nullptr);
      });
      belowParents.resize(static_cast<std::size_t>(below.size()), id);
      if (stopped_) {
        return;
      }
      if (listing == Listing::Refused && seeds) {
        folders.removeOne(folder);
      }
      if (listing == Listing::LookedInto && !seeds) {
        lookedInto << folder;
      }
      // A starting folder that is not looked into still stands in the result with its files.
      if (visit &&
          (listing == Listing::LookedInto || (seeds && listing == Listing::NotLookedInto))) {
        if (listing == Listing::NotLookedInto) {
          FileReading reading;
          reading.stop = [this] { return Step(); };
          fileNames = ReadFileNames(folder, reading);
        }
        (*visit)(folder, fileNames);
      }
    }
    if (!seeds && !visit) {
      // Below the starting folders, only what could be looked into belongs to the tree. A visit
      // has had each folder already.
      folders << lookedInto;
    }
    if (!recursive) {
      trap([&] {
        for (const QString& sub : below) {
          if (WouldLookInto(sub)) {
            folders << sub;
          }
        }
      });
      return;
    }
    level = std::move(below);
    parents = std::move(belowParents);
    seeds = false;
  }
}

void FolderScanner::TakeTreeFiles(const QString& root, const TreeFilter& filter,
                                  const FilesTaken& taken) {
  QStringList folders{root + u'/'};
  const FolderVisit visit = [&](const QString& folderText, const FileNames& fileNames) {
    // The folder text without its "/", a "/" and the name, normalised: the collapse cannot
    // reach into a name, so the folder's part is normalised once.
    TakeFolderFiles(NormalizePath(QStringView(folderText).chopped(1) % u'/'), fileNames, filter,
                    report_, taken);
  };
  WalkLevels(folders, true, &visit);
}

}  // namespace plinkora
