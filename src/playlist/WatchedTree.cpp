/*
 * Keeps every folder as a fixed-size record in one vector, addressed by its index, with all names
 * stored back to back in one byte array. Children form a singly linked list through firstChild and
 * nextSibling, and folders that share a watch descriptor form a chain that starts in byWatch_ and
 * runs through nextOfWatch. Add appends a record and puts it at the head of both lists. Remove
 * unlinks a record and sets its root to -1 but keeps its slot, so the queries skip dead records by
 * checking root.
 */
#include "playlist/WatchedTree.h"

#include <QStringBuilder>

#include <algorithm>
#include <utility>

#include "common/PathText.h"
#include "playlist/NormalizePath.h"

namespace plinkora {

WatchedTree::WatchedTree(QStringList roots) : roots_(std::move(roots)) {
  for (QString& root : roots_) {
    // The slash is appended before normalising, so each root text ends in the "/" that Text starts
    // from and that Find strips as a prefix.
    root = NormalizePath(root + u'/');
  }
  // One slot per root, each kNone until Add is called for that root's own folder.
  rootFolders_.assign(static_cast<std::size_t>(roots_.size()), kNone);
}

WatchedTree::Id WatchedTree::Add(int root, Id parent, QByteArrayView name, int wd, dev_t device,
                                 ino_t inode) {
  // The next index is the new Id; slots are never reused, because Remove leaves the record in
  // place.
  const Id id = static_cast<Id>(folders_.size());
  // A root folder stores no name bytes (length 0); nameAt is the current end of names_.
  Folder folder{parent,
                static_cast<std::uint32_t>(names_.size()),
                kNone,
                kNone,
                kNone,
                wd,
                static_cast<std::int16_t>(root),
                static_cast<std::uint16_t>(parent == kNone ? 0 : name.size()),
                device,
                inode};
  if (parent == kNone) {
    rootFolders_[static_cast<std::size_t>(root)] = id;
  } else {
    names_.append(name);
    folder.nextSibling = folders_[parent].firstChild;
    // Put at the head of the list, so children run newest first.
    folders_[parent].firstChild = id;
  }
  if (wd >= 0) {
    // A negative wd means no watch. The table grows to wd+1 filled with kNone, e.g. wd 7 with 3
    // slots gives 8.
    if (byWatch_.size() <= static_cast<std::size_t>(wd)) {
      byWatch_.resize(static_cast<std::size_t>(wd) + 1, kNone);
    }
    folder.nextOfWatch = byWatch_[wd];
    byWatch_[wd] = id;
  }
  folders_.push_back(folder);
  return id;
}

void WatchedTree::Remove(Id id) {
  Folder& folder = folders_[id];
  // Already removed: a second call does nothing.
  if (folder.root < 0) {
    return;
  }
  if (folder.parent == kNone) {
    rootFolders_[static_cast<std::size_t>(folder.root)] = kNone;
  }
  folder.root = -1;
  if (folder.wd >= 0) {
    // The walk goes through pointers to the links, so the same code unlinks the head and a middle
    // entry.
    Id* link = &byWatch_[folder.wd];
    while (*link != kNone && *link != id) {
      link = &folders_[*link].nextOfWatch;
    }
    if (*link == id) {
      *link = folder.nextOfWatch;
    }
  }
  if (folder.parent != kNone) {
    Id* link = &folders_[folder.parent].firstChild;
    while (*link != kNone && *link != id) {
      link = &folders_[*link].nextSibling;
    }
    if (*link == id) {
      *link = folder.nextSibling;
    }
  }
}

QByteArrayView WatchedTree::Name(const Folder& folder) const {
  // The view points into names_, so it should not be kept across an Add, whose append may
  // reallocate.
  return QByteArrayView(names_).sliced(folder.nameAt, folder.nameLength);
}

QString WatchedTree::Text(Id id) const {
  std::vector<Id> chain;
  for (Id at = id; folders_[at].parent != kNone; at = folders_[at].parent) {
    chain.push_back(at);
  }
  // Example: folder 5 below 2 below root folder 0 gives chain [5,2] and top 0, so the text is the
  // root's text, then name(2)/, then name(5)/.
  Id top = chain.empty() ? id : folders_[chain.back()].parent;
  QString text = roots_[folders_[top].root];
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    text += PathText(Name(folders_[*it])) % u'/';
  }
  return text;
}

