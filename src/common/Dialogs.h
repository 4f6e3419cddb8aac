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

// Something the program has to tell the user or ask: a box with its text, style and title (an
// empty title shows the application's title), and what to do with the answer once it comes.
struct Notice {
  QString text;
  MessageStyle style = MessageStyle::Ok;
  QString title = {};
  std::function<void(Answer)> answered = {};
};

// Every box and picker of the program goes through this interface, so tests can script the
// answers. Nothing here waits for the user: each call shows what it shows and returns at once;
// the answer comes later, on the UI thread, to the function given (never after this object is
// gone). Boxes are shown one at a time, in the order they were asked for, also while the window
// is hidden; the program goes on meanwhile. UI thread only.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual void MessageBox(Notice notice) = 0;
  // The user's choice of files; cancelled: an empty result.
  virtual void OpenFiles(const OpenFileRequest& request,
                         std::function<void(const OpenFileResult&)> chosen) = 0;
  // The chosen folder, or an empty text on cancel. An empty start folder opens at the picker's
  // default place.
  virtual void BrowseForFolder(const QString& prompt, const QString& startFolder,
                               std::function<void(const QString&)> chosen) = 0;
  // Opens a folder in the desktop's file manager. When nothing on the desktop could open it,
  // nothingOpenedIt runs later.
  virtual void OpenFolder(const QString& path, std::function<void()> nothingOpenedIt) = 0;

  // A box with nothing to answer.
  void MessageBox(const QString& text, MessageStyle style, const QString& title = {}) {
    MessageBox(Notice{text, style, title, {}});
  }
};

}  // namespace plinkora
