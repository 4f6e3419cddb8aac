/*
 * Keeps loudness measurements in a vector sorted by path key, as read from one file, plus a hash
 * map of the entries stored since. The file is written little-endian as a 16-byte header, the
 * records in ascending key order, and a SHA-256 of everything before it. Store fills the map, and
 * Merge folds the map into the vector when the map grows large or before a save; Find looks in the
 * map first, then binary-searches the vector. Save takes a lock file, first takes in what another
 * writer put in the file since it was last seen here, then replaces the file whole; the file's
 * inode, size and modification time tell whether it was replaced.
 */
#include "loudness/LoudnessCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "common/PathText.h"

namespace plinkora {

namespace {

constexpr char kMagic[8] = {'p', 'l', 'k', 'l', 'o', 'u', 'd', '\n'};
// 8 bytes of magic, then two 32-bit fields.
constexpr int kHeaderSize = 16;  // magic, record size, count
// The fixed part of a record. Files of the first version hold only that (56 bytes); since the
// blocks' loudness is kept (60), a length of it follows, then that many bytes.
constexpr quint32 kFirstRecordSize = 56;
// 56 = three 64-bit stamp fields (24) + a 32-bit flags word (4) + seven 32-bit floats (28); the 4
// more hold the length of the blocks that follow.
constexpr quint32 kRecordSize = 60;
constexpr int kDigestSize = 32;  // SHA-256
// Larger merges are cheaper per entry; a first run over a big collection stores many.
constexpr size_t kMergeAt = 4096;

constexpr quint32 kMeasured = 1;  // flag: the audio was measured

// Appends values in little-endian order to a byte array that must outlive it.
class Writer {
 public:
  explicit Writer(QByteArray& out) : out_(out) {}
  template <typename T>
  void Put(T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out_.append(bytes, sizeof(T));
  }
  // Doubles are kept as 32-bit floats, so a value read back is the float nearest what was stored.
  // For a double argument this overload is chosen over the template.
  void Put(double value) {
    const auto single = static_cast<float>(value);
    quint32 bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    Put(bits);
  }

 private:
  QByteArray& out_;
};

// Reads little-endian values from a pointer and moves past them. It checks no bounds: Read makes
// sure the bytes are there before each record.
class Reader {
 public:
  explicit Reader(const char* at) : at_(at) {}
  template <typename T>
  T Take() {
    const T value = qFromLittleEndian<T>(at_);
    at_ += sizeof(T);
    return value;
  }
  double TakeFloat() {
    const auto bits = Take<quint32>();
    float single = 0;
    std::memcpy(&single, &bits, sizeof single);
    return single;
  }

