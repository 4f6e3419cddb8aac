#pragma once

#include <QString>

#include "media/TrackTags.h"

namespace plinkora {

// The name a track is shown by: its title, or where its tags have none the file's name without
// its extension (each stray byte as U+FFFD).
QString TrackTitle(const QString& file, const TrackTags& tags);

// The track in one line: "Title - Artist", the title alone where no artist is tagged.
QString TrackLine(const QString& file, const TrackTags& tags);

}  // namespace plinkora
