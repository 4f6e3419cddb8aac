#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace plinkora {

// Paths in order, kept compactly: runs of paths in one folder, each run's folder text once and
// the names of all runs in one buffer. What the scans hand to the lists: filled on the scanning
// thread, read on the UI thread (PathList::AddMany stores it without a text per path). A path's
// folder is its text up to and including its last "/", its name the rest.
class PathBatch {
 public:
  PathBatch() = default;
  explicit PathBatch(const QStringList& paths);

  // The paths added next are in `folder` (ending in "/", or empty).
  void StartFolder(const QString& folder);
  // Appends the path of the current folder and this name.
  void AddName(QStringView name);
  // The same for a name as a folder lists it (bytes, PathText.h).
  void AddName(QByteArrayView name);
  // Appends a path, split at its last "/".
  void Add(QStringView path);
  // Appends the paths of other, in order.
  void Append(PathBatch&& other);

  qsizetype Size() const { return static_cast<qsizetype>(nameEnds_.size()); }
  bool IsEmpty() const { return nameEnds_.empty(); }
  QStringList Texts() const;

  // The runs in order; Run i holds the names from runs()[i].firstName up to the next run's.
  struct Run {
    QString folder;
    std::uint32_t firstName = 0;
  };
  const std::vector<Run>& Runs() const { return runs_; }
  // Name i (0-based over the whole batch).
  QStringView Name(qsizetype i) const;
  // Where the names of run r end.
  qsizetype RunEnd(std::size_t r) const {
    return r + 1 < runs_.size() ? runs_[r + 1].firstName : Size();
  }

 private:
  void NameAdded();

  std::vector<Run> runs_;
  QString names_;                        // every name, one after the other
  std::vector<std::uint32_t> nameEnds_;  // where each name ends in names_
};

}  // namespace plinkora
