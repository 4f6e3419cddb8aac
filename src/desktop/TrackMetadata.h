#pragma once

#include <QString>
#include <QVariantMap>

#include "media/TrackTags.h"

namespace plinkora {

class DesktopPlayer;

// The MPRIS metadata of the track in `file`: its id and URL; title, artist and album from its
// tags (the title made from the file's name where it has none); its length in seconds where it is
// known (above 0); and its cover, written to the cache (CoverCacheFile). With no file, the "no
// track" id alone.
QVariantMap TrackMetadata(const QString& file, const TrackTags& tags = {}, double length = 0);

// "Playing", "Paused" or "Stopped".
QString PlaybackStatusText(const DesktopPlayer& player);

}  // namespace plinkora
