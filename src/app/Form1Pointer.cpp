// Pointer feedback (the hand over the buttons) and reordering ListView1 by dragging.
#include <QGroupBox>
#include <QMouseEvent>
#include <QPixmap>

#include <functional>

#include "app/Form1.h"
#include "app/ListView.h"
#include "app/PushButton.h"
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
      if (!qobject_cast<PushButton*>(watched_->childAt(move->position().toPoint()))) {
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

void Form1::ConnectPointerFeedback() {
  for (PushButton* button :
       {PushButton1, PushButton2, PushButton3, PushButton4, PushButton5, PushButton6, PushButton7,
        PushButton9, PushButton10, PushButton11, PushButton15, PushButton21}) {
    connect(button, &PushButton::PointerMoved, this, &Form1::PushButton_MouseMove);
  }
  for (QWidget* background : {static_cast<QWidget*>(this), static_cast<QWidget*>(Frame1),
                              static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3)}) {
    new PointerMoveWatch(background, [this] { Form_MouseMove(); });
  }
  for (ListView* list : {ListView1, ListView2, ListView3}) {
    // Moves must reach the list in its viewport's coordinates, also with no button held.
    list->viewport()->setMouseTracking(true);
  }
  connect(ListView2, &ListView::MouseMove, this, [this] { Form_MouseMove(); });
  connect(ListView3, &ListView::MouseMove, this, [this] { Form_MouseMove(); });

  connect(ListView1, &ListView::MouseDown, this, [this] { ListView1_MouseDown(); });
  connect(ListView1, &ListView::ItemClick, this, [this] { ListView1_ItemClick(); });
  connect(ListView1, &ListView::MouseMove, this,
          [this](Qt::MouseButtons, QPoint position) { ListView1_MouseMove(position); });
  connect(ListView1, &ListView::MouseUp, this, [this] { ListView1_MouseUp(); });
}

void Form1::PushButton_MouseMove() {
  if (!IsBusy() && MousePointer() != kPointerCustom) {
    SetMousePointer(kPointerCustom);
  }
}

void Form1::Form_MouseMove() {
  if (!IsBusy() && MousePointer() != kPointerDefault) {
    SetMousePointer(kPointerDefault);
  }
}

void Form1::ListView1_MouseDown() {
  Dragging = true;
  // A press that hits no entry drags nothing, not the entry of an earlier drag.
  DragItem = 0;
}

void Form1::ListView1_ItemClick() {
  // The drag image is read afresh at every click; without it the list keeps the arrow.
  const QPixmap image(JoinPath(ProgramFolder(), QStringLiteral("drag.ico")));
  if (image.isNull()) {
    ListView1->viewport()->setCursor(Qt::ArrowCursor);
  } else {
    ListView1->viewport()->setCursor(QCursor(image));
  }
  // Pressing and moving an entry reorders the list; it never starts a drag to other programs.
  ListView1->setDragEnabled(false);
  DragItem = ListView1->Items().SelectedIndex();
}

void Form1::ListView1_MouseMove(QPoint position) {
  Form_MouseMove();
  if (!Dragging) {
    return;
  }
  PathList& items = ListView1->Items();
  HoverItem = ListView1->HitTest(position);
  if (HoverItem > 0 && DragItem > 0 && DragItem <= items.Count() &&
      items.Item(HoverItem) != items.Item(DragItem)) {
    session_.SwapFiles(DragItem, HoverItem);
    items.Select(HoverItem);
    DragItem = HoverItem;
    // The list scrolls along while the pointer is over its top or bottom rows.
    const int band = kScrollRows * ListView1->RowHeight();
    if (position.y() < band && HoverItem >= 2) {
      ListView1->EnsureVisible(HoverItem - 1);
    } else if (position.y() >= ListView1->viewport()->height() - band &&
               items.Count() >= HoverItem + 1) {
      ListView1->EnsureVisible(HoverItem + 1);
    }
  }
  HoverItem = 0;
}

void Form1::ListView1_MouseUp() {
  Dragging = false;
  ListView1->viewport()->setCursor(Qt::ArrowCursor);
}

}  // namespace plinkora
