/*
 * Drives the main window with synthesised mouse events sent straight to the file list's viewport
 * and to chosen widgets. ShownWithFiles loads the form, fills the session's file list and shows
 * the window. Row maps a 1-based entry position to the centre of its row. The tests cover the
 * pointer taken over buttons, elsewhere and while busy, and the hand and drag cursors read from
 * files beside the program. They also cover reordering by press and drag, which swaps entries in
 * the file list and play list together and scrolls near the list's edges.
 */
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QMouseEvent>
#include <QScrollBar>

#include "MainWindowFixture.h"
#include "app/CommandButton.h"
#include "app/ListView.h"

namespace plinkora::test {
namespace {

class MainWindowPointer : public MainWindowFixture {
 protected:
  // The files are assigned after LoadForm, so nothing stored takes part.
  MainWindow& ShownWithFiles(const QStringList& files) {
    MainWindow& form = LoadForm();
    SessionTestAccess::Files(*session).Assign(files);
    form.show();
    return form;
  }
  QPoint Row(int position) {
    // Positions are 1-based, so position 1 is model row 0.
    return FileList()->visualRect(FileList()->Items().index(position - 1, 0)).center();
  }
  // The mouse as Qt delivers it to the list.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QWidget* viewport = FileList()->viewport();
    // A move carries no button of its own; the held buttons are passed separately, and Release
    // passes none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
  void Press(QPoint at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton); }
  void Drag(QPoint at) { Mouse(QEvent::MouseMove, at, Qt::LeftButton); }
  void Release(QPoint at) { Mouse(QEvent::MouseButtonRelease, at, {}); }
  void MoveOver(QWidget* widget, QPoint at) {
    // Unlike Mouse, this targets any widget and holds no button, as a plain hover.
    QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, {},
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
};

TEST_F(MainWindowPointer, HandOverTheButtonsStandardElsewhereBusyUntouched) {
  MainWindow& form = ShownWithFiles({"/m/a.mp3"});
  for (CommandButton* b : {StartStopButton(), HelpButton(), AddSubfoldersButton()}) {
    // Reset before each hover, so each check proves that the hover itself set the hand.
    form.SetMousePointer(kPointerDefault);
    MoveOver(b, {5, 5});
    EXPECT_EQ(form.MousePointer(), kPointerCustom) << b->objectName().toStdString();
  }
  MoveOver(&form, {2, 2});
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  // The hand is put back before each hover, so each check proves that the hover restored the
  // default.
  form.PointerOverButton();
  MoveOver(PlayModeFrame(), {3, 3});
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  form.PointerOverButton();
  MoveOver(FolderList()->viewport(), {3, 3});
  EXPECT_EQ(form.MousePointer(), kPointerDefault);
  form.PointerOverButton();
  MoveOver(FileList()->viewport(), {3, 3});
  EXPECT_EQ(form.MousePointer(), kPointerDefault);

  // A rebuild that reads a folder aside makes the session busy until its scan comes back.
  SessionTestAccess::Folders(*session).Assign({temp.path() + u'/'});
  // The folder is read aside, so the rebuild has not finished when this call returns.
  form.RebuildPlayList();
  ASSERT_TRUE(session->IsBusy());
  ASSERT_EQ(form.MousePointer(), kPointerBusy);
  MoveOver(AddFilesButton(), {5, 5});
  // While busy, hovering a button or the form leaves the busy pointer in place.
  EXPECT_EQ(form.MousePointer(), kPointerBusy);
  MoveOver(&form, {2, 2});
  EXPECT_EQ(form.MousePointer(), kPointerBusy);
}

TEST_F(MainWindowPointer, TheHandWorksWithAndWithoutItsCursorFile) {
  MainWindow& form = ShownWithFiles({});
  form.PointerOverButton();
  EXPECT_EQ(form.MousePointer(), kPointerCustom);
  // The hand is taken even when its cursor file is missing; the window then keeps the arrow shape.
  EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor) << "no HAND-M.CUR beside the test program";

  // The cursor file is read when a form is loaded, so a new form is made after the copy; its hot
  // spot is (12, 1).
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLINKORA_PROGRAM_DIR "/HAND-M.CUR"),
                          ProgramFolder() + "/HAND-M.CUR"));
  MainWindow& withHand = LoadForm();
  withHand.PointerOverButton();
  EXPECT_EQ(withHand.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(withHand.cursor().hotSpot(), QPoint(12, 1));
}

TEST_F(MainWindowPointer, SlowDragWalksTheEntryOnePlaceAtATime) {
  // Each move onto the next row swaps the dragged entry with that neighbour: a,b,c,d becomes
  // b,a,c,d and then b,c,a,d, leaving "a" at position 3, selected.
  MainWindow& form = ShownWithFiles({"a", "b", "c", "d"});
  Press(Row(1));
  Drag(Row(2));
  Drag(Row(3));
  Release(Row(3));
  EXPECT_EQ(FileList()->Items().Texts(), (QStringList{"b", "c", "a", "d"}));
  EXPECT_EQ(FileList()->Items().SelectedIndex(), 3);
  EXPECT_FALSE(form.IsDragging());
  EXPECT_EQ(form.DraggedEntry(), 3);
}

