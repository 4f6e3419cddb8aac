/*
 * Keeps an ordered, 1-based list of record ids in a PathStore and serves it as a Qt table model,
 * where row r is position r + 1. Each entry holds one reference in its store: adding takes one,
 * and removing or replacing gives it back. Assign, AssignFrom and Clear go through Replace, which
 * passes the old entries to ReleaseLater. A short run is released at once. A long run is queued in
 * releasing_ with the store it came from, and ReleaseSlice, called through the event loop, drops
 * it a slice at a time and tidies that store only after the last slice.
 */
#include "playlist/PathList.h"

#include <algorithm>
#include <utility>

#include "common/PathText.h"

namespace plinkora {

namespace {

// About 2 ms of releasing on a slow machine.
constexpr std::size_t kReleaseSlice = std::size_t{1} << 16;

}  // namespace

// Each list starts with a store of its own; AssignFrom may later switch it to another list's
// store.
PathList::PathList(QObject* parent)
    : QAbstractTableModel(parent), store_(std::make_shared<PathStore>()) {}

PathList::~PathList() {
  // Queued ReleaseSlice calls will not run once this object is gone, so every waiting run is
  // released now, each in its own store.
  ReleaseWaiting();
  store_->ReleaseAll(entries_);
}

QString PathList::Item(int index) const {
  if (!IsPosition(index)) {
    return {};
  }
  return store_->Text(entries_[index - 1]);
}

void PathList::SetItem(int index, const QString& text) {
  if (!IsPosition(index)) {
    return;
  }
  // The new record is added before the old one is released, so a folder the two texts share keeps
  // its count above zero instead of being freed and interned again.
  store_->Release(std::exchange(entries_[index - 1], store_->Add(text)));
  const QModelIndex cell = createIndex(index - 1, 0);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void PathList::Add(const QString& text) {
  AddMany(QStringList{text});
}

void PathList::AddMany(const QStringList& texts) {
  if (texts.isEmpty()) {
    return;
  }
  const bool wasEmpty = entries_.empty();
  // Rows are 0-based and counted before the append: with 3 entries and 2 texts, the new rows are 3
  // to 4.
  beginInsertRows({}, Count(), Count() + static_cast<int>(texts.size()) - 1);
  for (const QString& text : texts) {
    entries_.push_back(store_->Add(text));
  }
  endInsertRows();
  // The selection is set only after endInsertRows, so its row already exists in the model when
  // SelectionChanged reaches the views.
  if (wasEmpty) {
    SetSelected(1);
  }
}

void PathList::AddMany(const PathBatch& paths) {
  if (paths.IsEmpty()) {
    return;
  }
  const bool wasEmpty = entries_.empty();
  beginInsertRows({}, Count(), Count() + static_cast<int>(paths.Size()) - 1);
  store_->AddBatch(paths, entries_);
  endInsertRows();
  if (wasEmpty) {
    SetSelected(1);
  }
}

void PathList::Assign(QStringList texts) {
  std::vector<PathStore::Id> entries;
  entries.reserve(texts.size());
  for (const QString& text : texts) {
    entries.push_back(store_->Add(text));
  }
  Replace(store_, std::move(entries));
}

void PathList::AssignFrom(const PathList& other) {
  // Each copied entry needs its own reference, because Replace takes entries that already hold
  // one. When other is this list, retaining first keeps each record live while Replace releases
  // the old entries.
  std::vector<PathStore::Id> entries = other.entries_;
  for (const PathStore::Id id : entries) {
    other.store_->Retain(id);
  }
  Replace(other.store_, std::move(entries));
}

// Takes entries that already hold their references in store.
void PathList::Replace(std::shared_ptr<PathStore> store, std::vector<PathStore::Id> entries) {
  beginResetModel();
  // This must come before store_ is reassigned: ReleaseLater pairs the old ids with the store they
  // belong to.
  ReleaseLater(std::exchange(entries_, {}));
  store_ = std::move(store);
  entries_ = std::move(entries);
  // The selection is always reset, and SelectionChanged is emitted even when the value stays the
  // same.
  selected_ = entries_.empty() ? 0 : 1;
  endResetModel();
  emit SelectionChanged(selected_);
}

void PathList::ReleaseLater(std::vector<PathStore::Id> entries) {
  // A run of up to 65536 entries is released at once.
  if (entries.size() <= kReleaseSlice) {
    store_->ReleaseAll(entries);
    return;
  }
  releasing_.push_back({store_, std::move(entries)});
  // Only the first queued run starts the chain of calls, and ReleaseSlice keeps it going while
  // anything is waiting. This way a single queued call is pending at a time.
  if (releasing_.size() == 1) {
    QMetaObject::invokeMethod(this, &PathList::ReleaseSlice, Qt::QueuedConnection);
  }
}

void PathList::ReleaseSlice() {
  if (releasing_.empty()) {
    return;
  }
  Releasing& first = releasing_.front();
  // Runs are dropped from the tail so the vector only shrinks. For example, 150000 ids go as
  // 65536, 65536 and then 18928.
  const std::size_t slice = std::min(kReleaseSlice, first.ids.size());
  first.store->DropAll(std::span(first.ids).last(slice));
  first.ids.resize(first.ids.size() - slice);
  if (first.ids.empty()) {
    first.store->TidyUp();
    releasing_.erase(releasing_.begin());
  }
  if (!releasing_.empty()) {
    QMetaObject::invokeMethod(this, &PathList::ReleaseSlice, Qt::QueuedConnection);
  }
}

void PathList::ReleaseWaiting() {
  for (Releasing& waiting : releasing_) {
    waiting.store->ReleaseAll(waiting.ids);
  }
  releasing_.clear();
}

void PathList::Clear() {
  Assign({});
}

void PathList::Remove(int index) {
  Remove(index, 1);
}

void PathList::Remove(int at, int count) {
  // The count is clamped to the end of the list: with 10 entries, at 8 and count 5, only 3 entries
  // are removed.
  count = std::min(count, Count() - at + 1);
  if (!IsPosition(at) || count <= 0) {
    return;
  }
  const auto first = entries_.begin() + (at - 1);
  beginRemoveRows({}, at - 1, at + count - 2);
  store_->ReleaseAll(std::span<const PathStore::Id>(&*first, static_cast<std::size_t>(count)));
  entries_.erase(first, first + count);
  endRemoveRows();
  // If selected is 12 and entries 3 to 6 are removed, the selection becomes 8; a selection from 3
  // to 6 is cleared.
  if (selected_ >= at + count) {
    SetSelected(selected_ - count);
  } else if (selected_ >= at) {
    SetSelected(0);
  }
}

void PathList::Insert(int at, const QStringList& texts) {
  if (at < 1 || at > Count() + 1 || texts.isEmpty()) {
    return;
  }
  const bool wasEmpty = entries_.empty();
  const int count = static_cast<int>(texts.size());
  std::vector<PathStore::Id> added;
  added.reserve(texts.size());
  for (const QString& text : texts) {
    added.push_back(store_->Add(text));
  }
  beginInsertRows({}, at - 1, at + count - 2);
  entries_.insert(entries_.begin() + (at - 1), added.begin(), added.end());
  endInsertRows();
  if (wasEmpty) {
    SetSelected(1);
  } else if (selected_ >= at) {
    SetSelected(selected_ + count);
  }
}

void PathList::Swap(int i, int j) {
  if (!IsPosition(i) || !IsPosition(j) || i == j) {
    return;
  }
  std::swap(entries_[i - 1], entries_[j - 1]);
  // The two rows need not be adjacent, so each one is signalled separately.
  for (const int row : {i - 1, j - 1}) {
    const QModelIndex cell = createIndex(row, 0);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
  }
}

QStringList PathList::Texts() const {
  QStringList texts;
  texts.reserve(Count());
  for (const PathStore::Id id : entries_) {
    texts.append(store_->Text(id));
  }
  return texts;
}

int PathList::IndexOf(const QString& text) const {
  // If no live record has the text's folder, no entry can hold the text.
  const std::optional<PathStore::Key> key = store_->KeyOf(text);
  if (!key) {
    return 0;
  }
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](PathStore::Id id) { return store_->Holds(id, *key); });
  return found == entries_.end() ? 0 : static_cast<int>(found - entries_.begin()) + 1;
}

