#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "playlist/PathBatch.h"
#include "playlist/PathStore.h"

namespace plinkora {

// An ordered list of path texts with at most one selected entry: the data behind FileList,
// PlayListView and FolderList. Positions are 1-based, duplicates are kept, nothing is sorted.
// When entries are added to an empty list, the first one becomes the selected entry.
//
// The texts live in a PathStore that the list shares with the lists it was assigned from or to
// (AssignFrom): the play list made from the chosen files holds the same records, not copies of
// the texts, and a change to either list leaves the other as it was. Texts are built on demand.
//
// It is also the Qt model the list views show: column 0 holds the text as it is shown
// (ShownPathText: a stray byte of a name as U+FFFD); further columns (set by
// SetColumnCaptions) are empty and exist only for their header captions. Appends signal
// rowsInserted, removals rowsRemoved, replaced and traded entries dataChanged, and Assign,
// AssignFrom and Clear a model reset followed by SelectionChanged.
//
// A PathList lives on the UI thread, as do all lists sharing its store.
class PathList : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit PathList(QObject* parent = nullptr);
  ~PathList() override;

  int Count() const { return static_cast<int>(entries_.size()); }
  // Text of entry i (1-based); an empty text for a position outside the list.
  QString Item(int index) const;
  void SetItem(int index, const QString& text);
  void Add(const QString& text);
  void AddMany(const QStringList& texts);
  // Appends the paths of a scan's batch: one rowsInserted, no text made per path.
  void AddMany(const PathBatch& paths);
  // Replaces the whole content at once; the first entry becomes selected.
  void Assign(QStringList texts);
  // Replaces the whole content with other's entries, sharing their storage with other from now
  // on; the first entry becomes selected.
  void AssignFrom(const PathList& other);
  void Clear();
  void Remove(int index);
  // Removes `count` entries from position `at` on; the selection moves with its entry, and goes
  // with it.
  void Remove(int at, int count);
  // Inserts the texts before position `at` (Count() + 1: at the end); the selection moves with
  // its entry.
  void Insert(int at, const QStringList& texts);
  // Trades the texts of entries i and j; the selection stays on its position.
  void Swap(int i, int j);
  QStringList Texts() const;
  // Position of the first entry whose text equals text exactly, 0 when none.
  int IndexOf(const QString& text) const;
  bool Contains(const QString& text) const { return IndexOf(text) > 0; }
  // A list may hold a text more than once. Which of the entries with its text the entry at a
  // position is (0 for the first; -1 outside the list), and back: the position of the entry that
  // is that copy of the text, 0 when there is none. Neither builds a text per entry.
  int CopyAt(int index) const;
  int PositionOf(const QString& text, int copy) const;

  // Selected position, 0 when none.
  int SelectedIndex() const { return selected_; }
  // Selects entry i; 0 or a position outside the list clears the selection.
  void Select(int index);

  // The storage this list shares with its family (for tests and benchmarks).
  const PathStore& Store() const { return *store_; }

  void SetColumnCaptions(const QStringList& captions);

  // The views lay out every row whenever rows come in: these answer without asking around.
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 signals:
  void SelectionChanged(int index);

 private:
  bool IsPosition(int index) const { return index >= 1 && index <= Count(); }
  void Replace(std::shared_ptr<PathStore> store, std::vector<PathStore::Id> entries);
  void SetSelected(int index);
  void ReleaseLater(std::vector<PathStore::Id> entries);
  void ReleaseSlice();
  void ReleaseWaiting();

  std::shared_ptr<PathStore> store_;
  std::vector<PathStore::Id> entries_;
  // Entries replaced in a list too long to let go of at once: they are released a slice at a
  // time from the event loop, so that replacing a million entries keeps the window answering.
  struct Releasing {
    std::shared_ptr<PathStore> store;
    std::vector<PathStore::Id> ids;
  };
  std::vector<Releasing> releasing_;
  int selected_ = 0;
  QStringList captions_;
};

}  // namespace plinkora
