#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <cstdint>
#include <vector>

namespace plinkora {

// The folders of the listed folders' trees, as the watch of them keeps them: each by its place
// in one table, with its parent's place and its own name, so that a million files in fifty
// thousand folders take a few bytes a folder, not a path each. A folder of two listed trees (one
// listed inside the other) stands once for each. Each folder holds the inotify watch set on it
// (several entries may share one), or none: it is then rescanned now and then (a network or FUSE
// file system, whose other clients' changes inotify never sees, or a folder beyond the watches
// the program may take).
//
// Not thread-safe: the scan that builds it, then the watch's thread, own it one after the other.
class WatchedTree {
 public:
  using Id = std::uint32_t;
  static constexpr Id kNone = UINT32_MAX;

  // `roots` are the listed folders' texts, in the folder list's order; a tree root's folder text
  // is its root's, normalised, with a "/".
  explicit WatchedTree(QStringList roots = {});

  const QStringList& Roots() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  std::size_t Size() const { return folders_.size(); }

  // Adds a folder of the tree of `root`, below `parent` (kNone: the root's own folder), named by
  // the last name of its text (its whole text for a root).
  Id Add(int root, Id parent, QByteArrayView name, int wd, dev_t device, ino_t inode);
  // Takes the folder out: it is no longer found by its watch or below its parent. Its place is
  // not reused, its name's bytes are kept until the table is made anew.
  void Remove(Id folder);
  bool IsLive(Id folder) const { return folders_[folder].root >= 0; }

  int Root(Id folder) const { return folders_[folder].root; }
  Id Parent(Id folder) const { return folders_[folder].parent; }
  int Watch(Id folder) const { return folders_[folder].wd; }
  bool Watched(Id folder) const { return folders_[folder].wd >= 0; }
  // The folder's text, ending in "/", as the scan writes it.
  QString Text(Id folder) const;
  // Whether the folder (device, inode) is the folder itself or one of its parents: a link to it
  // would make the walk go round.
  bool IsSelfOrAbove(Id folder, dev_t device, ino_t inode) const;

  // The live folder of the listed folder `root` itself, kNone while it is not read; and the live
  // folder of that text below it.
  Id RootFolder(int root) const { return rootFolders_[static_cast<std::size_t>(root)]; }
  Id Find(int root, const QString& text) const;
  // The folders that a watch stands for (one, or one per tree a folder is in).
  std::vector<Id> OfWatch(int wd) const;
  // The live folder of that name directly below `parent`; kNone when there is none.
  Id Child(Id parent, QByteArrayView name) const;
  // The folder and every live folder below it.
  std::vector<Id> Below(Id folder) const;
  // Every live folder, and every live folder without a watch.
  std::vector<Id> All() const;
  std::vector<Id> Unwatched() const;
  // The watches of live folders, each once.
  std::vector<int> Watches() const;

  // Bytes the table holds in this process, for the benchmarks.
  std::size_t Bytes() const;

 private:
  struct Folder {
    Id parent;
    std::uint32_t nameAt;
    std::uint32_t firstChild = kNone;  // children are linked, newest first
    std::uint32_t nextSibling = kNone;
    std::uint32_t nextOfWatch = kNone;  // another folder with the same watch
    std::int32_t wd;
    std::int16_t root;  // -1: removed
    std::uint16_t nameLength;
    dev_t device;
    ino_t inode;
  };
  QByteArrayView Name(const Folder& folder) const;

  QStringList roots_;
  std::vector<Folder> folders_;
  QByteArray names_;
  std::vector<Id> byWatch_;      // the first folder of each watch descriptor
  std::vector<Id> rootFolders_;  // by listed folder
};

}  // namespace plinkora