int PathList::CopyAt(int index) const {
  if (!IsPosition(index)) {
    return -1;
  }
  const QString text = store_->Text(entries_[index - 1]);  // the key views it
  const std::optional<PathStore::Key> key = store_->KeyOf(text);
  // The entry's own folder is live, so the key is always found. Counting the matches before the
  // entry gives its copy number: a text at positions 2, 5 and 7 gives CopyAt(7) = 2.
  return static_cast<int>(std::count_if(entries_.begin(), entries_.begin() + (index - 1),
                                        [&](PathStore::Id id) { return store_->Holds(id, *key); }));
}

int PathList::PositionOf(const QString& text, int copy) const {
  const std::optional<PathStore::Key> key = store_->KeyOf(text);
  if (!key || copy < 0) {
    return 0;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // copy is only decremented on a match, so copy 1 returns the second matching entry.
    if (store_->Holds(entries_[i], *key) && copy-- == 0) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

void PathList::Select(int index) {
  SetSelected(IsPosition(index) ? index : 0);
}

void PathList::SetSelected(int index) {
  if (selected_ == index) {
    return;
  }
  selected_ = index;
  emit SelectionChanged(selected_);
}

void PathList::SetColumnCaptions(const QStringList& captions) {
  beginResetModel();
  captions_ = captions;
  endResetModel();
  emit SelectionChanged(selected_);
}

QModelIndex PathList::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || row >= Count() || column < 0 || column >= columnCount()) {
    return {};
  }
  return createIndex(row, column);
}

Qt::ItemFlags PathList::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= Count()) {
    return Qt::NoItemFlags;
  }
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

int PathList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count();
}

int PathList::columnCount(const QModelIndex& parent) const {
  // There is always at least one column, even with no captions.
  return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(captions_.size()));
}

QVariant PathList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() != 0 || index.row() >= Count()) {
    return {};
  }
  // The text as it is shown: a stray byte of a name as U+FFFD (Item keeps it exactly).
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return ShownPathText(Item(index.row() + 1));
  }
  return {};
}

QVariant PathList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return {};
  }
  // Sections beyond the captions, such as column 0 when there are none, get an empty caption.
  return section < captions_.size() ? QVariant(captions_[section]) : QVariant(QString());
}

}  // namespace plinkora
