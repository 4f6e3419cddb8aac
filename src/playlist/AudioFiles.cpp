#include "playlist/AudioFiles.h"

#include <algorithm>

#include "playlist/NameOrder.h"

namespace plinkora {

AudioFiles AudioFiles::Mp3() {
  return WithExtensions(u"mp3");
}

AudioFiles AudioFiles::AllFormats() {
  return WithExtensions(u"mp3;flac;ogg;oga;opus;m4a;wav");
}

AudioFiles AudioFiles::WithExtensions(QStringView extensions) {
  QStringList patterns;
  for (const QStringView extension : extensions.split(u';')) {
    if (!extension.trimmed().isEmpty()) {
      patterns << QStringLiteral("*.") + extension.trimmed().toString();
    }
  }
  return AudioFiles(std::move(patterns));
}

bool AudioFiles::TakesName(QStringView name) const {
  return std::any_of(patterns_.begin(), patterns_.end(),
                     [&](const QString& pattern) { return MatchesPattern(name, pattern); });
}

bool AudioFiles::TakesName(QByteArrayView name) const {
  return std::any_of(patterns_.begin(), patterns_.end(),
                     [&](const QString& pattern) { return MatchesPattern(name, pattern); });
}

bool AudioFiles::TakesPath(QStringView path) const {
  return TakesName(path.sliced(path.lastIndexOf(u'/') + 1));
}

QString AudioFiles::DialogFilter(const QString& description) const {
  return description + u'|' + patterns_.join(u';') + u'|';
}

}  // namespace plinkora
