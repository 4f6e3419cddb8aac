#include "tray/QtTrayPlatform.h"

#include <QApplication>
#include <QWidget>

namespace plinkora {

namespace {

// Qt keeps a balloon up for this long when asked for no time of its own.
constexpr int kDesktopBalloonMsecs = 10000;

}  // namespace

QtTrayPlatform::QtTrayPlatform(QObject* parent) : TrayPlatform(parent) {
  connect(&icon_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            for (Notice notice : NoticesFor(reason)) {
              emit Notified(notice);
            }
          });
  connect(&icon_, &QSystemTrayIcon::messageClicked, this,
          [this] { emit Notified(Notice::BalloonClicked); });
}

std::vector<TrayPlatform::Notice> QtTrayPlatform::NoticesFor(
    QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return {Notice::LeftDown, Notice::LeftUp};
    case QSystemTrayIcon::Context:
      return {Notice::RightDown, Notice::RightUp};
    case QSystemTrayIcon::DoubleClick:
      return {Notice::LeftDoubleClick};
    case QSystemTrayIcon::MiddleClick:
      return {Notice::MiddleClick};
    case QSystemTrayIcon::Unknown:
      break;
  }
  return {};
}

bool QtTrayPlatform::IsAvailable() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayPlatform::AddIcon(const QIcon& icon, const QString& tip) {
  if (!icon.isNull()) {
    icon_.setIcon(icon);
  }
  icon_.setToolTip(tip);
  icon_.show();
  NameIconWindow();
}

void QtTrayPlatform::RemoveIcon() {
  icon_.hide();
}

void QtTrayPlatform::ChangeIcon(const QIcon& icon) {
  icon_.setIcon(icon);
}

void QtTrayPlatform::ChangeTip(const QString& tip) {
  icon_.setToolTip(tip);
}

// The icon's own window is a top-level window too; untitled, it would carry the program's name
// and look like the main window to anything that finds windows by title.
void QtTrayPlatform::NameIconWindow() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->inherits("QSystemTrayIconSys")) {
      top->setWindowTitle(QStringLiteral("Notification area icon"));
    }
  }
}

void QtTrayPlatform::ShowMessage(const QString& title, const QString& text, int msecs) {
  icon_.showMessage(title, text, QIcon(), msecs > 0 ? msecs : kDesktopBalloonMsecs);
  WatchBalloon();
}

// Qt reports a click on its balloon but not its going away; the balloon is a top-level tip
// window that deletes itself when it closes, so its end is watched directly.
void QtTrayPlatform::WatchBalloon() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->inherits("QBalloonTip") && top != balloon_ && top->isVisible()) {
      balloon_ = top;
      top->setWindowTitle(QStringLiteral("Notification balloon"));
      // A balloon replaced by a newer one goes later; only the current one's end counts.
      connect(top, &QObject::destroyed, this, [this] {
        if (balloon_.isNull()) {
          emit Notified(Notice::BalloonHidden);
        }
      });
    }
  }
}

}  // namespace plinkora
