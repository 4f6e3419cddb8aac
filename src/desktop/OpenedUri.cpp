/*
 * Maps a URI handed from outside to an existing local path, and keeps the list of media types the
 * program opens.
 */
#include "desktop/OpenedUri.h"

#include <QUrl>

#include "common/AudioFormats.h"
#include "common/PathText.h"
#include "playlist/FileChecks.h"

namespace plinkora {

std::optional<QString> LocalPathOfUri(const QString& uri) {
  const QUrl url(uri);
  if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) {
    return std::nullopt;
  }
  const QString host = url.host();
  if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
    return std::nullopt;
  }
  QUrl local = url;
  local.setHost(QString());  // "localhost" is this machine
  const QString path = PathOfFileUrl(local);
  if (!path.startsWith(QLatin1Char('/')) || !(FileExists(path) || IsFolder(path))) {
    return std::nullopt;
  }
  return path;
}

const QStringList& OpenedMimeTypes() {
  // Built once, on the first call, and shared afterwards.
  static const QStringList types = AllMimeTypes();
  return types;
}

}  // namespace plinkora
