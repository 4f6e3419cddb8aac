// The menu of choices, and the keys that reach every command of the window without a mouse.
#include <QContextMenuEvent>
#include <QShortcut>

#include "app/ChoicesMenu.h"
#include "app/ListView.h"
#include "app/MainWindow.h"

namespace plinkora {

void MainWindow::BuildChoices() {
  choicesPopup_ = new ChoicesMenu(session_, this);
  // The menu key comes as a context menu event; Shift+F10 is the other key that opens a
  // window's menu, wherever the focus is in the window.
  auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
  menuKey->setContext(Qt::WindowShortcut);
  connect(menuKey, &QShortcut::activated, this, [this] {
    const QWidget* focus = focusWidget() ? focusWidget() : this;
    ShowChoices(focus->mapToGlobal(focus->rect().center()), true);
  });
}

void MainWindow::ShowChoices(const QPoint& at, bool fromKeyboard) {
  choicesPopup_->Open(at, fromKeyboard);
}

// The right button on the background and on the frames (and what sits in them); not on the
// lists, whose buttons do their own work.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse) {
    for (QWidget* hit = childAt(event->pos()); hit != nullptr; hit = hit->parentWidget()) {
      if (qobject_cast<ListView*>(hit) != nullptr) {
        event->ignore();
        return;
      }
    }
  }
  ShowChoices(event->globalPos(), event->reason() != QContextMenuEvent::Mouse);
  event->accept();
}

void MainWindow::ConnectKeyboard() {
  // Return plays the selected file as a click on it does; Alt+Up and Alt+Down move it as
  // dragging it does.
  const auto onList = [this](QKeySequence keys, auto run) {
    auto* shortcut = new QShortcut(keys, fileList_);
    shortcut->setContext(Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, this, run);
  };
  onList(QKeySequence(Qt::Key_Return), [this] { FileListClicked(); });
  onList(QKeySequence(Qt::Key_Enter), [this] { FileListClicked(); });
  onList(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { MoveSelectedFile(-1); });
  onList(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { MoveSelectedFile(1); });
}

void MainWindow::MoveSelectedFile(int step) {
  const int from = session_.Files().SelectedIndex();
  const int to = from + step;
  if (session_.IsBusy() || from < 1 || to < 1 || to > session_.Files().Count()) {
    return;
  }
  session_.MoveFile(from, to);
  fileList_->EnsureVisible(to);
}

}  // namespace plinkora
