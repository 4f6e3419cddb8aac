#pragma once

#include <QString>

#include "playback/PlayPlace.h"

namespace plinkora {

// How the track that follows joins the one before it: the seconds over which it fades in while
// the other fades out, or 0 to join the two without a gap. Albums keep their joins: in list order
// and with whole folders shuffled, two files of one folder join without a gap; the crossfade of
// `crossfadeSeconds` is between folders, and between any two tracks in random play. An unknown
// file before (`from` empty) joins without a gap.
double JoinFade(const PlayRules& rules, double crossfadeSeconds, const QString& from,
                const QString& to);

}  // namespace plinkora
