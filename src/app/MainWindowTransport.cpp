// The transport buttons, the file-list click and the play mode: each forwards to the session; the
// window shows the player's state, the mode and the entry it plays.
#include <QRadioButton>

#include "app/Captions.h"
#include "app/CommandButton.h"
#include "app/ListView.h"
#include "app/MainWindow.h"

namespace plinkora {

void MainWindow::ConnectSession() {
  connect(&session_, &Session::StateChanged, this, &MainWindow::ShowPlayState);
  connect(&session_, &Session::TrackStarted, this,
          [this](const QString& fileName) { ShowPlayingEntry(fileName); });
  connect(&session_, &Session::ModeChanged, this, &MainWindow::ShowMode);
  connect(&session_, &Session::LevelsChanged, this, &MainWindow::ShowLevels);
  // The tray's tip tells the track while the user wants track changes shown.
  connect(&session_, &Session::StateChanged, this, &MainWindow::ShowTrackInTip);
  connect(&session_, &Session::TrackStarted, this, &MainWindow::ShowTrackInTip);
  connect(&session_, &Session::TagsChanged, this, &MainWindow::ShowTrackInTip);
  connect(&session_, &Session::ChoiceChanged, this, &MainWindow::ShowTrackInTip);
  connect(&session_, &Session::UnwatchedChanged, this, &MainWindow::ShowTrackInTip);
  connect(&session_, &Session::MeasuringProgressChanged, this, &MainWindow::ShowTrackInTip);
  connect(&session_, &Session::BusyChanged, this,
          [this](bool busy) { SetMousePointer(busy ? kPointerBusy : kPointerDefault); });
  // The sliders keep their first positions until the levels first change (the load step).
  ShowMode(session_.Mode());
}

void MainWindow::ShowMode(PlayMode mode) {
  if (mode == PlayMode::Neither) {
    // Buttons of one group cannot be turned off one by one.
    for (QRadioButton* option : {randomOption_, inOrderOption_}) {
      option->setAutoExclusive(false);
      option->setChecked(false);
      option->setAutoExclusive(true);
    }
    return;
  }
  (mode == PlayMode::Random ? randomOption_ : inOrderOption_)->setChecked(true);
}

void MainWindow::ShowPlayState(PlayState state) {
  startStopButton_->setText(
      CommandCaption(state == PlayState::Idle ? text::kStart : text::kStop, Command::StartStop));
  pauseButton_->setText(CommandCaption(state == PlayState::Paused ? text::kResume : text::kPause,
                                       Command::PauseResume));
}

void MainWindow::ShowPlayingEntry(const QString& fileName) {
  if (!isVisible()) {
    return;  // hidden in the tray: the list is left as the user left it
  }
  const int found = session_.Files().IndexOf(fileName);
  if (found == 0) {
    return;  // a file from a chosen folder: not in this list
  }
  session_.Select(UserList::Files, found);
  fileList_->EnsureVisible(found);
  ScrollEntryToTop(session_.Files().SelectedIndex());
}

void MainWindow::ScrollEntryToTop(int index) {
  if (index < 1 || index > session_.Files().Count()) {
    return;
  }
  fileList_->scrollTo(fileList_->model()->index(index - 1, 0), QAbstractItemView::PositionAtTop);
  session_.Select(UserList::Files, index);
  fileList_->setFocus();
}

void MainWindow::StartStop() {
  session_.Run(Command::StartStop);
}

void MainWindow::PauseResume() {
  session_.Run(Command::PauseResume);
}

void MainWindow::Previous() {
  session_.Run(Command::Previous);
}

void MainWindow::Next() {
  session_.Run(Command::Next);
}

void MainWindow::FileListClicked() {
  const int selected = session_.Files().SelectedIndex();
  if (session_.Files().Count() == 0 || selected == 0) {
    return;
  }
  session_.PickEntry(selected);
}

void MainWindow::RandomChosen() {
  session_.ChooseMode(randomOption_->isChecked() ? PlayMode::Random : session_.Mode());
}

void MainWindow::InOrderChosen() {
  session_.ChooseMode(inOrderOption_->isChecked() ? PlayMode::InOrder : session_.Mode());
}

}  // namespace plinkora
