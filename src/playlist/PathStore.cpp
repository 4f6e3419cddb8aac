#include "playlist/PathStore.h"

#include <QStringBuilder>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace plinkora {

namespace {

// Names are appended to chunks of 64 KiB, so the store grows without moving what it holds; a
// longer name gets a chunk of its own. A name's place is its chunk's number shifted left by 16
// plus its byte offset in the chunk: 2^16 chunks, 4 GiB of names.
constexpr int kOffsetBits = 16;
constexpr std::uint32_t kChunkBytes = 1u << kOffsetBits;
constexpr std::size_t kMaxChunks = std::size_t{1} << (32 - kOffsetBits);
// A name of this many units or more keeps its length (32 bits) in the chunk, before its units.
constexpr std::uint16_t kLongName = UINT16_MAX;
constexpr std::uint16_t kPinned = 0x7FFF;

// Where the folder of a text ends: after its last "/", or at 0 when it has none.
qsizetype FolderEnd(QStringView text) {
  const char16_t* const begin = text.utf16();
  for (const char16_t* at = begin + text.size(); at != begin; --at) {
    if (at[-1] == u'/') {
      return at - begin;
    }
  }
  return 0;
}

bool IsNarrow(QStringView name) {
  const char16_t* const units = name.utf16();
  char16_t all = 0;
  for (qsizetype i = 0; i < name.size(); ++i) {
    all |= units[i];
  }
  return all < 0x100;
}

}  // namespace

PathStore::Id PathStore::Add(QStringView text) {
  const qsizetype cut = FolderEnd(text);
  return NewRecord(InternFolder(text.first(cut), 1), text.sliced(cut));
}

void PathStore::AddBatch(const PathBatch& batch, std::vector<Id>& ids) {
  const auto& runs = batch.Runs();
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const qsizetype begin = runs[r].firstName;
    const qsizetype end = batch.RunEnd(r);
    if (begin == end) {
      continue;
    }
    const QString& folder = runs[r].folder;
    if (!folder.isEmpty() && !folder.endsWith(u'/')) {
      for (qsizetype i = begin; i < end; ++i) {  // not a folder as the store splits texts
        ids.push_back(Add(QString(folder % batch.Name(i))));
      }
      continue;
    }
    const Id folderId = InternFolder(folder, static_cast<std::uint32_t>(end - begin));
    for (qsizetype i = begin; i < end; ++i) {
      Q_ASSERT(!batch.Name(i).contains(u'/'));
      ids.push_back(NewRecord(folderId, batch.Name(i)));
    }
  }
}

// Takes a reference to folder that the record is to own.
PathStore::Id PathStore::NewRecord(Id folder, QStringView name) {
  const bool narrow = IsNarrow(name);
  const auto length = static_cast<std::uint32_t>(name.size());
  const std::uint32_t place = Append(chunks_, name, narrow);
  if (freeRecord_ == kNone) {
    if (records_ == blocks_.size() * kBlockSize) {
      blocks_.push_back(std::make_unique<Record[]>(kBlockSize));
    }
    At(records_).folder = kNone;
    freeRecord_ = records_++;
  }
  const Id id = freeRecord_;
  Record& record = At(id);
  freeRecord_ = record.folder;
  record.folder = folder;
  record.place = place;
  record.length = length >= kLongName ? kLongName : static_cast<std::uint16_t>(length);
  record.refs = 1;
  record.narrow = narrow;
  ++liveRecords_;
  liveUnits_ += length;
  return id;
}

void PathStore::Retain(Id id) {
  Record& record = At(id);
  Q_ASSERT(record.refs > 0);
  if (record.refs != kPinned) {
    ++record.refs;
  }
}

void PathStore::Release(Id id) {
  Drop(id);
  TidyUp();
}

void PathStore::ReleaseAll(std::span<const Id> ids) {
  DropAll(ids);
  TidyUp();
}

void PathStore::DropAll(std::span<const Id> ids) {
  for (const Id id : ids) {
    Drop(id);
  }
}

PathStore::Name PathStore::NameOf(const Record& record) const {
  if (record.length == 0) {
    return {nullptr, 0, true};  // no chunk holds it
  }
  const char* at =
      chunks_[record.place >> kOffsetBits].bytes.get() + (record.place & (kChunkBytes - 1));
  std::uint32_t length = record.length;
  if (length == kLongName) {
    std::memcpy(&length, at, sizeof length);
    at += sizeof length;
  }
  return {at, length, record.narrow != 0};
}

