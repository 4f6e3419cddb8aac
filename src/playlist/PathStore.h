#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "playlist/PathBatch.h"

namespace plinkora {

// The path texts of a family of PathLists (the chosen files and the play list made from them),
// kept compactly and shared. A list holds record ids; a record holds one text as a folder (the
// text up to and including its last "/"), stored once for all records in that folder, and a
// name (the rest), whose code units lie in chunks that are only appended to: one byte per unit
// when every unit of the name is below U+0100, as nearly all are, else two. Code units are kept
// as they are: every text, lone surrogates included, comes back exactly as it went in.
//
// Records are counted: each list entry holds one reference and the last release frees the
// record. When more than half of the stored code units belong to freed records, the live names
// are moved together. Record ids never change, so the lists sharing the store notice nothing.
//
// A store lives on the UI thread with the lists that share it; nothing here is thread-safe.
class PathStore {
 public:
  using Id = std::uint32_t;

  // Stores text as a new record holding one reference.
  Id Add(QStringView text);
  // Stores each path of the batch, in order, as a new record holding one reference, and appends
  // the records' ids to ids. The folder of each of the batch's runs is looked up once.
  void AddBatch(const PathBatch& batch, std::vector<Id>& ids);
  // One more reference to a live record.
  void Retain(Id id);
  // One reference less; the last one frees the record.
  void Release(Id id);
  void ReleaseAll(std::span<const Id> ids);
  // The same without freeing or moving anything else yet: for a long run released a slice at a
  // time, with TidyUp() after the last slice.
  void DropAll(std::span<const Id> ids);
  // Gives back what the released records held: all of it when none is left, else the names'
  // room once more than half of it is garbage.
  void TidyUp();

  // The text of a live record, built with one allocation.
  QString Text(Id id) const;

  // A text prepared for comparing with many records without building their texts.
  struct Key {
    Id folder;
    QStringView name;
  };
  // Empty when no live record has the text's folder, so none can hold the text.
  std::optional<Key> KeyOf(QStringView text) const;
  bool Holds(Id id, const Key& key) const;

  // What the store keeps, for tests and benchmarks: records with a reference, the code units of
  // their names, and the code units in the chunks (freed names included until moved together).
  std::size_t LiveRecords() const { return liveRecords_; }
  std::size_t LiveUnits() const { return liveUnits_; }
  std::size_t StoredUnits() const { return liveUnits_ + garbageUnits_; }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // 12 bytes: a million records take 12 MB.
  struct Record {
    Id folder = 0;                 // for a free record: the next free record
    std::uint32_t place = 0;       // where the name starts: its chunk and the byte offset in it
    std::uint16_t length = 0;      // code units; kLongName: the length stands before the name
    std::uint16_t refs : 15 = 0;   // 0: free; kPinned: too many to count, never freed
    std::uint16_t narrow : 1 = 0;  // one byte per code unit
  };
  struct Name {
    const char* bytes;
    std::uint32_t length;  // code units
    bool narrow;
  };
  struct Folder {
    QString text;
    std::uint32_t refs = 0;  // records in this folder; 0: free
    Id nextFree = kNone;
  };
  struct Chunk {
    std::unique_ptr<char[]> bytes;
    std::uint32_t capacity = 0;
    std::uint32_t used = 0;
  };
  struct ViewHash {
    std::size_t operator()(QStringView text) const { return qHash(text); }
  };

  static std::uint32_t Append(std::vector<Chunk>& chunks, QStringView name, bool narrow);
  static std::uint32_t Append(std::vector<Chunk>& chunks, const Name& name);
  Id NewRecord(Id folder, QStringView name);
  Record& At(Id id) { return blocks_[id >> kBlockBits][id & (kBlockSize - 1)]; }
  const Record& At(Id id) const { return blocks_[id >> kBlockBits][id & (kBlockSize - 1)]; }
  Name NameOf(const Record& record) const;
  Id InternFolder(QStringView folder, std::uint32_t records);
  void ReleaseFolder(Id id);
  void Drop(Id id);
  void MoveNamesTogether();
  void TrimFreeRecords();
  void TrimFreeFolders();

  // Records lie in blocks, so that the table grows without moving (and without needing room for
  // a copy of itself).
  static constexpr int kBlockBits = 14;
  static constexpr std::uint32_t kBlockSize = 1u << kBlockBits;
  std::vector<std::unique_ptr<Record[]>> blocks_;
  std::uint32_t records_ = 0;  // ids below this have been handed out
  Id freeRecord_ = kNone;
  std::vector<Folder> folders_;
  Id freeFolder_ = kNone;
  // Keys view the texts of folders_, whose buffers stay put when the vector grows.
  std::unordered_map<QStringView, Id, ViewHash> folderIds_;
  std::vector<Chunk> chunks_;
  std::size_t liveRecords_ = 0;
  std::size_t liveUnits_ = 0;
  std::size_t garbageUnits_ = 0;
};

}  // namespace plinkora
