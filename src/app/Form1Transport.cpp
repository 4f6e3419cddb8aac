// The transport buttons, the file-list click and the play mode: each forwards to the transport;
// the window shows the transport's state and the entry it plays.
#include <QRadioButton>

#include "app/Captions.h"
#include "app/Form1.h"
#include "app/ListView.h"
#include "app/PushButton.h"

namespace plinkora {

void Form1::ConnectTransport() {
  transport_.SetMode(CurrentPlayMode());
  transport_.SetBalance(Balance->value());
  transport_.SetSpeed(Speed->value() / 50.0);
  transport_.SetVolume(VolumeFromSlider());
  connect(&transport_, &Transport::StateChanged, this, &Form1::ShowPlayState);
  connect(&transport_, &Transport::TrackStarted, this,
          [this](const QString& fileName) { GoToItem(*ListView1, fileName); });
  for (QRadioButton* option : {Option1, Option2}) {
    connect(option, &QRadioButton::toggled, this,
            [this] { transport_.SetMode(CurrentPlayMode()); });
  }
}

PlayMode Form1::CurrentPlayMode() const {
  if (Option1->isChecked()) {
    return PlayMode::Random;
  }
  if (Option2->isChecked()) {
    return PlayMode::InOrder;
  }
  return PlayMode::Neither;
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
  const int found = static_cast<int>(items.Texts().indexOf(fileName)) + 1;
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
  transport_.MonitorTick();
}

void Form1::PushButton1_Click() {
  transport_.StartStop();
}

void Form1::PushButton4_Click() {
  transport_.PauseResume();
}

void Form1::PushButton6_Click() {
  transport_.Previous();
}

void Form1::PushButton7_Click() {
  transport_.Next();
}

void Form1::ListView1_Click() {
  const int selected = ListView1->Items().SelectedIndex();
  if (ListView1->Items().Count() == 0 || selected == 0) {
    return;
  }
  transport_.PickEntry(selected);
}

void Form1::Option1_Click() {
  services_.settings.SaveSetting(QStringLiteral("Option1"),
                                 Option1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  services_.settings.SaveSetting(QStringLiteral("Option2"),
                                 Option2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Form1::Option2_Click() {
  Option1_Click();  // the same two settings
}

}  // namespace plinkora
