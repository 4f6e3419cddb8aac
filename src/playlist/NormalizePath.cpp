#include "playlist/NormalizePath.h"

namespace plinkora {

QString NormalizePath(const QString& path) {
  if (!path.contains(QStringView(u"//"))) {
    return path;  // nothing to collapse: share the text
  }
  QString out(path.size(), Qt::Uninitialized);
  QChar* to = out.data();
  const QChar* from = path.constData();
  const QChar* const end = from + path.size();
  if (from < end && *from == u'/') {
    // A leading run of separators becomes one.
    *to++ = *from++;
    while (from < end && *from == u'/') {
      ++from;
    }
  }
  // One pass over non-overlapping pairs: the second separator of each pair is dropped.
  while (from < end) {
    const QChar c = *from++;
    *to++ = c;
    if (c == u'/' && from < end && *from == u'/') {
      ++from;
    }
  }
  out.truncate(to - out.constData());
  return out;
}

}  // namespace plinkora
