// Pointer feedback (the hand over the buttons) and reordering the file list by dragging.
#include <QGroupBox>
#include <QMouseEvent>
#include <QPixmap>

#include <functional>

#include "app/CommandButton.h"
#include "app/CursorFile.h"
#include "app/ListView.h"
#include "app/MainWindow.h"
#include "common/Paths.h"

namespace plinkora {

namespace {

// Reports pointer moves over one widget that are not moves over a push button on it (those
// reach the widget too, as the button passes them on to its parent).
class PointerMoveWatch : public QObject {
 public:
  PointerMoveWatch(QWidget* watched, std::function<void()> moved)
      : QObject(watched), watched_(watched), moved_(std::move(moved)) {
    watched->setMouseTracking(true);
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == watched_ && event->type() == QEvent::MouseMove) {
      const auto* move = static_cast<QMouseEvent*>(event);
      if (!qobject_cast<CommandButton*>(watched_->childAt(move->position().toPoint()))) {
        moved_();
      }
    }
    return false;
  }

 private:
  QWidget* watched_;
  std::function<void()> moved_;
};

// Near the top or bottom edge of the list, this many rows make it scroll along with a drag.
constexpr int kScrollRows = 2;

}  // namespace

void MainWindow::ConnectPointerFeedback() {
  for (CommandButton* button :
       {startStopButton_, addFolderFilesButton_, samplesButton_, pauseButton_, addFilesButton_,
        previousButton_, nextButton_, helpButton_, clearFoldersButton_, clearFilesButton_,
        addFoldersButton_, addSubfoldersButton_}) {
    connect(button, &CommandButton::PointerMoved, this, &MainWindow::PointerOverButton);
  }
  for (QWidget* background :
       {static_cast<QWidget*>(this), static_cast<QWidget*>(playModeFrame_),
        static_cast<QWidget*>(settingsFrame_), static_cast<QWidget*>(volumeFrame_)}) {
    new PointerMoveWatch(background, [this] { PointerOverBackground(); });
  }
  for (ListView* list : {fileList_, playListView_, folderList_}) {
    // Moves must reach the list in its viewport's coordinates, also with no button held.
    list->viewport()->setMouseTracking(true);
  }
  connect(playListView_, &ListView::MouseMove, this, [this] { PointerOverBackground(); });
  connect(folderList_, &ListView::MouseMove, this, [this] { PointerOverBackground(); });

  connect(fileList_, &ListView::MouseDown, this, [this] { FileListPressed(); });
  connect(fileList_, &ListView::ItemClick, this, [this] { FileListItemClicked(); });
  connect(fileList_, &ListView::MouseMove, this,
          [this](Qt::MouseButtons, QPoint position) { FileListPointerMoved(position); });
  connect(fileList_, &ListView::MouseUp, this, [this] { FileListReleased(); });
}

void MainWindow::LoadPointerImage() {
  const QString path = JoinPath(ProgramFolder(), QStringLiteral("HAND-M.CUR"));
  if (!PathExists(path)) {
    return;
  }
  if (auto cursor = LoadCursorFile(path)) {
    customPointer_ = *cursor;
  }
}

void MainWindow::PointerOverButton() {
  if (!session_.IsBusy() && MousePointer() != kPointerCustom) {
    SetMousePointer(kPointerCustom);
  }
}

void MainWindow::PointerOverBackground() {
  if (!session_.IsBusy() && MousePointer() != kPointerDefault) {
    SetMousePointer(kPointerDefault);
  }
}

void MainWindow::FileListPressed() {
  dragging_ = true;
  // A press that hits no entry drags nothing, not the entry of an earlier drag.
  dragItem_ = 0;
}

void MainWindow::FileListItemClicked() {
  // The drag image is read afresh at every click; without it the list keeps the arrow.
  const QPixmap image(JoinPath(ProgramFolder(), QStringLiteral("drag.ico")));
  if (image.isNull()) {
    fileList_->viewport()->setCursor(Qt::ArrowCursor);
  } else {
    fileList_->viewport()->setCursor(QCursor(image));
  }
  // Pressing and moving an entry reorders the list; it never starts a drag to other programs.
  fileList_->setDragEnabled(false);
  dragItem_ = session_.Files().SelectedIndex();
}

void MainWindow::FileListPointerMoved(QPoint position) {
  PointerOverBackground();
  if (!dragging_) {
    return;
  }
  const PathList& items = session_.Files();
  const int hoverItem = fileList_->HitTest(position);
  if (hoverItem > 0 && dragItem_ > 0 && dragItem_ <= items.Count() &&
      items.Item(hoverItem) != items.Item(dragItem_)) {
    session_.MoveFile(dragItem_, hoverItem);
    dragItem_ = hoverItem;
    // The list scrolls along while the pointer is over its top or bottom rows.
    const int band = kScrollRows * fileList_->RowHeight();
    if (position.y() < band && hoverItem >= 2) {
      fileList_->EnsureVisible(hoverItem - 1);
    } else if (position.y() >= fileList_->viewport()->height() - band &&
               items.Count() >= hoverItem + 1) {
      fileList_->EnsureVisible(hoverItem + 1);
    }
  }
}

void MainWindow::FileListReleased() {
  dragging_ = false;
  fileList_->viewport()->setCursor(Qt::ArrowCursor);
}

}  // namespace plinkora
