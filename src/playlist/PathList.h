#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <vector>

namespace plinkora {

// An ordered list of path texts with at most one selected entry: the data behind ListView1,
// ListView2 and ListView3. Positions are 1-based, duplicates are kept, nothing is sorted.
// When entries are added to an empty list, the first one becomes the selected entry.
//
// It is also the Qt model the list views show: column 0 holds the text; further columns (set by
// SetColumnCaptions) are empty and exist only for their header captions.
class PathList : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit PathList(QObject* parent = nullptr);

  int Count() const { return static_cast<int>(items_.size()); }
  // Text of entry i (1-based); an empty text for a position outside the list.
  QString Item(int index) const;
  void SetItem(int index, const QString& text);
  void Add(const QString& text);
  void AddMany(const QStringList& texts);
  // Replaces the whole content at once; the first entry becomes selected.
  void Assign(QStringList texts);
  void Clear();
  void Remove(int index);
  const QStringList& Texts() const { return items_; }
  bool Contains(const QString& text) const { return items_.contains(text); }

  // Selected position, 0 when none.
  int SelectedIndex() const { return selected_; }
  // Selects entry i; 0 or a position outside the list clears the selection.
  void Select(int index);

  void SetColumnCaptions(const QStringList& captions);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 signals:
  void SelectionChanged(int index);

 private:
  void SetSelected(int index);

  QStringList items_;
  int selected_ = 0;
  QStringList captions_;
};

}  // namespace plinkora
