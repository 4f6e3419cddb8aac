#pragma once

#include <QHashFunctions>
#include <QString>

#include <cstddef>

namespace plinkora {

// One entry of the play list, told apart from the others by its text and by which of the entries
// with that text it is (0 for the first), so that a file listed twice counts as two entries. It
// stays the same entry when the list is rebuilt around it and from one run to the next, where a
// position would not.
struct ListEntry {
  QString path;
  int copy = 0;

  bool IsEmpty() const { return path.isEmpty(); }
  bool operator==(const ListEntry&) const = default;
};

// Where a start begins: an entry, and a position in it (seconds).
struct ResumePoint {
  ListEntry entry;
  double seconds = 0;
  bool operator==(const ResumePoint&) const = default;
};

inline std::size_t qHash(const ListEntry& entry, std::size_t seed = 0) {
  return qHashMulti(seed, entry.path, entry.copy);
}

}  // namespace plinkora
