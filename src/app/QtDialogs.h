#pragma once

#include <QPointer>
#include <QWidget>

#include "common/Dialogs.h"

namespace plinkora {

// The program's real dialogs: Qt message boxes, the file dialog and the folder picker.
class QtDialogs : public Dialogs {
 public:
  void SetOwner(QWidget* owner) { owner_ = owner; }

  Answer MessageBox(const QString& text, MessageStyle style, const QString& title = {}) override;
  OpenFileResult OpenFiles(const OpenFileRequest& request) override;
  QString BrowseForFolder(const QString& prompt, const QString& startFolder) override;
  // Runs the desktop's opener (xdg-open); its failure, or its absence, counts as nothing having
  // opened the folder.
  void OpenFolder(const QString& path, std::function<void()> nothingOpenedIt) override;

 private:
  QPointer<QWidget> owner_;
  QObject openers_;  // parent of the opener processes still running
};

}  // namespace plinkora
