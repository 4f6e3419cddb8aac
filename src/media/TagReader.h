#pragma once

#include <gst/gst.h>

#include "media/TrackTags.h"

namespace plinkora {

// Adds what a tag message says (title, artist, album, the cover picture) to `tags`, keeping what
// it does not mention. True when anything changed. Any thread; touches only its arguments.
bool ReadTags(GstMessage* tagMessage, TrackTags& tags);
// Whether a tag message says anything ReadTags reads. A parser repeats its stream facts (the codec,
// the bit rate) every few hundred milliseconds while a track plays: such news is for no one.
bool NamesTrack(GstMessage* tagMessage);

}  // namespace plinkora
