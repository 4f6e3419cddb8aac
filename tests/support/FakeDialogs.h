#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "common/Dialogs.h"

namespace plinkora::test {

// Records every box and picker and answers from a script, as the user would: later, from the
// event loop (the caller has returned by then), in the order asked.
class FakeDialogs : public Dialogs {
 public:
  struct Shown {
    QString text;
    MessageStyle style;
    QString title;
  };

  void MessageBox(Notice notice) override {
    shown.push_back({notice.text, notice.style, notice.title});
    if (onMessage) {
      onMessage(shown.back());
    }
    Answer answer = Answer::Ok;
    if (notice.style == MessageStyle::YesNo || notice.style == MessageStyle::RetryCancel) {
      if (answers.empty()) {
        answer = notice.style == MessageStyle::YesNo ? Answer::No : Answer::Cancel;
      } else {
        answer = answers.front();
        answers.pop_front();
      }
    }
    if (notice.answered) {
      Later([answered = std::move(notice.answered), answer] { answered(answer); });
    }
  }
  using Dialogs::MessageBox;

  void OpenFiles(const OpenFileRequest& request,
                 std::function<void(const OpenFileResult&)> chosen) override {
    fileRequests.push_back(request);
    OpenFileResult r;
    if (!fileResults.empty()) {
      r = fileResults.front();
      fileResults.pop_front();
    }
    Later([chosen = std::move(chosen), r] { chosen(r); });
  }

  void BrowseForFolder(const QString& prompt, const QString& startFolder,
                       std::function<void(const QString&)> chosen) override {
    folderRequests.push_back({prompt, startFolder});
    QString r;
    if (!folderResults.empty()) {
      r = folderResults.front();
      folderResults.pop_front();
    }
    Later([chosen = std::move(chosen), r] { chosen(r); });
  }

  void OpenFolder(const QString& path, std::function<void()> nothingOpenedIt) override {
    openedFolders << path;
    if (nothingOpensFolders) {
      Later(std::move(nothingOpenedIt));
    }
  }

  // Lets every answer given so far arrive.
  void AnswerAll() {
    while (pending_ > 0) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  }
  // The boxes go unanswered: what asked for them is going away.
  void DropAnswers() {
    context_ = std::make_unique<QObject>();
    pending_ = 0;
  }

  QStringList Texts() const {
    QStringList texts;
    for (const auto& s : shown) {
      texts << s.text;
    }
    return texts;
  }

  std::vector<Shown> shown;
  std::function<void(const Shown&)> onMessage;  // runs as the "box" is shown
  std::deque<Answer> answers;                   // for questions; No (Cancel) when empty
  std::deque<OpenFileResult> fileResults;       // cancel when empty
  std::vector<OpenFileRequest> fileRequests;
  std::deque<QString> folderResults;  // cancel when empty
  std::vector<std::pair<QString, QString>> folderRequests;
  QStringList openedFolders;
  bool nothingOpensFolders = false;  // the desktop has no program that opens folders

 private:
  void Later(std::function<void()> answer) {
    ++pending_;
    QMetaObject::invokeMethod(
        context_.get(),
        [this, answer = std::move(answer)] {
          --pending_;
          answer();
        },
        Qt::QueuedConnection);
  }

  std::unique_ptr<QObject> context_ = std::make_unique<QObject>();  // the answers not given yet
  int pending_ = 0;
};

}  // namespace plinkora::test
