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
  QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  QStringList qt;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    qt << parts[i];
  }
  return qt.join(QStringLiteral(";;"));
}

}  // namespace

Answer QtDialogs::MessageBox(const QString& text, MessageStyle style, const QString& title) {
  const QString shownTitle = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
  const bool warns = style == MessageStyle::Exclamation || style == MessageStyle::RetryCancel;
  QMessageBox box(warns ? QMessageBox::Warning : QMessageBox::NoIcon, shownTitle, text,
                  QMessageBox::NoButton, owner_);
  if (style == MessageStyle::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  } else if (style == MessageStyle::RetryCancel) {
    box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
    box.button(QMessageBox::Retry)->setText(Shown(text::kTryAgain));
    box.button(QMessageBox::Cancel)->setText(Shown(text::kCloseAnyway));
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  const int result = box.exec();
  if (style == MessageStyle::YesNo) {
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
  }
  if (style == MessageStyle::RetryCancel) {
    return result == QMessageBox::Retry ? Answer::Retry : Answer::Cancel;
  }
  return Answer::Ok;
}

OpenFileResult QtDialogs::OpenFiles(const OpenFileRequest& request) {
  const QStringList chosen =
      request.multiple
          ? QFileDialog::getOpenFileNames(owner_, request.title, {}, QtFilter(request.filter))
          : QStringList{
                QFileDialog::getOpenFileName(owner_, request.title, {}, QtFilter(request.filter))};
  OpenFileResult result;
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
    return OpenFileResult{{}, true};
  }
  return result;
}

QString QtDialogs::BrowseForFolder(const QString& prompt, const QString& startFolder) {
  return QFileDialog::getExistingDirectory(owner_, prompt, startFolder, QFileDialog::ShowDirsOnly);
}

void QtDialogs::OpenFolder(const QString& path, std::function<void()> nothingOpenedIt) {
  auto* opener = new QProcess(&openers_);
  // What the opener says on its way (tries of browsers that are not there) is not for the user.
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(opener, &QProcess::finished, &openers_,
                   [opener, nothingOpenedIt](int code, QProcess::ExitStatus status) {
                     if (status != QProcess::NormalExit || code != 0) {
                       nothingOpenedIt();
                     }
                     opener->deleteLater();
                   });
  QObject::connect(opener, &QProcess::errorOccurred, &openers_,
                   [opener, nothingOpenedIt](QProcess::ProcessError error) {
                     if (error == QProcess::FailedToStart) {
                       nothingOpenedIt();
                       opener->deleteLater();
                     }
                   });
  opener->start(QStringLiteral("xdg-open"), {path});
}

}  // namespace plinkora
