#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace plinkora {

// Attribute bits of a path, in the values the play list reasons with.
enum FileAttribute : int {
  kReadOnlyBit = 1,      // no write bit in the mode
  kHiddenBit = 2,        // the name begins with "." (and the trash folders)
  kSystemBit = 4,        // the trash folders
  kDirectoryBit = 16,    // a folder, after following links
  kRegularFileBit = 32,  // a regular file, after following links
  kLinkBit = 1024        // a symbolic link
};

// A writable, regular, non-link dot-file: the value that the add commands leave out.
constexpr int kPlainHiddenFile = kHiddenBit | kRegularFileBit;
// Folders that are never looked into: trash folders, as they are and behind a link.
constexpr int kHiddenSystemFolder = kDirectoryBit | kSystemBit | kHiddenBit;
constexpr int kHiddenSystemFolderLink = kHiddenSystemFolder | kLinkBit;

// True when the path is a folder (following links); false for anything else, never fails.
bool IsFolder(const QString& path);

// True when the path is a regular file after following links. Folders, fifos, sockets and
// devices count as absent; nothing is opened, so nothing can block.
bool FileExists(const QString& path);

// The sum of the FileAttribute bits of the path; nullopt when the path cannot be examined.
std::optional<int> TryFileAttributeValue(const QString& path);
// The same; throws Failure("File not found") when the path cannot be examined.
int FileAttributeValue(const QString& path);

// True for a name (raw bytes, as the folder lists it) that the folder scan refuses: not valid
// UTF-8, or holding a code point below 32 or from 127 to 159. An empty name gives false.
bool HasInvalidCharacters(QByteArrayView name);

// Of paths handed over from outside, those that name something a drop can take: a regular file
// (after following links) or a folder; a line for `leftOut` about each of the others (missing, a
// fifo, a device).
QStringList ExistingPaths(const QStringList& paths, QStringList& leftOut);

}  // namespace plinkora
