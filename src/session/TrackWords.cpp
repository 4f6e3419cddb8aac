/*
 * Builds a track's shown title and one-line text from its tags, falling back to the file's base
 * name shown through ShownPathText when no title is tagged.
 */
#include "session/TrackWords.h"

#include <QFileInfo>

#include "common/PathText.h"

namespace plinkora {

QString TrackTitle(const QString& file, const TrackTags& tags) {
  return tags.title.isEmpty() ? ShownPathText(QFileInfo(file).completeBaseName()) : tags.title;
}

QString TrackLine(const QString& file, const TrackTags& tags) {
  const QString title = TrackTitle(file, tags);
  return tags.artist.isEmpty() ? title : title + QStringLiteral(" - ") + tags.artist;
}

}  // namespace plinkora
