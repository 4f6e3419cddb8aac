/*
 * Stores a list as its entries each followed by the separator, and splits such text back into
 * entries.
 */
#include "common/SavedLists.h"

#include <algorithm>

namespace plinkora {

QString SavedListText(const QStringList& entries, const QString& separator) {
  qsizetype size = 0;
  for (const QString& entry : entries) {
    size += entry.size() + separator.size();
  }
  QString text;
  // Reserves the exact final length: each entry plus one separator.
  text.reserve(size);
  for (const QString& entry : entries) {
    text += entry;
    text += separator;
  }
  return text;
}

QStringList RestoredList(const QString& stored, const QString& separator) {
  QStringList entries;
  // An empty separator would split between every character, so it yields no entries.
  if (stored.isEmpty() || separator.isEmpty()) {
    return entries;
  }
  for (const QString& piece : stored.split(separator)) {
    // The empty piece after the final separator counts as blank and is dropped.
    const bool blank =
        std::all_of(piece.begin(), piece.end(), [](QChar c) { return c == QLatin1Char(' '); });
    if (!blank) {
      entries << piece;
    }
  }
  return entries;
}

}  // namespace plinkora
