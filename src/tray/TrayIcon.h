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
class TrayIcon : public QObject {
  Q_OBJECT

 public:
  explicit TrayIcon(std::unique_ptr<TrayPlatform> platform, QObject* parent = nullptr);
  ~TrayIcon() override;

  // Only an icon that is set is taken; a null icon changes nothing.
  void SetIcon(const QIcon& icon);
  QIcon Icon() const { return icon_; }
  // The tip shown is cut to the tray's 128-character field; the property keeps the whole text.
  void SetTip(const QString& tip);
  QString Tip() const { return tip_; }
  // True puts the icon into the notification area, false takes it out; setting the value it
  // already has does nothing.
  void SetInTray(bool value);
  bool IsInTray() const { return inTray_; }

  // Shows a balloon and returns at once. With showOnce, only the first such call of this instance
  // shows anything. With a positive time-out the control takes the balloon down when the time is
  // up, unless it went earlier (clicked, hidden or timed out by the desktop); with 0 the desktop
  // decides how long it stays. A new balloon replaces the one shown, time-out included.
  void ShowBalloon(const QString& text, const QString& title, int timeoutSeconds, bool showOnce);

  // False when the desktop has no notification area.
  bool IsAvailable() const { return platform_->IsAvailable(); }
  bool BalloonShown() const { return balloonShown_; }

  // Turns one notice of the notification area into the control's events.
  void Handle(TrayPlatform::Notice notice, int id);

 signals:
  void PointerMoved(int id);
  void Pressed(int button, int id);
  void Released(int button, int id);
  void DoubleClicked(int button, int id);
  void PropertyChanged(const QString& name);
  void BalloonGone();

 private:
  void AddTrayIcon(const QString& tip, const QIcon& icon);
  void RemoveTrayIcon();
  void TakeBalloonDown();

  bool inTray_ = false;
  int iconId_ = 0;
  QString tip_ = QStringLiteral("Telnet Server");
  std::unique_ptr<TrayPlatform> platform_;
  QIcon icon_;
  bool added_ = false;
  bool balloonShown_ = false;
  int onceCount_ = 0;
  QTimer balloonTimer_;  // runs while a balloon with a time-out of its own is shown
};

// Cuts a text to a field of the given number of characters without splitting a character
// that takes two UTF-16 units.
QString FitField(const QString& text, qsizetype field);

}  // namespace plinkora
