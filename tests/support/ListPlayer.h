#pragma once

#include <QStringList>

#include <memory>

#include "playback/PlayQueue.h"
#include "playback/TrackGains.h"
#include "playback/Transport.h"
#include "playlist/FileChecks.h"
#include "playlist/PathList.h"

namespace plinkora::test {

// The player as the session puts it together, over a play list of its own: for the tests and
// benchmarks that play through the media object without a session or a window.
struct ListPlayer {
  explicit ListPlayer(std::unique_ptr<RandomSource> random)
      : queue(list, std::move(random), FileExists), transport(queue, gains) {}

  // The list becomes these files, its first entry current.
  void Assign(const QStringList& files) {
    queue.Replacing();
    list.Assign(files);
    queue.Replaced();
  }

  PathList list;
  PlayQueue queue;
  TrackGains gains;
  Transport transport;
};

}  // namespace plinkora::test