TEST_F(MainWindowPointer, AJumpSwapsOnlyTheTwoEntries) {
  ShownWithFiles({"a", "b", "c", "d"});
  Press(Row(1));
  // Dragging from row 1 straight to row 3 exchanges just those two: a and c change places and b
  // stays.
  Drag(Row(3));
  EXPECT_EQ(FileList()->Items().Texts(), (QStringList{"c", "b", "a", "d"}));
}

TEST_F(MainWindowPointer, EntriesWithTheSameTextArePassedOver) {
  MainWindow& form = ShownWithFiles({"a", "a", "b"});
  Press(Row(1));
  // Both rows read "a", so no swap happens and the dragged entry stays at 1.
  Drag(Row(2));
  EXPECT_EQ(FileList()->Items().Texts(), (QStringList{"a", "a", "b"}));
  EXPECT_EQ(form.DraggedEntry(), 1);
}

TEST_F(MainWindowPointer, MovingWithoutAPressOrFromBelowTheEntriesReordersNothing) {
  ShownWithFiles({"a", "b", "c"});
  Press(Row(1));
  Release(Row(1));
  Drag(Row(3));  // no button down any more
  // A press below the last entry, then a move over the entries: the earlier entry stays put.
  Press(QPoint(5, FileList()->viewport()->height() - 3));
  Drag(Row(2));
  EXPECT_EQ(FileList()->Items().Texts(), (QStringList{"a", "b", "c"}));
}

TEST_F(MainWindowPointer, ThePlayListKeepsStepSoAPickedEntryPlaysItsOwnFile) {
  ShownWithFiles({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
  // The play list as the rebuild leaves it: the files first, then what the folders gave.
  SessionTestAccess::PlayList(*session).Assign({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3", "/f/x.mp3"});
  Press(Row(1));
  Drag(Row(2));
  Drag(Row(3));
  Release(Row(3));
  EXPECT_EQ(PlayListView()->Items().Texts(),
            (QStringList{"/m/b.mp3", "/m/c.mp3", "/m/a.mp3", "/f/x.mp3"}));
  for (int i = 1; i <= 3; ++i) {
    // Positions 1 to 3 of both lists match after the drag, so picking an entry plays the file it
    // shows.
    EXPECT_EQ(PlayListView()->Items().Item(i), FileList()->Items().Item(i));
  }
}

TEST_F(MainWindowPointer, TheListScrollsAlongNearItsTopAndBottomRows) {
  QStringList files;
  for (int i = 1; i <= 60; ++i) {
    files << QStringLiteral("/m/%1.mp3").arg(i);
  }
  ShownWithFiles(files);
  ListView* list = FileList();
  const int rowHeight = list->RowHeight();
  // Whole rows only, so the last one counted is the last fully visible row.
  const int visibleRows = list->viewport()->height() / rowHeight;
  ASSERT_GT(visibleRows, 5);
  // In the middle nothing scrolls.
  Press(Row(2));
  Drag(Row(3));
  // FirstVisibleIndex is 1-based, like Row.
  EXPECT_EQ(list->FirstVisibleIndex(), 1);
  // Over the last fully visible row the list moves on by one.
  const int last = visibleRows;
  Drag(Row(last));
  EXPECT_EQ(list->FirstVisibleIndex(), 2);
  // Over the top row after scrolling, it moves back.
  Drag(Row(list->FirstVisibleIndex()));
  EXPECT_EQ(list->FirstVisibleIndex(), 1);
  Release(Row(1));
}

TEST_F(MainWindowPointer, TheDragImageIsReadAtEachClickAndMayBeMissing) {
  MainWindow& form = ShownWithFiles({"a", "b"});
  Press(Row(1));
  // Without drag.ico beside the program the press still starts a drag, with the arrow shape.
  EXPECT_EQ(FileList()->viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(form.IsDragging());
  EXPECT_EQ(form.DraggedEntry(), 1);
  Release(Row(1));

  ASSERT_TRUE(
      QFile::copy(QStringLiteral(PLINKORA_PROGRAM_DIR "/drag.ico"), ProgramFolder() + "/drag.ico"));
  // The image is read at each press, so this press on the same form shows the bitmap, and the
  // release brings back the arrow.
  Press(Row(2));
  EXPECT_EQ(FileList()->viewport()->cursor().shape(), Qt::BitmapCursor);
  Release(Row(2));
  EXPECT_EQ(FileList()->viewport()->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace plinkora::test
