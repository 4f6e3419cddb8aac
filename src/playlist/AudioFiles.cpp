/*
 * Decides by file name which files are playable. A list of "*.ext" patterns is built from
 * extension text, and when every pattern is a plain ASCII extension it is also kept as lower-case
 * byte extensions. Names given as bytes are then matched by their last extension alone, and any
 * other name goes through the general pattern match.
 */
#include "playlist/AudioFiles.h"

#include <algorithm>

#include "common/AudioFormats.h"
#include "playlist/NameOrder.h"

namespace plinkora {

AudioFiles AudioFiles::Mp3() {
  // Built once, on the first call, and returned as a copy after that.
  static const AudioFiles mp3 = WithExtensions(TableWords(kMp3Format.extensions).join(u';'));
  return mp3;
}

AudioFiles AudioFiles::AllFormats() {
  static const AudioFiles all = WithExtensions(AllExtensions());
  return all;
}

AudioFiles AudioFiles::WithExtensions(QStringView extensions) {
  QStringList patterns;
  // Given "mp3; flac;", this yields "*.mp3" and "*.flac". The trailing empty piece is skipped.
  for (const QStringView extension : extensions.split(u';')) {
    if (!extension.trimmed().isEmpty()) {
      patterns << QStringLiteral("*.") + extension.trimmed().toString();
    }
  }
  return AudioFiles(std::move(patterns));
}

namespace {

bool IsAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char Lower(char c) {
  // Only A-Z folds. Other bytes stay as they are, so the fast match below stays byte for byte.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// ".mp3" for "*.mp3"; empty when the pattern is not a plain ASCII extension.
QByteArray PlainExtension(const QString& pattern) {
  if (!pattern.startsWith(u"*.") || pattern.size() == 2 ||
      !std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c.unicode() < 0x80; })) {
    return {};
  }
  // For "*.mp3" the slice is ".mp3". For "*.tar.gz" it is ".tar.gz", whose last dot is at 4, so it
  // is not plain.
  const QByteArray extension = pattern.sliced(1).toLatin1();
  const bool plain =
      extension.lastIndexOf('.') == 0 && !extension.contains('*') && !extension.contains('?');
  return plain ? extension.toLower() : QByteArray();
}

}  // namespace

AudioFiles::AudioFiles(QStringList patterns) : patterns_(std::move(patterns)) {
  for (const QString& pattern : patterns_) {
    QByteArray extension = PlainExtension(pattern);
    // A single pattern that is not plain turns off the fast path for the whole rule. Each name is
    // then matched against every pattern.
    if (extension.isEmpty()) {
      extensions_.clear();
      return;
    }
    extensions_.push_back(std::move(extension));
  }
}

bool AudioFiles::TakesName(QStringView name) const {
  return std::any_of(patterns_.begin(), patterns_.end(),
                     [&](const QString& pattern) { return MatchesPattern(name, pattern); });
}

bool AudioFiles::TakesName(QByteArrayView name) const {
  // One look at the last extension instead of one match per pattern: a rebuild asks this of
  // every name in the tree. An ASCII extension folds only to ASCII; others take the general way.
  if (!extensions_.empty()) {
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0) {
      // Every pattern in the fast path has a dot, so a name without a dot matches none of them.
      return false;
    }
    const QByteArrayView extension = name.sliced(dot);
    if (IsAscii(extension)) {
      return std::any_of(extensions_.begin(), extensions_.end(), [&](const QByteArray& wanted) {
        return wanted.size() == extension.size() &&
               std::equal(extension.begin(), extension.end(), wanted.begin(),
                          [](char a, char b) { return Lower(a) == b; });
      });
    }
  }
  // Reached when the fast path is off or the last extension has non-ASCII bytes.
  return std::any_of(patterns_.begin(), patterns_.end(),
                     [&](const QString& pattern) { return MatchesPattern(name, pattern); });
}

bool AudioFiles::TakesPath(QStringView path) const {
  // Without a slash, lastIndexOf gives -1, so the whole path is taken as the name.
  return TakesName(path.sliced(path.lastIndexOf(u'/') + 1));
}

QString AudioFiles::DialogFilter(const QString& description) const {
  // With "Music" and the patterns "*.mp3" and "*.flac", this gives "Music|*.mp3;*.flac|".
  return description + u'|' + patterns_.join(u';') + u'|';
}

}  // namespace plinkora
