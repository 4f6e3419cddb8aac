/*
 * Shows the program's dialogs without blocking. Message boxes go through a queue so that only one
 * is open at a time. ShowNext takes the next waiting notice and builds an application-modal box
 * that deletes itself on close; when the box finishes, its button becomes an Answer, the notice's
 * callback runs and the queue moves on. The pickers report through their callbacks when closed,
 * with several chosen files packed into one string in a file dialog's buffer form. Folders are
 * opened by starting xdg-open as a child process.
 */
#include "app/QtDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include "common/Wording.h"

namespace plinkora {

namespace {

// The open-file dialog's buffer holds this many characters of selected names.
constexpr qsizetype kFileNameBuffer = 30000;

// "MP3 Files (*.mp3)|*.mp3|" becomes "MP3 Files (*.mp3)".
QString QtFilter(const QString& filter) {
  // Empty pieces are skipped, then each even piece (a description) is kept and its pattern
  // dropped; a description with no pattern after it is dropped too. "MP3 (*.mp3)|*.mp3|All
  // (*.*)|*.*" gives "MP3 (*.mp3);;All (*.*)".
  QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  QStringList qt;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    qt << parts[i];
  }
  return qt.join(QStringLiteral(";;"));
}

// The dialog's choice in the form of its buffer: one full path for one file, else the folder and
// the names relative to it.
OpenFileResult ResultOf(const QStringList& chosen) {
  OpenFileResult result;
  // A cancelled or empty choice gives the empty result; a single file gives its full path.
  if (chosen.isEmpty() || chosen.front().isEmpty()) {
    return result;
  }
  if (chosen.size() == 1) {
    result.fileName = chosen.front();
    return result;
  }
  // Several files: their common folder, then the names relative to it, as the dialog's buffer
  // holds them (files of one folder give plain names).
  QString folder = QFileInfo(chosen.front()).absolutePath();
  // The folder climbs until every path lies below it; "/" is tested without an added slash, so the
  // climb ends at the root. For /m/a/x.mp3 and /m/b/y.mp3 it goes from /m/a to /m, and the result
  // is "/m", "a/x.mp3" and "b/y.mp3" joined by NULs.
  for (const QString& path : chosen) {
    while (!path.startsWith(folder == u"/" ? folder : folder + u'/')) {
      folder = QFileInfo(folder).absolutePath();
    }
  }
  const QDir base(folder);
  QStringList parts{folder};
  for (const QString& path : chosen) {
    parts << base.relativeFilePath(path);
  }
  result.fileName = parts.join(QChar(u'\0'));
  // The buffer also holds a NUL after the last name and the closing NUL.
  if (result.fileName.size() + 2 > kFileNameBuffer) {
    // Too long for the buffer: no names at all and the second field set, rather than a cut list.
    return OpenFileResult{{}, true};
  }
  return result;
}

}  // namespace

QtDialogs::QtDialogs() = default;

QtDialogs::~QtDialogs() {
  delete box_;
}

void QtDialogs::MessageBox(Notice notice) {
  waiting_.push_back(std::move(notice));
  // With a box already open, the notice waits in the queue until that box finishes.
  if (!box_) {
    ShowNext();
  }
}

void QtDialogs::ShowNext() {
  if (waiting_.empty()) {
    return;
  }
  Notice notice = std::move(waiting_.front());
  waiting_.pop_front();
  const QString title =
      notice.title.isEmpty() ? QGuiApplication::applicationDisplayName() : notice.title;
  const MessageStyle style = notice.style;
  const bool warns = style == MessageStyle::Exclamation || style == MessageStyle::RetryCancel;
  auto* box = new QMessageBox(warns ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                              notice.text, QMessageBox::NoButton);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  if (style == MessageStyle::YesNo) {
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  } else if (style == MessageStyle::RetryCancel) {
    box->setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
    box->button(QMessageBox::Retry)->setText(Shown(text::kTryAgain));
    box->button(QMessageBox::Cancel)->setText(Shown(text::kCloseAnyway));
  } else {
    box->setStandardButtons(QMessageBox::Ok);
  }
  QObject::connect(box, &QMessageBox::finished, box,
                   [this, style, answered = std::move(notice.answered)](int result) {
                     // OK-style boxes answer Ok whatever button code comes back.
                     Answer answer = Answer::Ok;
                     if (style == MessageStyle::YesNo) {
                       answer = result == QMessageBox::Yes ? Answer::Yes : Answer::No;
                     } else if (style == MessageStyle::RetryCancel) {
                       answer = result == QMessageBox::Retry ? Answer::Retry : Answer::Cancel;
                     }
                     // The pointer is cleared before the answer callback runs, and the next
                     // waiting notice is shown after it.
                     box_ = nullptr;
                     if (answered) {
                       answered(answer);
                     }
                     ShowNext();
                   });
  box_ = box;
  box->show();
  box->raise();
  box->activateWindow();
}

void QtDialogs::OpenFiles(const OpenFileRequest& request,
                          std::function<void(const OpenFileResult&)> chosen) {
  auto* dialog = new QFileDialog(owner_, request.title, {}, QtFilter(request.filter));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  QObject::connect(
      dialog, &QFileDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        // A cancelled dialog reports an empty result.
        chosen(result == QDialog::Accepted ? ResultOf(dialog->selectedFiles()) : OpenFileResult{});
      });
  dialog->open();
}

void QtDialogs::BrowseForFolder(const QString& prompt, const QString& startFolder,
                                std::function<void(const QString&)> chosen) {
  auto* dialog = new QFileDialog(owner_, prompt, startFolder);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  QObject::connect(
      dialog, &QFileDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        const QStringList folders = dialog->selectedFiles();
        // Cancelling, or accepting with nothing selected, passes an empty string.
        chosen(result == QDialog::Accepted && !folders.isEmpty() ? folders.front() : QString());
      });
  dialog->open();
}

void QtDialogs::OpenFolder(const QString& path, std::function<void()> nothingOpenedIt) {
  // The process is parented to children_, so one still running is deleted along with these
  // dialogs.
  auto* opener = new QProcess(&children_);
  // What the opener says on its way (tries of browsers that are not there) is not for the user.
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(opener, &QProcess::finished, &children_,
                   [opener, nothingOpenedIt](int code, QProcess::ExitStatus status) {
                     // A crash or a non-zero exit code counts as nothing having opened the folder.
                     if (status != QProcess::NormalExit || code != 0) {
                       nothingOpenedIt();
                     }
                     opener->deleteLater();
                   });
  QObject::connect(opener, &QProcess::errorOccurred, &children_,
                   [opener, nothingOpenedIt](QProcess::ProcessError error) {
                     // A process that never started emits no finished signal, so that case is
                     // reported and the process released here.
                     if (error == QProcess::FailedToStart) {
                       nothingOpenedIt();
                       opener->deleteLater();
                     }
                   });
  opener->start(QStringLiteral("xdg-open"), {path});
}

}  // namespace plinkora
