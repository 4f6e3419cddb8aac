#pragma once

#include <QString>

#include "media/TrackTags.h"

namespace plinkora {

// Writes the embedded cover of a track to a file that remote controls can show: under
// $XDG_CACHE_HOME/plinkora/covers (~/.cache when unset), named by a hash of the picture, so every
// picture is written once however often it is asked for. Returns the file's path; empty when
// the track has no cover or the file cannot be written.
QString CoverCacheFile(const TrackTags& tags);

}  // namespace plinkora
