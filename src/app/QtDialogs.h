#pragma once

#include <QPointer>
#include <QWidget>

#include "common/Dialogs.h"

namespace plinkora {

// The program's real dialogs: Qt message boxes, the file dialog and the folder picker.
class QtDialogs : public Dialogs {
 public:
  void SetOwner(QWidget* owner) { owner_ = owner; }

  Answer MessageBox(const QString& text, int style, const QString& title = {}) override;
  OpenFileResult OpenFiles(const OpenFileRequest& request) override;
  QString BrowseForFolder(const QString& prompt, const QString& startFolder) override;
  void OpenFolder(const QString& path) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace plinkora
