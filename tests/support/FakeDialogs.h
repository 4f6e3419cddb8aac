#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

#include "common/Dialogs.h"

namespace plinkora::test {

// Records every box and answers from a script, so no test ever blocks on a modal dialog.
class FakeDialogs : public Dialogs {
 public:
  struct Shown {
    QString text;
    MessageStyle style;
    QString title;
  };

  Answer MessageBox(const QString& text, MessageStyle style, const QString& title = {}) override {
    shown.push_back({text, style, title});
    if (onMessage) {
      onMessage(shown.back());
    }
    if (style == MessageStyle::YesNo || style == MessageStyle::RetryCancel) {
      if (answers.empty()) {
        return style == MessageStyle::YesNo ? Answer::No : Answer::Cancel;
      }
      const Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    return Answer::Ok;
  }

  OpenFileResult OpenFiles(const OpenFileRequest& request) override {
    fileRequests.push_back(request);
    if (fileResults.empty()) {
      return {};
    }
    OpenFileResult r = fileResults.front();
    fileResults.pop_front();
    return r;
  }

  QString BrowseForFolder(const QString& prompt, const QString& startFolder) override {
    folderRequests.push_back({prompt, startFolder});
    if (folderResults.empty()) {
      return {};
    }
    QString r = folderResults.front();
    folderResults.pop_front();
    return r;
  }

  void OpenFolder(const QString& path, std::function<void()> nothingOpenedIt) override {
    openedFolders << path;
    if (nothingOpensFolders) {
      nothingOpenedIt();
    }
  }

  QStringList Texts() const {
    QStringList texts;
    for (const auto& s : shown) {
      texts << s.text;
    }
    return texts;
  }

  std::vector<Shown> shown;
  std::function<void(const Shown&)> onMessage;  // runs while the "box" is open
  std::deque<Answer> answers;                   // for questions; No (Cancel) when empty
  std::deque<OpenFileResult> fileResults;       // cancel when empty
  std::vector<OpenFileRequest> fileRequests;
  std::deque<QString> folderResults;  // cancel when empty
  std::vector<std::pair<QString, QString>> folderRequests;
  QStringList openedFolders;
  bool nothingOpensFolders = false;  // the desktop has no program that opens folders
};

}  // namespace plinkora::test
