#include "playlist/PathStore.h"

#include <QtGlobal>

#include <algorithm>
#include <stdexcept>

namespace plinkora {

namespace {

// Names are appended to chunks of 2^15 code units (64 KiB), so the store grows without moving
// what it holds; a longer name gets a chunk of its own. A name's place is its chunk's number
// shifted left by 15 plus its offset in the chunk, so a record stays 16 bytes; that allows 2^17
// chunks, 8 GiB of names.
constexpr int kOffsetBits = 15;
constexpr std::uint32_t kChunkUnits = 1u << kOffsetBits;
constexpr std::size_t kMaxChunks = std::size_t{1} << (32 - kOffsetBits);

// Where the folder of a text ends: after its last "/", or at 0 when it has none.
qsizetype FolderEnd(QStringView text) {
  return text.lastIndexOf(u'/') + 1;
}

}  // namespace

PathStore::Id PathStore::Add(QStringView text) {
  const qsizetype cut = FolderEnd(text);
  const QStringView name = text.sliced(cut);
  const auto length = static_cast<std::uint32_t>(name.size());
  if (freeRecord_ == kNone) {
    records_.push_back({});
    records_.back().folder = kNone;
    freeRecord_ = static_cast<Id>(records_.size() - 1);
  }
  const std::uint32_t place = Append(chunks_, name);
  garbageUnits_ += length;  // until the record below owns them
  const Id folder = InternFolder(text.first(cut));

  const Id id = freeRecord_;
  Record& record = records_[id];
  freeRecord_ = record.folder;
  record = {folder, 1, place, length};
  ++liveRecords_;
  garbageUnits_ -= length;
  liveUnits_ += length;
  return id;
}

void PathStore::Retain(Id id) {
  Q_ASSERT(records_[id].refs > 0);
  ++records_[id].refs;
}

void PathStore::Release(Id id) {
  Drop(id);
  TidyUp();
}

void PathStore::ReleaseAll(std::span<const Id> ids) {
  for (const Id id : ids) {
    Drop(id);
  }
  TidyUp();
}

QString PathStore::Text(Id id) const {
  const Record& record = records_[id];
  const QString& folder = folders_[record.folder].text;
  if (folder.isEmpty() && record.length == 0) {
    return {};
  }
  QString text;
  text.reserve(folder.size() + record.length);
  text.append(folder);
  if (record.length > 0) {
    text.append(QStringView(Units(record), record.length));
  }
  return text;
}

std::optional<PathStore::Key> PathStore::KeyOf(QStringView text) const {
  const qsizetype cut = FolderEnd(text);
  const auto found = folderIds_.find(text.first(cut));
  if (found == folderIds_.end()) {
    return std::nullopt;
  }
  return Key{found->second, text.sliced(cut)};
}

bool PathStore::Holds(Id id, const Key& key) const {
  const Record& record = records_[id];
  if (record.folder != key.folder || record.length != static_cast<std::size_t>(key.name.size())) {
    return false;
  }
  return record.length == 0 ||
         std::equal(Units(record), Units(record) + record.length, key.name.utf16());
}

std::uint32_t PathStore::Append(std::vector<Chunk>& chunks, QStringView name) {
  const auto length = static_cast<std::uint32_t>(name.size());
  if (length == 0) {
    return 0;
  }
  if (chunks.empty() || chunks.back().capacity - chunks.back().used < length) {
    if (chunks.size() == kMaxChunks) {
      throw std::length_error("PathStore: no room for more names");
    }
    const std::uint32_t capacity = std::max(kChunkUnits, length);
    chunks.push_back({std::make_unique_for_overwrite<char16_t[]>(capacity), capacity, 0});
  }
  Chunk& chunk = chunks.back();
  std::copy_n(name.utf16(), length, chunk.units.get() + chunk.used);
  // A name starts below kChunkUnits: in a shared chunk there was room after it, in its own at 0.
  const auto place = static_cast<std::uint32_t>(((chunks.size() - 1) << kOffsetBits) | chunk.used);
  chunk.used += length;
  return place;
}

PathStore::Id PathStore::InternFolder(QStringView folder) {
  if (const auto found = folderIds_.find(folder); found != folderIds_.end()) {
    ++folders_[found->second].refs;
    return found->second;
  }
  if (freeFolder_ == kNone) {
    folders_.push_back({});
    freeFolder_ = static_cast<Id>(folders_.size() - 1);
  }
  const Id id = freeFolder_;
  Folder& entry = folders_[id];
  entry.text = folder.toString();
  folderIds_.emplace(QStringView(entry.text), id);
  freeFolder_ = entry.nextFree;
  entry.refs = 1;
  entry.nextFree = kNone;
  return id;
}

void PathStore::ReleaseFolder(Id id) {
  Folder& entry = folders_[id];
  if (--entry.refs > 0) {
    return;
  }
  folderIds_.erase(QStringView(entry.text));
  entry.text = QString();
  entry.nextFree = freeFolder_;
  freeFolder_ = id;
}

void PathStore::Drop(Id id) {
  Record& record = records_[id];
  Q_ASSERT(record.refs > 0);
  if (--record.refs > 0) {
    return;
  }
  ReleaseFolder(record.folder);
  --liveRecords_;
  liveUnits_ -= record.length;
  garbageUnits_ += record.length;
  record = {};
  record.folder = freeRecord_;
  freeRecord_ = id;
}

void PathStore::TidyUp() {
  if (liveRecords_ == 0) {
    // Nothing is referenced any more: give all of it back.
    *this = PathStore();
    return;
  }
  if (garbageUnits_ > liveUnits_) {
    MoveNamesTogether();
  }
}

void PathStore::MoveNamesTogether() {
  std::vector<Chunk> packed;
  for (Record& record : records_) {
    if (record.refs > 0 && record.length > 0) {
      record.place = Append(packed, QStringView(Units(record), record.length));
    }
  }
  chunks_ = std::move(packed);
  garbageUnits_ = 0;
  TrimFreeRecords();
  TrimFreeFolders();
}

// Free records at the end of the table go; the rest are chained again, lowest id first.
void PathStore::TrimFreeRecords() {
  std::size_t end = records_.size();
  while (end > 0 && records_[end - 1].refs == 0) {
    --end;
  }
  records_.resize(end);
  if (records_.capacity() > 2 * end) {
    records_.shrink_to_fit();
  }
  freeRecord_ = kNone;
  for (std::size_t i = end; i-- > 0;) {
    if (records_[i].refs == 0) {
      records_[i].folder = freeRecord_;
      freeRecord_ = static_cast<Id>(i);
    }
  }
}

void PathStore::TrimFreeFolders() {
  std::size_t end = folders_.size();
  while (end > 0 && folders_[end - 1].refs == 0) {
    --end;
  }
  folders_.resize(end);  // moving a QString keeps its buffer, so the keys stay valid
  if (folders_.capacity() > 2 * end) {
    folders_.shrink_to_fit();
  }
  freeFolder_ = kNone;
  for (std::size_t i = end; i-- > 0;) {
    if (folders_[i].refs == 0) {
      folders_[i].nextFree = freeFolder_;
      freeFolder_ = static_cast<Id>(i);
    }
  }
}

const char16_t* PathStore::Units(const Record& record) const {
  return chunks_[record.place >> kOffsetBits].units.get() + (record.place & (kChunkUnits - 1));
}

}  // namespace plinkora
