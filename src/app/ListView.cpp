/*
 * Shows a PathList in a flat, single-selection tree view, counting entries from 1, with 0 for
 * none. The list's selection reaches the view through ShowSelection, and the user's choice goes
 * back through TakeSelection to select_. The syncing_ flag keeps each direction from re-entering
 * the other. Mouse and key events are re-emitted as signals, and a drop is checked by accepts_
 * before its local paths reach dropped_.
 */
#include "app/ListView.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>

#include "common/PathText.h"

namespace plinkora {

ListView::ListView(const PathList& items, QAbstractItemModel* model,
                   std::function<void(int)> select, QWidget* parent)
    : QTreeView(parent), items_(items), select_(std::move(select)) {
  setModel(model);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  header()->setStretchLastSection(false);
  setMouseTracking(true);
  connect(&items_, &PathList::SelectionChanged, this, &ListView::ShowSelection);
  // A reset drops the view's selection, so it is re-applied from the list, and the accessible name
  // is read again from the header.
  connect(&items_, &QAbstractItemModel::modelReset, this, [this] {
    ShowSelection(items_.SelectedIndex());
    NameAfterHeader();
  });
  connect(&items_, &QAbstractItemModel::headerDataChanged, this, &ListView::NameAfterHeader);
  NameAfterHeader();
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { TakeSelection(current); });
}

int ListView::FirstVisibleIndex() const {
  // Takes the row under the top-left pixel of the viewport, so row 0 becomes entry 1. When no row
  // is there, it still answers 1 if the list has entries.
  const QModelIndex top = indexAt(QPoint(1, 1));
  if (top.isValid()) {
    return top.row() + 1;
  }
  return items_.Count() > 0 ? 1 : 0;
}

int ListView::RowHeight() const {
  const int height = sizeHintForRow(0);
  // sizeHintForRow gives no positive height when there is no row to measure, so the font's line
  // height is used instead.
  return height > 0 ? height : fontMetrics().height();
}

int ListView::HitTest(const QPoint& point) const {
  const QModelIndex hit = indexAt(point);
  return hit.isValid() ? hit.row() + 1 : 0;
}

void ListView::EnsureVisible(int index) {
  if (index >= 1 && index <= items_.Count()) {
    scrollTo(model()->index(index - 1, 0), QAbstractItemView::EnsureVisible);
  }
}

void ListView::SetDropHandlers(std::function<bool(const QMimeData*)> accepts,
                               std::function<void(const QStringList&)> dropped) {
  accepts_ = std::move(accepts);
  dropped_ = std::move(dropped);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DropOnly);
}

void ListView::NameAfterHeader() {
  setAccessibleName(items_.headerData(0, Qt::Horizontal).toString());
}

void ListView::ShowSelection(int index) {
  // Setting the current index fires currentRowChanged, and TakeSelection would then call select_
  // and change the list again. The flag cuts that loop in both directions.
  if (syncing_) {
    return;
  }
  syncing_ = true;
  if (index >= 1 && index <= items_.Count()) {
    const QModelIndex cell = model()->index(index - 1, 0);
    selectionModel()->setCurrentIndex(
        cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else {
    selectionModel()->clear();
  }
  syncing_ = false;
}

void ListView::TakeSelection(const QModelIndex& current) {
  if (syncing_) {
    return;
  }
  syncing_ = true;
  // An invalid current index, as after clear(), is reported as 0.
  select_(current.isValid() ? current.row() + 1 : 0);
  syncing_ = false;
}

void ListView::mousePressEvent(QMouseEvent* event) {
  // MouseDown goes out before the base handling moves the current row. ItemClick comes after it,
  // and only for a press on an entry.
  emit MouseDown(event->button(), event->position().toPoint());
  QTreeView::mousePressEvent(event);
  const int hit = HitTest(event->position().toPoint());
  if (hit > 0) {
    emit ItemClick(hit);
  }
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeView::mouseReleaseEvent(event);
  emit MouseUp(event->button(), event->position().toPoint());
  // Click is sent only for a left-button release inside the widget's own rectangle.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit Click();
  }
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
  // The list does its own dragging of entries (reordering); the view's rubber band and drag-out
  // stay off, so only the notification is passed on.
  emit MouseMove(event->buttons(), event->position().toPoint());
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  emit DblClick();
}

void ListView::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(event->key(), event->modifiers());
  QTreeView::keyPressEvent(event);
}

void ListView::dragEnterEvent(QDragEnterEvent* event) {
  // With no accepts_ set, every drag is refused.
  if (accepts_ && accepts_(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void ListView::dragMoveEvent(QDragMoveEvent* event) {
  if (accepts_ && accepts_(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void ListView::dropEvent(QDropEvent* event) {
  // The data is tested again at the drop itself, and nothing is taken without a dropped_ handler.
  if (!accepts_ || !accepts_(event->mimeData()) || !dropped_) {
    event->ignore();
    return;
  }
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    // URLs that are not local files are skipped, so dropped_ may receive an empty list.
    if (url.isLocalFile()) {
      paths << PathOfFileUrl(url);
    }
  }
  event->acceptProposedAction();
  dropped_(paths);
}

}  // namespace plinkora
