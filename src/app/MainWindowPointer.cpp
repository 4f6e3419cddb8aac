// Pointer feedback (the hand over the buttons) and reordering FileList by dragging.
#include <QGroupBox>
#include <QMouseEvent>
#include <QPixmap>

#include <functional>

#include "app/CommandButton.h"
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
       {StartStopButton, AddFolderFilesButton, SamplesButton, PauseButton, AddFilesButton,
        PreviousButton, NextButton, HelpButton, ClearFoldersButton, ClearFilesButton,
        AddFoldersButton, AddSubfoldersButton}) {
    connect(button, &CommandButton::PointerMoved, this, &MainWindow::PointerOverButton);
  }
  for (QWidget* background :
       {static_cast<QWidget*>(this), static_cast<QWidget*>(PlayModeFrame),
        static_cast<QWidget*>(SettingsFrame), static_cast<QWidget*>(VolumeFrame)}) {
    new PointerMoveWatch(background, [this] { PointerOverBackground(); });
  }
  for (ListView* list : {FileList, PlayListView, FolderList}) {
    // Moves must reach the list in its viewport's coordinates, also with no button held.
    list->viewport()->setMouseTracking(true);
  }
  connect(PlayListView, &ListView::MouseMove, this, [this] { PointerOverBackground(); });
  connect(FolderList, &ListView::MouseMove, this, [this] { PointerOverBackground(); });

  connect(FileList, &ListView::MouseDown, this, [this] { FileListPressed(); });
  connect(FileList, &ListView::ItemClick, this, [this] { FileListItemClicked(); });
  connect(FileList, &ListView::MouseMove, this,
          [this](Qt::MouseButtons, QPoint position) { FileListPointerMoved(position); });
  connect(FileList, &ListView::MouseUp, this, [this] { FileListReleased(); });
}

void MainWindow::PointerOverButton() {
  if (!IsBusy() && MousePointer() != kPointerCustom) {
    SetMousePointer(kPointerCustom);
  }
}

void MainWindow::PointerOverBackground() {
  if (!IsBusy() && MousePointer() != kPointerDefault) {
    SetMousePointer(kPointerDefault);
  }
}

void MainWindow::FileListPressed() {
  Dragging = true;
  // A press that hits no entry drags nothing, not the entry of an earlier drag.
  DragItem = 0;
}

void MainWindow::FileListItemClicked() {
  // The drag image is read afresh at every click; without it the list keeps the arrow.
  const QPixmap image(JoinPath(ProgramFolder(), QStringLiteral("drag.ico")));
  if (image.isNull()) {
    FileList->viewport()->setCursor(Qt::ArrowCursor);
  } else {
    FileList->viewport()->setCursor(QCursor(image));
  }
  // Pressing and moving an entry reorders the list; it never starts a drag to other programs.
  FileList->setDragEnabled(false);
  DragItem = session_.Files().SelectedIndex();
}

void MainWindow::FileListPointerMoved(QPoint position) {
  PointerOverBackground();
  if (!Dragging) {
    return;
  }
  const PathList& items = session_.Files();
  HoverItem = FileList->HitTest(position);
  if (HoverItem > 0 && DragItem > 0 && DragItem <= items.Count() &&
      items.Item(HoverItem) != items.Item(DragItem)) {
    session_.MoveFile(DragItem, HoverItem);
    DragItem = HoverItem;
    // The list scrolls along while the pointer is over its top or bottom rows.
    const int band = kScrollRows * FileList->RowHeight();
    if (position.y() < band && HoverItem >= 2) {
      FileList->EnsureVisible(HoverItem - 1);
    } else if (position.y() >= FileList->viewport()->height() - band &&
               items.Count() >= HoverItem + 1) {
      FileList->EnsureVisible(HoverItem + 1);
    }
  }
  HoverItem = 0;
}

void MainWindow::FileListReleased() {
  Dragging = false;
  FileList->viewport()->setCursor(Qt::ArrowCursor);
}

}  // namespace plinkora
