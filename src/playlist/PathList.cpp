#include "playlist/PathList.h"

namespace plinkora {

PathList::PathList(QObject* parent) : QAbstractTableModel(parent) {}

QString PathList::Item(int index) const {
  if (index < 1 || index > Count()) {
    return {};
  }
  return items_[index - 1];
}

void PathList::SetItem(int index, const QString& text) {
  if (index < 1 || index > Count()) {
    return;
  }
  items_[index - 1] = text;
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
  const bool wasEmpty = items_.isEmpty();
  beginInsertRows({}, Count(), Count() + static_cast<int>(texts.size()) - 1);
  items_.append(texts);
  endInsertRows();
  if (wasEmpty) {
    SetSelected(1);
  }
}

void PathList::Assign(QStringList texts) {
  beginResetModel();
  items_ = std::move(texts);
  selected_ = items_.isEmpty() ? 0 : 1;
  endResetModel();
  emit SelectionChanged(selected_);
}

void PathList::Clear() {
  Assign({});
}

void PathList::Remove(int index) {
  if (index < 1 || index > Count()) {
    return;
  }
  beginRemoveRows({}, index - 1, index - 1);
  items_.removeAt(index - 1);
  endRemoveRows();
  if (selected_ == index) {
    SetSelected(0);
  } else if (selected_ > index) {
    SetSelected(selected_ - 1);
  }
}

void PathList::Select(int index) {
  SetSelected(index >= 1 && index <= Count() ? index : 0);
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

int PathList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count();
}

int PathList::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(captions_.size()));
}

QVariant PathList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() != 0 || index.row() >= Count()) {
    return {};
  }
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return items_[index.row()];
  }
  return {};
}

QVariant PathList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return {};
  }
  return section < captions_.size() ? QVariant(captions_[section]) : QVariant(QString());
}

}  // namespace plinkora
