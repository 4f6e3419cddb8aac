#include "desktop/TrackMetadata.h"

#include <QCryptographicHash>
#include <QDBusObjectPath>
#include <QUrl>

#include <cmath>

#include "common/PathText.h"
#include "desktop/CoverCache.h"
#include "desktop/DesktopPlayer.h"
#include "session/TrackWords.h"

namespace plinkora {

QVariantMap TrackMetadata(const QString& file, const TrackTags& tags, double length) {
  if (file.isEmpty()) {
    return {{QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack"))}};
  }
  // The same file keeps the same id, and ids stay valid object paths whatever the name holds.
  const QByteArray hash = QCryptographicHash::hash(PathBytes(file), QCryptographicHash::Sha1);
  const QString id = QStringLiteral("/org/plinkora/Track/t") + QString::fromLatin1(hash.toHex());
  QVariantMap metadata{
      {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(id))},
      // The URL names the file byte for byte; a name is shown with each stray byte as U+FFFD.
      {QStringLiteral("xesam:url"), QString::fromLatin1(FileUrl(file))},
      {QStringLiteral("xesam:title"), TrackTitle(file, tags)},
  };
  if (!tags.artist.isEmpty()) {
    metadata.insert(QStringLiteral("xesam:artist"), QStringList{tags.artist});
  }
  if (!tags.album.isEmpty()) {
    metadata.insert(QStringLiteral("xesam:album"), tags.album);
  }
  if (length > 0) {
    metadata.insert(QStringLiteral("mpris:length"),
                    static_cast<qlonglong>(std::llround(length * 1e6)));
  }
  if (const QString cover = CoverCacheFile(tags); !cover.isEmpty()) {
    metadata.insert(QStringLiteral("mpris:artUrl"),
                    QString::fromLatin1(QUrl::fromLocalFile(cover).toEncoded()));
  }
  return metadata;
}

QString PlaybackStatusText(const DesktopPlayer& player) {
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