QString PathStore::Text(Id id) const {
  const Record& record = At(id);
  const QString& folder = folders_[record.folder].text;
  if (record.length == 0) {
    return folder;  // shares the folder's text
  }
  const Name name = NameOf(record);
  QString text(folder.size() + name.length, Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(text.data());
  to = std::copy_n(folder.utf16(), folder.size(), to);
  if (name.narrow) {
    std::transform(name.bytes, name.bytes + name.length, to,
                   [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
  } else {
    std::memcpy(to, name.bytes, name.length * sizeof(char16_t));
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
  const Record& record = At(id);
  if (record.folder != key.folder) {
    return false;
  }
  if (record.length != kLongName && record.length != key.name.size()) {
    return false;
  }
  const Name name = NameOf(record);
  if (name.length != static_cast<std::size_t>(key.name.size())) {
    return false;
  }
  const char16_t* units = key.name.utf16();
  if (name.narrow) {
    return std::equal(name.bytes, name.bytes + name.length, units, [](char byte, char16_t unit) {
      return static_cast<unsigned char>(byte) == unit;
    });
  }
  return std::memcmp(name.bytes, units, name.length * sizeof(char16_t)) == 0;
}

std::uint32_t PathStore::Append(std::vector<Chunk>& chunks, QStringView name, bool narrow) {
  const auto length = static_cast<std::uint32_t>(name.size());
  if (length == 0) {
    return 0;
  }
  const std::uint32_t prefix = length >= kLongName ? sizeof length : 0;
  const std::size_t bytes = std::size_t{length} * (narrow ? 1 : 2);
  if (bytes + prefix + 1 > UINT32_MAX) {
    throw std::length_error("PathStore: a name too long to keep");
  }
  // Two-byte units start at an even offset; the chunks themselves are aligned.
  const auto needed = static_cast<std::uint32_t>(bytes + prefix + 1);
  if (chunks.empty() || chunks.back().capacity - chunks.back().used < needed) {
    if (chunks.size() == kMaxChunks) {
      throw std::length_error("PathStore: no room for more names");
    }
    const std::uint32_t capacity = std::max(kChunkBytes, needed);
    chunks.push_back({std::make_unique_for_overwrite<char[]>(capacity), capacity, 0});
  }
  Chunk& chunk = chunks.back();
  if (!narrow && (chunk.used & 1) != 0) {
    ++chunk.used;
  }
  // A name starts below kChunkBytes: in a shared chunk there was room after it, in its own at 0.
  const auto place = static_cast<std::uint32_t>(((chunks.size() - 1) << kOffsetBits) | chunk.used);
  char* to = chunk.bytes.get() + chunk.used;
  if (prefix != 0) {
    std::memcpy(to, &length, sizeof length);
    to += sizeof length;
  }
  if (narrow) {
    std::transform(name.utf16(), name.utf16() + length, to,
                   [](char16_t unit) { return static_cast<char>(unit); });
  } else {
    std::memcpy(to, name.utf16(), bytes);
  }
  chunk.used += static_cast<std::uint32_t>(prefix + bytes);
  return place;
}

std::uint32_t PathStore::Append(std::vector<Chunk>& chunks, const Name& name) {
  if (name.narrow) {
    // Widened only to be narrowed again: moving together is rare and the names are short.
    QString units(name.length, Qt::Uninitialized);
    std::transform(name.bytes, name.bytes + name.length, units.data(),
                   [](char c) { return QChar(static_cast<unsigned char>(c)); });
    return Append(chunks, units, true);
  }
  QString units(name.length, Qt::Uninitialized);
  std::memcpy(units.data(), name.bytes, name.length * sizeof(char16_t));
  return Append(chunks, units, false);
}

PathStore::Id PathStore::InternFolder(QStringView folder, std::uint32_t records) {
  if (const auto found = folderIds_.find(folder); found != folderIds_.end()) {
    folders_[found->second].refs += records;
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
  entry.refs = records;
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
  Record& record = At(id);
  Q_ASSERT(record.refs > 0);
  if (record.refs == kPinned || --record.refs > 0) {
    return;
  }
  const std::uint32_t length = record.length == kLongName ? NameOf(record).length : record.length;
  ReleaseFolder(record.folder);
  --liveRecords_;
  liveUnits_ -= length;
  garbageUnits_ += length;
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
  for (Id id = 0; id < records_; ++id) {
    Record& record = At(id);
    if (record.refs > 0 && record.length > 0) {
      record.place = Append(packed, NameOf(record));
    }
  }
  chunks_ = std::move(packed);
  garbageUnits_ = 0;
  TrimFreeRecords();
  TrimFreeFolders();
}

// Free records at the end of the table go, with the blocks that held only them; the rest are
// chained again, lowest id first.
void PathStore::TrimFreeRecords() {
  while (records_ > 0 && At(records_ - 1).refs == 0) {
    --records_;
  }
  blocks_.resize((records_ + kBlockSize - 1) / kBlockSize);
  freeRecord_ = kNone;
  for (Id id = records_; id-- > 0;) {
    if (At(id).refs == 0) {
      At(id).folder = freeRecord_;
      freeRecord_ = id;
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

}  // namespace plinkora
