#include "playlist/FolderFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

#include "common/PathText.h"
#include "playlist/FileChecks.h"
#include "playlist/NameOrder.h"

namespace plinkora {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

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

bool IsPlainHidden(const QString& path, UnreadableFile unreadable, const ReportSink& report,
                   const QString& location) {
  if (unreadable == UnreadableFile::LeaveOut) {
    const auto value = TryFileAttributeValue(path);
    return !value || *value == kPlainHiddenFile;
  }
  bool plainHidden = false;
  Trap trap(report, location);
  trap([&] { plainHidden = FileAttributeValue(path) == kPlainHiddenFile; });
  return plainHidden;
}

}  // namespace

void FileNames::Add(QByteArrayView name) {
  bytes_.append(name);
  ends_.push_back(bytes_.size());
}

QByteArrayView FileNames::At(qsizetype i) const {
  const qsizetype begin = i == 0 ? 0 : ends_[i - 1];
  return QByteArrayView(bytes_).sliced(begin, ends_[i] - begin);
}

std::vector<qsizetype> FileNames::Sorted(const std::function<bool(QByteArrayView)>& wanted) const {
  std::vector<qsizetype> order;
  order.reserve(ends_.size());
  for (qsizetype i = 0; i < Size(); ++i) {
    if (!wanted || wanted(At(i))) {
      order.push_back(i);
    }
  }
  std::sort(order.begin(), order.end(),
            [this](qsizetype a, qsizetype b) { return CompareNames(At(a), At(b)) < 0; });
  return order;
}

bool IsSearchable(int dirFd) {
  return ::faccessat(dirFd, ".", X_OK, AT_EACCESS) == 0;
}

FolderEntries ReadFolderEntries(DIR* dir, QByteArrayView path, bool withFiles, bool withFolders,
                                const FileReading& reading) {
  FolderEntries found;
  const int fd = ::dirfd(dir);
  while (const dirent* entry = NextEntry(dir, found.failed)) {
    if (IsDotOrDotDot(entry->d_name)) {
      continue;
    }
    if (reading.stop && reading.stop()) {
      found.stopped = true;
      break;
    }
    const QByteArrayView name(entry->d_name);
    // The cheap questions first: the entry's own type, the length and the name.
    const bool mayBeFolder = withFolders && (entry->d_type == DT_DIR || entry->d_type == DT_LNK ||
                                             entry->d_type == DT_UNKNOWN);
    const bool mayBeFile = withFiles && entry->d_type != DT_DIR && FitsInPath(path, name) &&
                           (!reading.wanted || reading.wanted(name));
    if (!mayBeFolder && !mayBeFile) {
      continue;
    }
    const EntryType type = TypeOf(fd, *entry);
    if (type == EntryType::Folder && mayBeFolder) {
      found.folders.Add(name);
    } else if (type == EntryType::File && mayBeFile) {
      found.files.Add(name);
      if (reading.most >= 0 && found.files.Size() >= reading.most) {
        break;
      }
    }
  }
  return found;
}

FileNames ReadFileNames(const QString& folder, const FileReading& reading) {
  QByteArray path = PathBytes(folder);
  if (!path.endsWith('/')) {
    path += '/';
  }
  const DirHandle dir(::opendir(path.constData()));
  if (!dir || !IsSearchable(::dirfd(dir.get()))) {
    return {};
  }
  return ReadFolderEntries(dir.get(), path, true, false, reading).files;
}

QStringList GetFiles(const QString& folder, const QString& pattern) {
  const FileNames names = ReadFileNames(folder);
  QStringList matching;
  for (const qsizetype i :
       names.Sorted([&](QByteArrayView name) { return MatchesPattern(name, pattern); })) {
    matching << PathText(names.At(i));
  }
  return matching;
}

void TakeFolderFiles(const QString& prefix, const FileNames& names, const TreeFilter& filter,
                     const ReportSink& report, const std::function<void(PathBatch)>& taken) {
  // One pass in name order, whichever pattern a name matches: an album of mixed formats plays
  // in the order of its track numbers.
  PathBatch paths;
  paths.StartFolder(prefix);
  const auto matches = [&](QByteArrayView name) {
    return !name.startsWith('~') &&
           std::any_of(filter.patterns.begin(), filter.patterns.end(),
                       [&](const QString& pattern) { return MatchesPattern(name, pattern); });
  };
  for (const qsizetype i : names.Sorted(matches)) {
    const QByteArrayView name = names.At(i);
    if (name.startsWith('.') && IsPlainHidden(prefix + PathText(name), filter.unreadable, report,
                                              filter.reportLocation)) {
      continue;
    }
    paths.AddName(name);
  }
  taken(std::move(paths));
}

QStringList PlayableFolderFiles(const QString& file, const AudioFiles& playable, int most) {
  const qsizetype slash = file.lastIndexOf(u'/');
  const QString folder = slash < 0 ? QString() : file.first(slash + 1);
  const QString listed = slash < 0 ? QStringLiteral(".") : folder;
  const TreeFilter filter{playable.Patterns(), UnreadableFile::LeaveOut, {}};
  // The same choice as TakeFolderFiles makes, while reading, so that `most` counts what is taken.
  FileReading reading;
  reading.wanted = [&](QByteArrayView name) {
    return !name.startsWith('~') && playable.TakesName(name) &&
           !(name.startsWith('.') &&
             IsPlainHidden(folder + PathText(name), UnreadableFile::LeaveOut, {}, {}));
  };
  reading.most = most + 1;
  const FileNames names = ReadFileNames(listed, reading);
  PathBatch all;
  TakeFolderFiles(folder, names, filter, {},
                  [&](PathBatch paths) { all.Append(std::move(paths)); });
  return all.Texts();
}

}  // namespace plinkora
