// The transport buttons, the file-list click and the play mode: each forwards to the session; the
// window shows the player's state, the mode and the entry it plays.
#include <QRadioButton>

#include "app/Captions.h"
#include "app/CommandButton.h"
#include "app/ListView.h"
#include "app/MainWindow.h"

namespace plinkora {

void MainWindow::ConnectSession() {
  Transport& transport = session_.Player();
  connect(&transport, &Transport::StateChanged, this, &MainWindow::ShowPlayState);
  connect(&transport, &Transport::TrackStarted, this,
          [this](const QString& fileName) { ShowPlayingEntry(*FileList, fileName); });
  connect(&session_, &Session::ModeChanged, this, &MainWindow::ShowMode);
  connect(&session_, &Session::LevelsChanged, this, &MainWindow::ShowLevels);
  connect(&session_, &Session::BusyChanged, this,
          [this](bool busy) { SetMousePointer(busy ? kPointerBusy : kPointerDefault); });
  // The sliders keep their first positions until the levels first change (the load step).
  ShowMode(session_.Mode());
}

void MainWindow::ShowMode(PlayMode mode) {
  if (mode == PlayMode::Neither) {
    // Buttons of one group cannot be turned off one by one.
    for (QRadioButton* option : {RandomOption, InOrderOption}) {
      option->setAutoExclusive(false);
      option->setChecked(false);
      option->setAutoExclusive(true);
    }
    return;
  }
  (mode == PlayMode::Random ? RandomOption : InOrderOption)->setChecked(true);
}

void MainWindow::ShowPlayState(PlayState state) {
  StartStopButton->setText(
      CommandCaption(state == PlayState::Idle ? text::kStart : text::kStop, Command::StartStop));
  PauseButton->setText(CommandCaption(state == PlayState::Paused ? text::kResume : text::kPause,
                                      Command::PauseResume));
}

void MainWindow::ShowPlayingEntry(ListView& list, const QString& fileName) {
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
  ScrollEntryToTop(items.SelectedIndex());
}

void MainWindow::ScrollEntryToTop(int index) {
  PathList& items = FileList->Items();
  if (index < 1 || index > items.Count()) {
    return;
  }
  FileList->scrollTo(items.index(index - 1, 0), QAbstractItemView::PositionAtTop);
  items.Select(index);
  FileList->setFocus();
}

void MainWindow::StartStop() {
  Player().StartStop();
}

void MainWindow::PauseResume() {
  Player().PauseResume();
}

void MainWindow::Previous() {
  Player().Previous();
}

void MainWindow::Next() {
  Player().Next();
}

void MainWindow::FileListClicked() {
  const int selected = FileList->Items().SelectedIndex();
  if (FileList->Items().Count() == 0 || selected == 0) {
    return;
  }
  session_.PickEntry(selected);
}

void MainWindow::RandomChosen() {
  session_.ChooseMode(RandomOption->isChecked() ? PlayMode::Random : session_.Mode());
}

void MainWindow::InOrderChosen() {
  session_.ChooseMode(InOrderOption->isChecked() ? PlayMode::InOrder : session_.Mode());
}

}  // namespace plinkora
