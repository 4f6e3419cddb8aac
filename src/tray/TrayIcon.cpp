/*
 * TrayIcon keeps the icon, the tip and whether it is in the tray, and passes changes to its
 * TrayPlatform only while the icon is added. Notices from the platform come back through Handle as
 * mouse and balloon signals. A balloon with a time-out starts a single-shot timer, and
 * TakeBalloonDown covers the balloon with an empty one when it fires. The shown flag clears only
 * on a balloon notice.
 */
#include "tray/TrayIcon.h"

#include <algorithm>
#include <climits>

namespace plinkora {

namespace {

// Field sizes are counted in UTF-16 units, as QString::size counts them.
constexpr qsizetype kTipField = 128;
constexpr qsizetype kBalloonTitleField = 64;
constexpr qsizetype kBalloonTextField = 256;

}  // namespace

QString FitField(const QString& text, qsizetype field) {
  if (text.size() <= field) {
    return text;
  }
  qsizetype size = field;
  // With field 4 and "abc" followed by an emoji, the emoji's high surrogate sits at index 3. The
  // cut moves to 3, giving "abc" rather than half a character.
  if (text.at(size - 1).isHighSurrogate()) {
    --size;
  }
  return text.left(size);
}

TrayIcon::TrayIcon(std::unique_ptr<TrayPlatform> platform, QObject* parent)
    : QObject(parent), platform_(std::move(platform)) {
  balloonTimer_.setSingleShot(true);
  // Not before the time is up (a coarse timer may fire 5% early).
  balloonTimer_.setTimerType(Qt::PreciseTimer);
  connect(&balloonTimer_, &QTimer::timeout, this, &TrayIcon::TakeBalloonDown);
  connect(platform_.get(), &TrayPlatform::Notified, this,
          [this](TrayPlatform::Notice notice) { Handle(notice, iconId_); });
}

// Takes the icon out through the platform before the members, platform_ among them, are destroyed.
TrayIcon::~TrayIcon() {
  if (inTray_) {
    SetInTray(false);
  }
}

void TrayIcon::SetIcon(const QIcon& icon) {
  if (icon.isNull()) {
    return;
  }
  // While out of the tray the icon is only stored; AddTrayIcon hands it over when the icon is
  // added.
  if (added_) {
    platform_->ChangeIcon(icon);
  }
  icon_ = icon;
  emit PropertyChanged(QStringLiteral("Icon"));
}

void TrayIcon::SetTip(const QString& tip) {
  if (added_) {
    platform_->ChangeTip(FitField(tip, kTipField));
  }
  // The whole tip is stored, and each hand-off to the platform cuts it anew.
  tip_ = tip;
  emit PropertyChanged(QStringLiteral("Tip"));
}

void TrayIcon::SetInTray(bool value) {
  if (value == inTray_) {
    return;
  }
  if (value) {
    // Called with the stored tip and icon, so the guards in AddTrayIcon keep them as they are.
    AddTrayIcon(tip_, icon_);
    added_ = true;
  } else if (added_) {
    RemoveTrayIcon();
    added_ = false;
  }
  inTray_ = value;
  emit PropertyChanged(QStringLiteral("InTray"));
}

void TrayIcon::AddTrayIcon(const QString& tip, const QIcon& icon) {
  if (!icon.isNull()) {
    icon_ = icon;
  }
  if (!tip.isEmpty()) {
    tip_ = tip;
  }
  platform_->AddIcon(icon, FitField(tip, kTipField));
}

void TrayIcon::RemoveTrayIcon() {
  platform_->RemoveIcon();
}

void TrayIcon::Handle(TrayPlatform::Notice notice, int id) {
  // Once the icon is out of the tray the control no longer listens to it.
  if (!added_) {
    return;
  }
  using Notice = TrayPlatform::Notice;
  switch (notice) {
    case Notice::MouseMove:
      emit PointerMoved(id);
      break;
    case Notice::LeftDown:
      emit Pressed(1, id);
      break;
    case Notice::LeftUp:
      emit Released(1, id);
      break;
    case Notice::LeftDoubleClick:
      emit DoubleClicked(1, id);
      break;
    case Notice::RightDown:
      emit Pressed(2, id);
      break;
    case Notice::RightUp:
      emit Released(2, id);
      break;
    case Notice::RightDoubleClick:
      emit DoubleClicked(2, id);
      break;
    case Notice::BalloonHidden:
    case Notice::BalloonTimedOut:
    case Notice::BalloonClicked:
      // Any end of the balloon stops the timer, so TakeBalloonDown does not later cover a balloon
      // that is already gone.
      balloonShown_ = false;
      balloonTimer_.stop();
      emit BalloonGone();
      break;
    case Notice::MiddleClick:
      break;
  }
}

void TrayIcon::ShowBalloon(const QString& text, const QString& title, int timeoutSeconds,
                           bool showOnce) {
  // Only showOnce calls that get through are counted. Calls without showOnce are neither counted
  // nor blocked.
  if (showOnce && onceCount_ >= 1) {
    return;
  }
  const int msecs =
      static_cast<int>(std::min<long long>(std::max(timeoutSeconds, 0) * 1000LL, INT_MAX));
  platform_->ShowMessage(FitField(title, kBalloonTitleField), FitField(text, kBalloonTextField),
                         msecs);
  balloonShown_ = true;
  if (showOnce) {
    ++onceCount_;
  }
  if (msecs > 0) {
    balloonTimer_.start(msecs);
  } else {
    // A new balloon without a time-out must not be taken down by the previous balloon's timer.
    balloonTimer_.stop();
  }
}

// The time is up and the balloon is still shown: an empty balloon replaces it. The balloon
// counts as shown until the desktop reports it gone.
void TrayIcon::TakeBalloonDown() {
  if (balloonShown_) {
    // An empty message with no time of its own replaces the balloon.
    platform_->ShowMessage(QString(), QString(), 0);
  }
}

}  // namespace plinkora
