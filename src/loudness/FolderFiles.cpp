/*
 * Lists the .mp3 files beside `file`, extension checked case-insensitively, sorted by raw byte
 * order and returned as paths in the same form as `file`. At most most + 1 names are kept, so a
 * result longer than `most` shows the folder has more.
 */
#include "loudness/FolderFiles.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "common/PathText.h"

namespace plinkora {

QStringList FolderFiles(const QString& file, int most) {
  const QByteArray path = PathBytes(file);
  const qsizetype slash = path.lastIndexOf('/');
  // A bare file name reads the current folder, and its results stay bare names.
  const QByteArray folder = slash < 0 ? QByteArray(".") : path.left(slash + 1);
  struct Close {
    void operator()(DIR* dir) const { closedir(dir); }
  };
  const std::unique_ptr<DIR, Close> dir(opendir(folder.constData()));
  if (!dir) {
    return {};
  }
  std::vector<QByteArray> names;
  while (const dirent* entry = readdir(dir.get())) {
    const QByteArray name(entry->d_name);
    if (name.size() > 4 && name.right(4).toLower() == ".mp3" &&
        (entry->d_type == DT_REG || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)) {
      names.push_back(name);
      // The cut happens in directory read order, before sorting, so which names survive depends on
      // that order.
      if (static_cast<int>(names.size()) > most) {
        break;
      }
    }
  }
  std::sort(names.begin(), names.end());
  QStringList files;
  for (const QByteArray& name : names) {
    files << PathText((slash < 0 ? QByteArray() : folder) + name);
  }
  return files;
}

}  // namespace plinkora
