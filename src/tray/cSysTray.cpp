#include "tray/cSysTray.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <climits>

namespace plinkora {

namespace {

constexpr qsizetype kTipField = 128;
constexpr qsizetype kBalloonTitleField = 64;
constexpr qsizetype kBalloonTextField = 256;

}  // namespace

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
  connect(m_Platform.get(), &TrayPlatform::Notified, this,
          [this](TrayPlatform::Notice notice) { HandleTrayMessage(notice, m_IconID); });
}

cSysTray::~cSysTray() {
  if (m_InTray) {
    InTray(false);
  }
}

void cSysTray::TrayIcon(const QIcon& icon) {
  if (icon.isNull()) {
    return;
  }
  if (m_Added) {
    m_Platform->ChangeIcon(icon);
  }
  m_TrayIcon = icon;
  emit PropertyChanged(QStringLiteral("TrayIcon"));
}

void cSysTray::TrayTip(const QString& tip) {
  if (m_Added) {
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
      m_BalloonShown = false;
      emit BalloonGone();
      break;
    case Notice::MiddleClick:
      break;
  }
}

void cSysTray::ShowBalloon(const QString& BalloonText, const QString& BalloonTitle,
                           int TimeoutSeconds, bool ShowOnce) {
  if (ShowOnce && m_OnceCount >= 1) {
    return;
  }
  const long long msecs = TimeoutSeconds > 0 ? TimeoutSeconds * 1000LL : 0;
  m_Platform->ShowMessage(FitField(BalloonTitle, kBalloonTitleField),
                          FitField(BalloonText, kBalloonTextField),
                          static_cast<int>(std::min<long long>(msecs, INT_MAX)));
  m_BalloonShown = true;
  if (ShowOnce) {
    ++m_OnceCount;
  }
  if (TimeoutSeconds > 0) {
    WaitForBalloon(TimeoutSeconds);
  }
}

void cSysTray::WaitForBalloon(int TimeoutSeconds) {
  const QDeadlineTimer deadline{std::chrono::seconds(TimeoutSeconds)};
  QEventLoop loop;
  QTimer alarm;
  alarm.setSingleShot(true);
  connect(&alarm, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(this, &cSysTray::BalloonGone, &loop, &QEventLoop::quit);
  while (m_BalloonShown && !deadline.hasExpired()) {
    alarm.start(static_cast<int>(std::min<qint64>(deadline.remainingTime(), INT_MAX)));
    loop.exec();
  }
  if (m_BalloonShown) {
    m_Platform->ShowMessage(QString(), QString(), 0);
  }
}

}  // namespace plinkora
