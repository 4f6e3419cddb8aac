/*
 * Stores paths as runs that share one folder text, with all the names concatenated in names_ and
 * nameEnds_ holding each name's cumulative end. Add and StartFolder open a run only when the
 * folder changes, and Name slices a name out between two ends. Append shifts another batch's
 * offsets onto these, and Texts joins each run's folder to its names again.
 */
#include "playlist/PathBatch.h"

#include <QLatin1StringView>
#include <QStringBuilder>

#include <algorithm>

#include "common/PathText.h"

namespace plinkora {

PathBatch::PathBatch(const QStringList& paths) {
  for (const QString& path : paths) {
    Add(path);
  }
}

void PathBatch::StartFolder(const QString& folder) {
  // A run that holds no names is given the new folder instead of leaving an empty run behind.
  if (!runs_.empty() && runs_.back().firstName == nameEnds_.size()) {
    runs_.back().folder = folder;  // nothing in the run before: it has no use
    return;
  }
  // The new run begins at the current count of names.
  runs_.push_back({folder, static_cast<std::uint32_t>(nameEnds_.size())});
}

void PathBatch::AddName(QStringView name) {
  names_.append(name);
  NameAdded();
}

void PathBatch::AddName(QByteArrayView name) {
  // An all-ASCII name is appended as Latin-1, with no converted text made.
  if (std::all_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    names_.append(QLatin1StringView(name));  // the common case, without a text of its own
  } else {
    names_.append(PathText(name));
  }
  NameAdded();
}

void PathBatch::Add(QStringView path) {
  // Cut is one past the last "/": "/a/b.mp3" gives folder "/a/" and name "b.mp3"; a path without
  // "/" gives an empty folder.
  const qsizetype cut = path.lastIndexOf(u'/') + 1;
  const QStringView folder = path.first(cut);
  // Consecutive paths in the same folder share one run.
  if (runs_.empty() || runs_.back().folder != folder) {
    StartFolder(folder.toString());
  }
  AddName(path.sliced(cut));
}

void PathBatch::NameAdded() {
  // Names added before any StartFolder fall into a run with an empty folder.
  if (runs_.empty()) {
    runs_.push_back({QString(), 0});
  }
  nameEnds_.push_back(static_cast<std::uint32_t>(names_.size()));
}

void PathBatch::Append(PathBatch&& other) {
  if (other.IsEmpty()) {
    return;
  }
  if (IsEmpty()) {
    *this = std::move(other);
    return;
  }
  // Other's name indexes shift by our count of names, and its ends shift by our count of units.
  const auto names = static_cast<std::uint32_t>(nameEnds_.size());
  const auto units = static_cast<std::uint32_t>(names_.size());
  for (Run& run : other.runs_) {
    // Other's first run continues our last when the folders match: if ours ends in "/a/" with 3
    // names, other's "/a/" run is skipped, and its next run, at 2, becomes 5.
    if (run.firstName == 0 && runs_.back().folder == run.folder) {
      continue;  // the same folder goes on
    }
    runs_.push_back({std::move(run.folder), run.firstName + names});
  }
  names_.append(other.names_);
  for (const std::uint32_t end : other.nameEnds_) {
    nameEnds_.push_back(end + units);
  }
}

QStringView PathBatch::Name(qsizetype i) const {
  // Name 0 begins at unit 0; any other name begins where the one before it ends.
  const std::uint32_t begin = i == 0 ? 0 : nameEnds_[i - 1];
  return QStringView(names_).sliced(begin, nameEnds_[i] - begin);
}

QStringList PathBatch::Texts() const {
  QStringList texts;
  texts.reserve(Size());
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    for (qsizetype i = runs_[r].firstName; i < RunEnd(r); ++i) {
      texts << runs_[r].folder % Name(i);
    }
  }
  return texts;
}

}  // namespace plinkora
