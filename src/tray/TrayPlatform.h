#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

namespace plinkora {

// What TrayIcon needs of the desktop's notification area: one icon with a tooltip, balloon
// messages at it, and notices of mouse activity and of the balloon going away. The Qt
// implementation is QtTrayPlatform; tests drive a fake. Used on the UI thread only.
class TrayPlatform : public QObject {
  Q_OBJECT

 public:
  enum class Notice {
    MouseMove,
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    RightDoubleClick,
    MiddleClick,
    BalloonHidden,    // taken down, by the program or by the desktop
    BalloonTimedOut,  // its own time ran out
    BalloonClicked,
  };
  Q_ENUM(Notice)

  using QObject::QObject;

  // False when the desktop has no notification area (no tray host is running).
  virtual bool IsAvailable() const = 0;
  virtual void AddIcon(const QIcon& icon, const QString& tip) = 0;
  virtual void RemoveIcon() = 0;
  virtual void ChangeIcon(const QIcon& icon) = 0;
  virtual void ChangeTip(const QString& tip) = 0;
  // Puts up a balloon at the icon for msecs milliseconds (0: as long as the desktop likes).
  // An empty title and text take the current balloon down.
  virtual void ShowMessage(const QString& title, const QString& text, int msecs) = 0;

 signals:
  void Notified(plinkora::TrayPlatform::Notice notice);
};

}  // namespace plinkora
