// The transport buttons, the file-list click and the play mode: each forwards to the session; the
// window shows the player's state, the mode and the entry it plays.
#include <QRadioButton>

#include "app/Captions.h"
#include "app/Form1.h"
#include "app/ListView.h"
#include "app/PushButton.h"

namespace plinkora {

void Form1::ConnectSession() {
  Transport& transport = session_.Player();
  connect(&transport, &Transport::StateChanged, this, &Form1::ShowPlayState);
  connect(&transport, &Transport::TrackStarted, this,
          [this](const QString& fileName) { GoToItem(*ListView1, fileName); });
  connect(&session_, &Session::ModeChanged, this, &Form1::ShowMode);
  connect(&session_, &Session::LevelsChanged, this, &Form1::ShowLevels);
  connect(&session_, &Session::BusyChanged, this,
          [this](bool busy) { SetMousePointer(busy ? kPointerBusy : kPointerDefault); });
  // The sliders keep their first positions until the levels first change (the load step).
  ShowMode(session_.Mode());
}

void Form1::ShowMode(PlayMode mode) {
  if (mode == PlayMode::Neither) {
    // Buttons of one group cannot be turned off one by one.
    for (QRadioButton* option : {Option1, Option2}) {
      option->setAutoExclusive(false);
      option->setChecked(false);
      option->setAutoExclusive(true);
    }
    return;
  }
  (mode == PlayMode::Random ? Option1 : Option2)->setChecked(true);
}

void Form1::ShowPlayState(PlayState state) {
  PushButton1->setText(state == PlayState::Idle ? kStartCaption : kStopCaption);
  PushButton4->setText(state == PlayState::Paused ? kResumeCaption : kPauseCaption);
}

void Form1::GoToItem(ListView& list, const QString& fileName) {
  if (!isVisible()) {
    return;  // hidden in the tray: the list is left as the user left it
  }
  PathList& items = list.Items();
  const int found = items.IndexOf(fileName);
  if (found == 0) {
    return;  // a file from a chosen folder: not in this list
  }
  items.Select(found);
  list.EnsureVisible(found);
  ScrollItemToTop(items.SelectedIndex());
}

void Form1::ScrollItemToTop(int index) {
  PathList& items = ListView1->Items();
  if (index < 1 || index > items.Count()) {
    return;
  }
  ListView1->scrollTo(items.index(index - 1, 0), QAbstractItemView::PositionAtTop);
  items.Select(index);
  ListView1->setFocus();
}

void Form1::tmrTimer_Timer() {
  Player().MonitorTick();
}

void Form1::PushButton1_Click() {
  Player().StartStop();
}

void Form1::PushButton4_Click() {
  Player().PauseResume();
}

void Form1::PushButton6_Click() {
  Player().Previous();
}

void Form1::PushButton7_Click() {
  Player().Next();
}

void Form1::ListView1_Click() {
  const int selected = ListView1->Items().SelectedIndex();
  if (ListView1->Items().Count() == 0 || selected == 0) {
    return;
  }
  session_.PickEntry(selected);
}

void Form1::Option1_Click() {
  session_.ChooseMode(Option1->isChecked() ? PlayMode::Random : session_.Mode());
}

void Form1::Option2_Click() {
  session_.ChooseMode(Option2->isChecked() ? PlayMode::InOrder : session_.Mode());
}

}  // namespace plinkora
