#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace plinkora {

// Message box styles, with the numbers their boxes have always had.
enum class MessageStyle : int {
  Ok = 0,           // OK button, no icon
  YesNo = 4,        // Yes and No buttons
  RetryCancel = 5,  // "Try Again" and "Close Anyway", with the exclamation icon
  Exclamation = 48  // OK button with the exclamation icon
};

enum class Answer { Ok, Yes, No, Retry, Cancel };

// What the open-file dialog hands back, in the dialog's own form: one full path for one file,
// or the folder followed by the chosen names, joined by NUL characters.
struct OpenFileResult {
  QString fileName;           // empty when the user cancelled
  bool tooManyFiles = false;  // the names did not fit the dialog's 30000-character buffer
};

struct OpenFileRequest {
  QString title;
  QString filter;  // "Description (*.ext)|*.ext|"
  bool multiple = true;
};

// Every modal interaction of the program goes through this interface, so tests can script the
// answers instead of blocking on a box. Implementations must be used on the UI thread only.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // An empty title shows the application title.
  virtual Answer MessageBox(const QString& text, MessageStyle style, const QString& title = {}) = 0;
  virtual OpenFileResult OpenFiles(const OpenFileRequest& request) = 0;
  // Returns the chosen folder, or an empty text on cancel. An empty start folder opens at the
  // picker's default place.
  virtual QString BrowseForFolder(const QString& prompt, const QString& startFolder) = 0;
  // Opens a folder in the desktop's file manager and returns at once. When nothing on the desktop
  // could open it, nothingOpenedIt runs later on the UI thread (never after this object is gone).
  virtual void OpenFolder(const QString& path, std::function<void()> nothingOpenedIt) = 0;
};

}  // namespace plinkora
