#pragma once

#include <QMenu>

#include "session/Choices.h"

namespace plinkora {

class Session;

// The window's menu of choices: one checkable item for each row of kChoices, in that order. Its
// check marks show the session's choices as they change (also those the player makes, such as
// the mark of "Stop After This Track" going when the track ends); choosing an item makes the
// choice. The window opens it (its right button, the menu key, Shift+F10); it never runs a loop
// of its own (popup, not exec).
class ChoicesMenu : public QMenu {
  Q_OBJECT

 public:
  explicit ChoicesMenu(Session& session, QWidget* parent = nullptr);

  // The item of a choice.
  QAction* ActionOf(Choice choice) const;
  // Opens at a point of the screen; opened from the keyboard, its first item is active, so that
  // the arrow keys and Return work from the start.
  void Open(const QPoint& at, bool fromKeyboard);

 private:
  Session& session_;
};

}  // namespace plinkora
