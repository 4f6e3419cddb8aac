#include "loudness/LoudnessCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "common/PathText.h"

namespace plinkora {

namespace {

constexpr char kMagic[8] = {'p', 'l', 'k', 'l', 'o', 'u', 'd', '\n'};
constexpr int kHeaderSize = 16;  // magic, record size, count
constexpr int kRecordSize = 56;
constexpr int kDigestSize = 32;  // SHA-256
// Larger merges are cheaper per entry; a first run over a big collection stores many.
constexpr size_t kMergeAt = 4096;

constexpr quint32 kMeasured = 1;  // flag: the audio was measured

class Writer {
 public:
  explicit Writer(QByteArray& out) : out_(out) {}
  template <typename T>
  void Put(T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out_.append(bytes, sizeof(T));
  }
  void Put(double value) {
    const auto single = static_cast<float>(value);
    quint32 bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    Put(bits);
  }

 private:
  QByteArray& out_;
};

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

QByteArray Digest(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}  // namespace

quint64 PathKey(const QString& path) {
  return qFromLittleEndian<quint64>(Digest(PathBytes(path)).constData());
}

std::optional<FileStamp> StampOf(const QString& path) {
  struct stat info {};
  if (path.isEmpty() || ::stat(PathBytes(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return FileStamp{PathKey(path), info.st_size,
                   static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

LoudnessCache::LoudnessCache(QString file) : file_(std::move(file)) {}

QString LoudnessCache::DefaultFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
      .filePath(QStringLiteral("plinkora/loudness"));
}

bool LoudnessCache::Load() {
  sorted_.clear();
  added_.clear();
  changed_ = false;
  QFile file(file_);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (bytes.size() < kHeaderSize + kDigestSize ||
      std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0) {
    return false;
  }
  Reader header(bytes.constData() + sizeof kMagic);
  const auto recordSize = header.Take<quint32>();
  const auto count = header.Take<quint32>();
  const qsizetype body = bytes.size() - kHeaderSize - kDigestSize;
  if (recordSize != kRecordSize || body != static_cast<qsizetype>(count) * kRecordSize ||
      Digest(QByteArrayView(bytes).first(bytes.size() - kDigestSize)) !=
          QByteArrayView(bytes).last(kDigestSize)) {
    return false;
  }
  std::vector<Record> records;
  records.reserve(count);
  for (quint32 i = 0; i < count; ++i) {
    Reader in(bytes.constData() + kHeaderSize + static_cast<qsizetype>(i) * kRecordSize);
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
    if (!records.empty() && records.back().stamp.pathKey >= r.stamp.pathKey) {
      return false;  // Save writes them in order, each once
    }
    records.push_back(r);
  }
  sorted_ = std::move(records);
  return true;
}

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
  Merge();
  QByteArray out;
  out.reserve(kHeaderSize + static_cast<qsizetype>(sorted_.size()) * kRecordSize + kDigestSize);
  out.append(kMagic, sizeof kMagic);
  Writer put(out);
  put.Put(static_cast<quint32>(kRecordSize));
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
  }
  out.append(Digest(out));
  QDir().mkpath(QFileInfo(file_).absolutePath());
  QSaveFile file(file_);
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
    return false;
  }
  changed_ = false;
  return true;
}

std::optional<Measurement> LoudnessCache::Find(const FileStamp& stamp) const {
  if (const auto added = added_.find(stamp.pathKey); added != added_.end()) {
    return added->second.stamp == stamp ? std::optional(added->second.measurement) : std::nullopt;
  }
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
  if (added_.size() >= kMergeAt) {
    Merge();
  }
}

}  // namespace plinkora
