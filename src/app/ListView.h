#pragma once

#include <QTreeView>

#include <functional>

#include "playlist/PathList.h"

class QMimeData;

namespace plinkora {

// The view of one PathList: a flat, single-selection list with a header. It shows the list's
// selected entry and hands the user's selection to `select` (which changes the list's, through
// the session); it changes nothing itself and reports the events the window handles. Screen
// readers know it by its first column's header.
class ListView : public QTreeView {
  Q_OBJECT

 public:
  // `model` is `items` as Qt's views take a model (they only read it).
  ListView(const PathList& items, QAbstractItemModel* model, std::function<void(int)> select,
           QWidget* parent = nullptr);

  const PathList& Items() const { return items_; }

  // Position of the first visible entry (1-based), 0 when the list is empty.
  int FirstVisibleIndex() const;
  // Height of one row in pixels.
  int RowHeight() const;
  // The entry at a point in the viewport's coordinates, 0 for none.
  int HitTest(const QPoint& point) const;
  void EnsureVisible(int index);

  // Drops: which data the list takes, and what a drop hands over (local paths, in order).
  void SetDropHandlers(std::function<bool(const QMimeData*)> accepts,
                       std::function<void(const QStringList&)> dropped);

 signals:
  void Click();
  void DblClick();
  void ItemClick(int index);
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void MouseDown(Qt::MouseButton button, QPoint position);
  void MouseMove(Qt::MouseButtons buttons, QPoint position);
  void MouseUp(Qt::MouseButton button, QPoint position);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ShowSelection(int index);
  void NameAfterHeader();
  void TakeSelection(const QModelIndex& current);

  const PathList& items_;
  std::function<void(int)> select_;
  std::function<bool(const QMimeData*)> accepts_;
  std::function<void(const QStringList&)> dropped_;
  bool syncing_ = false;
};

}  // namespace plinkora
