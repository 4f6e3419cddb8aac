#pragma once

#include <QPointer>
#include <QSystemTrayIcon>

#include <vector>

#include "tray/TrayPlatform.h"

namespace plinkora {

// The notification area through QSystemTrayIcon. On X11 without a StatusNotifier host the
// icon is embedded into the tray (XEmbed) and balloons are Qt's own tip window.
class QtTrayPlatform : public TrayPlatform {
  Q_OBJECT

 public:
  explicit QtTrayPlatform(QObject* parent = nullptr);

  bool IsAvailable() const override;
  void AddIcon(const QIcon& icon, const QString& tip) override;
  void RemoveIcon() override;
  void ChangeIcon(const QIcon& icon) override;
  void ChangeTip(const QString& tip) override;
  void ShowMessage(const QString& title, const QString& text, int msecs) override;

  // How Qt's activation reasons map onto mouse notices: a click is a press and a release.
  static std::vector<Notice> NoticesFor(QSystemTrayIcon::ActivationReason reason);

  // The underlying icon, for tests that play the desktop's part.
  QSystemTrayIcon& Icon() { return icon_; }

 private:
  void WatchBalloon();
  void NameIconWindow();

  QSystemTrayIcon icon_;
  QPointer<QWidget> balloon_;
};

}  // namespace plinkora
