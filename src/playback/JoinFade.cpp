/*
 * Gives the crossfade seconds for a join, or 0 when crossfade is off, a path is empty, or two
 * files of one folder join outside track shuffle.
 */
#include "playback/JoinFade.h"

#include "playlist/FolderFiles.h"

namespace plinkora {

double JoinFade(const PlayRules& rules, double crossfadeSeconds, const QString& from,
                const QString& to) {
  if (crossfadeSeconds <= 0 || from.isEmpty() || to.isEmpty()) {
    return 0;
  }
  const bool tracksShuffled = rules.mode == PlayMode::Random && !rules.UsesFolders();
  if (!tracksShuffled && FolderOfPath(from) == FolderOfPath(to)) {
    return 0;
  }
  return crossfadeSeconds;
}

}  // namespace plinkora
