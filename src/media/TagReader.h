#pragma once

#include <gst/gst.h>

#include "media/TrackTags.h"

namespace plinkora {

// Adds what a tag message says (title, artist, album, the cover picture) to `tags`, keeping what
// it does not mention. True when anything changed. Any thread; touches only its arguments.
bool ReadTags(GstMessage* tagMessage, TrackTags& tags);

}  // namespace plinkora
