#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>

#include "common/Dialogs.h"

namespace plinkora {

// The program's real dialogs: Qt message boxes, the file dialog and the folder picker, none of
// them run an event loop of their own. A box is application-modal and has no parent, so that it
// shows (and can be answered) while the window is hidden in the tray; the next box waits until
// it is closed. The pickers open over the window.
class QtDialogs : public Dialogs {
 public:
  QtDialogs();
  ~QtDialogs() override;

  void SetOwner(QWidget* owner) { owner_ = owner; }

  void MessageBox(Notice notice) override;
  using Dialogs::MessageBox;
  void OpenFiles(const OpenFileRequest& request,
                 std::function<void(const OpenFileResult&)> chosen) override;
  void BrowseForFolder(const QString& prompt, const QString& startFolder,
                       std::function<void(const QString&)> chosen) override;
  // Runs the desktop's opener (xdg-open); its failure, or its absence, counts as nothing having
  // opened the folder.
  void OpenFolder(const QString& path, std::function<void()> nothingOpenedIt) override;

  // The box shown now; null when none is.
  QMessageBox* OpenBox() const { return box_; }

 private:
  void ShowNext();

  QPointer<QWidget> owner_;
  QObject children_;  // parent of the opener processes still running and the pickers
  std::deque<Notice> waiting_;
  QPointer<QMessageBox> box_;
};

}  // namespace plinkora
