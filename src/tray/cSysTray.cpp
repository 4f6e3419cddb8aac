/*
 * Keeps one notification-area icon for the program, with its tooltip and balloon messages, on top
 * of a TrayPlatform that does the desktop's side. Setters store icon and tip even while the icon
 * is out of the tray, and InTray(true) hands the stored values to the platform. Platform notices
 * come back through HandleTrayMessage as the control's mouse and balloon events. A single-shot
 * timer and m_BalloonShown together decide whether a balloon with its own time-out still has to be
 * taken down.
 */
#include "tray/cSysTray.h"

#include <algorithm>
#include <climits>

namespace plinkora {

namespace {

constexpr qsizetype kTipField = 128;
constexpr qsizetype kBalloonTitleField = 64;
constexpr qsizetype kBalloonTextField = 256;

}  // namespace

// A cut that would end on the first half of a surrogate pair drops that half too. For example,
// with field 128 and a 130-unit text whose unit at index 127 is a high surrogate, 127 units are
// kept.
QString FitField(const QString& text, qsizetype field) {
  if (text.size() <= field) {
    return text;
  }
  qsizetype size = field;
  if (text.at(size - 1).isHighSurrogate()) {
    --size;
  }
  return text.left(size);
}

cSysTray::cSysTray(std::unique_ptr<TrayPlatform> platform, QObject* parent)
    : QObject(parent), m_Platform(std::move(platform)) {
  m_BalloonTimer.setSingleShot(true);
  // Not before the time is up (a coarse timer may fire 5% early).
  m_BalloonTimer.setTimerType(Qt::PreciseTimer);
  connect(&m_BalloonTimer, &QTimer::timeout, this, &cSysTray::TakeBalloonDown);
  // Every platform notice is passed on with m_IconID as the id, so listeners see the same id for
  // every event.
  connect(m_Platform.get(), &TrayPlatform::Notified, this,
          [this](TrayPlatform::Notice notice) { HandleTrayMessage(notice, m_IconID); });
}

cSysTray::~cSysTray() {
  // Removing the icon here keeps the platform from showing it after the control is gone.
  if (m_InTray) {
    InTray(false);
  }
}

void cSysTray::TrayIcon(const QIcon& icon) {
  if (icon.isNull()) {
    return;
  }
  // Before the icon is added only the stored value changes; InTray(true) hands it to the platform
  // later.
  if (m_Added) {
    m_Platform->ChangeIcon(icon);
  }
  m_TrayIcon = icon;
  emit PropertyChanged(QStringLiteral("TrayIcon"));
}

void cSysTray::TrayTip(const QString& tip) {
  if (m_Added) {
    // Only the platform's copy is cut; m_TrayTip keeps the full text, so TrayTip() returns what
    // was set.
    m_Platform->ChangeTip(FitField(tip, kTipField));
  }
  m_TrayTip = tip;
  emit PropertyChanged(QStringLiteral("TrayTip"));
}

void cSysTray::InTray(bool value) {
  if (value == m_InTray) {
    return;
  }
  if (value) {
    AddTrayIcon(m_TrayTip, m_TrayIcon);
    m_Added = true;
  } else if (m_Added) {
    RemoveTrayIcon();
    m_Added = false;
  }
  m_InTray = value;
  emit PropertyChanged(QStringLiteral("InTray"));
}

void cSysTray::AddTrayIcon(const QString& tip, const QIcon& icon) {
  if (!icon.isNull()) {
    m_TrayIcon = icon;
  }
  // A null icon or an empty tip leaves the stored value as it was.
  if (!tip.isEmpty()) {
    m_TrayTip = tip;
  }
  m_Platform->AddIcon(icon, FitField(tip, kTipField));
}

void cSysTray::RemoveTrayIcon() {
  m_Platform->RemoveIcon();
}

void cSysTray::HandleTrayMessage(TrayPlatform::Notice notice, int id) {
  // Once the icon is out of the tray the control no longer listens to it.
  if (!m_Added) {
    return;
  }
  using Notice = TrayPlatform::Notice;
  switch (notice) {
    case Notice::MouseMove:
      emit MouseMove(id);
      break;
    case Notice::LeftDown:
      emit MouseDown(1, id);
      break;
    case Notice::LeftUp:
      emit MouseUp(1, id);
      break;
    case Notice::LeftDoubleClick:
      emit MouseDblClick(1, id);
      break;
    case Notice::RightDown:
      emit MouseDown(2, id);
      break;
    case Notice::RightUp:
      emit MouseUp(2, id);
      break;
    case Notice::RightDoubleClick:
      emit MouseDblClick(2, id);
      break;
    case Notice::BalloonHidden:
    case Notice::BalloonTimedOut:
    case Notice::BalloonClicked:
      // Clearing the flag and stopping the timer here keeps TakeBalloonDown from sending an empty
      // balloon after the desktop already took this one down.
      m_BalloonShown = false;
      m_BalloonTimer.stop();
      emit BalloonGone();
      break;
    // A middle click raises no event.
    case Notice::MiddleClick:
      break;
  }
}

void cSysTray::ShowBalloon(const QString& BalloonText, const QString& BalloonTitle,
                           int TimeoutSeconds, bool ShowOnce) {
  // Only calls made with ShowOnce are counted, so calls without it never use up the single
  // showing.
  if (ShowOnce && m_OnceCount >= 1) {
    return;
  }
  // Seconds become milliseconds in 64-bit arithmetic and are clamped. For example, 5 gives 5000,
  // -3 gives 0, and 3,000,000 gives 3e9, which is cut to INT_MAX.
  const int msecs =
      static_cast<int>(std::min<long long>(std::max(TimeoutSeconds, 0) * 1000LL, INT_MAX));
  m_Platform->ShowMessage(FitField(BalloonTitle, kBalloonTitleField),
                          FitField(BalloonText, kBalloonTextField), msecs);
  m_BalloonShown = true;
  if (ShowOnce) {
    ++m_OnceCount;
  }
  if (msecs > 0) {
    // Starting the timer again restarts it, so a new balloon's time-out replaces the old one's.
    m_BalloonTimer.start(msecs);
  } else {
    m_BalloonTimer.stop();
  }
}

// The time is up and the balloon is still shown: an empty balloon replaces it. The balloon
// counts as shown until the desktop reports it gone.
void cSysTray::TakeBalloonDown() {
  if (m_BalloonShown) {
    m_Platform->ShowMessage(QString(), QString(), 0);
  }
}

}  // namespace plinkora
