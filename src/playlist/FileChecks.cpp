/*
 * Examines paths on disk through stat and lstat. It answers whether a path is a folder or a
 * regular file, and packs what it finds into attribute bits. A link is looked at itself and then
 * through to its target, and trash folders are marked as system and hidden. It also rejects names
 * with invalid UTF-8 or control characters, and splits a list of paths into those that exist and
 * messages for the rest.
 */
#include "playlist/FileChecks.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

#include "common/ErrorReport.h"
#include "common/PathText.h"
#include "common/Wording.h"

namespace plinkora {

namespace {

// The path without trailing separators ("/" stays "/"), so that lstat looks at a link itself.
QByteArray WithoutTrailingSeparators(QByteArray path) {
  // "a/b//" becomes "a/b". The size check keeps "/" from becoming empty.
  while (path.size() > 1 && path.endsWith('/')) {
    path.chop(1);
  }
  return path;
}

QByteArrayView LastName(QByteArrayView path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? path : path.sliced(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// ".Trash" or ".Trash-<uid>": the names of the trash folders at a mount's top.
bool IsMountTrashName(QByteArrayView name) {
  if (name == ".Trash") {
    return true;
  }
  // ".Trash-" alone is seven characters with no digits, so it does not count. ".Trash-1000" does.
  if (!name.startsWith(".Trash-") || name.size() == 7) {
    return false;
  }
  for (const char c : name.sliced(7)) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// True when the folder at path (already examined as target) is the user's trash folder or a
// trash folder at the top of a mount.
bool IsTrashFolder(const QByteArray& path, const struct stat& target) {
  const QByteArrayView name = LastName(path);
  if (IsMountTrashName(name)) {
    const qsizetype slash = path.lastIndexOf('/');
    // For "/.Trash" the slash is at 0, so the parent is the root.
    const QByteArray parent = slash <= 0 ? QByteArray("/") : path.left(slash);
    struct stat top {};
    struct stat above {};
    if (::stat(parent.constData(), &top) == 0 &&
        ::stat((parent + "/..").constData(), &above) == 0 &&
        (top.st_dev != above.st_dev || SameFile(top, above))) {
      return true;
    }
  }
  QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  if (dataHome.isEmpty()) {
    dataHome = qgetenv("HOME") + "/.local/share";
  }
  struct stat trash {};
  // The user's trash is recognised by device and inode, not by name, so a link or another path to
  // it is found too.
  return ::stat((dataHome + "/Trash").constData(), &trash) == 0 && SameFile(trash, target);
}

}  // namespace

bool IsFolder(const QString& path) {
  struct stat info {};
  // stat follows links, so a link to a folder counts as a folder. An empty path is never passed to
  // stat.
  return !path.isEmpty() && ::stat(PathBytes(path).constData(), &info) == 0 &&
         S_ISDIR(info.st_mode);
}

bool FileExists(const QString& path) {
  struct stat info {};
  return !path.isEmpty() && ::stat(PathBytes(path).constData(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

std::optional<int> TryFileAttributeValue(const QString& path) {
  if (path.isEmpty()) {
    return std::nullopt;
  }
  const QByteArray encoded = WithoutTrailingSeparators(PathBytes(path));
  struct stat self {};
  // lstat comes first so that a link is seen as a link. The target is read only after that.
  if (::lstat(encoded.constData(), &self) != 0) {
    return std::nullopt;
  }
  struct stat target = self;
  int value = 0;
  if (S_ISLNK(self.st_mode)) {
    value |= kLinkBit;
    if (::stat(encoded.constData(), &target) != 0) {
      target = self;  // a dangling link shows its own attributes
    }
  }
  if (S_ISDIR(target.st_mode)) {
    value |= kDirectoryBit;
  } else if (S_ISREG(target.st_mode)) {
    value |= kRegularFileBit;
  }
  // The path is read-only only when no one (user, group or others) has a write bit.
  if ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    value |= kReadOnlyBit;
  }
  const QByteArrayView name = LastName(encoded);
  // "." and ".." also begin with a dot, but they are not hidden.
  if (name.startsWith('.') && name != "." && name != "..") {
    value |= kHiddenBit;
  }
  if (S_ISDIR(target.st_mode) && IsTrashFolder(encoded, target)) {
    value |= kSystemBit | kHiddenBit;
  }
  return value;
}

int FileAttributeValue(const QString& path) {
  if (const auto value = TryFileAttributeValue(path)) {
    return *value;
  }
  // Throws where the non-throwing form answers none.
  throw Failure("File not found");
}

bool HasInvalidCharacters(QByteArrayView name) {
  if (!name.isValidUtf8()) {
    return true;
  }
  for (qsizetype i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // Catches the C0 control characters below 32 and DEL.
    if (byte < 32 || byte == 127) {
      return true;
    }
    // U+0080..U+009F are encoded as C2 80..C2 9F.
    if (byte == 0xC2 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        return true;
      }
    }
  }
  return false;
}

QStringList ExistingPaths(const QStringList& paths, QStringList& leftOut) {
  QStringList existing;
  for (const QString& path : paths) {
    if (FileExists(path) || IsFolder(path)) {
      existing << path;
    } else if (TryFileAttributeValue(path)) {
      leftOut << Shown(text::kNotFileOrFolder).arg(ShownPathText(path));
    } else {
      // lstat found nothing at the path either.
      leftOut << Shown(text::kNoSuchPath).arg(ShownPathText(path));
    }
  }
  return existing;
}

}  // namespace plinkora
