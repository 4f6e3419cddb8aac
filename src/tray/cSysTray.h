#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

#include "tray/TrayPlatform.h"

namespace plinkora {

// The program's icon in the notification area: its tooltip, balloon messages at it, and the
// mouse activity over it as events (button 1 left, 2 right; id the icon's identifier, always 0).
// Lives on the UI thread; the platform part does the desktop's side.
class cSysTray : public QObject {
  Q_OBJECT

 public:
  explicit cSysTray(std::unique_ptr<TrayPlatform> platform, QObject* parent = nullptr);
  ~cSysTray() override;

  // Only an icon that is set is taken; a null icon changes nothing.
  void TrayIcon(const QIcon& icon);
  QIcon TrayIcon() const { return m_TrayIcon; }
  // The tip shown is cut to the tray's 128-character field; the property keeps the whole text.
  void TrayTip(const QString& tip);
  QString TrayTip() const { return m_TrayTip; }
  // True puts the icon into the notification area, false takes it out; setting the value it
  // already has does nothing.
  void InTray(bool value);
  bool InTray() const { return m_InTray; }

  // Shows a balloon and returns at once. With ShowOnce, only the first such call of this instance
  // shows anything. With a positive time-out the control takes the balloon down when the time is
  // up, unless it went earlier (clicked, hidden or timed out by the desktop); with 0 the desktop
  // decides how long it stays. A new balloon replaces the one shown, time-out included.
  void ShowBalloon(const QString& BalloonText, const QString& BalloonTitle, int TimeoutSeconds,
                   bool ShowOnce);

  // False when the desktop has no notification area.
  bool IsAvailable() const { return m_Platform->IsAvailable(); }
  bool BalloonShown() const { return m_BalloonShown; }

  // Turns one notice of the notification area into the control's events.
  void HandleTrayMessage(TrayPlatform::Notice notice, int id);

 signals:
  void MouseMove(int ID);
  void MouseDown(int Button, int ID);
  void MouseUp(int Button, int ID);
  void MouseDblClick(int Button, int ID);
  void PropertyChanged(const QString& name);
  void BalloonGone();

 private:
  void AddTrayIcon(const QString& tip, const QIcon& icon);
  void RemoveTrayIcon();
  void TakeBalloonDown();

  bool m_InTray = false;
  int m_IconID = 0;
  QString m_TrayTip = QStringLiteral("Telnet Server");
  std::unique_ptr<TrayPlatform> m_Platform;
  QIcon m_TrayIcon;
  bool m_Added = false;
  bool m_BalloonShown = false;
  int m_OnceCount = 0;
  QTimer m_BalloonTimer;  // runs while a balloon with a time-out of its own is shown
};

// Cuts a text to a field of the given number of characters without splitting a character
// that takes two UTF-16 units.
QString FitField(const QString& text, qsizetype field);

}  // namespace plinkora
