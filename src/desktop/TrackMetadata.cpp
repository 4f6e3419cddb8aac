#include "desktop/TrackMetadata.h"

#include <QCryptographicHash>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QUrl>

#include "desktop/Form1Player.h"

namespace plinkora {

QVariantMap TrackMetadata(const QString& file) {
  if (file.isEmpty()) {
    return {{QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack"))}};
  }
  // The same file keeps the same id, and ids stay valid object paths whatever the name holds.
  const QByteArray hash = QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha1);
  const QString id = QStringLiteral("/org/plinkora/Track/t") + QString::fromLatin1(hash.toHex());
  return {
      {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(id))},
      {QStringLiteral("xesam:url"), QString::fromLatin1(QUrl::fromLocalFile(file).toEncoded())},
      {QStringLiteral("xesam:title"), QFileInfo(file).completeBaseName()},
  };
}

QString PlaybackStatusText(const Form1Player& player) {
  switch (player.Status()) {
    case PlayStatus::Playing:
      return QStringLiteral("Playing");
    case PlayStatus::Paused:
      return QStringLiteral("Paused");
    case PlayStatus::Stopped:
      break;
  }
  return QStringLiteral("Stopped");
}

}  // namespace plinkora
