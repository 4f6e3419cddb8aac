/*
 * Names the cover file by the SHA-1 of the picture's bytes in hex, plus an extension from its MIME
 * type. An existing file of that name is returned untouched; otherwise the folder is created and
 * the bytes are written. Any failure on the way yields an empty path.
 */
#include "desktop/CoverCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace plinkora {

namespace {

// Any other type, the empty one included, gets ".jpg".
QString Extension(const QString& type) {
  if (type == QLatin1String("image/png")) {
    return QStringLiteral(".png");
  }
  if (type == QLatin1String("image/gif")) {
    return QStringLiteral(".gif");
  }
  return QStringLiteral(".jpg");  // what MP3 covers nearly always are
}

}  // namespace

QString CoverCacheFile(const TrackTags& tags) {
  if (tags.cover.isEmpty()) {
    return {};
  }
  const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                    QStringLiteral("/plinkora/covers"));
  const QString name =
      QString::fromLatin1(QCryptographicHash::hash(tags.cover, QCryptographicHash::Sha1).toHex()) +
      Extension(tags.coverType);
  const QString path = folder.filePath(name);
  if (QFileInfo(path).isFile()) {
    return path;
  }
  if (!folder.mkpath(QStringLiteral("."))) {
    return {};
  }
  QSaveFile file(path);  // a reader never sees half a picture
  // A short write or a failed commit leaves no file at the path, so the next call tries again.
  if (!file.open(QIODevice::WriteOnly) || file.write(tags.cover) != tags.cover.size() ||
      !file.commit()) {
    return {};
  }
  return path;
}

}  // namespace plinkora
