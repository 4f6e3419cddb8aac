// Starting tracks, the end-of-track monitor and the transport commands.
#include <QCoreApplication>
#include <QRadioButton>

#include "app/Captions.h"
#include "app/Form1.h"
#include "app/ListView.h"
#include "app/PushButton.h"
#include "common/ErrorReport.h"
#include "playlist/FileChecks.h"

namespace plinkora {

namespace {

// Counts a running PlayTheFile for as long as the scope lives.
class RunningScope {
 public:
  explicit RunningScope(int& depth) : depth_(depth) { ++depth_; }
  ~RunningScope() { --depth_; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

PlayMode Form1::CurrentPlayMode() const {
  if (Option1->isChecked()) {
    return PlayMode::Random;
  }
  if (Option2->isChecked()) {
    return PlayMode::InOrder;
  }
  return PlayMode::Neither;
}

void Form1::PlayTheFile(bool GoBack, bool FromNavButton) {
  Trap trap(services_.dialogs, Trap::Form1("PlayTheFile"));
  // While this runs (its boxes included) the monitor does not start another track on top of it.
  const RunningScope running(playTheFileDepth_);
  PathList& playable = listView2Items_;
  Dialogs& dialogs = services_.dialogs;
  bool stop = false;
  QString fileName;

  trap([&] { trackSelector_.Reseed(); });
  trap([&] {
    if (playable.Count() == 0) {
      dialogs.MessageBox(QStringLiteral("No files added."), kStyleOk);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  trap([&] {
    if (FromNavButton) {
      KeepCurrentEntry = false;
    }
  });
  trap([&] {
    const int chosen = trackSelector_.Choose({.count = playable.Count(),
                                              .current = playable.SelectedIndex(),
                                              .picked = PickedIndex,
                                              .mode = CurrentPlayMode(),
                                              .keepCurrent = KeepCurrentEntry,
                                              .goBack = GoBack});
    PickedIndex = 0;
    playable.Select(chosen);
  });
  trap([&] { KeepCurrentEntry = false; });
  trap([&] { fileName = playable.Item(playable.SelectedIndex()); });
  trap([&] {
    if (fileName.isEmpty()) {
      dialogs.MessageBox(QStringLiteral("You must open or select a file first."), kStyleOk);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  trap([&] {
    if (!FileExists(fileName)) {
      dialogs.MessageBox(QStringLiteral("File selected does not exists."), kStyleOk);
      stop = true;
    }
  });
  if (stop) {
    return;
  }
  trap([&] { IsPlaying = true; });
  trap([&] { Music().FileName(fileName); });
  trap([&] { ApplyAudioLevels(); });
  trap([&] { Music().Position(0); });
  trap([&] { Music().Play(); });
  trap([&] { QCoreApplication::processEvents(); });
  trap([&] { GoToItem(*ListView1, fileName); });
  trap([&] { QCoreApplication::processEvents(); });
  trap([&] {
    if (!tmrTimer.isActive()) {
      tmrTimer.start();
    }
  });
  emit PlayStateChanged();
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
  // A box of PlayTheFile is open (or it is still starting a track): wait until it is closed, so
  // that a run of missing files shows one box at a time.
  if (playTheFileDepth_ > 0 || !music_) {
    return;
  }
  // After Stop the track may still stand at its end; stopped means stopped.
  if (!IsPlaying) {
    return;
  }
  if (music_->duration() == 0) {
    return;
  }
  if (music_->Position() == music_->duration()) {
    PlayTheFile(false, false);
  }
}

void Form1::PushButton1_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton1_Click"));
  bool stop = false;
  if (PushButton1->text() != kStopCaption) {
    trap([&] {
      if (IsPlaying) {
        services_.dialogs.MessageBox(QStringLiteral("Please stop playing first."), kStyleOk);
        stop = true;
      }
    });
    if (stop) {
      return;
    }
    trap([&] { PushButton1->setText(kStopCaption); });
    trap([&] { PushButton4->setText(kPauseCaption); });
    trap([&] { PlayTheFile(false, false); });
  } else {
    trap([&] { PushButton1->setText(kStartCaption); });
    trap([&] { PushButton4->setText(kPauseCaption); });
    trap([&] { Music().StopPlaying(); });
    trap([&] { IsPlaying = false; });
  }
  emit PlayStateChanged();
}

void Form1::PushButton4_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton4_Click"));
  bool stop = false;
  if (PushButton4->text() == kPauseCaption) {
    trap([&] {
      if (!IsPlaying) {
        services_.dialogs.MessageBox(QStringLiteral("Please start playing first."), kStyleOk);
        stop = true;
      }
    });
    if (stop) {
      return;
    }
    trap([&] { Music().Pause(); });
    trap([&] { PushButton4->setText(kResumeCaption); });
  } else {
    trap([&] { PushButton4->setText(kPauseCaption); });
    trap([&] { Music().Play(); });
  }
  emit PlayStateChanged();
}

void Form1::PushButton6_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton6_Click"));
  trap([&] { PlayTheFile(true, true); });
  trap([&] { PushButton1->setText(kStopCaption); });
  trap([&] { PushButton4->setText(kPauseCaption); });
  emit PlayStateChanged();
}

void Form1::PushButton7_Click() {
  Trap trap(services_.dialogs, Trap::Form1("PushButton7_Click"));
  trap([&] { PlayTheFile(false, true); });
  trap([&] { PushButton1->setText(kStopCaption); });
  trap([&] { PushButton4->setText(kPauseCaption); });
  emit PlayStateChanged();
}

void Form1::ListView1_Click() {
  const int selected = ListView1->Items().SelectedIndex();
  if (ListView1->Items().Count() == 0 || selected == 0) {
    return;
  }
  KeepCurrentEntry = true;
  PickedIndex = selected;
  PushButton1_Click();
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
