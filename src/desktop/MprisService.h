#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace plinkora {

class DesktopPlayer;

// Publishes the player on a bus as an MPRIS 2 media player (object /org/mpris/MediaPlayer2)
// and keeps remote controls up to date with PropertiesChanged signals.
class MprisService : public QObject {
  Q_OBJECT

 public:
  MprisService(DesktopPlayer& player, QDBusConnection bus, QObject* parent = nullptr);
  ~MprisService() override;

  // Registers the object and the name "org.mpris.MediaPlayer2.plinkora"; when another player
  // already has that name, a name of its own with ".instance<pid>". False without a bus.
  bool Publish();
  // The bus name taken by Publish; empty before.
  QString ServiceName() const { return serviceName_; }

 private:
  // Sends the properties that differ from what remote controls were last told.
  void Refresh();

  struct Shown {
    QString status;
    QVariantMap metadata;
    double volume = -1;
    bool shuffle = false;
  };
  Shown Current() const;

  DesktopPlayer& player_;
  QDBusConnection bus_;
  QString serviceName_;
  Shown shown_;
};

}  // namespace plinkora