bool WatchedTree::IsSelfOrAbove(Id id, dev_t device, ino_t inode) const {
  for (Id at = id; at != kNone; at = folders_[at].parent) {
    if (folders_[at].device == device && folders_[at].inode == inode) {
      return true;
    }
  }
  return false;
}

std::vector<WatchedTree::Id> WatchedTree::OfWatch(int wd) const {
  std::vector<Id> found;
  if (wd >= 0 && static_cast<std::size_t>(wd) < byWatch_.size()) {
    for (Id at = byWatch_[wd]; at != kNone; at = folders_[at].nextOfWatch) {
      found.push_back(at);
    }
  }
  return found;
}

WatchedTree::Id WatchedTree::Child(Id parent, QByteArrayView name) const {
  for (Id at = folders_[parent].firstChild; at != kNone; at = folders_[at].nextSibling) {
    if (Name(folders_[at]) == name) {
      return at;
    }
  }
  return kNone;
}

WatchedTree::Id WatchedTree::Find(int root, const QString& text) const {
  const QString& rootText = roots_[root];
  Id at = RootFolder(root);
  if (at == kNone || !text.startsWith(rootText)) {
    return kNone;
  }
  // Example: root "/m/" and text "/m/a/b/" give ["a","b",""]. The empty pieces are skipped, a text
  // equal to the root's gives the root folder, and a missing name ends the walk with kNone.
  const QByteArray below = PathBytes(QStringView(text).sliced(rootText.size()).toString());
  for (const QByteArray& name : below.split('/')) {
    if (at == kNone) {
      break;
    }
    if (!name.isEmpty()) {
      at = Child(at, name);
    }
  }
  return at;
}

std::vector<WatchedTree::Id> WatchedTree::Below(Id id) const {
  std::vector<Id> found;
  if (folders_[id].root < 0) {
    return found;
  }
  found.push_back(id);
  // Breadth-first, using the vector itself as the queue. Indexing is needed here because push_back
  // may reallocate and would invalidate iterators.
  for (std::size_t i = 0; i < found.size(); ++i) {
    for (Id at = folders_[found[i]].firstChild; at != kNone; at = folders_[at].nextSibling) {
      found.push_back(at);
    }
  }
  return found;
}

std::vector<WatchedTree::Id> WatchedTree::All() const {
  std::vector<Id> found;
  for (Id id = 0; id < folders_.size(); ++id) {
    if (folders_[id].root >= 0) {
      found.push_back(id);
    }
  }
  return found;
}

std::vector<WatchedTree::Id> WatchedTree::Unwatched() const {
  std::vector<Id> found;
  for (Id id = 0; id < folders_.size(); ++id) {
    if (folders_[id].root >= 0 && folders_[id].wd < 0) {
      found.push_back(id);
    }
  }
  return found;
}

std::vector<int> WatchedTree::Watches() const {
  std::vector<int> found;
  for (std::size_t wd = 0; wd < byWatch_.size(); ++wd) {
    // Remove unlinks a dead folder from its chain, so a non-empty chain means the watch has a live
    // folder. Walking by index lists each watch once.
    if (byWatch_[wd] != kNone) {
      found.push_back(static_cast<int>(wd));
    }
  }
  return found;
}

std::size_t WatchedTree::Bytes() const {
  // Capacities rather than sizes, so reserved but unused space counts too.
  return folders_.capacity() * sizeof(Folder) + static_cast<std::size_t>(names_.capacity()) +
         byWatch_.capacity() * sizeof(Id);
}

}  // namespace plinkora
