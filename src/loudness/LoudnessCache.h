#pragma once

#include <QString>

#include <QtGlobal>

#include <optional>
#include <unordered_map>
#include <vector>

#include "loudness/Measurement.h"

namespace plinkora {

// Who a file is, as far as its measurement goes: its path (as a 64-bit key from a hash of its
// bytes), its size and its modification time. A file that changes gets a new stamp.
struct FileStamp {
  quint64 pathKey = 0;
  qint64 size = 0;
  qint64 modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file (after following links); nullopt for anything else.
std::optional<FileStamp> StampOf(const QString& path);
// The key of a path: the first 64 bits of the SHA-256 of its bytes.
quint64 PathKey(const QString& path);

// The measurements of every file measured before, kept in one file so that a file is measured
// once: 60 bytes a file and its blocks' loudness (a few hundred bytes for most songs), found by
// the path's key, valid while the size and
// modification time are those measured. The file ends with a SHA-256 of all before it: a file
// that is not exactly what Save wrote (cut short, changed, random bytes, another format) is
// ignored, and the next Save writes it anew.
//
// Not thread-safe: one thread (the measuring one) owns it.
class LoudnessCache {
 public:
  explicit LoudnessCache(QString file);

  // $XDG_CACHE_HOME/plinkora/loudness (~/.cache/plinkora/loudness).
  static QString DefaultFile();

  // Takes what the file holds; false when there is no such file or it was not trusted (the cache
  // is then empty).
  bool Load();
  // When the file has changed since it was last read or written here (another process measured
  // files too), takes its entries beside these: of two for one path, the one of the later
  // modification time. True when something was taken.
  bool TakeNewer();
  // Writes every entry, with those the file holds now (TakeNewer), aside and then in place of the
  // old file (a crash leaves one or the other); makes the folder. Writers of one file take turns.
  // False when it could not be written.
  bool Save();

  std::optional<Measurement> Find(const FileStamp& stamp) const;
  // Replaces whatever the path had.
  void Store(const FileStamp& stamp, const Measurement& measurement);
  size_t Size() const { return sorted_.size() + added_.size(); }
  // Entries were stored since the last Load or Save.
  bool Changed() const { return changed_; }
  const QString& FileName() const { return file_; }

  // One entry as the file holds it.
  struct Record {
    FileStamp stamp;
    Measurement measurement;
  };

 private:
  void Merge();
  std::optional<std::vector<Record>> Read() const;
  // Which file is there: each save puts a new one in place (a new inode).
  struct Version {
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const Version&) const = default;
  };
  std::optional<Version> FileVersion() const;

  QString file_;
  std::optional<Version> read_;                // FileVersion when last read or written
  std::vector<Record> sorted_;                 // by path key, as read and merged
  std::unordered_map<quint64, Record> added_;  // stored since the last merge
  bool changed_ = false;
};

}  // namespace plinkora
