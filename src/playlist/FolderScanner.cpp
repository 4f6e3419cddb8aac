#include "playlist/FolderScanner.h"

#include <QStringBuilder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <set>
#include <utility>

#include "common/ErrorReport.h"
#include "common/PathText.h"
#include "playlist/FileChecks.h"
#include "playlist/NameOrder.h"
#include "playlist/NormalizePath.h"

namespace plinkora {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

using Identity = std::pair<dev_t, ino_t>;

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

enum class EntryType { Folder, File, Other };

// What a directory entry is after following links: a folder, a regular file (as FileExists
// decides) or anything else. The file system is asked only when the entry's type does not say.
EntryType TypeOf(int dirFd, const dirent& entry) {
  switch (entry.d_type) {
    case DT_DIR:
      return EntryType::Folder;
    case DT_REG:
      return EntryType::File;
    case DT_LNK:
    case DT_UNKNOWN:
      break;
    default:
      return EntryType::Other;  // fifos, sockets, devices
  }
  struct stat info {};
  if (::fstatat(dirFd, entry.d_name, &info, 0) != 0) {
    return EntryType::Other;
  }
  return S_ISDIR(info.st_mode)   ? EntryType::Folder
         : S_ISREG(info.st_mode) ? EntryType::File
                                 : EntryType::Other;
}

// The names that match pattern, in name order.
QStringList MatchingNames(QStringList names, const QString& pattern) {
  names.removeIf([&](const QString& name) { return !MatchesPattern(name, pattern); });
  SortNames(names);
  return names;
}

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

// The next entry of dir; nullptr at the end, with failed set when reading went wrong. errno is
// cleared first because the caller's own calls between entries (yields, stat) may set it.
const dirent* NextEntry(DIR* dir, bool& failed) {
  errno = 0;
  const dirent* entry = ::readdir(dir);
  failed = entry == nullptr && errno != 0;
  return entry;
}

// Whether folder and name make a path short enough to be opened: the file of a longer one could
// be found through the open folder but never played.
bool FitsInPath(QByteArrayView folder, QByteArrayView name) {
  return folder.size() + (folder.endsWith('/') ? 0 : 1) + name.size() < PATH_MAX;
}

// Whether the files of the open folder can be examined and opened: a folder that may be read
// but not searched shows its names, yet none of its files could be played.
bool IsSearchable(int dirFd) {
  return ::faccessat(dirFd, ".", X_OK, AT_EACCESS) == 0;
}

bool IsNeverLookedInto(int attributes) {
  return attributes == kHiddenSystemFolder || attributes == kHiddenSystemFolderLink;
}

const QString kScanLocation =
    QStringLiteral("in Quorvish2021/08/31.AddFolder.GetSubDirectories2016 ");

}  // namespace

// What one walk remembers.
struct FolderScanner::Walk {
  std::set<Identity> entered;
  std::optional<Identity> userTrash = UserTrashIdentity();
};

FolderScanner::Listing FolderScanner::ReadFolder(const QString& folder, Walk& walk,
                                                 QStringList& subFolders, QStringList* fileNames) {
  const QByteArray path = PathBytes(folder);
  if (path.size() >= PATH_MAX) {
    return Listing::NotLookedInto;
  }
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return error == EACCES || error == EPERM || error == ENOENT ? Listing::Refused
                                                                : Listing::NotLookedInto;
  }
  DirHandle dir(::fdopendir(fd));
  if (!dir) {
    ::close(fd);
    return Listing::NotLookedInto;
  }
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

  QStringList names;
  if (fileNames && !IsSearchable(fd)) {
    fileNames = nullptr;
  }
  bool failed = false;
  while (const dirent* entry = NextEntry(dir.get(), failed)) {
    if (IsDotOrDotDot(entry->d_name)) {
      continue;
    }
    if (Step()) {
      return Listing::NotLookedInto;
    }
    const QByteArrayView raw(entry->d_name);
    const EntryType type = TypeOf(fd, *entry);
    if (type == EntryType::Folder && !HasInvalidCharacters(raw)) {
      names << PathText(raw);
    } else if (type == EntryType::File && fileNames && FitsInPath(path, raw)) {
      *fileNames << PathText(raw);
    }
  }
  if (failed) {
    return Listing::Refused;  // the folder went away while it was read
  }
  SortNames(names);
  for (const QString& sub : names) {
    subFolders << folder % sub % u'/';
  }
  return Listing::LookedInto;
}

QStringList FolderScanner::ReadFileNames(const QString& folder) {
  QByteArray path = PathBytes(folder);
  if (!path.endsWith('/')) {
    path += '/';
  }
  DirHandle dir(::opendir(path.constData()));
  if (!dir) {
    return {};
  }
  const int fd = ::dirfd(dir.get());
  QStringList names;
  if (!IsSearchable(fd)) {
    return names;
  }
  bool failed = false;
  while (const dirent* entry = NextEntry(dir.get(), failed)) {
    if (Step()) {
      break;
    }
    const QByteArrayView raw(entry->d_name);
    if (entry->d_type != DT_DIR && FitsInPath(path, raw) && TypeOf(fd, *entry) == EntryType::File) {
      names << PathText(raw);
    }
  }
  return names;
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
  Trap trap(report_, kScanLocation);
  Walk walk;
  QStringList level = folders;  // the texts present when the walk starts
  bool seeds = true;
  while (!level.isEmpty()) {
    QStringList below;
    QStringList lookedInto;
    for (const QString& folder : level) {
      if (stopped_) {
        return;
      }
      QStringList fileNames;
      Listing listing = Listing::NotLookedInto;
      trap([&] { listing = ReadFolder(folder, walk, below, visit ? &fileNames : nullptr); });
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
          fileNames = ReadFileNames(folder);
        }
        (*visit)(folder, fileNames);
      }
    }
    if (!seeds) {
      // Below the starting folders, only what could be looked into belongs to the tree.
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
    seeds = false;
  }
}

QStringList FolderScanner::GetFiles(const QString& folder, const QString& pattern) {
  return MatchingNames(ReadFileNames(folder), pattern);
}

// Only a dot-name carries the hidden bit, so only those need their attributes read. A writable,
// regular, non-link dot-file is a plain hidden file and left out.
bool FolderScanner::IsLeftOut(const QString& path, const TreeFilter& filter) {
  if (filter.unreadable == UnreadableFile::LeaveOut) {
    const auto value = TryFileAttributeValue(path);
    return !value || *value == kPlainHiddenFile;
  }
  bool plainHidden = false;
  Trap trap(report_, filter.reportLocation);
  trap([&] { plainHidden = FileAttributeValue(path) == kPlainHiddenFile; });
  return plainHidden;
}

void FolderScanner::TakeTreeFiles(const QString& root, const TreeFilter& filter,
                                  const FilesTaken& taken) {
  QStringList folders{root + u'/'};
  const FolderVisit visit = [&](const QString& folderText, QStringList& fileNames) {
    // The folder text without its "/", a "/" and the name, normalised: the collapse cannot
    // reach into a name, so the folder's part is normalised once.
    const QString prefix = NormalizePath(QStringView(folderText).chopped(1) % u'/');
    for (const QString& pattern : filter.patterns) {
      QStringList paths;
      for (const QString& name : MatchingNames(fileNames, pattern)) {
        if (name.startsWith(u'~')) {
          continue;
        }
        QString path = prefix % name;
        if (name.startsWith(u'.') && IsLeftOut(path, filter)) {
          continue;
        }
        paths << std::move(path);
      }
      taken(std::move(paths));
    }
  };
  WalkLevels(folders, true, &visit);
}

}  // namespace plinkora
