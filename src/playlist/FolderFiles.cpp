#include "playlist/FolderFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>

#include "common/PathText.h"
#include "playlist/FileChecks.h"
#include "playlist/NameOrder.h"

namespace plinkora {

namespace {

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

enum class EntryType { Folder, File, Other };

// What a directory entry is after following links: a folder, a regular file (as FileExists
// decides) or anything else. The file system is asked only when the entry's type does not say.
EntryType TypeOf(int dirFd, const dirent64& entry) {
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

// Reads an open folder's entries in blocks straight from the descriptor: a walk over thousands
// of folders then costs no stream (opendir's own stat, flags query and buffer) per folder.
class EntryReader {
 public:
  explicit EntryReader(int dirFd) : fd_(dirFd) {}

  // The next entry; nullptr at the end, with failed set when reading went wrong.
  const dirent64* Next(bool& failed) {
    if (at_ == filled_) {
      const ssize_t got = ::getdents64(fd_, buffer_, sizeof buffer_);
      failed = got < 0;
      if (got <= 0) {
        return nullptr;
      }
      at_ = 0;
      filled_ = static_cast<std::size_t>(got);
    }
    const auto* entry = reinterpret_cast<const dirent64*>(buffer_ + at_);
    at_ += entry->d_reclen;
    return entry;
  }

 private:
  int fd_;
  alignas(dirent64) char buffer_[32768];
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
};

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

// The one rule of which of a folder's names the lists take (see TakeFolderFiles): first by the
// name alone, which costs nothing; then a plain hidden file is left out, and only a dot-name can
// be one, so only those have their attributes read.
bool NameTaken(QByteArrayView name, const QStringList& patterns) {
  return !name.startsWith('~') &&
         std::any_of(patterns.begin(), patterns.end(),
                     [&](const QString& pattern) { return MatchesPattern(name, pattern); });
}

bool HiddenLeftOut(const QString& prefix, QByteArrayView name, const TreeFilter& filter,
                   const ReportSink& report) {
  return name.startsWith('.') &&
         IsPlainHidden(prefix + PathText(name), filter.unreadable, report, filter.reportLocation);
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

OpenFolder::OpenFolder(const QByteArray& path)
    : fd_(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      error_(fd_ < 0 ? errno : 0) {}

OpenFolder::~OpenFolder() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

bool IsSearchable(int dirFd) {
  return ::faccessat(dirFd, ".", X_OK, AT_EACCESS) == 0;
}

FolderEntries ReadFolderEntries(int dirFd, QByteArrayView path, bool withFiles, bool withFolders,
                                const FileReading& reading) {
  FolderEntries found;
  EntryReader entries(dirFd);
  while (const dirent64* entry = entries.Next(found.failed)) {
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
    const EntryType type = TypeOf(dirFd, *entry);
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
  const OpenFolder dir(path);
  if (!dir.IsOpen() || !IsSearchable(dir.Fd())) {
    return {};
  }
  return ReadFolderEntries(dir.Fd(), path, true, false, reading).files;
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
  for (const qsizetype i :
       names.Sorted([&](QByteArrayView name) { return NameTaken(name, filter.patterns); })) {
    const QByteArrayView name = names.At(i);
    if (!HiddenLeftOut(prefix, name, filter, report)) {
      paths.AddName(name);
    }
  }
  taken(std::move(paths));
}

QString FolderOfPath(const QString& path) {
  return path.first(path.lastIndexOf(u'/') + 1);
}

QStringList PlayableFolderFiles(const QString& file, const AudioFiles& playable, int most) {
  const QString folder = FolderOfPath(file);
  const QString listed = folder.isEmpty() ? QStringLiteral(".") : folder;
  const TreeFilter filter{playable.Patterns(), UnreadableFile::LeaveOut, {}};
  // The rule is applied while reading, so that `most` counts what is taken.
  FileReading reading;
  reading.wanted = [&](QByteArrayView name) {
    return NameTaken(name, filter.patterns) && !HiddenLeftOut(folder, name, filter, {});
  };
  reading.most = most + 1;
  const FileNames names = ReadFileNames(listed, reading);
  QStringList files;
  for (const qsizetype i : names.Sorted()) {
    files << folder + PathText(names.At(i));
  }
  return files;
}

}  // namespace plinkora