 private:
  const char* at_;
};

// An exclusive lock on a file of its own for as long as the object lives (none if it cannot be
// had: the write goes ahead, as it did before there were two writers).
class FileLock {
 public:
  // Creates the lock file (mode 0600) if needed and blocks until the exclusive lock is held.
  // Closing the descriptor in the destructor releases it.
  explicit FileLock(const QString& path)
      : fd_(::open(PathBytes(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) {
      ::flock(fd_, LOCK_EX);
    }
  }
  ~FileLock() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

// 32 bytes, the size kDigestSize expects at the end of the file.
QByteArray Digest(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}  // namespace

// The first 8 bytes of the digest, read little-endian. Records are told apart by this key alone.
quint64 PathKey(const QString& path) {
  return qFromLittleEndian<quint64>(Digest(PathBytes(path)).constData());
}

// stat follows links. The time is in nanoseconds, for example tv_sec 2 and tv_nsec 5 give
// 2000000005.
std::optional<FileStamp> StampOf(const QString& path) {
  struct stat info {};
  if (path.isEmpty() || ::stat(PathBytes(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return FileStamp{PathKey(path), info.st_size,
                   static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Nothing is read until Load.
LoudnessCache::LoudnessCache(QString file) : file_(std::move(file)) {}

QString LoudnessCache::DefaultFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
      .filePath(QStringLiteral("plinkora/loudness"));
}

// nullopt when the file does not exist. Save replaces the file through QSaveFile, so a new save
// shows a new inode even when size and time match.
std::optional<LoudnessCache::Version> LoudnessCache::FileVersion() const {
  struct stat info {};
  if (::stat(PathBytes(file_).constData(), &info) != 0) {
    return std::nullopt;
  }
  return Version{static_cast<quint64>(info.st_ino), static_cast<qint64>(info.st_size),
                 static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Unsaved stores are dropped too. read_ is taken before the bytes are read, so a file replaced in
// between looks changed to the next TakeNewer and is read again.
bool LoudnessCache::Load() {
  sorted_.clear();
  added_.clear();
  changed_ = false;
  read_ = FileVersion();
  std::optional<std::vector<Record>> records = Read();
  if (!records) {
    return false;
  }
  sorted_ = std::move(*records);
  return true;
}

bool LoudnessCache::TakeNewer() {
  const auto version = FileVersion();
  // No file, or the very file read or written last: nothing to take.
  if (!version || version == read_) {
    return false;
  }
  // Set before Read, so a file that fails the checks is not read again until it changes.
  read_ = version;
  std::optional<std::vector<Record>> theirs = Read();
  if (!theirs) {
    return false;
  }
  // Folds in the map so that sorted_ alone holds this side's entries, which the sorted two-way
  // merge below needs.
  Merge();
  // Of two measurements of one path, the one of the file as it was last modified holds.
  std::vector<Record> merged;
  merged.reserve(sorted_.size() + theirs->size());
  const auto byKey = [](const Record& a, const Record& b) {
    return a.stamp.pathKey < b.stamp.pathKey;
  };
  auto mine = sorted_.begin();
  bool took = false;
  // Both inputs are sorted by key. For example, ours 1,3 and theirs 2,3 (theirs later) give 1, 2,
  // 3 (theirs), and took becomes true.
  for (const Record& r : *theirs) {
    while (mine != sorted_.end() && mine->stamp.pathKey < r.stamp.pathKey) {
      merged.push_back(*mine++);
    }
    if (mine != sorted_.end() && mine->stamp.pathKey == r.stamp.pathKey) {
      // On equal modification times ours is kept.
      const bool newer = r.stamp.modifiedNs > mine->stamp.modifiedNs;
      merged.push_back(newer ? r : *mine);
      took = took || newer;
      ++mine;
    } else {
      // A key only the file has.
      merged.push_back(r);
      took = true;
    }
  }
  // Our keys above the file's last key.
  merged.insert(merged.end(), mine, sorted_.end());
  Q_ASSERT(std::is_sorted(merged.begin(), merged.end(), byKey));
  sorted_ = std::move(merged);
  return took;
}

std::optional<std::vector<LoudnessCache::Record>> LoudnessCache::Read() const {
  QFile file(file_);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  // 48 bytes at least: a header with zero records and the digest.
  if (bytes.size() < kHeaderSize + kDigestSize ||
      std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  Reader header(bytes.constData() + sizeof kMagic);
  const auto recordSize = header.Take<quint32>();
  const auto count = header.Take<quint32>();
  // Where the digest starts; records must fill exactly the bytes from kHeaderSize to here.
  const qsizetype end = bytes.size() - kDigestSize;
  // The product is widened to qsizetype so that a large count cannot wrap in 32 bits. For 60-byte
  // records this is only a lower bound, as blocks follow each one.
  if ((recordSize != kRecordSize && recordSize != kFirstRecordSize) ||
      end - kHeaderSize < static_cast<qsizetype>(count) * recordSize ||
      Digest(QByteArrayView(bytes).first(end)) != QByteArrayView(bytes).last(kDigestSize)) {
    return std::nullopt;
  }
  std::vector<Record> records;
  records.reserve(count);
  qsizetype at = kHeaderSize;
  for (quint32 i = 0; i < count; ++i) {
    // Checked before every record because the blocks make records vary in length.
    if (end - at < static_cast<qsizetype>(recordSize)) {
      return std::nullopt;
    }
    Reader in(bytes.constData() + at);
    at += recordSize;
    Record r;
    r.stamp.pathKey = in.Take<quint64>();
    r.stamp.size = in.Take<qint64>();
    r.stamp.modifiedNs = in.Take<qint64>();
    r.measurement.measured = (in.Take<quint32>() & kMeasured) != 0;
    r.measurement.loudness = in.TakeFloat();
    r.measurement.truePeak = in.TakeFloat();
    r.measurement.seconds = in.TakeFloat();
    r.measurement.tags.trackGain = in.TakeFloat();
    r.measurement.tags.trackPeak = in.TakeFloat();
    r.measurement.tags.albumGain = in.TakeFloat();
    r.measurement.tags.albumPeak = in.TakeFloat();
    // Records in the 56-byte format carry no blocks; theirs stay empty.
    if (recordSize == kRecordSize) {
      const auto length = static_cast<qsizetype>(in.Take<quint32>());
      if (end - at < length) {
        return std::nullopt;
      }
      r.measurement.blocks = bytes.mid(at, length);
      at += length;
    }
    // Keys strictly ascending, which Find's lower_bound and TakeNewer's merge rely on.
    if (!records.empty() && records.back().stamp.pathKey >= r.stamp.pathKey) {
      return std::nullopt;  // Save writes them in order, each once
    }
    records.push_back(std::move(r));
  }
  // Trailing bytes before the digest make the file untrusted as well.
  if (at != end) {
    return std::nullopt;
  }
  return records;
}

// An entry in the map replaces the vector's entry of the same key. The map is unordered, so the
// result is sorted again; with whole sorts this costly, merges wait for kMergeAt entries.
void LoudnessCache::Merge() {
  if (added_.empty()) {
    return;
  }
  std::vector<Record> merged;
  merged.reserve(sorted_.size() + added_.size());
  for (const Record& r : sorted_) {
    if (!added_.contains(r.stamp.pathKey)) {
      merged.push_back(r);
    }
  }
  for (auto& [key, r] : added_) {
    merged.push_back(r);
  }
  std::sort(merged.begin(), merged.end(),
            [](const Record& a, const Record& b) { return a.stamp.pathKey < b.stamp.pathKey; });
  sorted_ = std::move(merged);
  added_.clear();
}

bool LoudnessCache::Save() {
  // Whoever else writes the file (the command line's measuring, another player) takes this lock
  // too, so that what one merged is not overwritten by the other.
  QDir().mkpath(QFileInfo(file_).absolutePath());
  // Held until Save returns, across the re-read, the merge and the commit.
  const FileLock lock(file_ + QStringLiteral(".lock"));
  // Its result does not matter here: anything another writer saved since is kept in what is
  // written.
  TakeNewer();
  Merge();
  QByteArray out;
  // The estimate leaves out the blocks; the array grows for them.
  out.reserve(kHeaderSize + static_cast<qsizetype>(sorted_.size()) * kRecordSize + kDigestSize);
  out.append(kMagic, sizeof kMagic);
  Writer put(out);
  // Always the 60-byte format, so a file in the first format is rewritten in the current one.
  put.Put(kRecordSize);
  put.Put(static_cast<quint32>(sorted_.size()));
  for (const Record& r : sorted_) {
    const Measurement& m = r.measurement;
    put.Put(r.stamp.pathKey);
    put.Put(r.stamp.size);
    put.Put(r.stamp.modifiedNs);
    put.Put(m.measured ? kMeasured : quint32{0});
    for (double value : {m.loudness, m.truePeak, m.seconds, m.tags.trackGain, m.tags.trackPeak,
                         m.tags.albumGain, m.tags.albumPeak}) {
      put.Put(value);
    }
    put.Put(static_cast<quint32>(m.blocks.size()));
    out.append(m.blocks);
  }
  // The digest covers header and records, which is exactly what Read hashes.
  out.append(Digest(out));
  QSaveFile file(file_);
  // QSaveFile writes a temporary file and renames it over the old one only on commit. On failure
  // changed_ stays true and the entries are kept.
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
    return false;
  }
  // Records our own file, so that the next TakeNewer does not read it back.
  read_ = FileVersion();
  changed_ = false;
  return true;
}

std::optional<Measurement> LoudnessCache::Find(const FileStamp& stamp) const {
  // The map holds the newest entry for a key; a stale stamp there means none, without a look at
  // the vector.
  if (const auto added = added_.find(stamp.pathKey); added != added_.end()) {
    return added->second.stamp == stamp ? std::optional(added->second.measurement) : std::nullopt;
  }
  // First record whose key is not below the one asked for; only a match of the whole stamp counts.
  const auto at =
      std::lower_bound(sorted_.begin(), sorted_.end(), stamp.pathKey,
                       [](const Record& r, quint64 key) { return r.stamp.pathKey < key; });
  if (at == sorted_.end() || !(at->stamp == stamp)) {
    return std::nullopt;
  }
  return at->measurement;
}

void LoudnessCache::Store(const FileStamp& stamp, const Measurement& measurement) {
  added_[stamp.pathKey] = {stamp, measurement};
  changed_ = true;
  // At 4096 waiting entries the map is folded in.
  if (added_.size() >= kMergeAt) {
    Merge();
  }
}

}  // namespace plinkora
